/*
 * Adds bend points to a connection and removes them again on undo. The operation keeps the
 * connection's id and looks the link up on every run, so it holds no pointer that could go stale;
 * when the id gives no feature link, both directions do nothing.
 */
#include "linkaddvertexoperation.h"

#include "dovlinks.h"

namespace {
DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  return doc ? dynamic_cast<DovFeatLink*>(doc->linkWithID(id)) : nullptr;
}
} // namespace

LinkAddVertexOperation::LinkAddVertexOperation(DovDoc* doc, DovObjectID linkId, const QList<QPointF>& points)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId), m_index(-1), m_points(points)
{}

LinkAddVertexOperation::LinkAddVertexOperation(DovDoc* doc, DovObjectID linkId, int index, QPointF point)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId), m_index(index), m_points{point}
{}

void LinkAddVertexOperation::doIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link)
    return;
  for (const QPointF& point : std::as_const(m_points)) {
    if (m_index == -1)
      link->appendPoint(point);
    else
      link->insertPoint(m_index, point);
  }
}

void LinkAddVertexOperation::undoIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link)
    return;
  for (const QPointF& point : std::as_const(m_points)) {
    // Read again for every point, because a removal shifts the later indexes. After C and D were
    // appended to A, B, removing C at 2 moves D from 3 to 2.
    const QList<QPointF> current = link->points();
    if (current.isEmpty())
      return;
    // QPointF equality is Qt's fuzzy comparison.
    const qsizetype found = current.indexOf(point);
    if (found >= 0)
      link->removePoint(int(found));
  }
}
