/*
 * Decides during construction which links will join the anchor to its partners, and queues that
 * work for redo and undo. plan() collects source ports and destination ports from the partners,
 * drops those that would form a loop, then queues connects, breakpoint carries and finally the
 * delete. It also builds the pop-up entries, which wait in m_pendingPopupActions until doIt()
 * gives them to the document's notifier. redo() then refreshes them, once the base class has
 * finished.
 */
#include "autoinsertoperation.h"

#include "breakpointcarryoperation.h"
#include "dovdisconnectpopupaction.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicpopmoreaction.h"
#include "dovreconnectpopupaction.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"

#include "dovlinks.h"
#include "dovports.h"
#include "qvexext/ivexupdatableaction.h"
#include "vexuicore/dovsettingsmgr.h"

namespace {
bool isNetworkNode(const DovObject* object)
{
  return object && dovKindWithin(object->objectType(), DovObjProps::NetworkNodeMask);
}

// Rejected ports are left out, so a node with one normal output and one rejected output counts as
// 1 and does not trigger the dynamic port restriction in plan().
int countOrdinaryPorts(const QList<DovFeatPort*>& ports)
{
  int count = 0;
  for (DovFeatPort* port : ports)
    if (port && !port->isRejectedPort())
      ++count;
  return count;
}

// Unites instead of replacing, because one port can end several links: pairs {a} from the first
// and {b} from the second give {a, b}.
void mergeInto(AutoInsertOperation::AttributeConnectionsByPort& map, DovObjectID port,
               const AutoInsertOperation::AttributeConnections& connections)
{
  map[port].unite(connections);
}

// An action can be updatable, a group, or both, so the two tests are independent. The recursion
// reaches the rows inside a group.
void updateActionState(QAction* action)
{
  if (auto* updatable = qobject_cast<IVEXUpdatableAction*>(action))
    updatable->updateState();
  if (auto* group = qobject_cast<DovGraphicPopMoreAction*>(action))
    for (QAction* member : group->rowActions())
      updateActionState(member);
}
} // namespace

AutoInsertOperation::AutoInsertOperation(DovDoc* doc, DovObjectID anchor, const QList<DovObjectID>& partners)
    : DovDocOperation<DovDoc>(doc), m_anchorId(anchor)
{
  if (doc)
    plan(doc, partners);
}

// An entry deleted elsewhere reads as null through its guarded pointer, and deleting null does
// nothing.
AutoInsertOperation::~AutoInsertOperation()
{
  // Entries never handed to a canvas are still this operation's.
  for (const QPointer<QAction>& action : std::as_const(m_pendingPopupActions))
    delete action.data();
}

QList<QAction*> AutoInsertOperation::pendingPopupActions() const
{
  QList<QAction*> actions;
  for (const QPointer<QAction>& action : m_pendingPopupActions)
    if (action)
      actions << action.data();
  return actions;
}

// All ports must be of one side, since the first one's direction selects the setting. With A in
// use and B and C free, setting 0 gives A, 1 gives B and 2 gives all three; were all in use, 1
// would give C. Any other value gives no port, and so no connection. A list of one or none ignores
// the setting.
QList<DovFeatPort*> AutoInsertOperation::choosePorts(const QList<DovFeatPort*>& ports)
{
  if (ports.size() <= 1)
    return ports;
  const int setting = ports.first()->direction() == 1 ? DovSettingsMgr::getInputPortSelection()
                                                      : DovSettingsMgr::getOutputPortSelection();
  switch (setting) {
  case 0:
    return {ports.first()};
  case 1:
    for (DovFeatPort* port : ports)
      if (!port->inUse())
        return {port};
    return {ports.last()};
  case 2:
    return ports;
  default:
    return {};
  }
}

void AutoInsertOperation::plan(DovDoc* doc, const QList<DovObjectID>& partners)
{
  DovNode* found = doc->nodeWithID(m_anchorId);
  if (!isNetworkNode(found))
    return;
  auto* anchor = static_cast<DovNetworkNode*>(found);
  const QList<DovFeatPort*> anchorInputs = anchor->inputs();
  const QList<DovFeatPort*> anchorOutputs = anchor->outputs();

  QList<DovFeatPort*> fromPorts;
  QList<DovFeatPort*> toPorts;
  QList<DovObjectID> connectionsToDelete;
  AttributeConnectionsByPort fromSide;
  AttributeConnectionsByPort toSide;
  LinkStyleAndIndex style;
  // A replaced connection's breakpoint goes onto the connection into the
  // anchor that takes its place.
  QHash<DovFeatPort*, DovFeatLink*> breakpointsByFromPort;
  bool partnerNode = false;
  int outputCount = 0;

  // Each call overwrites the one before, so the last link captured sets the style and index of
  // every new connection, on both sides of the anchor.
  auto capture = [&style](const DovFeatLink* link, int position) {
    style.style = linkStyleFromPen(link->linkStyleName(), link->colour(), link->penWidth(), link->penStyle());
    style.index = position;
  };

  for (DovObjectID id : partners) {
    if (DovLink* link = doc->linkWithID(id); link && link->objectType() == DovObjProps::FeatureLink) {
      auto* featureLink = static_cast<DovFeatLink*>(link);
      DovFeatPort* from = featureLink->fromPort();
      DovFeatPort* to = featureLink->toPort();
      if (!from || !to)
        continue;
      connectionsToDelete << featureLink->id();
      fromPorts << from;
      toPorts << to;
      const AttributeConnections attributes = featureLink->attributeConnections();
      fromSide.insert(from->id(), attributes);
      toSide.insert(to->id(), attributes);
      capture(featureLink, int(from->connections().indexOf(featureLink)));
      // The first link with a breakpoint wins for each source port; later ones from the same port
      // are not recorded.
      if (featureLink->hasBreakpoint() && !breakpointsByFromPort.contains(from))
        breakpointsByFromPort.insert(from, featureLink);
    } else if (DovObject* object = doc->objectWithID(id);
               object && object->objectType() == DovObjProps::FeaturePort) {
      auto* port = static_cast<DovFeatPort*>(object);
      const QList<DovLink*> own = port->connections();
      // Attributes are recorded under both ends, because either end can become the partner of a
      // new connection.
      for (DovFeatLink* portLink : port->connectedFeatureLinks()) {
        connectionsToDelete << portLink->id();
        const AttributeConnections attributes = portLink->attributeConnections();
        if (portLink->fromPort())
          mergeInto(fromSide, portLink->fromPort()->id(), attributes);
        if (portLink->toPort())
          mergeInto(toSide, portLink->toPort()->id(), attributes);
        capture(portLink, int(own.indexOf(portLink)));
        if (portLink->hasBreakpoint() && portLink->fromPort() &&
            !breakpointsByFromPort.contains(portLink->fromPort()))
          breakpointsByFromPort.insert(portLink->fromPort(), portLink);
      }
      // Direction 2 is an output: for port P linked to X and Y, P becomes the source and X and Y
      // the destinations, which puts the anchor between them. An input port is handled the other
      // way round.
      if (port->direction() == 2) {
        fromPorts << port;
        toPorts << port->connectedPorts();
      } else {
        toPorts << port;
        fromPorts << port->connectedPorts();
      }
    } else if (DovNode* node = doc->nodeWithID(id); isNetworkNode(node)) {
      auto* partner = static_cast<DovNetworkNode*>(node);
      partnerNode = true;
      // A partner node is placed before the anchor whenever it has outputs and the anchor has
      // inputs. Only otherwise is it tried after the anchor. The count is taken from whichever
      // node supplies the outputs.
      if (!anchorInputs.isEmpty() && !partner->outputs().isEmpty()) {
        fromPorts << choosePorts(partner->outputs());
        outputCount = countOrdinaryPorts(partner->outputs());
      } else if (!anchorOutputs.isEmpty() && !partner->inputs().isEmpty()) {
        toPorts << choosePorts(partner->inputs());
        outputCount = countOrdinaryPorts(anchorOutputs);
      }
    }
  }

  // Never close a cycle through the anchor.
  const QList<DovFeatPort*> fromCandidates(QSet<DovFeatPort*>(fromPorts.cbegin(), fromPorts.cend()).values());
  // With the anchor already feeding B, an output of B may not lead back into the anchor. A port
  // can be listed several times, so each is tested once and all its entries are removed.
  for (DovFeatPort* port : fromCandidates)
    if (DovNetworkNode* parent = port->parentNode(); parent && DovNetworkNode::isDownstream(parent, anchor))
      fromPorts.removeAll(port);
  const QList<DovFeatPort*> toCandidates(QSet<DovFeatPort*>(toPorts.cbegin(), toPorts.cend()).values());
  for (DovFeatPort* port : toCandidates)
    if (DovNetworkNode* parent = port->parentNode(); parent && DovNetworkNode::isUpstream(parent, anchor))
      toPorts.removeAll(port);

  // Leaves before any pop-up entry or extra operation exists, so the operation then has nothing to
  // change.
  if (fromPorts.isEmpty() && toPorts.isEmpty())
    return;
  // An anchor that cannot take the flow through leaves the old connections.
  if (anchorInputs.isEmpty() || anchorOutputs.isEmpty())
    connectionsToDelete.clear();

  // Made without a parent: this operation owns the entry until doIt() hands it over.
  m_pendingPopupActions << new DovDisconnectPopupAction(this, nullptr);
  addReconnectGroup(anchorInputs, fromPorts, fromSide);
  addReconnectGroup(anchorOutputs, toPorts, toSide);

  // Applies to partner nodes only. When the supplying node has two or more ordinary outputs, the
  // loops below pass over dynamic ports on the receiving side.
  const bool restricted = partnerNode && outputCount > 1;
  // Only a connection that goes is carried over; one that stays keeps its own.
  if (connectionsToDelete.isEmpty())
    breakpointsByFromPort.clear();
  // Connects each chosen input with each source: two inputs and three sources make six connections
  // when none is held back.
  for (DovFeatPort* input : choosePorts(anchorInputs))
    for (DovFeatPort* from : std::as_const(fromPorts))
      if (!(restricted && input->isDynamicPort())) {
        auto* connect = new QuickConnectOperation(doc, from, input, style, fromSide.value(from->id()));
        addExtraOperation(connect);
        // take() removes the record, so the breakpoint goes onto the first new connection from
        // this port and is not repeated on the next input.
        if (DovFeatLink* carrier = breakpointsByFromPort.take(from))
          addExtraOperation(new BreakpointCarryOperation(doc, connect, carrier));
      }
  for (DovFeatPort* output : choosePorts(anchorOutputs))
    for (DovFeatPort* to : std::as_const(toPorts))
      if (!(restricted && to->isDynamicPort()))
        addExtraOperation(new QuickConnectOperation(doc, output, to, style, toSide.value(to->id())));

  // Queued behind the connects and carries, since a carry refers to a link that this delete
  // removes. A link selected together with one of its own ports is collected twice, hence the
  // reduction to unique ids.
  if (!connectionsToDelete.isEmpty()) {
    QList<DovObjectID> unique;
    for (DovObjectID id : std::as_const(connectionsToDelete))
      if (!unique.contains(id))
        unique << id;
    addExtraOperation(new ObjectDeleteOperation(doc, unique, false, false));
  }
}

// With a single anchor port there is no other port to choose, so no group is made.
void AutoInsertOperation::addReconnectGroup(const QList<DovFeatPort*>& anchorPorts,
                                            const QList<DovFeatPort*>& partnerPorts,
                                            const AttributeConnectionsByPort& attributes)
{
  if (anchorPorts.size() <= 1 || partnerPorts.isEmpty())
    return;
  const bool inputs = anchorPorts.first()->direction() == 1;
  auto* group =
      new DovGraphicPopMoreAction(inputs ? qvexres::Icon::kReconnectInput : qvexres::Icon::kReconnectOutput,
                                  inputs ? DovReconnectPopupAction::tr("Change input port connection")
                                         : DovReconnectPopupAction::tr("Change output port connection"),
                                  nullptr);
  // Each row has the group as its parent and is deleted with it, so only the group itself enters
  // the pending list.
  for (DovFeatPort* port : anchorPorts)
    group->addAction(new DovReconnectPopupAction(this, port, partnerPorts, attributes, group));
  m_pendingPopupActions << group;
}

void AutoInsertOperation::redo()
{
  DovDocOperation<DovDoc>::redo();
  m_applied = true;
  // The exchange empties the list, so the entries are refreshed here once, after the first redo,
  // and later redos find nothing to do. The applied flag is set beforehand so that isApplied()
  // already answers true.
  for (const QPointer<QAction>& action : std::exchange(m_handedPopupActions, {}))
    if (action)
      updateActionState(action);
}

void AutoInsertOperation::undo()
{
  DovDocOperation<DovDoc>::undo();
  m_applied = false;
}

void AutoInsertOperation::doIt(DovDoc* doc)
{
  // The first run empties the list, so a repeated redo does not offer the entries again.
  if (m_pendingPopupActions.isEmpty())
    return;
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier());
  const QList<QPointer<QAction>> actions = std::exchange(m_pendingPopupActions, {});
  for (const QPointer<QAction>& action : actions) {
    if (!action)
      continue;
    // With no canvas notifier there is nothing to show the entries, so they are deleted here
    // instead of being handed over.
    if (!notifier) {
      delete action.data();
      continue;
    }
    // Gives the entry a state before it is handed over; redo() reads it again when the connections
    // are in place.
    updateActionState(action);
    // The notifier keeps them until a canvas tool bar takes them over.
    action->setParent(notifier);
    notifier->addPopupAction(action);
    m_handedPopupActions << action;
  }
}
