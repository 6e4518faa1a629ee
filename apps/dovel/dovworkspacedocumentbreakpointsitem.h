#pragma once
// Disabled junctions, disabled connections and breakpoints: three groups
// that exist only when the document has such objects, with menus that
// enable or remove them all at once.

#include "dovworkspacedocumentitem.h"

class DovTransformerNode;
class DovFeatLink;
class Breakpoint;

class DovWorkspaceDocumentDisabledJunctionsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentDisabledJunctionsItem(const QList<DovTransformerNode*>& junctions,
                                            DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_junctions.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Disabled Junctions"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;

private:
  QList<DovObjectID> m_objectIds;
  QList<DovTransformerNode*> m_junctions;
};

class DovWorkspaceDocumentDisabledLinksItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentDisabledLinksItem(const QList<DovFeatLink*>& links, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_links.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Disabled Connections"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;

private:
  QList<DovObjectID> m_objectIds;
  QList<DovFeatLink*> m_links;
};

class DovWorkspaceDocumentBreakpointsItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentBreakpointsItem(const QList<DovFeatLink*>& links, DovWorkspaceDocumentItem* parent);
  int childCount() const override { return int(m_links.size()); }
  void createChildren() override;
  QString name() const override { return QObject::tr("Breakpoints"); }
  QIcon icon() const override;
  QMenu* contextMenu() override;

private:
  QList<DovFeatLink*> m_links;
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
