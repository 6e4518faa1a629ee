/*
 * Sorts the top-level items of the given nodes along one axis, shares out the free space between
 * them as equal gaps and gives each item its new place in turn. Gaps are equal between the items'
 * edges, not between their centres, so wide and narrow items look evenly spaced. The other
 * coordinate of each item stays as it was, and all positions go into one operation.
 */
#include "dovlayoutspreadaction.h"

#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovtoplevelgraphicsitem.h"
#include "objectboundingboxoperation.h"

#include "qvexres/qvexres.h"

#include <algorithm>

DovLayoutSpreadAction::DovLayoutSpreadAction(int kind, QObject* trackedSource, QObject* parent,
                                             const QList<DovObjProps*>& fixedObjects)
    : DovTriggeredSelectionAction(trackedSource, parent, fixedObjects, 2), IAddToToolBarAction(true),
      m_kind(kind)
{
  if (kind == 1) {
    setObjectName(dovconst::kActToolsSpreadHorizontally);
    setText(tr("&Horizontal"));
    setToolTip(tr("Spread Horizontally"));
    setStatusTip(tr("Arrange objects so they are evenly spaced left to right"));
    setIconKey(qvexres::Icon::kAlignSpreadHorizontal);
  } else if (kind == 2) {
    setObjectName(dovconst::kActToolsSpreadVertically);
    setText(tr("&Vertical"));
    setToolTip(tr("Spread Vertically"));
    setStatusTip(tr("Arrange objects so they are evenly spaced top to bottom"));
    setIconKey(qvexres::Icon::kAlignSpreadVertical);
  }
}

void DovLayoutSpreadAction::applyToObjects(const QList<const DovObjProps*>& objects)
{
  DovCanvas* canvas = trackedCanvas();
  if (!canvas)
    return;
  DovGraphicsItemDelegate* delegate = canvas->itemDelegate();
  QList<DovTopLevelGraphicsItem*> items;
  for (const DovObjProps* props : objects) {
    if (!props || (props->objectType() & DovObjProps::NodeMask) == 0)
      continue;
    // Several objects may lead to the same top-level item; a second entry would subtract its size
    // twice and add a gap too many.
    if (DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(delegate, props->objectId()))
      if (!items.contains(item))
        items << item;
  }
  if (items.isEmpty())
    return;
  const bool horizontal = m_kind == 1;
  // The order along the axis decides who is first and last, not the order of selection. Items at
  // the same coordinate may come out in either order.
  std::sort(items.begin(), items.end(), [horizontal](const QGraphicsItem* a, const QGraphicsItem* b) {
    return horizontal ? a->scenePos().x() < b->scenePos().x() : a->scenePos().y() < b->scenePos().y();
  });

  const QPointF first = items.first()->scenePos();
  const QRectF last = items.last()->sceneBoundingRect();
  // Free space is the span from the first item to the far edge of the last, less the sizes of all
  // items. It is negative when they do not fit, and the items then overlap by equal amounts.
  double freeWidth = last.right() - first.x();
  double freeHeight = last.bottom() - first.y();
  for (const QGraphicsItem* item : std::as_const(items)) {
    freeWidth -= item->sceneBoundingRect().width();
    freeHeight -= item->sceneBoundingRect().height();
  }
  // One item has nothing to spread between.
  const double gaps = items.size() > 1 ? double(items.size() - 1) : 1.0;
  const QPointF gap(freeWidth / gaps, freeHeight / gaps);

  ObjectBoundingBoxOperation::GeometryMap positions;
  QPointF running = first;
  for (DovTopLevelGraphicsItem* item : std::as_const(items)) {
    QPointF position = item->scenePos();
    if (horizontal)
      position.setX(running.x());
    else
      position.setY(running.y());
    positions.insert(item->objectId(), QVariant(delegate->sceneToDocument(position)));
    const QRectF r = item->sceneBoundingRect();
    // Items at x 0, 120 and 400 with widths 100, 50 and 100 span 500 and leave 250 free, so the
    // gap is 125. The running x goes 0, 225, 400: the outer two stay and the middle one moves.
    running += gap + QPointF(r.width(), r.height());
  }
  auto* op = new ObjectBoundingBoxOperation(canvas->document(), positions, true);
  op->execute(toolTip(), false);
}
