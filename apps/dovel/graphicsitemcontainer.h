#pragma once
// An invisible grouping item. With clipping on it clips its children to a
// rounded rectangle over their bounds and stacks behind its parent.

#include <QGraphicsItem>

class GraphicsItemContainer : public QGraphicsItem {
public:
  GraphicsItemContainer(bool clip, QGraphicsItem* parent);

  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double radius) { m_cornerRadius = radius; }
  bool clips() const { return flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape); }

  // The union of the visible children's bounding rectangles.
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  double m_cornerRadius = 0;
};
