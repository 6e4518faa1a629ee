/*
 * Serves graphics items under test in place of a real canvas. Items read their data through
 * fetchObjectInfo, which copies out the records a test has filled, and look each other up in the
 * registry that registerItem and unregisterItem keep. The changes they ask for are appended to
 * public lists for the test to read later; no record is altered by them. The calls list keeps the
 * order of updates, brackets, selections, toolbars and menus, and bracketDepth ties an update to
 * the brackets open around it.
 */
#include "fakeitemdelegate.h"

#include "dovgraphicsitem.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include <QGraphicsScene>
#include <cmath>

FakeItemDelegate::~FakeItemDelegate() = default;

DovCanvasObjectInfo& FakeItemDelegate::record(DovObjectID id, int kind)
{
  // The lookup inserts an empty slot for a new id. The kind counts only at that moment: record(5,
  // 2) followed by record(5, 7) still has type 2. The object has its own allocation, so the
  // returned reference stays valid while other records are added.
  std::unique_ptr<DovCanvasObjectInfo>& slot = m_records[id];
  if (!slot) {
    slot = std::make_unique<DovCanvasObjectInfo>();
    slot->setObjectId(id);
    slot->setObjectType(kind);
  }
  return *slot;
}

QList<FakeItemDelegate::Update> FakeItemDelegate::updatesOf(int modification) const
{
  QList<Update> result;
  for (const Update& update : updates)
    if (update.modification == modification)
      result << update;
  return result;
}

int FakeItemDelegate::updateCount(DovObjectID id, int modification) const
{
  int count = 0;
  for (const Update& update : updates)
    if (update.id == id && update.modification == modification)
      ++count;
  return count;
}

QList<QRectF> FakeItemDelegate::geometryReports(DovObjectID id) const
{
  QList<QRectF> rects;
  for (const Update& update : updates)
    if (update.id == id && update.modification == DovObjProps::ModResized)
      rects << update.value.toRectF();
  return rects;
}

// The caller owns the object behind info and may pass null to have one made. For an unknown id the
// caller's object is deleted and the pointer cleared, so a copy of the old pointer must not be
// used afterwards. Failed fetches count too.
bool FakeItemDelegate::fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info)
{
  ++fetchCount;
  const auto found = m_records.find(id);
  if (found == m_records.end()) {
    delete info;
    info = nullptr;
    return false;
  }
  if (!info)
    info = new DovCanvasObjectInfo;
  *info = *found->second;
  return true;
}

QList<DovObjectID> FakeItemDelegate::objectAndChildIDs(DovObjectID id)
{
  if (id == 0 || !hasRecord(id))
    return {};
  return QList<DovObjectID>{id} + children.value(id);
}

int FakeItemDelegate::objectType(DovObjectID id)
{
  const auto found = m_records.find(id);
  return found == m_records.end() ? 0 : found->second->objectType();
}

DovGraphicsItem* FakeItemDelegate::selectableItemForObject(DovObjectID id)
{
  DovGraphicsItem* item = items.value(id);
  // An item that cannot be selected itself, such as a part of a node, answers with its top-level
  // item instead.
  if (!item || (item->flags() & QGraphicsItem::ItemIsSelectable))
    return item;
  return item->topLevelItem();
}

void FakeItemDelegate::registerItem(DovGraphicsItem* item) { items.insert(item->objectId(), item); }

void FakeItemDelegate::unregisterItem(DovGraphicsItem* item)
{
  const auto found = items.find(item->objectId());
  // When a second item has registered under the same id, the older one's departure must not remove
  // it.
  if (found != items.end() && *found == item)
    items.erase(found);
}

QGraphicsProxyWidget* FakeItemDelegate::createPopupToolBar(DovGraphicsItem* item)
{
  calls << QStringLiteral("toolbar:%1").arg(item->objectId());
  return nullptr;
}

void FakeItemDelegate::removePopupToolBar(DovGraphicsItem* item)
{
  calls << QStringLiteral("removeToolbar:%1").arg(item->objectId());
}

bool FakeItemDelegate::editProperties(DovGraphicsItem* item)
{
  editPropertiesCalls << item;
  return editPropertiesResult;
}

void FakeItemDelegate::connectObjects(DovGraphicsItem* first, DovGraphicsItem* second)
{
  connections.append({first->objectId(), second->objectId()});
}

void FakeItemDelegate::insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& point)
{
  insertedVertices.append({link->objectId(), index, point});
}

void FakeItemDelegate::objectSelectionChanged(DovGraphicsItem* item, bool selected)
{
  calls << QStringLiteral("select:%1:%2").arg(item->objectId()).arg(selected ? 1 : 0);
}

void FakeItemDelegate::reconnectLink(DovGraphicsItem* link, DovObjectID portId)
{
  reconnects.append({link->objectId(), portId});
}

void FakeItemDelegate::showStatusMessage(const QString& text, bool right)
{
  if (right)
    statusMessages << text;
  else
    leftStatus = text;
}

// A hidden connection's end counts as selected when its port or the port's
// node is selected.
bool FakeItemDelegate::isLinkEndSelected(DovGraphicsItem* link)
{
  DovObjProps* info = link ? link->objectInfo() : nullptr;
  if (!info || !info->property(DovObjProps::PropHiddenLink).toBool())
    return false;
  for (int key : {int(DovObjProps::PropFromPort), int(DovObjProps::PropToPort)}) {
    // A missing port property converts to id 0, and an id with no registered item gives null, so
    // that end is skipped and the other is still tried.
    DovGraphicsItem* port = items.value(info->property(key).toULongLong());
    if (port && (port->isSelected() || (port->topLevelItem() && port->topLevelItem()->isSelected())))
      return true;
  }
  return false;
}

void FakeItemDelegate::reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                                          const QVariant& value)
{
  // An update without an item is filed under id 0. The depth is taken as it stands: 1 inside one
  // startUpdates, 0 outside any.
  updates.append({item ? item->objectId() : 0, int(modification), value, bracketDepth});
  calls << QStringLiteral("update");
}

void FakeItemDelegate::startUpdates()
{
  ++bracketDepth;
  calls << QStringLiteral("start");
}

void FakeItemDelegate::endUpdates()
{
  // Not clamped, so an end without a start shows as -1.
  --bracketDepth;
  calls << QStringLiteral("end");
}

DovGUITheme* FakeItemDelegate::theme() { return DovGUITheme::instance(); }

bool FakeItemDelegate::hasMouseGrabber() { return scene && scene->mouseGrabberItem(); }

bool FakeItemDelegate::showHelp(DovObjectID id)
{
  helpCalls << id;
  return showHelpResult;
}

// The nearest port of the wanted type and kind within the theme's connection
// gravity of the point, as the canvas looks it up.
DovGraphicsItem* FakeItemDelegate::findConnectTarget(const QPointF& scenePos, int portType, int kindMask)
{
  targetQueries.append({scenePos, portType, kindMask});
  if (!scene)
    return nullptr;
  const double side = theme()->portConnectionGravity();
  // The square reaches half the gravity each way: a gravity of 30 searches 15 to either side of
  // the point.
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
    // Distance is the sum of both axes, so an offset of (3, 4) counts as 7. On a tie the candidate
    // found first stays.
    const double distance = std::abs(d.x()) + std::abs(d.y());
    if (!best || distance < bestDistance) {
      best = item;
      bestDistance = distance;
    }
  }
  return best;
}

QMenu* FakeItemDelegate::createContextMenu(DovGraphicsItem* item, const QPointF&)
{
  calls << QStringLiteral("menu:%1").arg(item ? item->objectId() : 0);
  return nullptr;
}
