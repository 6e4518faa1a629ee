/*
 * Provides the resize frame around a top-level canvas item. updateZones lays out the handle
 * rectangles from the container's content bounds, and hit testing, shape and bounding rectangle
 * are all derived from them, so it has to run again when the mode or the bounds change. A press
 * fixes the active zone until release. Each move turns the pointer position into edge offsets,
 * which resizeNode applies first to the owner's node and then, if that one took them in full, to
 * the other selected nodes.
 */
#include "dovresizeitem.h"

#include "dovcanvas.h"
#include "dovcomponentcontaineritem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

constexpr int WidthBit = DovObjProps::SizeWidthResizable;   // 2
constexpr int HeightBit = DovObjProps::SizeHeightResizable; // 4
// Compared with the mode as a whole, while the two constants above are tested as single bits. The
// corner handles exist only for exactly this mode.
constexpr int BothDirections = DovObjProps::SizeBothResizable;

DovGraphicsItem* asGraphicsItem(QGraphicsItem* item)
{
  // The scene hands out plain QGraphicsItem pointers, which qobject_cast cannot take; items that
  // are not graphics objects end as null here.
  QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
  return object ? qobject_cast<DovGraphicsItem*>(object) : nullptr;
}

} // namespace

// As a child of the owner the frame moves with it and is deleted with it. No handles are laid out
// here; that waits for setMode or updateGeometry on an editable owner.
DovResizeItem::DovResizeItem(DovTopLevelGraphicsItem* owner, int mode)
    : QGraphicsObject(owner), m_owner(owner), m_mode(mode)
{
  applyVisibility();
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  setZValue(10);
  if (owner)
    setObjectName(QStringLiteral("Resize+") + owner->objectIdString());
}

void DovResizeItem::applyVisibility()
{
  // A locked canvas hides the handles; a later size change must not bring
  // them back.
  const bool resizable = m_mode & (WidthBit | HeightBit);
  setVisible(resizable && (!m_owner || m_owner->isMovable()));
}

// True also implies that m_owner is set, which the press and move handlers rely on when they use
// it without a test.
bool DovResizeItem::isEditable() const
{
  auto* main = m_owner ? qobject_cast<DovComponentGraphicsItem*>(m_owner->mainComponent()) : nullptr;
  return main && main->isEditable();
}

void DovResizeItem::setMode(int mode)
{
  m_mode = mode;
  applyVisibility();
  if (isEditable())
    updateZones();
}

void DovResizeItem::updateGeometry()
{
  if (isEditable())
    updateZones();
}

void DovResizeItem::updateZones()
{
  // Has to come before m_handles changes, because boundingRect is computed from the handles and
  // the scene must be told before it becomes different.
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  DovComponentContainerItem* container = m_owner ? m_owner->componentContainer() : nullptr;
  if (!container)
    return;
  // The container's parent coordinates are read as this item's parent coordinates, so the
  // container has to be a direct child of the owner, as this item is.
  const QRectF r = mapRectFromParent(container->mapRectToParent(container->contentBounds()));
  DovGUITheme* theme = m_owner->delegate() ? m_owner->delegate()->theme() : nullptr;
  const double e = theme ? theme->resizeEdgeSize() : 15;
  const double c = theme ? theme->resizeCornerSize() : 25;
  const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
  // For content at 0,0 of 100 by 50 and e = 15, the top band spans y -15 to 0 and the bottom band
  // 50 to 65, so the bands lie outside the content. Handles of a direction that is switched off
  // keep their old rectangles, which is why zoneAt, shape and boundingRect test the mode before
  // reading them.
  if (m_mode & HeightBit) {
    m_handles[TopBand] = QRectF(x, y - e, w, e);
    m_handles[BottomBand] = QRectF(x, y + h, w, e);
  }
  if (m_mode & WidthBit) {
    m_handles[LeftBand] = QRectF(x - e, y, e, h);
    m_handles[RightBand] = QRectF(x + w, y, e, h);
  }
  // With the same content and c = 25, the top left corner spans -15 to 10 both ways and the top
  // right one starts at x = 100 + 15 - 25 = 90. Corners therefore reach 10 into the content and
  // cover the ends of the bands.
  if (m_mode == BothDirections) {
    m_handles[TopLeftCorner] = QRectF(x - e, y - e, c, c);
    m_handles[TopRightCorner] = QRectF(x + w + e - c, y - e, c, c);
    m_handles[BottomLeftCorner] = QRectF(x - e, y + h + e - c, c, c);
    m_handles[BottomRightCorner] = QRectF(x + w + e - c, y + h + e - c, c, c);
  }
}

int DovResizeItem::zoneAt(const QPointF& point) const
{
  // Corners are tested first because they overlap the bands: with the default sizes, the point (5,
  // -5) relative to the content's corner is in both the top left corner and the top band, and has
  // to resize both ways.
  if (m_mode == BothDirections) {
    if (m_handles[TopLeftCorner].contains(point))
      return TopLeftZone;
    if (m_handles[TopRightCorner].contains(point))
      return TopRightZone;
    if (m_handles[BottomLeftCorner].contains(point))
      return BottomLeftZone;
    if (m_handles[BottomRightCorner].contains(point))
      return BottomRightZone;
  }
  if (m_mode & HeightBit) {
    if (m_handles[TopBand].contains(point))
      return TopZone;
    if (m_handles[BottomBand].contains(point))
      return BottomZone;
  }
  if (m_mode & WidthBit) {
    if (m_handles[LeftBand].contains(point))
      return LeftZone;
    if (m_handles[RightBand].contains(point))
      return RightZone;
  }
  return NoZone;
}

// Opposite corners share a cursor because they resize along the same diagonal. A point in no zone
// leaves the last cursor in place.
void DovResizeItem::updateCursor(const QPointF& point)
{
  switch (zoneAt(point)) {
  case TopLeftZone:
  case BottomRightZone:
    setCursor(Qt::SizeFDiagCursor);
    break;
  case TopRightZone:
  case BottomLeftZone:
    setCursor(Qt::SizeBDiagCursor);
    break;
  case TopZone:
  case BottomZone:
    setCursor(Qt::SizeVerCursor);
    break;
  case LeftZone:
  case RightZone:
    setCursor(Qt::SizeHorCursor);
    break;
  default:
    break;
  }
}

QPainterPath DovResizeItem::shape() const
{
  QPainterPath path;
  if (m_mode == BothDirections) {
    DovGUITheme* theme = m_owner && m_owner->delegate() ? m_owner->delegate()->theme() : nullptr;
    const double e = theme ? theme->resizeEdgeSize() : 15;
    const double c = theme ? theme->resizeCornerSize() : 25;
    const QRectF outer(m_handles[TopLeftCorner].topLeft(), m_handles[BottomRightCorner].bottomRight());
    // The path's default odd-even fill turns the two nested rectangles into a ring. The inner one
    // is the content rectangle itself with rounded corners, so clicks on the content pass through
    // to the node below.
    path.addRoundedRect(outer, c, c, Qt::AbsoluteSize);
    path.addRoundedRect(outer.adjusted(e, e, -e, -e), c, c, Qt::AbsoluteSize);
    return path;
  }
  // Winding fill keeps an area filled where rectangles overlap; odd-even would cut a hole there.
  path.setFillRule(Qt::WindingFill);
  if (m_mode & HeightBit) {
    path.addRect(m_handles[TopBand]);
    path.addRect(m_handles[BottomBand]);
  }
  if (m_mode & WidthBit) {
    path.addRect(m_handles[LeftBand]);
    path.addRect(m_handles[RightBand]);
  }
  return path;
}

QRectF DovResizeItem::boundingRect() const
{
  // A null QRectF adds nothing to a union, so starting with one does not pull the origin into the
  // result.
  QRectF rect;
  if (m_mode & HeightBit)
    rect |= m_handles[TopBand] | m_handles[BottomBand];
  if (m_mode & WidthBit)
    rect |= m_handles[LeftBand] | m_handles[RightBand];
  if (m_mode == BothDirections) {
    for (int corner = TopLeftCorner; corner <= BottomRightCorner; ++corner)
      rect |= m_handles[corner];
  }
  return rect;
}

void DovResizeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
  const bool over = option && option->state.testFlag(QStyle::State_MouseOver);
  // Only the painting depends on hovering. The shape does not, so the handles take the mouse even
  // while they are invisible.
  if (!over && !(m_owner && m_owner->isHovered()))
    return;
  DovGUITheme* theme = m_owner && m_owner->delegate() ? m_owner->delegate()->theme() : nullptr;
  const QColor colour = theme ? theme->canvasResizeItemColor() : QColor(Qt::darkGray);
  painter->fillPath(shape(), QBrush(colour, Qt::Dense5Pattern));
}

QSet<DovNodeComponentGraphicsItem*> DovResizeItem::selectedNodeComponents() const
{
  QSet<DovNodeComponentGraphicsItem*> nodes;
  if (!m_owner)
    return nodes;
  // The owner's node is included even when it is not selected, and the set keeps it from appearing
  // twice when it is.
  if (auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(m_owner->mainComponent()))
    nodes.insert(main);
  if (!scene())
    return nodes;
  for (QGraphicsItem* item : scene()->selectedItems()) {
    DovGraphicsItem* graphicsItem = asGraphicsItem(item);
    if (!graphicsItem)
      continue;
    if (auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(graphicsItem->mainComponent()))
      nodes.insert(node);
  }
  return nodes;
}

void DovResizeItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  // The base handler ignores a press on an item that is not selectable, so the accept has to
  // follow it; without it this item would not become the mouse grabber and would get no moves.
  QGraphicsObject::mousePressEvent(event);
  if (!isEditable())
    return;
  event->accept();
  // Only this object is resized when it was not part of the selection.
  if (!m_owner->isSelected() && scene())
    clearSceneSelection(scene());
  // Kept for the whole drag, so passing over another handle does not change which edges move.
  m_activeZone = zoneAt(event->pos());
}

void DovResizeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsObject::mouseMoveEvent(event);
  if (!isEditable())
    return;
  event->accept();
  DovComponentContainerItem* container = m_owner->componentContainer();
  if (!container)
    return;
  // Measured again on each move, so the offsets run from the edge's present position and not from
  // the press. What a node refused in one step is asked for again in the next.
  const QRectF s = container->mapRectToScene(container->contentBounds());
  QPointF p = event->scenePos();

  QSet<DovTopLevelGraphicsItem*> moving;
  if (scene()) {
    for (QGraphicsItem* item : scene()->selectedItems()) {
      DovGraphicsItem* graphicsItem = asGraphicsItem(item);
      if (graphicsItem && graphicsItem->topLevelItem())
        moving.insert(graphicsItem->topLevelItem());
    }
  }
  const QRectF handed(m_owner->mapToScene(m_owner->boundingRect().topLeft()), QSizeF(-1, -1));
  // The bit tests need a corner zone to carry the bits of both its edges; a corner then gives both
  // axes and a band just one.
  int axes = 0;
  if (m_activeZone & (LeftZone | RightZone))
    axes |= DovTopLevelGraphicsItem::PlaceX;
  if (m_activeZone & (TopZone | BottomZone))
    axes |= DovTopLevelGraphicsItem::PlaceY;
  m_owner->placeAmongItems(p, handed, &moving, axes);

  // With content from x = 100 to 200, a pointer at 220 on the right edge gives dx = 20, and one at
  // 90 on the left edge gives dx = -10.
  double dx = 0, dy = 0;
  if (m_activeZone & LeftZone)
    dx = p.x() - s.left();
  else if (m_activeZone & RightZone)
    dx = p.x() - s.right();
  if (m_activeZone & TopZone)
    dy = p.y() - s.top();
  else if (m_activeZone & BottomZone)
    dy = p.y() - s.bottom();

  auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(m_owner->mainComponent());
  if (main && !resizeNode(main, dx, dy)) {
    // The grabbed node hit a limit: the others wait for the next step.
    m_owner->clearGuideLines();
    return;
  }
  QSet<DovNodeComponentGraphicsItem*> others = selectedNodeComponents();
  // The grabbed node has already been resized above; leaving it in would apply the same offsets
  // twice.
  others.remove(main);
  for (DovNodeComponentGraphicsItem* node : others)
    resizeNode(node, dx, dy);
}

// Applies the offsets to the edges named by m_activeZone, in scene coordinates. False means the
// node cannot be resized or did not take the step in full, and for the grabbed node that stops the
// rest of the selection. A direction the node's own policy lacks is skipped and does not count as
// a failure.
bool DovResizeItem::resizeNode(DovNodeComponentGraphicsItem* node, double dx, double dy)
{
  if (!node)
    return false;
  const DovObjProps* info = node->objectInfo();
  const int policy = info ? info->property(DovObjProps::PropSizePolicy).toInt() : 0;
  if (policy == DovObjProps::SizeFixed || policy == DovObjProps::SizeToText)
    return false;
  DovTopLevelGraphicsItem* topLevel = node->topLevelItem();
  DovComponentContainerItem* container = topLevel ? topLevel->componentContainer() : nullptr;
  if (!container)
    return false;

  const QRectF before = container->mapRectToScene(container->contentBounds());
  const double x0 = before.x(), y0 = before.y(), w0 = before.width(), h0 = before.height();
  double x = x0, w = w0;
  if ((policy & WidthBit) && (m_activeZone & LeftZone)) {
    // The left edge moves and the right one stays: x0 = 100, w0 = 100 and dx = -10 give x = 90 and
    // w = 110, still ending at 200.
    x = x0 + dx;
    w = w0 - dx;
  } else if ((policy & WidthBit) && (m_activeZone & RightZone)) {
    w = w0 + dx;
  }
  double y = y0, h = h0;
  if ((policy & HeightBit) && (m_activeZone & TopZone)) {
    y = y0 + dy;
    h = h0 - dy;
  } else if ((policy & HeightBit) && (m_activeZone & BottomZone)) {
    h = h0 + dy;
  } else if (!(policy & HeightBit)) {
    h = node->boundingRect().height();
  }

  const QSizeF minimum = container->minimumSize();
  bool applied = true;
  // With x0 = 100, w0 = 100, dx = 70 on the left edge and a minimum of 60, x = 170 and w = 30
  // become x = 140 and w = 60, which still ends at 200.
  if (minimum.width() > w) {
    applied = false;
    // Dragging the left edge past the minimum keeps the right edge in place.
    if (x != x0)
      x -= minimum.width() - w;
    w = minimum.width();
  }
  QPointF topLeft(x, y);
  if (minimum.height() > h) {
    applied = false;
    h = minimum.height();
    topLeft = QPointF(x0, y0);
  }

  if (topLeft != QPointF(x0, y0)) {
    // Move the item by as much as its container's corner moves, which is
    // the corner itself when the container starts at the item's origin.
    topLevel->setPos(topLevel->pos() + (topLeft - QPointF(x0, y0)));
  }
  if (QSizeF(w, h) != QSizeF(w0, h0)) {
    container->resizeTo(QSizeF(w, h));
    topLevel->resize();
  }
  if (m_activeZone & LeftZone) {
    // The node may refuse part of the width; keep its right edge where it was.
    const QRectF after = container->mapRectToScene(container->contentBounds());
    // Both edges are cut to whole units, so a move from 200.2 to 200.9 is ignored, while one from
    // 200 to 212 shifts the item 12 to the left. Only an edge that went outwards is corrected.
    const int rightBefore = int(x0 + w0);
    const int rightAfter = int(after.right());
    if (rightBefore < rightAfter) {
      topLevel->moveBy(-(rightAfter - rightBefore), 0);
      applied = false;
    }
  }
  return applied;
}

void DovResizeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  // There is no isEditable test here, so the guide lines and the zone are cleared even if the item
  // stopped being editable during the drag.
  QGraphicsObject::mouseReleaseEvent(event);
  event->accept();
  if (m_owner)
    m_owner->clearGuideLines();
  m_activeZone = NoZone;
}

void DovResizeItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  // The zone is taken from the event because the release of the first click has already reset
  // m_activeZone. The base handler is not called, as it would run mousePressEvent and start
  // another drag.
  const int zone = zoneAt(event->pos());
  QList<DovObjectID> ids;
  for (DovNodeComponentGraphicsItem* node : selectedNodeComponents())
    ids.append(node->objectId());
  DovCanvas* canvas = m_owner && m_owner->delegate() ? m_owner->delegate()->canvas() : nullptr;
  if (canvas)
    canvas->resizeObjects(ids, zone & LeftZone, 0);
}
