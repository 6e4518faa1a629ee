// Fitting node sizes to their text or to their minimum width: the layout
// size actions and a double click on a node's resize handle.

#include "dovcanvas.h"

#include "dovcanvasscenecontroller.h"
#include "dovcomponentcontaineritem.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <QScopeGuard>

namespace {

// Resizes nodes in groups: resizeObjects sorts the ids by kind, resizeNodeItems fits each group
// and evens out its sizes, and resizeNodeItem changes one item and moves it if its far edge must
// stay. Sizes are read from and written to the main component, while positions belong to the
// top-level item. Whether a group really changed is passed back up, because the automatic mode
// chooses its next attempt by it.
int sizePolicyOf(const DovGraphicsItem* item)
{
  const DovObjProps* info = item->objectInfo();
  return info ? info->property(DovObjProps::PropSizePolicy).toInt() : 0;
}

int kindOf(const DovGraphicsItem* item)
{
  const DovObjProps* info = item->objectInfo();
  return info ? info->objectType() : 0;
}

bool isAnnotationKind(int kind)
{
  return kind == DovObjProps::SummaryAnnotation || kind == DovObjProps::Annotation;
}

// The node's size as its main component draws it.
QSizeF sizeOf(const DovNodeComponentGraphicsItem* item) { return item->componentSize(); }

} // namespace

// Mode 2 goes to the minimum and mode 1 to the text width; mode 0 tries the text width first and
// the minimum if nothing changed. Ids without a node component or object information are skipped.
void DovCanvas::resizeObjects(const QList<DovObjectID>& ids, bool keepFarEdge, int mode)
{
  if (m_locked)
    return;
  QList<DovNodeComponentGraphicsItem*> nodes;
  QList<DovNodeComponentGraphicsItem*> annotations;
  QList<DovNodeComponentGraphicsItem*> openBookmarks;
  for (DovObjectID id : ids) {
    DovTopLevelGraphicsItem* top = topLevelItemFor(id);
    auto* item = top ? qobject_cast<DovNodeComponentGraphicsItem*>(top->mainComponent()) : nullptr;
    const DovObjProps* info = item ? item->objectInfo() : nullptr;
    if (!info)
      continue;
    switch (info->objectType()) {
    case DovObjProps::SubDocIONode:
    case DovObjProps::RecordNode:
    case DovObjProps::Transformer:
      nodes << item;
      break;
    case DovObjProps::Bookmark:
      (info->property(DovObjProps::PropCollapsed).toBool() ? nodes : openBookmarks) << item;
      break;
    case DovObjProps::SummaryAnnotation:
    case DovObjProps::Annotation:
      annotations << item;
      break;
    default:
      break;
    }
  }
  // Leaves before startUpdates, so a call with nothing to resize opens no update.
  if (nodes.isEmpty() && annotations.isEmpty() && openBookmarks.isEmpty())
    return;

  // The new sizes and moves are one entry of the history.
  DovCanvasSceneController* controller = sceneController();
  controller->startUpdates();
  const auto endUpdates = qScopeGuard([controller] { controller->endUpdates(); });

  if (!nodes.isEmpty()) {
    bool changed = resizeNodeItems(nodes, mode == 2, keepFarEdge, true);
    if (mode == 0) {
      // Automatic: nodes already at their text width go to their minimum.
      mode = 1;
      // The mode that took effect on the nodes is handed to the annotations. It stays 0 if neither
      // attempt changed a node, and the annotations then make their own two attempts.
      if (!changed)
        mode = resizeNodeItems(nodes, true, keepFarEdge, true) ? 2 : 0;
    }
  }
  if (!annotations.isEmpty()) {
    const bool changed = resizeNodeItems(annotations, mode == 2, keepFarEdge, true);
    if (mode == 0 && !changed)
      resizeNodeItems(annotations, true, keepFarEdge, true);
  }
  // Open bookmarks go to their minimum whatever the mode, and keep their separate sizes.
  if (!openBookmarks.isEmpty())
    resizeNodeItems(openBookmarks, true, keepFarEdge, false);
}

// The first pass fits each item and finds the largest width and height, the second brings the
// items up to them. The result compares final sizes with those before the first pass: two nodes
// 120 wide that fit to 120 and 80 are evened out to 120 again, which counts as unchanged.
bool DovCanvas::resizeNodeItems(const QList<DovNodeComponentGraphicsItem*>& items, bool minimum,
                                bool keepFarEdge, bool equalize)
{
  bool changed = false;
  qreal maxWidth = 0;
  qreal maxHeight = 0;
  QList<QSizeF> recorded;
  for (DovNodeComponentGraphicsItem* item : items) {
    recorded << sizeOf(item);
    const int policy = sizePolicyOf(item);
    const int kind = kindOf(item);
    const bool fittable = policy & (DovObjProps::SizeWidthResizable | DovObjProps::SizeHeightResizable);
    const DovObjProps* info = item->objectInfo();
    const bool emptyOpenBookmark =
        kind == DovObjProps::Bookmark && info && !info->property(DovObjProps::PropCollapsed).toBool() &&
        info->property(DovObjProps::PropContents).value<QList<DovObjectID>>().isEmpty();
    if (fittable && !emptyOpenBookmark) {
      const bool heightToo = policy & DovObjProps::SizeHeightResizable;
      DovNodeComponentGraphicsItem::PreferredRectOptions options;
      if (minimum)
        options |= DovNodeComponentGraphicsItem::MinimumOnly;
      if (keepFarEdge || heightToo)
        options |= DovNodeComponentGraphicsItem::FitContentOption;
      QRectF geometry = item->preferredRect(options);
      // Annotations keep the position from preferredRect but not its size. A size of -1 x -1 asks
      // resizeNodeItem for the natural size.
      if (isAnnotationKind(kind))
        geometry.setSize(minimum ? QSizeF(5, 5) : QSizeF(-1, -1));
      changed |= resizeNodeItem(item, keepFarEdge, heightToo, geometry);
    }
    // Items that were not fitted count too, so a wide one of these sets the width for the rest.
    maxWidth = qMax(maxWidth, sizeOf(item).width());
    maxHeight = qMax(maxHeight, sizeOf(item).height());
  }
  if (!equalize || items.size() < 2)
    return changed;

  changed = false;
  for (qsizetype i = 0; i < items.size(); ++i) {
    DovNodeComponentGraphicsItem* item = items.at(i);
    const int policy = sizePolicyOf(item);
    if (policy == DovObjProps::SizeFixed)
      continue;
    const bool heightToo = policy & DovObjProps::SizeHeightResizable;
    DovTopLevelGraphicsItem* top = item->topLevelItem();
    // Passing the item's own position as the geometry's origin is what allows resizeNodeItem to
    // hold the far edge.
    const QPointF position = top ? top->pos() : item->scenePos();
    const QSizeF current = sizeOf(item);
    const qreal width = current.width() != maxWidth ? maxWidth : current.width();
    if (heightToo && current.height() != maxHeight)
      resizeNodeItem(item, keepFarEdge, true, QRectF(position, QSizeF(width, maxHeight)));
    else if (width != current.width())
      resizeNodeItem(item, keepFarEdge, heightToo, QRectF(position, QSizeF(width, current.height())));
    const QSizeF now = sizeOf(item);
    if (now.width() != recorded.at(i).width() || (heightToo && now != recorded.at(i)))
      changed = true;
  }
  return changed;
}

// Returns whether the size changed. Without heightToo a positive height in geometry is replaced by
// the present one.
bool DovCanvas::resizeNodeItem(DovNodeComponentGraphicsItem* item, bool keepFarEdge, bool heightToo,
                               const QRectF& geometry)
{
  QSizeF wanted = geometry.size();
  if (wanted.width() > 0 && wanted.height() > 0 && !heightToo)
    wanted.setHeight(sizeOf(item).height());
  const QSizeF before = sizeOf(item);
  if (wanted.width() < 0 && wanted.height() < 0) {
    // The natural size: the minimum, fitted to the text.
    if (DovTopLevelGraphicsItem* top = item->topLevelItem())
      if (DovComponentContainerItem* container = top->componentContainer()) {
        container->resizeTo(QSizeF(-1, -1));
        wanted = sizeOf(item);
      }
  }
  item->setComponentSize(wanted);
  // Read back from the item, so the result and the shift below follow the size it really took.
  const QSizeF after = sizeOf(item);
  if (after == before)
    return false;
  DovTopLevelGraphicsItem* top = item->topLevelItem();
  if (!top)
    return true;
  QPointF target = top->pos();
  // The right (and bottom) edge stays where it was.
  if (keepFarEdge && qFuzzyCompare(top->pos().x() + 1, geometry.x() + 1) &&
      qFuzzyCompare(top->pos().y() + 1, geometry.y() + 1)) {
    target.rx() += before.width() - after.width();
    if (heightToo)
      target.ry() += before.height() - after.height();
  }
  if (target != top->pos())
    top->setPos(target);
  return true;
}
