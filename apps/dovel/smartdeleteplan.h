#pragma once
// What a deletion cuts out of the graph, worked out before anything is
// deleted: the connections that go with the deleted nodes, and the surviving
// ports that were joined through them, so that the gap can be bridged.

#include <QSet>
#include <QString>
#include <utility>

class DovObject;
class DovPort;
class DovFeatLink;

struct SmartDeletePlan
{
  // Bitwise or of the kinds of the selected objects.
  int kinds = 0;
  // The objects chosen for deletion.
  QSet<DovObject*> selection;
  // The selection plus every feature connection at a port of a selected node.
  QSet<DovObject*> objectsToDelete;
  // Ports of selected nodes that a surviving node connects to.
  QSet<DovPort*> deletedInputPorts;
  QSet<DovPort*> deletedOutputPorts;
  // Ports of surviving nodes whose connection is deleted.
  QSet<DovPort*> downstreamPorts;
  QSet<DovPort*> upstreamPorts;
  // Deleted connections whose source (entering) or destination (leaving)
  // node survives.
  QSet<DovFeatLink*> enteringConnections;
  QSet<DovFeatLink*> leavingConnections;
  // Attribute connections carried by the entering and leaving connections.
  QSet<std::pair<QString, QString>> attributeConnections;
};

// Never changes the document; not called for an empty selection.
SmartDeletePlan computeSmartDeleteReconnections(const QSet<DovObject*>& objects);
// Empties every member of the plan; frees no model object.
void releaseSmartDeleteReconnections(SmartDeletePlan& plan);
