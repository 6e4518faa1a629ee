/*
 * Groups child items, draws nothing itself and keeps the union of its visible children's bounds.
 * Change notes raise static counters shared by all containers: one for changes anywhere, one for
 * changes that concern every tree, and one per top-level item. boundingRect has its stamp compare
 * these with the values recorded at the last measurement and measures again on a mismatch.
 */
#include "graphicsitemcontainer.h"

#include "dovcomponentcontaineritem.h"
#include "dovlowdetailpaint.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <QPainterPath>

namespace {

DovTopLevelGraphicsItem* asTopLevelItem(const QGraphicsItem* item)
{
  return item && item->type() == DovTopLevelGraphicsItem::Type
             ? static_cast<DovTopLevelGraphicsItem*>(const_cast<QGraphicsItem*>(item))
             : nullptr;
}

} // namespace

GraphicsItemContainer::GraphicsItemContainer(bool clip, QGraphicsItem* parent) : QGraphicsItem(parent)
{
  // ItemHasNoContents tells Qt to skip paint(), which is why that override is empty.
  setFlag(QGraphicsItem::ItemHasNoContents);
  setFlag(QGraphicsItem::ItemClipsChildrenToShape, clip);
  setFlag(QGraphicsItem::ItemStacksBehindParent, clip);
}

// Raises the count of the tree that holds the item, so stamps in other trees stay valid. A
// DovTopLevelGraphicsItem keeps this count itself; for other trees it is in s_treeCounts, under
// the top item or, without one, under the changed item. A null item raises the epoch instead,
// which outdates every stamp.
void GraphicsItemContainer::noteLayoutChange(const QGraphicsItem* changed)
{
  ++s_layoutGeneration;
  if (!changed) {
    ++s_epoch;
    DovSceneTile::noteEveryChildChange();
    return;
  }
  const QGraphicsItem* top = contentTopItem(changed);
  if (DovTopLevelGraphicsItem* item = asTopLevelItem(top)) {
    item->noteLayoutChangeInside();
    if (DovComponentContainerItem* container = item->componentContainer())
      container->noteGeometryChangeBelow();
    // The plain form drawn far zoomed out is made of the same geometry.
    item->notePlainChange();
  } else
    ++s_treeCounts[top ? top : changed];
  if (top)
    DovSceneTile::noteChildChange(top);
}

void GraphicsItemContainer::noteLayoutChange()
{
  ++s_layoutGeneration;
  ++s_epoch;
  DovLowDetailPaint::noteGlobalChange();
  DovSceneTile::noteEveryChildChange();
}

// Reads the count from the place where noteLayoutChange raised it; a tree without an entry counts
// as 0.
quint64 GraphicsItemContainer::treeCount(const QGraphicsItem* top)
{
  const DovTopLevelGraphicsItem* item = asTopLevelItem(top);
  return item ? item->layoutChanges() : s_treeCounts.value(top);
}

void GraphicsItemContainer::forgetTree(const QGraphicsItem* topLevel)
{
  // What was measured in it went with it (a stamp also names its top-level
  // item, so one moved out before sees the change).
  s_treeCounts.remove(topLevel);
}

// Say a stamp was recorded at generation 7 with tree count 3, and a change in another node makes
// the generation 8. Epoch, top item and count still match, so the stamp moves on to 8 and the next
// call ends at the generation check. A change in its own tree would have made the count 4 and the
// answer false.
bool GraphicsItemContainer::Stamp::current(const QGraphicsItem* item) const
{
  if (!m_top)
    return false;
  if (m_generation == s_layoutGeneration)
    return true;
  // The fallback to the item itself has to match the one in record(), or the stamp of an item
  // without a top would not compare equal.
  const QGraphicsItem* top = contentTopItem(item);
  if (!top)
    top = item;
  if (m_epoch != s_epoch || m_top != top || m_treeCount != treeCount(top))
    return false;
  // Changes elsewhere only: the bounds hold until the next change.
  m_generation = s_layoutGeneration;
  return true;
}

void GraphicsItemContainer::Stamp::record(const QGraphicsItem* item)
{
  const QGraphicsItem* top = contentTopItem(item);
  m_top = top ? top : item;
  m_generation = s_layoutGeneration;
  m_epoch = s_epoch;
  m_treeCount = treeCount(m_top);
}

QRectF GraphicsItemContainer::boundingRect() const
{
  if (!m_stamp.current(this)) {
    m_bounds = measureBounds();
    m_stamp.record(this);
  }
  return m_bounds;
}

void GraphicsItemContainer::noteContainerChange(const QGraphicsItem* container,
                                                QGraphicsItem::GraphicsItemChange change)
{
  switch (change) {
  case ItemChildAddedChange:
  case ItemChildRemovedChange:
  case ItemVisibleHasChanged:
  case ItemPositionHasChanged:
  case ItemTransformHasChanged:
  case ItemParentHasChanged:
    noteLayoutChange(container);
    break;
  default:
    break;
  }
}

QVariant GraphicsItemContainer::itemChange(GraphicsItemChange change, const QVariant& value)
{
  noteContainerChange(this, change);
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

// QRectF equality is fuzzy, so a tiny rectangle can equal an empty one. Comparing the emptiness of
// path and rectangle keeps an empty path from serving a rectangle that has an area.
bool GraphicsItemContainer::clipPathCurrent(const QRectF& rect) const
{
  return m_clipPath && rect == m_clipPath->rect && m_cornerRadius == m_clipPath->radius &&
         m_clipPath->path.isEmpty() == rect.isEmpty();
}

QPainterPath GraphicsItemContainer::makeClipPath(const QRectF& rect) const
{
  QPainterPath path;
  if (!rect.isEmpty())
    path.addRoundedRect(rect, m_cornerRadius, m_cornerRadius, Qt::AbsoluteSize);
  return path;
}

QPainterPath GraphicsItemContainer::shape() const
{
  QPainterPath path;
  if (clips()) {
    // Qt asks for the clip of the children in every paint: the rounded
    // path is kept until the bounds or the radius change.
    const QRectF rect = boundingRect();
    if (!clipPathCurrent(rect))
      m_clipPath.reset(new ClipPath{makeClipPath(rect), rect, m_cornerRadius});
    return m_clipPath->path;
  }
  // Without clipping nothing is kept: the children's shapes are united anew on every call.
  for (QGraphicsItem* child : childItems()) {
    if (child->isVisible())
      path = path.united(child->mapToParent(child->shape()));
  }
  return path;
}

QRectF GraphicsItemContainer::shapeBounds() const
{
  if (!clips())
    return shape().boundingRect();
  const QRectF rect = boundingRect();
  return clipPathCurrent(rect) ? m_clipPath->path.boundingRect() : makeClipPath(rect).boundingRect();
}

void GraphicsItemContainer::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}
