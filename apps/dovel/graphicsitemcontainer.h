#pragma once
// An invisible grouping item. With clipping on it clips its children to a
// rounded rectangle over their bounds and stacks behind its parent.
//
// Its bounds are kept between changes of the canvas's layout: every
// change of a component's geometry, position, visibility or children (and
// every arrangement of a node) calls noteLayoutChange, which makes every
// container measure again on its next call. A repaint changes no geometry,
// so it measures each container once instead of at every call.

#include <QGraphicsItem>

class GraphicsItemContainer : public QGraphicsItem
{
public:
  GraphicsItemContainer(bool clip, QGraphicsItem* parent);

  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double radius) { m_cornerRadius = radius; }
  bool clips() const { return flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape); }

  // The union of the visible children's bounding rectangles.
  QRectF boundingRect() const override;

  // Some component's geometry changed: measured bounds are out of date.
  static void noteLayoutChange() { ++s_layoutGeneration; }
  static quint64 layoutGeneration() { return s_layoutGeneration; }
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  QRectF measureBounds() const;

  static inline quint64 s_layoutGeneration = 1;
  double m_cornerRadius = 0;
  mutable QRectF m_bounds;
  mutable quint64 m_boundsGeneration = 0;
};
