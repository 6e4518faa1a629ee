// Arrow-key navigation of the graphics view: the selection and the keyboard
// focus move to the next object in the key's direction, first along
// connections (Left and Right) and otherwise to the nearest object inside a
// growing sector of the scene.

#include "dovgraphicsview.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovportcanvasitem.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPolygonF>
#include <cmath>
#include <limits>

namespace {

// Objects the sector search may select: bookmarks, annotations, nodes and
// connections.
constexpr int kNavigableKinds = 0x37d;
// Nodes, measured at their edge facing the start.
constexpr int kNodeKinds = 0x7d;
// Nodes whose ports Left and Right follow.
constexpr int kNodesWithPorts = 0x71;

DovGraphicsItem* canvasItem(QGraphicsItem* item)
{
  return item ? qobject_cast<DovGraphicsItem*>(item->toGraphicsObject()) : nullptr;
}

int kindOf(const DovGraphicsItem* item)
{
  const DovObjProps* info = item ? item->objectInfo() : nullptr;
  return info ? info->objectType() : 0;
}

} // namespace

void DovGraphicsView::keyPressEvent(QKeyEvent* event)
{
  if (scene() && isInteractive()) {
    QCoreApplication::sendEvent(scene(), event);
    if (event->isAccepted())
      return;
  }
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
    navigateSelection(event);
    event->accept();
    return;
  default:
    QAbstractScrollArea::keyPressEvent(event);
  }
}

void DovGraphicsView::navigateSelection(QKeyEvent* event)
{
  if (!scene())
    return;
  QGraphicsItem* focus = scene()->focusItem();
  QPointF start;
  int direction = AllDirections;
  DovGraphicsItem* target = nullptr;

  if (!focus) {
    const QRect geometry = viewport()->geometry();
    start = mapToScene(
        QPoint((geometry.left() + geometry.right()) / 2, (geometry.top() + geometry.bottom()) / 2));
  } else {
    if (!(focus->flags() & QGraphicsItem::ItemIsSelectable))
      focus = contentTopItem(focus);
    switch (event->key()) {
    case Qt::Key_Left:
      direction = Left;
      break;
    case Qt::Key_Up:
      direction = Up;
      break;
    case Qt::Key_Right:
      direction = Right;
      break;
    default:
      direction = Down;
      break;
    }
    const QRectF bounds = focus->sceneBoundingRect();
    start = bounds.center();
    if (DovGraphicsItem* item = canvasItem(focus)) {
      const int kind = kindOf(item);
      if (kind & kNodeKinds)
        start.setY(direction == Down ? bounds.top() : bounds.top() + bounds.height());
      DovGraphicsItemDelegate* delegate = item->delegate();
      if ((direction == Left || direction == Right) && delegate) {
        if (kind & DovObjProps::FeatureLink) {
          // A connection leads to the node that owns its source or target port.
          const DovObjProps* info = item->objectInfo();
          const DovObjectID portId =
              info->property(direction == Left ? DovObjProps::PropFromPort : DovObjProps::PropToPort)
                  .toULongLong();
          if (DovGraphicsItem* port = delegate->itemForObject(portId))
            target = port->topLevelItem();
        } else if (kind & kNodesWithPorts) {
          // A node leads to the highest connection of its first port on that side.
          const int wantedPortType = direction == Left ? DovObjProps::InputPort : DovObjProps::OutputPort;
          DovTopLevelGraphicsItem* topLevel = item->topLevelItem();
          const QList<DovComponentGraphicsItem*> components =
              topLevel ? topLevel->components() : QList<DovComponentGraphicsItem*>();
          for (DovComponentGraphicsItem* component : components) {
            auto* port = qobject_cast<DovPortCanvasItem*>(component);
            const DovObjProps* portInfo = port ? port->objectInfo() : nullptr;
            if (!portInfo || portInfo->property(DovObjProps::PropPortType).toInt() != wantedPortType)
              continue;
            double bestCentre = std::numeric_limits<double>::infinity();
            for (DovObjectID linkId : delegate->portConnectionIds(portInfo->objectId())) {
              DovGraphicsItem* link = delegate->itemForObject(linkId);
              if (!link)
                continue;
              const QRectF linkBounds = link->sceneBoundingRect();
              const double centre = linkBounds.top() + linkBounds.height() / 2;
              if (centre < bestCentre) {
                bestCentre = centre;
                target = link;
              }
            }
            break;
          }
        }
      }
    }
  }

  if (!target)
    target = nearestItemInDirection(QRectF(start, QSizeF(0, 0)), direction);
  if (!target)
    return;

  QGraphicsScene* canvasScene = nullptr;
  if (m_itemDelegate && m_itemDelegate->canvas())
    canvasScene = m_itemDelegate->canvas()->scene();
  QGraphicsScene* selectionScene = canvasScene ? canvasScene : scene();
  // One change of the selection, however many items it leaves.
  DovCanvasSceneController::changeSelection(selectionScene, [&] {
    if (!(event->modifiers() & Qt::ShiftModifier))
      selectionScene->clearSelection();
    target->setSelected(true);
  });
  if (DovGraphicsItem* main = target->mainComponent())
    main->setFocus(Qt::OtherFocusReason);
  else
    target->setFocus(Qt::OtherFocusReason);
  ensureVisible(target, 50, 50);
}

DovGraphicsItem* DovGraphicsView::nearestItemInDirection(const QRectF& start, int direction)
{
  // Each pass searches the ring between the previous square and one of twice
  // its longer side, within the scene rectangle; once the ring holds no part
  // of the scene the search ends. The squares keep the start's centre and
  // the quarter is cut from the whole square, so its tip stays at the start
  // however much of the square the scene rectangle cuts away.
  QRectF from = start;
  // Squares double at every pass: far fewer passes than this reach any scene.
  for (int pass = 0; pass < 128; ++pass) {
    const QPointF centre = from.center();
    const double side = 2 * std::max(from.width(), from.height());
    const QRectF square = side <= 0 ? QRectF(centre.x() - 0.5, centre.y() - 0.5, 1, 1)
                                    : QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);

    QPolygonF sector;
    if (direction & (Up | Right))
      sector << square.topRight();
    if (direction & (Down | Right))
      sector << square.bottomRight();
    if (direction & (Down | Left))
      sector << square.bottomLeft();
    if (direction & (Up | Left))
      sector << square.topLeft();
    if (direction != AllDirections)
      sector << square.center();
    if (!sector.isEmpty())
      sector << sector.first();

    const QPolygonF region = sector.intersected(QPolygonF(sceneRect())).subtracted(QPolygonF(from));
    if (region.isEmpty())
      return nullptr;

    const QPointF searchCentre = square.center();
    DovGraphicsItem* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    const QList<QGraphicsItem*> candidates =
        scene()->items(region, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* candidate : candidates) {
      if (!(candidate->flags() & QGraphicsItem::ItemIsSelectable) || candidate->isSelected())
        continue;
      DovGraphicsItem* item = canvasItem(candidate);
      const int kind = kindOf(item);
      if (!item || !(kind & kNavigableKinds))
        continue;
      const QRectF bounds = candidate->sceneBoundingRect();
      QPointF point = bounds.center();
      if (kind & kNodeKinds) {
        switch (direction) {
        case Up:
          point.setY(bounds.bottom());
          break;
        case Down:
          point.setY(bounds.top());
          break;
        case Left:
          point.setX(bounds.right());
          break;
        case Right:
          point.setX(bounds.left());
          break;
        default:
          break;
        }
      }
      if (!region.containsPoint(point, Qt::OddEvenFill))
        continue;
      const double distance = std::abs(point.x() - searchCentre.x()) + std::abs(point.y() - searchCentre.y());
      // At a tie the later candidate (lower in the stacking order) wins.
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = item;
      }
    }
    if (best)
      return best;
    // The next pass searches the ring around this square.
    from = square;
  }
  return nullptr;
}
