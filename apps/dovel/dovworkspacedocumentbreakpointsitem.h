#pragma once
// Disabled junctions, disabled connections and breakpoints: three groups
// that exist only when the document has such objects, with menus that
// enable or remove them all at once. The groups keep object ids, not
// pointers: an edit can delete a member before the tree is refreshed, and
// the children are made only when first asked for.

#include "dovworkspacedocumentitem.h"

class DovTransformerNode;
class DovFeatLink;
class Breakpoint;
class DovDoc;

class DovWorkspaceDocumentDisabledJunctionsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentDisabledJunctionsItem(DovDoc* document, const QList<DovTransformerNode*>& junctions,
                                            DovWorkspaceDocumentItem* parent);
  int childCount() const override;
  void createChildren() override;
  QString name() const override { return QObject::tr("Disabled Junctions"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;

private:
  DovDoc* m_document;
  QList<DovObjectID> m_objectIds;
};

class DovWorkspaceDocumentDisabledLinksItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentDisabledLinksItem(DovDoc* document, const QList<DovFeatLink*>& links,
                                        DovWorkspaceDocumentItem* parent);
  int childCount() const override;
  void createChildren() override;
  QString name() const override { return QObject::tr("Disabled Connections"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;

private:
  DovDoc* m_document;
  QList<DovObjectID> m_objectIds;
};

class DovWorkspaceDocumentBreakpointsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentBreakpointsItem(DovDoc* document, const QList<DovFeatLink*>& links,
                                      DovWorkspaceDocumentItem* parent);
  int childCount() const override;
  void createChildren() override;
  QString name() const override { return QObject::tr("Breakpoints"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;

private:
  QList<DovFeatLink*> liveLinks() const;

  DovDoc* m_document;
  QList<DovObjectID> m_linkIds;
};

// A junction or a connection: both show the connection icon.
class DovWorkspaceDocumentLinkItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentLinkItem(const DovObject* object, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_id; }

private:
  QString m_label;
  QIcon m_icon;
  DovObjectID m_id;
};

using DovWorkspaceDocumentJunctionItem = DovWorkspaceDocumentLinkItem;

class DovWorkspaceDocumentBreakpointItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentBreakpointItem(const Breakpoint* breakpoint, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_breakpointId; }
  void onDoubleClicked() override;
  void deleteObject() override;
  bool deletesItself() const override { return true; }

  DovObjectID connectionId() const { return m_connectionId; }

private:
  QString m_label;
  QIcon m_icon;
  DovObjectID m_breakpointId;
  DovObjectID m_connectionId;
};
