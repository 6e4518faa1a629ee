/*
 * Records a feature connection as plain ids and settings and rebuilds it from them. capture fills
 * the record; restore and restoreMapped look up the end nodes and hand them to connect, which
 * finds the ports, adds the link under its recorded id and puts its breakpoint back.
 */
#include "featurelinkrecord.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

void FeatureLinkRecord::capture(const DovFeatLink* link)
{
  linkId = link->id();
  DovFeatPort* from = link->fromPort();
  DovFeatPort* to = link->toPort();
  DovNetworkNode* a = from ? from->parentNode() : nullptr;
  DovNetworkNode* b = to ? to->parentNode() : nullptr;
  // An end without a port or node is recorded as id 0 with an empty port id.
  fromNodeId = a ? a->id() : 0;
  toNodeId = b ? b->id() : 0;
  fromPortId = a ? a->portId(from) : QString();
  toPortId = b ? b->portId(to) : QString();
  // Reset first, so a link of another type, or a record used again, does not keep earlier vertices
  // or a disabled state.
  enabled = true;
  vertices.clear();
  if (link->objectType() == DovObjProps::FeatureLink) {
    enabled = link->isEnabled();
    vertices = link->points();
  }
  hidden = link->hiddenFlag();
  persistentKey = link->persistentKey();
  const Breakpoint* breakpoint = link->hasBreakpoint() ? link->breakpoint() : nullptr;
  hasBreakpoint = breakpoint != nullptr;
  breakpointId = breakpoint ? breakpoint->id() : 0;
  breakpointEnabled = breakpoint ? breakpoint->isEnabled() : true;
  breakpointValues = breakpoint ? breakpoint->orderedValues() : QList<std::pair<QString, QString>>();
}

DovFeatLink* FeatureLinkRecord::connect(DovDoc* doc, DovNetworkNode* fromNode, DovNetworkNode* toNode,
                                        bool avoidDuplicate) const
{
  if (!doc || !fromNode || !toNode)
    return nullptr;
  DovFeatPort* p = fromNode->featPortFromID(fromPortId, true);
  DovFeatPort* q = toNode->featPortFromID(toPortId, true);
  if (!p || !q)
    return nullptr;
  if (avoidDuplicate && p->connectedPorts().contains(q))
    return nullptr;
  DovFeatLink* link = doc->addFeatureLink(p, q, linkId, enabled, -1, true);
  if (!link)
    return nullptr;
  for (const QPointF& point : vertices)
    link->appendPoint(point);
  link->setHidden(hidden);
  if (!persistentKey.isEmpty())
    link->setPersistentKey(persistentKey);
  applyBreakpoint(link, breakpointId);
  return link;
}

Breakpoint* FeatureLinkRecord::applyBreakpoint(DovFeatLink* link, DovObjectID id) const
{
  if (!hasBreakpoint || !link || link->hasBreakpoint())
    return nullptr;
  Breakpoint* breakpoint = link->addBreakpoint(id);
  if (!breakpoint)
    return nullptr;
  // Cleared first so that the breakpoint ends up with the recorded settings alone, added in their
  // recorded order.
  breakpoint->setParmValues({});
  for (const auto& value : breakpointValues)
    breakpoint->setParmValue(value.first, value.second);
  link->setBreakpointEnabled(breakpointEnabled);
  return breakpoint;
}

Breakpoint* FeatureLinkRecord::carryBreakpoint(const DovFeatLink* from, DovFeatLink* to)
{
  if (!from || !from->hasBreakpoint())
    return nullptr;
  FeatureLinkRecord record;
  record.capture(from);
  // The source link still has its breakpoint, so the copy does not ask for the same id. A null
  // target is caught by applyBreakpoint.
  return record.applyBreakpoint(to, DovObject::INVALID_ID);
}

DovNetworkNode* FeatureLinkRecord::networkNode(DovDoc* doc, DovObjectID id)
{
  DovNode* node = doc ? doc->nodeWithID(id) : nullptr;
  if (!node)
    return nullptr;
  // Only kinds made up of the bits in 0x71 pass: 0x10 is accepted, 0x02 is not. Zero needs its own
  // test because it would pass the mask.
  const int kind = node->objectType();
  if (kind == 0 || (kind & ~0x71) != 0)
    return nullptr;
  return dynamic_cast<DovNetworkNode*>(node);
}

DovFeatLink* FeatureLinkRecord::restore(DovDoc* doc, bool avoidDuplicate) const
{
  return connect(doc, networkNode(doc, fromNodeId), networkNode(doc, toNodeId), avoidDuplicate);
}

DovFeatLink* FeatureLinkRecord::restoreMapped(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& fromMap,
                                              const QHash<DovObjectID, DovObjectID>& toMap) const
{
  // An id missing from its map stands for itself: with 5 mapped to 9, node 5 becomes 9 and node 6
  // stays 6. Each end has its own map, and ports that are already connected are not linked again.
  const DovObjectID from = fromMap.value(fromNodeId, fromNodeId);
  const DovObjectID to = toMap.value(toNodeId, toNodeId);
  return connect(doc, networkNode(doc, from), networkNode(doc, to), true);
}
