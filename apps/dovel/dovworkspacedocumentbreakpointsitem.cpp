#include "dovworkspacedocumentbreakpointsitem.h"

#include "breakpointaction.h"
#include "dovinspectionallaction.h"
#include "dovsuperdocview.h"
#include "editbreakpointaction.h"
#include "enabledisableaction.h"
#include "linkbreakpointoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "qvexres/qvexresourcemanager.h"

#include <QMenu>

namespace {

DovCanvas* currentCanvasOf(const DovWorkspaceDocumentItem* item)
{
  DovSuperDocView* view = item->superDocView();
  return view ? view->currentCanvas() : nullptr;
}

QMenu* enableAllMenu(DovWorkspaceDocumentItem* item, const QList<DovObjectID>& ids, int kind,
                     const QString& text)
{
  if (item->isReadOnly())
    return nullptr;
  auto* menu = new QMenu;
  if (DovCanvas* canvas = currentCanvasOf(item)) {
    auto* action = new EnableDisableAction(canvas, ids, kind, true, menu);
    action->setText(text);
    action->setShortcut(QKeySequence());
    menu->addAction(action);
  }
  return menu;
}

} // namespace

DovWorkspaceDocumentDisabledJunctionsItem::DovWorkspaceDocumentDisabledJunctionsItem(
    const QList<DovTransformerNode*>& junctions, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent),
      m_document(junctions.isEmpty() ? nullptr : junctions.first()->document())
{
  for (DovTransformerNode* j : junctions)
    m_objectIds.append(j->id());
}

void DovWorkspaceDocumentDisabledJunctionsItem::createChildren()
{
  QList<DovObjectID> present;
  for (DovObjectID id : std::as_const(m_objectIds))
    if (auto* j = m_document ? dynamic_cast<DovTransformerNode*>(m_document->objectWithID(id)) : nullptr) {
      appendChild(new DovWorkspaceDocumentJunctionItem(j, this));
      present.append(id);
    }
  m_objectIds = present;
}

QIcon DovWorkspaceDocumentDisabledJunctionsItem::icon() const
{
  return QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kLink);
}

QMenu* DovWorkspaceDocumentDisabledJunctionsItem::contextMenu()
{
  return enableAllMenu(this, m_objectIds, DovObjProps::Transformer, QObject::tr("Enable All Junctions"));
}

DovWorkspaceDocumentDisabledLinksItem::DovWorkspaceDocumentDisabledLinksItem(const QList<DovFeatLink*>& links,
                                                                             DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(links.isEmpty() ? nullptr : links.first()->document())
{
  for (DovFeatLink* l : links)
    m_objectIds.append(l->id());
}

void DovWorkspaceDocumentDisabledLinksItem::createChildren()
{
  QList<DovObjectID> present;
  for (DovObjectID id : std::as_const(m_objectIds))
    if (auto* l = m_document ? dynamic_cast<DovFeatLink*>(m_document->objectWithID(id)) : nullptr) {
      appendChild(new DovWorkspaceDocumentLinkItem(l, this));
      present.append(id);
    }
  m_objectIds = present;
}

QIcon DovWorkspaceDocumentDisabledLinksItem::icon() const
{
  return QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kLink);
}

QMenu* DovWorkspaceDocumentDisabledLinksItem::contextMenu()
{
  return enableAllMenu(this, m_objectIds, DovObjProps::FeatureLink, QObject::tr("Enable All Connections"));
}

DovWorkspaceDocumentBreakpointsItem::DovWorkspaceDocumentBreakpointsItem(const QList<DovFeatLink*>& links,
                                                                         DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(links.isEmpty() ? nullptr : links.first()->document())
{
  for (DovFeatLink* l : links)
    m_linkIds.append(l->id());
}

void DovWorkspaceDocumentBreakpointsItem::createChildren()
{
  QList<DovObjectID> present;
  for (DovObjectID id : std::as_const(m_linkIds)) {
    auto* l = m_document ? dynamic_cast<DovFeatLink*>(m_document->objectWithID(id)) : nullptr;
    if (l && l->breakpoint()) {
      appendChild(new DovWorkspaceDocumentBreakpointItem(l->breakpoint(), this));
      present.append(id);
    }
  }
  m_linkIds = present;
}

QIcon DovWorkspaceDocumentBreakpointsItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kBreakpoint);
}

QMenu* DovWorkspaceDocumentBreakpointsItem::contextMenu()
{
  if (isReadOnly())
    return nullptr;
  auto* menu = new QMenu;
  for (int kind : {0, 1, 2})
    menu->addAction(new DovInspectionAllAction(kind, menu));
  return menu;
}

DovWorkspaceDocumentLinkItem::DovWorkspaceDocumentLinkItem(const DovObject* object,
                                                           DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_label(object->description()),
      m_icon(object->isEnabled() ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kLink)
                                 : QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kLink)),
      m_id(object->id())
{}

DovWorkspaceDocumentBreakpointItem::DovWorkspaceDocumentBreakpointItem(const Breakpoint* breakpoint,
                                                                       DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_label(breakpoint ? breakpoint->name() : QString()),
      m_icon(!breakpoint || breakpoint->isEnabled()
                 ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kBreakpoint)
                 : QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kBreakpoint)),
      m_breakpointId(breakpoint ? breakpoint->id() : DovObject::INVALID_ID),
      m_connectionId(DovObject::INVALID_ID)
{
  const DovObject* top = breakpoint ? breakpoint->topLevelObject() : nullptr;
  if (top && (top->objectType() & DovObjProps::FeatureLink))
    m_connectionId = top->id();
}

void DovWorkspaceDocumentBreakpointItem::onDoubleClicked()
{
  if (isReadOnly())
    return;
  EditBreakpointAction action(currentCanvasOf(this), m_connectionId, nullptr);
  action.onTriggered();
}

void DovWorkspaceDocumentBreakpointItem::deleteObject()
{
  DovCanvas* canvas = currentCanvasOf(this);
  if (!canvas || m_connectionId == DovObject::INVALID_ID)
    return;
  BreakpointAction action(canvas, m_connectionId, LinkBreakpointOperation::Remove, nullptr);
  action.onTriggered();
}
