/*
 * Works out what a deletion takes with it and which ports are left to join. It gathers the
 * connections at selected nodes and the selected connections, then sorts them by which of their
 * ends survive. The plan holds plain pointers, so it can be used only while those objects exist.
 */
#include "smartdeleteplan.h"

#include "dovdocoperation.h"
#include "dovlinks.h"
#include "dovports.h"

namespace {
bool isPlanNode(const DovObject* object)
{
  return dovKindWithin(object->objectType(), DovObjProps::NetworkNodeMask);
}
} // namespace

SmartDeletePlan computeSmartDeleteReconnections(const QSet<DovObject*>& objects)
{
  SmartDeletePlan plan;
  plan.selection = objects;
  plan.objectsToDelete = objects;

  // Every connection at a port of a selected node goes with it; selected
  // connections are examined as well.
  QSet<DovFeatLink*> examine;
  for (DovObject* object : objects) {
    plan.kinds |= object->objectType();
    if (isPlanNode(object)) {
      auto* node = dynamic_cast<DovNetworkNode*>(object);
      if (!node)
        continue;
      const QList<DovFeatPort*> ports = node->outputs() + node->inputs();
      for (DovFeatPort* port : ports)
        for (DovFeatLink* link : port->connectedFeatureLinks()) {
          // Selected connections are in this set from the start; this adds those that go only
          // because their node goes. A connection between two selected nodes is met from both
          // ends, and the sets keep it once.
          plan.objectsToDelete.insert(link);
          examine.insert(link);
        }
    } else if (object->objectType() == DovObjProps::FeatureLink) {
      if (auto* link = dynamic_cast<DovFeatLink*>(object))
        examine.insert(link);
    }
  }

  // Only connections that cross the border between surviving and selected
  // nodes reach the port sets.
  for (DovFeatLink* link : std::as_const(examine)) {
    DovFeatPort* from = link->fromPort();
    DovFeatPort* to = link->toPort();
    const bool sourceSurvives = !from || !plan.selection.contains(from->parentNode());
    const bool destinationSurvives = !to || !plan.selection.contains(to->parentNode());
    // In a chain of three nodes with only the middle one selected, the first connection enters and
    // the second leaves. A connection between two selected nodes reaches neither set, while a
    // selected one between two surviving nodes reaches both.
    if (sourceSurvives) {
      plan.enteringConnections.insert(link);
      plan.upstreamPorts.insert(from);
      if (!destinationSurvives)
        plan.deletedInputPorts.insert(to);
    }
    if (destinationSurvives) {
      plan.leavingConnections.insert(link);
      plan.downstreamPorts.insert(to);
      if (!sourceSurvives)
        plan.deletedOutputPorts.insert(from);
    }
  }
  // A missing end counts as surviving above, which can put a null port in either set.
  plan.upstreamPorts.remove(nullptr);
  plan.downstreamPorts.remove(nullptr);

  QSet<DovFeatLink*> crossing = plan.enteringConnections;
  crossing.unite(plan.leavingConnections);
  for (DovFeatLink* link : std::as_const(crossing))
    plan.attributeConnections.unite(link->attributeConnections());
  return plan;
}

// Resets each field that computeSmartDeleteReconnections fills; a field added there needs clearing
// here too, or old pointers stay in the plan. The objects themselves are not deleted.
void releaseSmartDeleteReconnections(SmartDeletePlan& plan)
{
  plan.kinds = 0;
  plan.selection.clear();
  plan.objectsToDelete.clear();
  plan.deletedInputPorts.clear();
  plan.deletedOutputPorts.clear();
  plan.downstreamPorts.clear();
  plan.upstreamPorts.clear();
  plan.enteringConnections.clear();
  plan.leavingConnections.clear();
  plan.attributeConnections.clear();
}
