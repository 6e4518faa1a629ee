#include "linkremovevertexoperation.h"

#include "dovlinks.h"

namespace {
DovFeatLink* featureLink(DovDoc* doc, DovObjectID id)
{
  return doc ? dynamic_cast<DovFeatLink*>(doc->linkWithID(id)) : nullptr;
}
} // namespace

LinkRemoveVertexOperation::LinkRemoveVertexOperation(DovDoc* doc, DovObjectID linkId, int index)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId), m_index(index)
{}

void LinkRemoveVertexOperation::doIt(DovDoc* doc)
{
  m_removed = false;
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link)
    return;
  const QList<QPointF> points = link->points();
  // An index that names no bend point removes nothing (and undo adds nothing).
  if (m_index < 0 || m_index >= points.size())
    return;
  m_removedPoint = points.at(m_index);
  link->removePoint(m_index);
  m_removed = true;
}

void LinkRemoveVertexOperation::undoIt(DovDoc* doc)
{
  DovFeatLink* link = featureLink(doc, m_linkId);
  if (!link || !m_removed)
    return;
  link->insertPoint(m_index, m_removedPoint);
}
