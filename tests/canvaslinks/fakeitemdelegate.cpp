/*
 * Answers the canvas items from the tables a test fills in and appends the edits they ask for to
 * lists, so no document changes. Items enter the registry by object id, and lookups by id as well
 * as the check on a link's ends go through it. The target search asks the scene instead, so a test
 * has to set the scene pointer before it can find a port.
 */
#include "fakeitemdelegate.h"

#include "dovgraphicsitem.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include <QGraphicsScene>
#include <cmath>

// The info pointer belongs to the caller and is updated in place: it must be null or heap
// allocated, because an id without a record deletes it and sets it to null.
bool FakeItemDelegate::fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info) {
  if (!records.contains(id)) {
    delete info;
    info = nullptr;
    return false;
  }
  if (!info)
    info = new DovCanvasObjectInfo;
  *info = records.value(id);
  return true;
}

QList<DovObjectID> FakeItemDelegate::objectAndChildIDs(DovObjectID id) {
  if (id == 0)
    return {};
  return QList<DovObjectID>{id} + children.value(id);
}

int FakeItemDelegate::objectType(DovObjectID id) {
  return records.contains(id) ? records[id].objectType() : 0;
}

DovGraphicsItem* FakeItemDelegate::selectableItemForObject(DovObjectID id) {
  DovGraphicsItem* item = items.value(id);
  if (!item || (item->flags() & QGraphicsItem::ItemIsSelectable))
    return item;
  return item->topLevelItem();
}

void FakeItemDelegate::registerItem(DovGraphicsItem* item) { items.insert(item->objectId(), item); }

void FakeItemDelegate::unregisterItem(DovGraphicsItem* item) {
  // Registering replaces an earlier item of the same id, so an item that goes late must not take
  // its successor's entry away.
  if (items.value(item->objectId()) == item)
    items.remove(item->objectId());
}

void FakeItemDelegate::connectObjects(DovGraphicsItem* first, DovGraphicsItem* second) {
  connections.append({first->objectId(), second->objectId()});
}

void FakeItemDelegate::insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& point) {
  insertedVertices.append({link->objectId(), index, point});
}

void FakeItemDelegate::reconnectLink(DovGraphicsItem* link, DovObjectID portId) {
  reconnects.append({link->objectId(), portId});
}

void FakeItemDelegate::showStatusMessage(const QString& text, bool right) {
  if (!right)
    leftStatus = text;
}

bool FakeItemDelegate::isLinkEndSelected(DovGraphicsItem* link) {
  DovObjProps* info = link ? link->objectInfo() : nullptr;
  if (!info || !info->property(DovObjProps::PropHiddenLink).toBool())
    return false;
  for (int key : {int(DovObjProps::PropFromPort), int(DovObjProps::PropToPort)}) {
    DovGraphicsItem* port = items.value(info->property(key).toULongLong());
    if (port && (port->isSelected() || (port->topLevelItem() && port->topLevelItem()->isSelected())))
      return true;
  }
  return false;
}

void FakeItemDelegate::reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                                          const QVariant& value) {
  updates.append({item->objectId(), int(modification), value});
}

DovGUITheme* FakeItemDelegate::theme() { return DovGUITheme::instance(); }

bool FakeItemDelegate::hasMouseGrabber() { return scene && scene->mouseGrabberItem(); }

// Picks the port of the wanted kind and type whose centre is nearest by |dx| + |dy|: an offset of
// (3, 4) counts 7. At equal distance the first one found stays.
DovGraphicsItem* FakeItemDelegate::findConnectTarget(const QPointF& scenePos, int portType, int kindMask) {
  // Logged ahead of the scene check, so a lookup that finds nothing still shows up in the test.
  targetQueries.append({scenePos, portType, kindMask});
  if (!scene)
    return nullptr;
  const double side = theme()->portConnectionGravity();
  const QRectF square(scenePos.x() - side / 2, scenePos.y() - side / 2, side, side);
  DovGraphicsItem* best = nullptr;
  double bestDistance = 0;
  for (QGraphicsItem* candidate : scene->items(square)) {
    auto* item = dynamic_cast<DovGraphicsItem*>(candidate);
    DovObjProps* info = item ? item->objectInfo() : nullptr;
    if (!info || !(info->objectType() & kindMask) ||
        info->property(DovObjProps::PropPortType).toInt() != portType)
      continue;
    const QPointF d = item->sceneBoundingRect().center() - scenePos;
    const double distance = std::abs(d.x()) + std::abs(d.y());
    if (!best || distance < bestDistance) {
      best = item;
      bestDistance = distance;
    }
  }
  return best;
}

QList<FakeItemDelegate::Update> FakeItemDelegate::updatesOf(int modification) const {
  QList<Update> result;
  for (const Update& update : updates) {
    if (update.modification == modification)
      result << update;
  }
  return result;
}
