#include "graphicsitemcontainer.h"

#include <QPainterPath>

GraphicsItemContainer::GraphicsItemContainer(bool clip, QGraphicsItem* parent) : QGraphicsItem(parent)
{
  setFlag(QGraphicsItem::ItemHasNoContents);
  setFlag(QGraphicsItem::ItemClipsChildrenToShape, clip);
  setFlag(QGraphicsItem::ItemStacksBehindParent, clip);
}

QRectF GraphicsItemContainer::boundingRect() const
{
  if (m_boundsGeneration != s_layoutGeneration) {
    m_bounds = measureBounds();
    m_boundsGeneration = s_layoutGeneration;
  }
  return m_bounds;
}

QVariant GraphicsItemContainer::itemChange(GraphicsItemChange change, const QVariant& value)
{
  switch (change) {
  case ItemChildAddedChange:
  case ItemChildRemovedChange:
  case ItemVisibleHasChanged:
  case ItemPositionHasChanged:
  case ItemTransformHasChanged:
    noteLayoutChange();
    break;
  default:
    break;
  }
  return QGraphicsItem::itemChange(change, value);
}

QRectF GraphicsItemContainer::measureBounds() const
{
  QRectF rect;
  for (QGraphicsItem* child : childItems()) {
    if (child->isVisible())
      rect |= child->mapRectToParent(child->boundingRect());
  }
  return rect;
}

QPainterPath GraphicsItemContainer::shape() const
{
  QPainterPath path;
  if (clips()) {
    const QRectF rect = boundingRect();
    if (!rect.isEmpty())
      path.addRoundedRect(rect, m_cornerRadius, m_cornerRadius, Qt::AbsoluteSize);
    return path;
  }
  for (QGraphicsItem* child : childItems()) {
    if (child->isVisible())
      path = path.united(child->mapToParent(child->shape()));
  }
  return path;
}

void GraphicsItemContainer::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}
