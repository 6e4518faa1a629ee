// The graph walks that decide what a run executes: links entering and
// leaving nodes, closures downstream and upstream, the contents of custom
// transformers, the run kinds of a node and the stale-cache search. They
// keep no state and change nothing.

#include "dovrunaction.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovtraversal.h"
#include "invalidupstreamcachesearcher.h"

namespace {

// A kind passes when all its set bits lie inside NetworkNodeMask. A null object is given kind 0,
// and kind 0 has to be refused by name because it would pass the mask test as well.
bool isNetworkNode(const DovObject* object)
{
  const int kind = object ? object->objectType() : 0;
  return kind != 0 && (kind & ~DovObjProps::NetworkNodeMask) == 0;
}

// The start nodes and every node reachable from them in the direction, in
// topological order.
QList<DovNetworkNode*> reachable(const QList<DovNetworkNode*>& start, int direction, int flags)
{
  // Without a start node there is nothing to reach, so the sorter is not even built.
  if (start.isEmpty())
    return {};
  return TopologicalSorter(DovNetworkVisitor::DepthFirst, direction, flags, {}, start).sortedList();
}

} // namespace

QSet<DovObject*> DovRunAction::downstreamLinks(DovNetworkNode* node, int flags)
{
  QSet<DovObject*> links;
  if (!node)
    return links;
  // Only the exact value 2 filters here: a disabled link is kept with flags 0 and left out with
  // flags 2.
  for (DovFeatPort* port : node->outputs())
    for (DovFeatLink* link : port->connectedFeatureLinks())
      if (flags != EnabledConnections || link->isEnabled())
        links.insert(link);
  return links;
}

QSet<DovObject*> DovRunAction::upstreamLinks(DovNetworkNode* node, int flags)
{
  QSet<DovObject*> links;
  if (!node)
    return links;
  for (DovFeatPort* port : node->inputs())
    for (DovFeatLink* link : port->connectedFeatureLinks()) {
      // Going upstream, an enabled link is not enough. With flags 2 the link must also have a
      // source port and that port must be enabled, a test that downstreamLinks does not make.
      if (flags == EnabledConnections &&
          (!link->isEnabled() || !link->fromPort() || !link->fromPort()->isEnabled()))
        continue;
      links.insert(link);
    }
  return links;
}

QSet<DovObject*> DovRunAction::downstreamObjects(const QList<DovNetworkNode*>& nodes, int flags)
{
  QSet<DovObject*> objects;
  // For A connected to B through link L, a start at A gives A, L and B. A link met from several
  // nodes is held once because the result is a set.
  for (DovNetworkNode* node : reachable(nodes, DovNetworkNode::Downstream, flags)) {
    objects.insert(node);
    objects.unite(downstreamLinks(node, flags));
  }
  return objects;
}

QSet<DovObject*> DovRunAction::upstreamObjects(const QList<DovNetworkNode*>& nodes, int flags)
{
  QSet<DovObject*> objects;
  for (DovNetworkNode* node : reachable(nodes, DovNetworkNode::Upstream, flags)) {
    objects.insert(node);
    // Collects the entering links, so the stricter source port test of upstreamLinks applies to
    // the links gathered here.
    objects.unite(upstreamLinks(node, flags));
  }
  return objects;
}

QSet<DovObject*> DovRunAction::subDocumentObjects(DovDoc* subDocument, int flags,
                                                  QSet<DovDoc*>& visitedDocuments)
{
  QSet<DovObject*> objects;
  if (!subDocument)
    return objects;
  // The document is marked before the walk goes deeper, so a transformer that contains itself,
  // directly or through others, ends the recursion instead of repeating it.
  visitedDocuments.insert(subDocument);
  objects = downstreamObjects(subDocument->sourceNetworkNodes(), flags);
  // The loop runs over a copy because unite changes objects, which would invalidate the iterators.
  // The added objects need no visit here, since the recursive call has already looked into them.
  const QSet<DovObject*> found = objects;
  for (DovObject* object : found) {
    if (object->objectType() != DovObjProps::Transformer)
      continue;
    auto* transformer = dynamic_cast<DovTransformerNode*>(object);
    DovDoc* nested = transformer ? transformer->subDocument() : nullptr;
    if (nested && !visitedDocuments.contains(nested))
      objects.unite(subDocumentObjects(nested, flags, visitedDocuments));
  }
  return objects;
}

// Ports on both sides give 1, 0; outputs alone give 2, 0; inputs alone give 1. A null node offers
// nothing.
QList<int> DovRunAction::runKindsFor(DovNetworkNode* node)
{
  QList<int> kinds;
  if (!node)
    return kinds;
  bool hasInputs = !node->inputs().isEmpty();
  bool hasOutputs = !node->outputs().isEmpty();
  // A bookmark's crossing connections stand for its ports.
  if (node->objectType() == DovObjProps::Bookmark)
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(node)) {
      // The bookmark's own port lists are overridden here, so a bookmark that no connection
      // crosses offers just RunJust.
      const DovBookmarkNode::ExternalLinks links = bookmark->incomingOutgoingLinks();
      hasInputs = !links.incoming.isEmpty();
      hasOutputs = !links.outgoing.isEmpty();
    }
  kinds << (hasInputs ? int(RunTo) : int(RunJust));
  if (hasOutputs)
    kinds << int(RunFrom);
  return kinds;
}

QList<DovNetworkNode*> DovRunAction::nodesForIds(DovDoc* document, const QList<DovObjectID>& ids)
{
  QList<DovNetworkNode*> nodes;
  if (!document)
    return nodes;
  // The order of the ids is kept. An id that finds no object, or one that is not a network node,
  // is skipped, so the result can be shorter than the list passed in.
  for (DovObjectID id : ids) {
    DovObject* object = document->objectWithID(id);
    if (isNetworkNode(object))
      if (auto* node = dynamic_cast<DovNetworkNode*>(object))
        nodes << node;
  }
  return nodes;
}

QList<DovObject*> DovRunAction::canvasObjectsForIds(DovDoc* document, const QList<DovObjectID>& ids)
{
  QList<DovObject*> objects;
  if (!document)
    return objects;
  for (DovObjectID id : ids) {
    DovObject* object = document->objectWithID(id);
    const int kind = object ? object->objectType() : 0;
    // The same bit test as in isNetworkNode, but against CanvasMask.
    if (kind != 0 && (kind & ~DovObjProps::CanvasMask) == 0)
      objects << object;
  }
  return objects;
}

QList<DovNetworkNode*> DovRunAction::workspaceOrder(const QList<DovNetworkNode*>& start)
{
  return reachable(start, DovNetworkNode::Downstream, 3);
}

QList<DovNetworkNode*> DovRunAction::staleUpstreamNodes(const QList<DovNetworkNode*>& start)
{
  if (start.isEmpty())
    return {};
  // A new searcher for each call keeps the findings of one search out of the next.
  InvalidUpstreamCacheSearcher searcher;
  searcher.traverseNetwork(start);
  return searcher.staleNodes();
}

bool DovRunAction::isCacheUpToDate(const DovFeatPort* port)
{
  // A missing port counts as not up to date.
  return port && port->cacheState() == DovObjProps::CacheUpToDate;
}
