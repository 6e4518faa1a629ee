#include "linkremoveextrapointsoperation.h"

#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

namespace {
DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  return doc ? dynamic_cast<DovFeatLink*>(doc->linkWithID(id)) : nullptr;
}
} // namespace

LinkRemoveExtraPointsOperation::LinkRemoveExtraPointsOperation(DovDoc* doc, DovObjectID linkId)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId)
{}

void LinkRemoveExtraPointsOperation::doIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link) {
    m_removedPoints.clear();
    return;
  }
  m_removedPoints = link->points();
  if (auto* from = link->fromPort() ? dynamic_cast<DovNode*>(link->fromPort()->parentNode()) : nullptr)
    m_fromPosition = from->position();
  if (auto* to = link->toPort() ? dynamic_cast<DovNode*>(link->toPort()->parentNode()) : nullptr)
    m_toPosition = to->position();
  link->clearPoints();
}

void LinkRemoveExtraPointsOperation::undoIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link)
    return;
  for (const QPointF& point : std::as_const(m_removedPoints))
    link->appendPoint(point);
}
