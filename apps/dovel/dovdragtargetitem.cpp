/*
 * Follows a node drag with an arrow and joins the node to whatever the arrow points at. Each mouse
 * move places or hides the arrow, looks up the items under its centre and highlights the topmost
 * one that qualifies. That item is kept as the candidate, and the single-shot timer is restarted.
 * Either the timer or the button release then calls dragConnect, which hides the arrow, clears the
 * candidate and passes the owner and target to the delegate.
 */
#include "dovdragtargetitem.h"

#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include <vexuicore/dovsettingsmgr.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// QGraphicsItem is not a QObject, so the cast goes through toGraphicsObject(); null and plain
// graphics items both give null.
DovComponentGraphicsItem* asComponent(QGraphicsItem* item)
{
  QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
  return object ? qobject_cast<DovComponentGraphicsItem*>(object) : nullptr;
}

} // namespace

DovDragTargetItem::DovDragTargetItem(DovTopLevelGraphicsItem* owner) : QGraphicsObject(owner), m_owner(owner)
{
  DovGUITheme* theme = owner && owner->delegate() ? owner->delegate()->theme() : nullptr;
  double size = 32;
  m_colour = QColor(35, 173, 25);
  if (theme) {
    m_colour = theme->dragTargetColor();
    size = theme->dragTargetSize();
    m_cornerRadius = theme->dragTargetCornerRadius();
  }
  m_colour = m_colour.lighter(110);
  // The rectangle is centred on the local origin, so pos() is the arrow's centre and
  // candidatesUnderCentre() can test that one point. A size of 32 runs from -16 to 16 on both
  // axes.
  m_rect = QRectF(-size / 2, -size / 2, size, size);
  if (owner)
    setObjectName(QStringLiteral("DragTarget+") + owner->objectIdString());
  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  m_timer->setInterval(RestMilliseconds);
  connect(m_timer, &QTimer::timeout, this, &DovDragTargetItem::dragConnect);
  // With no event this only works out the port mask and hides the arrow until the first move.
  updatePosition(nullptr);
}

bool DovDragTargetItem::isWaitingToConnect() const { return m_timer->isActive(); }

void DovDragTargetItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const double r = m_cornerRadius;
  const double x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
  painter->save();
  const QBrush brush(m_colour, Qt::SolidPattern);
  painter->setBrush(brush);
  // The round-joined pen as wide as the corner diameter rounds the arrow's
  // corners and makes the triangle reach the square's edges.
  painter->setPen(QPen(brush, 2 * r, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  QPainterPath path;
  // With size 32 and radius 2 the corners are (-14, -14), (14, 0) and (-14, 14); the pen of width
  // 4 adds 2 around them, so the left edge reaches -16 and the tip 16.
  path.moveTo(x + r, y + r);
  path.lineTo(x + w - r, y + h / 2);
  path.lineTo(x + r, y + h - r);
  path.closeSubpath();
  painter->drawPath(path);
  painter->restore();
}

void DovDragTargetItem::updatePosition(QGraphicsSceneMouseEvent* event)
{
  const DovObjProps* info = m_owner ? m_owner->objectInfo() : nullptr;
  const bool outputSide = info && info->property(DovObjProps::PropHasOutputSide).toBool();
  const bool inputSide = info && info->property(DovObjProps::PropHasInputSide).toBool();
  // Bit 1 stands for an output side and bit 2 for an input side, so an owner with both has mask 3.
  // The mask is refreshed even when the arrow is then hidden.
  m_portTypeMask = (outputSide ? 1 : 0) | (inputSide ? 2 : 0);

  // Shift hides the arrow only when it is the sole modifier, because the whole modifier set is
  // compared.
  if (!event || !DovSettingsMgr::getDragAndInsertTransformer() || event->modifiers() == Qt::ShiftModifier ||
      (!outputSide && !inputSide)) {
    hide();
    return;
  }
  DovGUITheme* theme = m_owner->delegate() ? m_owner->delegate()->theme() : nullptr;
  // The offset places the arrow's centre: a height of 32 gives 17, which leaves the arrow's top
  // edge 1 unit below the owner's top.
  const int below = int(m_rect.height() - 15);
  const QRectF r = m_owner->boundingRect();
  // An owner with both sides gets the arrow on the left unless Alt alone is held. The owner is the
  // parent item, so its bounding rectangle is already in the coordinates that setPos() takes.
  if (outputSide && (!inputSide || event->modifiers() == Qt::AltModifier))
    setPos(r.right() + (theme ? theme->dragTargetRightOffset() : 45), r.top() + below);
  else
    setPos(r.left() - (theme ? theme->dragTargetLeftOffset() : 40), r.top() + below);
  show();
}

QList<DovComponentGraphicsItem*> DovDragTargetItem::candidatesUnderCentre() const
{
  QList<DovComponentGraphicsItem*> result;
  if (!scene())
    return result;
  // Descending order puts the topmost item first, which mouseMoveEvent relies on to choose the
  // match. The arrow itself may be found here, but asComponent() drops it.
  const QList<QGraphicsItem*> found = scene()->items(sceneBoundingRect().center(), Qt::IntersectsItemShape,
                                                     Qt::DescendingOrder, QTransform());
  for (QGraphicsItem* item : found) {
    if (DovComponentGraphicsItem* component = asComponent(item))
      result.append(component);
  }
  return result;
}

bool DovDragTargetItem::qualifies(DovComponentGraphicsItem* item) const
{
  const DovObjProps* info = item->objectInfo();
  if (!info)
    return false;
  const int kind = info->objectType();
  DovGraphicsItemDelegate* delegate = m_owner->delegate();
  if (kind & DovObjProps::FeatureLink) {
    // A connection that touches the dragged node cannot take it.
    const DovObjectID from = info->property(DovObjProps::PropFromPort).toULongLong();
    // Both end ports are traced to their top-level items, and the connection is refused if either
    // one is the owner.
    const DovObjectID to = info->property(DovObjProps::PropToPort).toULongLong();
    return DovGraphicsItem::topLevelItemFor(delegate, from) != m_owner &&
           DovGraphicsItem::topLevelItemFor(delegate, to) != m_owner;
  }
  // One shared bit is enough: port type 2 passes masks 2 and 3 but not mask 1.
  if (kind & DovObjProps::FeaturePort)
    return info->property(DovObjProps::PropPortType).toInt() & m_portTypeMask;
  return false;
}

void DovDragTargetItem::dropCandidate()
{
  if (m_candidate)
    m_candidate->setHighlight(false, DovComponentGraphicsItem::DragConnect);
  m_candidate = nullptr;
}

void DovDragTargetItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsObject::mouseMoveEvent(event);
  updatePosition(event);
  // A hidden arrow must not connect later, so the pending timeout and the highlight both go.
  if (!isVisible()) {
    m_timer->stop();
    dropCandidate();
    return;
  }
  // Starting a running timer restarts it, so the rest time counts from the latest move.
  m_timer->start();
  DovComponentGraphicsItem* match = nullptr;
  for (DovComponentGraphicsItem* item : candidatesUnderCentre()) {
    if (qualifies(item)) {
      match = item;
      break;
    }
  }
  if (match) {
    // The old highlight must be cleared before m_candidate is overwritten, since dropCandidate()
    // reaches the item through it.
    if (match != m_candidate) {
      dropCandidate();
      m_candidate = match;
      match->setHighlight(true, DovComponentGraphicsItem::DragConnect);
    }
    return;
  }
  // Off every candidate: without one to connect, the running timer only
  // hides the arrow after the pointer has rested.
  if (m_candidate) {
    dropCandidate();
    // The move that leaves a candidate also cancels the wait it has just started; the next move
    // starts it again.
    m_timer->stop();
  }
}

void DovDragTargetItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsObject::mouseReleaseEvent(event);
  m_timer->stop();
  // If the timer has already connected the node, the arrow is hidden and the release does nothing
  // more.
  if (isVisible())
    dragConnect();
}

void DovDragTargetItem::dragConnect()
{
  hide();
  if (!m_candidate)
    return;
  // The target is copied first because dropCandidate() sets m_candidate to null.
  DovComponentGraphicsItem* target = m_candidate;
  dropCandidate();
  const DovObjProps* info = target->objectInfo();
  if (info && info->objectType() > 1 && m_owner->delegate())
    m_owner->delegate()->connectObjects(m_owner, target);
}

bool DovDragTargetItem::hasCandidateNear(double margin) const
{
  if (!scene() || !m_owner)
    return false;
  const QRectF area = sceneBoundingRect().adjusted(-margin, -margin, margin, margin);
  // The search by bounding rectangles is only a coarse filter; the shape test at the end of the
  // loop decides.
  const QList<QGraphicsItem*> found =
      scene()->items(area, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, QTransform());
  DovGraphicsItemDelegate* delegate = m_owner->delegate();
  for (QGraphicsItem* item : found) {
    DovComponentGraphicsItem* component = asComponent(item);
    if (!component)
      continue;
    const DovObjProps* info = component->objectInfo();
    if (!info)
      continue;
    const int kind = info->objectType();
    if (!(kind & (DovObjProps::FeatureLink | DovObjProps::FeaturePort)))
      continue;
    if (kind & DovObjProps::FeatureLink) {
      const DovObjectID from = info->property(DovObjProps::PropFromPort).toULongLong();
      const DovObjectID to = info->property(DovObjProps::PropToPort).toULongLong();
      // Connections that touch the owner do not count, and neither do its own ports or ports whose
      // type shares no bit with the mask.
      if (DovGraphicsItem::topLevelItemFor(delegate, from) == m_owner ||
          DovGraphicsItem::topLevelItemFor(delegate, to) == m_owner)
        continue;
    } else if (DovGraphicsItem::topLevelItemFor(delegate, info->objectId()) == m_owner ||
               !(info->property(DovObjProps::PropPortType).toInt() & m_portTypeMask)) {
      continue;
    }
    // shape() is in the item's own coordinates, so the search area is mapped there; it becomes a
    // polygon because the item may be rotated.
    QPainterPath local;
    local.addPolygon(component->mapFromScene(area));
    local.closeSubpath();
    if (component->shape().intersects(local))
      return true;
  }
  return false;
}
