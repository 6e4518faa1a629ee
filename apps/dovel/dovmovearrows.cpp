/*
 * Computes a pair of open-headed arrows pointing away from a rectangle along one axis, and strokes
 * them in one colour. The constructor takes sizes and colour from the item's theme if there is
 * one, then stores the path and bounds made by two static helpers. Painting only replays those
 * stored values, so a later change of theme does not reach an existing object.
 */
#include "dovmovearrows.h"

#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include <QPainter>
#include <limits>

DovMoveArrows::DovMoveArrows(int axis, DovTopLevelGraphicsItem* item) : QGraphicsItem(item)
{
  const DovObjProps* info = item ? item->objectInfo() : nullptr;
  const int kind = info ? info->objectType() : 0;
  DovGUITheme* theme = item && item->delegate() ? item->delegate()->theme() : nullptr;
  const QRectF rect = item ? item->boundingRect() : QRectF();
  // Fallbacks for an item without a delegate or theme; a null item ends up here too, with an empty
  // rectangle.
  double length = 80, head = 30;
  m_penWidth = 5;
  m_colour = QColor(160, 160, 164);
  if (theme) {
    m_penWidth = theme->moveArrowPenSize(kind);
    m_colour = theme->moveArrowColor(kind);
    length = axis == Horizontal ? theme->moveArrowHLength(kind) : theme->moveArrowVLength(kind);
    head = theme->moveArrowheadSize(kind);
  }
  m_path = arrowPath(axis, rect, length, head);
  m_bounds = arrowBounds(axis, rect, length, m_penWidth);
  // Behind the item and below every other child that stacks behind it.
  setZValue(std::numeric_limits<double>::lowest());
  // The z value only orders siblings; this flag is what puts the arrows beneath the parent itself.
  setFlag(QGraphicsItem::ItemStacksBehindParent);
}

// For a horizontal pair around (0, 0, 200, 100) with length 80 and head 30, the left tip is (-80,
// 50), its barbs end at (-50, 20) and (-50, 80), and the right tip is (280, 50).
QPainterPath DovMoveArrows::arrowPath(int axis, const QRectF& rect, double length, double head)
{
  const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
  QPainterPath path;
  if (axis == Horizontal) {
    const double c = y + h / 2;
    const QPointF left(x - length, c), right(x + w + length, c);
    path.moveTo(x - length + head, c - head);
    path.lineTo(left);
    path.lineTo(x - length + head, c + head);
    path.moveTo(x + w + length - head, c - head);
    path.lineTo(right);
    path.lineTo(x + w + length - head, c + head);
    path.moveTo(left);
    path.lineTo(x, c);
    path.moveTo(x + w, c);
    path.lineTo(right);
  } else {
    const double m = x + w / 2;
    const QPointF top(m, y - length), bottom(m, y + h + length);
    path.moveTo(m - head, y - length + head);
    path.lineTo(top);
    path.lineTo(m + head, y - length + head);
    path.moveTo(m - head, y + h + length - head);
    path.lineTo(bottom);
    path.lineTo(m + head, y + h + length - head);
    path.moveTo(top);
    path.lineTo(m, y);
    path.moveTo(m, y + h);
    path.lineTo(bottom);
  }
  return path;
}

QRectF DovMoveArrows::arrowBounds(int axis, const QRectF& rect, double length, double penWidth)
{
  // Half the pen width makes room for the round cap at each tip: width 200, length 80 and pen 5
  // give 200 + 160 + 5 = 365.
  const double e = penWidth / 2;
  if (axis == Horizontal)
    return QRectF(rect.x() - length - e, rect.y(), rect.width() + 2 * length + 2 * e, rect.height());
  return QRectF(rect.x(), rect.y() - length - e, rect.width(), rect.height() + 2 * length + 2 * e);
}

void DovMoveArrows::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  painter->save();
  painter->setPen(QPen(QBrush(m_colour), m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
  // The heads are open subpaths, which a brush would fill as triangles.
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(m_path);
  painter->restore();
}
