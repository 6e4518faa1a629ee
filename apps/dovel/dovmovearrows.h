#pragma once
// The double arrow drawn behind a top-level item while its drag is locked to
// one axis: left and right of it for axis 1, above and below for axis 2. The
// geometry is taken once, from the item's bounding rectangle at construction.

#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>

class DovTopLevelGraphicsItem;

class DovMoveArrows : public QGraphicsItem
{
public:
  enum Axis
  {
    Horizontal = 1,
    Vertical = 2
  };

  DovMoveArrows(int axis, DovTopLevelGraphicsItem* item);

  QRectF boundingRect() const override { return m_bounds; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  QPainterPath path() const { return m_path; }
  QColor colour() const { return m_colour; }
  double penWidth() const { return m_penWidth; }

  // The arrow path and bounds for a rectangle; `length` is the arrow length
  // along the axis, `head` the arrowhead size, `penWidth` the stroke width.
  static QPainterPath arrowPath(int axis, const QRectF& rect, double length, double head);
  static QRectF arrowBounds(int axis, const QRectF& rect, double length, double penWidth);

private:
  double m_penWidth = 0;
  QColor m_colour;
  QPainterPath m_path;
  QRectF m_bounds;
};
