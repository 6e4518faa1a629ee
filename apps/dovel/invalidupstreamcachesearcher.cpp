#include "invalidupstreamcachesearcher.h"

#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"

InvalidUpstreamCacheSearcher::InvalidUpstreamCacheSearcher()
    : DovNetworkVisitor(DovNetworkVisitor::DepthFirst, DovNetworkNode::Upstream,
                        DovNetworkNode::EnabledConnections)
{}

bool InvalidUpstreamCacheSearcher::visit(DovNetworkNode* node)
{
  // The start nodes run anyway: passed through, not examined.
  if (!reachedFromOther())
    return true;
  // Only outputs that feed something need a cache.
  bool stale = false;
  for (DovFeatPort* port : node->outputs())
    if (!port->connections().isEmpty() && port->cacheState() != DovObjProps::CacheUpToDate) {
      stale = true;
      break;
    }
  if (!stale)
    return false;
  m_staleNodes << node;
  return true;
}
