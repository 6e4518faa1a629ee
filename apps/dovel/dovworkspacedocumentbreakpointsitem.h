#pragma once
// Disabled junctions, disabled connections and breakpoints: three groups
// that exist only when the document has such objects, with menus that
// enable or remove them all at once.

#include "dovworkspacedocumentitem.h"

class DovDoc;
class DovTransformerNode;
class DovFeatLink;
class Breakpoint;

// The groups keep their objects' ids and look each one up when their rows
// are made: an edit (a merge, an undo) may delete an object before the
// navigator is refreshed, and a group then lists only those still there.

class DovWorkspaceDocumentDisabledJunctionsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentDisabledJunctionsItem(const QList<DovTransformerNode*>& junctions,
                                            DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_objectIds.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Disabled Junctions"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;

private:
  DovDoc* m_document = nullptr;
  QList<DovObjectID> m_objectIds;
};

class DovWorkspaceDocumentDisabledLinksItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentDisabledLinksItem(const QList<DovFeatLink*>& links, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_objectIds.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Disabled Connections"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;

private:
  DovDoc* m_document = nullptr;
  QList<DovObjectID> m_objectIds;
};

class DovWorkspaceDocumentBreakpointsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentBreakpointsItem(const QList<DovFeatLink*>& links, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_linkIds.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Breakpoints"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;

private:
  DovDoc* m_document = nullptr;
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

  DovObjectID connectionId() const { return m_connectionId; }

private:
  QString m_label;
  QIcon m_icon;
  DovObjectID m_breakpointId;
  DovObjectID m_connectionId;
};
