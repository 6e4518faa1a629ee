/*
 * Turns lists of disabled or breakpointed objects into groups of entries with bulk actions. Each
 * group stores ids, and liveMembers resolves them both for counting and for building, so the count
 * shown beforehand follows the same filter as the entries made later. Actions reach the document
 * through the current canvas of the item's view, or through the ids kept here. A breakpoint entry
 * also keeps the id of its connection, because editing and removing work on the connection, not on
 * the breakpoint.
 */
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

// Null when the item has no view or the view has no current canvas.
DovCanvas* currentCanvasOf(const DovWorkspaceDocumentItem* item)
{
  DovSuperDocView* view = item->superDocView();
  return view ? view->currentCanvas() : nullptr;
}

// Shared by the two disabled groups. Read-only items get no menu; without a canvas the menu is
// returned empty. The ids are handed over as stored, including those of members deleted since.
QMenu* enableAllMenu(DovWorkspaceDocumentItem* item, const QList<DovObjectID>& ids, int kind,
                     const QString& text)
{
  if (item->isReadOnly())
    return nullptr;
  auto* menu = new QMenu;
  if (DovCanvas* canvas = currentCanvasOf(item)) {
    auto* action = new EnableDisableAction(canvas, ids, kind, true, menu);
    action->setText(text);
    // Clears any shortcut the action set up for itself, so this entry, which acts on the whole
    // group, shows none.
    action->setShortcut(QKeySequence());
    menu->addAction(action);
  }
  return menu;
}

// The members still in the document, in the group's order.
template <class T>
QList<T*> liveMembers(const DovDoc* document, const QList<DovObjectID>& ids)
{
  QList<T*> members;
  if (!document)
    return members;
  // The cast gives null both for a deleted object and for one of another type, so either is
  // skipped. With ids 4, 7 and 9 and object 7 deleted, the result holds 4 and 9 in that order.
  for (DovObjectID id : ids)
    if (auto* member = dynamic_cast<T*>(document->objectWithID(id)))
      members.append(member);
  return members;
}

} // namespace

// The pointers are used only during construction and must not be null; from then on only the ids
// are kept.
DovWorkspaceDocumentDisabledJunctionsItem::DovWorkspaceDocumentDisabledJunctionsItem(
    DovDoc* document, const QList<DovTransformerNode*>& junctions, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document)
{
  for (DovTransformerNode* j : junctions)
    m_objectIds.append(j->id());
}

// Counts with the same lookup that createChildren uses, so expanding the group does not change the
// number unless the document changed in between.
int DovWorkspaceDocumentDisabledJunctionsItem::childCount() const
{
  return builtChildCount() > 0 ? builtChildCount()
                               : int(liveMembers<DovTransformerNode>(m_document, m_objectIds).size());
}

void DovWorkspaceDocumentDisabledJunctionsItem::createChildren()
{
  for (DovTransformerNode* j : liveMembers<DovTransformerNode>(m_document, m_objectIds))
    appendChild(new DovWorkspaceDocumentJunctionItem(j, this));
}

// Fixed to the disabled look, since the group's members were collected as disabled.
QIcon DovWorkspaceDocumentDisabledJunctionsItem::icon() const
{
  return QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kLink);
}

QMenu* DovWorkspaceDocumentDisabledJunctionsItem::contextMenu()
{
  return enableAllMenu(this, m_objectIds, DovObjProps::Transformer, QObject::tr("Enable All Junctions"));
}

DovWorkspaceDocumentDisabledLinksItem::DovWorkspaceDocumentDisabledLinksItem(DovDoc* document,
                                                                             const QList<DovFeatLink*>& links,
                                                                             DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document)
{
  for (DovFeatLink* l : links)
    m_objectIds.append(l->id());
}

int DovWorkspaceDocumentDisabledLinksItem::childCount() const
{
  return builtChildCount() > 0 ? builtChildCount()
                               : int(liveMembers<DovFeatLink>(m_document, m_objectIds).size());
}

// Members are looked up at this moment; a connection deleted after the group was made gets no
// entry.
void DovWorkspaceDocumentDisabledLinksItem::createChildren()
{
  for (DovFeatLink* l : liveMembers<DovFeatLink>(m_document, m_objectIds))
    appendChild(new DovWorkspaceDocumentLinkItem(l, this));
}

QIcon DovWorkspaceDocumentDisabledLinksItem::icon() const
{
  return QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kLink);
}

QMenu* DovWorkspaceDocumentDisabledLinksItem::contextMenu()
{
  return enableAllMenu(this, m_objectIds, DovObjProps::FeatureLink, QObject::tr("Enable All Connections"));
}

// Keeps the ids of the connections, not of their breakpoints; each breakpoint is fetched from its
// connection when needed.
DovWorkspaceDocumentBreakpointsItem::DovWorkspaceDocumentBreakpointsItem(DovDoc* document,
                                                                         const QList<DovFeatLink*>& links,
                                                                         DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document)
{
  for (DovFeatLink* l : links)
    m_linkIds.append(l->id());
}

// Needs two checks, as a connection can outlive its breakpoint: first that the connection still
// exists, then that it still has a breakpoint.
QList<DovFeatLink*> DovWorkspaceDocumentBreakpointsItem::liveLinks() const
{
  QList<DovFeatLink*> links = liveMembers<DovFeatLink>(m_document, m_linkIds);
  links.removeIf([](const DovFeatLink* l) { return !l->breakpoint(); });
  return links;
}

int DovWorkspaceDocumentBreakpointsItem::childCount() const
{
  return builtChildCount() > 0 ? builtChildCount() : int(liveLinks().size());
}

void DovWorkspaceDocumentBreakpointsItem::createChildren()
{
  // breakpoint() cannot be null here, because liveLinks has just dropped connections without one.
  for (DovFeatLink* l : liveLinks())
    appendChild(new DovWorkspaceDocumentBreakpointItem(l->breakpoint(), this));
}

QIcon DovWorkspaceDocumentBreakpointsItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kBreakpoint);
}

// Offers three actions that differ only in the kind passed to them. They take neither a canvas nor
// the group's ids, so the menu is complete even without a view.
QMenu* DovWorkspaceDocumentBreakpointsItem::contextMenu()
{
  if (isReadOnly())
    return nullptr;
  auto* menu = new QMenu;
  for (int kind : {0, 1, 2})
    menu->addAction(new DovInspectionAllAction(kind, menu));
  return menu;
}

// Takes the common base class because junctions and connections are shown alike. Label and icon
// are copies; the object is not kept.
DovWorkspaceDocumentLinkItem::DovWorkspaceDocumentLinkItem(const DovObject* object,
                                                           DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_label(object->description()),
      m_icon(object->isEnabled() ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kLink)
                                 : QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kLink)),
      m_id(object->id())
{}

// Accepts null, giving an empty label, the enabled icon and invalid ids.
DovWorkspaceDocumentBreakpointItem::DovWorkspaceDocumentBreakpointItem(const Breakpoint* breakpoint,
                                                                       DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_label(breakpoint ? breakpoint->name() : QString()),
      m_icon(!breakpoint || breakpoint->isEnabled()
                 ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kBreakpoint)
                 : QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kBreakpoint)),
      m_breakpointId(breakpoint ? breakpoint->id() : DovObject::INVALID_ID),
      m_connectionId(DovObject::INVALID_ID)
{
  // The connection is found through the breakpoint's top-level object and accepted only if that is
  // a feature link. Otherwise the id stays invalid and deleteObject does nothing.
  const DovObject* top = breakpoint ? breakpoint->topLevelObject() : nullptr;
  if (top && (top->objectType() & DovObjProps::FeatureLink))
    m_connectionId = top->id();
}

void DovWorkspaceDocumentBreakpointItem::onDoubleClicked()
{
  if (isReadOnly())
    return;
  // The action is never put in a menu: it lives on the stack, is run by a direct call, and is gone
  // when this returns.
  EditBreakpointAction action(currentCanvasOf(this), m_connectionId, nullptr);
  action.onTriggered();
}

// Removes the breakpoint and leaves the connection in place. Without a canvas or a known
// connection it returns without doing anything.
void DovWorkspaceDocumentBreakpointItem::deleteObject()
{
  DovCanvas* canvas = currentCanvasOf(this);
  if (!canvas || m_connectionId == DovObject::INVALID_ID)
    return;
  BreakpointAction action(canvas, m_connectionId, LinkBreakpointOperation::Remove, nullptr);
  action.onTriggered();
}

// Their entries look their objects up by id when made.
bool DovWorkspaceDocumentDisabledJunctionsItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  // Unchecked cast: the caller must pass an item of the same class. Id lists are compared in
  // order, so the same members in another order count as different.
  const auto& f = static_cast<const DovWorkspaceDocumentDisabledJunctionsItem&>(fresh);
  return builtChildCount() == 0 && m_document == f.m_document && m_objectIds == f.m_objectIds;
}

bool DovWorkspaceDocumentDisabledLinksItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentDisabledLinksItem&>(fresh);
  return builtChildCount() == 0 && m_document == f.m_document && m_objectIds == f.m_objectIds;
}

// Only connection ids are compared, not the breakpoints on them. That is enough while no entries
// are built, because count and entries both come from liveLinks, which checks the breakpoints
// anew.
bool DovWorkspaceDocumentBreakpointsItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentBreakpointsItem&>(fresh);
  return builtChildCount() == 0 && m_document == f.m_document && m_linkIds == f.m_linkIds;
}
