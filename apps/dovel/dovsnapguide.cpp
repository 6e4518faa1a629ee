/*
 * Keeps one edge of an item as a line in the item's own coordinates and maps it to the scene at
 * each query. Moving the item therefore needs no update(), but a changed bounding rectangle does.
 */
#include "dovsnapguide.h"

#include <QGraphicsItem>

DovSnapGuide::DovSnapGuide(int edge, QGraphicsItem* item) : m_item(item), m_edge(edge) { update(); }

void DovSnapGuide::update()
{
  if (!m_item) {
    m_line = QLineF();
    return;
  }
  const QRectF r = m_item->boundingRect();
  const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
  switch (m_edge) {
  case TopEdge:
    // A rectangle at (10, 20), 50 wide, gives a top guide from (-90, 20) to (160, 20).
    m_line = QLineF(x - Overhang, y, x + w + Overhang, y);
    break;
  case BottomEdge:
    m_line = QLineF(x - Overhang, y + h, x + w + Overhang, y + h);
    break;
  case LeftEdge:
    m_line = QLineF(x, y - Overhang, x, y + h + Overhang);
    break;
  case RightEdge:
    m_line = QLineF(x + w, y - Overhang, x + w, y + h + Overhang);
    break;
  default:
    m_line = QLineF();
    break;
  }
}

int DovSnapGuide::orientation() const
{
  // Any value but top or bottom alone counts as Vertical.
  return (m_edge == TopEdge || m_edge == BottomEdge) ? Horizontal : Vertical;
}

double DovSnapGuide::position() const
{
  const QPointF p = m_item ? m_item->mapToScene(m_line.p1()) : m_line.p1();
  return orientation() == Horizontal ? p.y() : p.x();
}

std::pair<double, double> DovSnapGuide::extent() const
{
  const QPointF a = m_item ? m_item->mapToScene(m_line.p1()) : m_line.p1();
  const QPointF b = m_item ? m_item->mapToScene(m_line.p2()) : m_line.p2();
  const double s = orientation() == Horizontal ? a.x() : a.y();
  const double e = orientation() == Horizontal ? b.x() : b.y();
  // A mirrored or rotated item can swap the ends in the scene.
  return s <= e ? std::make_pair(s, e) : std::make_pair(e, s);
}
