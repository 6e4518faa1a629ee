#include "linkmovepointoperation.h"

#include "dovlinks.h"

namespace {
DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  return doc ? dynamic_cast<DovFeatLink*>(doc->linkWithID(id)) : nullptr;
}
} // namespace

LinkMovePointOperation::LinkMovePointOperation(DovDoc* doc, DovObjectID linkId, int index, QPointF point)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId)
{
  if (DovFeatLink* link = featureLink(doc, linkId)) {
    const QList<QPointF> points = link->points();
    if (index >= 0 && index < points.size()) {
      m_newPositions.insert(index, point);
      m_oldPositions.insert(index, points.at(index));
    }
  }
  updateNoChange();
}

LinkMovePointOperation::LinkMovePointOperation(DovDoc* doc, DovObjectID linkId, const QList<QPointF>& points)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId)
{
  if (DovFeatLink* link = featureLink(doc, linkId)) {
    const QList<QPointF> current = link->points();
    if (points.size() == current.size())
      for (int i = 0; i < points.size(); ++i) {
        m_newPositions.insert(i, points.at(i));
        m_oldPositions.insert(i, current.at(i));
      }
  }
  updateNoChange();
}

void LinkMovePointOperation::updateNoChange()
{
  // A move that records nothing, or puts every point where it already is,
  // changes nothing.
  setNoChange(m_newPositions == m_oldPositions);
}

void LinkMovePointOperation::doIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link)
    return;
  const int count = int(link->points().size());
  for (auto it = m_newPositions.cbegin(); it != m_newPositions.cend(); ++it)
    if (it.key() < count)
      link->movePoint(it.key(), it.value());
}

void LinkMovePointOperation::undoIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link)
    return;
  const int count = int(link->points().size());
  for (auto it = m_oldPositions.cbegin(); it != m_oldPositions.cend(); ++it)
    if (it.key() < count)
      link->movePoint(it.key(), it.value());
}
