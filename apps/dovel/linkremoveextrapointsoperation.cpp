#include "linkremoveextrapointsoperation.h"

#include "dovlinks.h"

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
