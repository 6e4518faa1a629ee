/*
 * Keeps the property records, the item registry and the log that item tests read back. A test
 * writes into a record, the items fetch copies of it by id, and what they report lands in counters
 * and lists that the test compares. Update brackets are counted as they open and close, so each
 * reported update also stores how deep it was nested.
 */
#include "fakeitemdelegate.h"

#include "dovgraphicsitem.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

FakeItemDelegate::~FakeItemDelegate() = default;

DovCanvasObjectInfo& FakeItemDelegate::record(DovObjectID id, int kind)
{
  // A new id gets a null entry here, filled in below. An existing record keeps its type, so a
  // later call with the default kind 0 changes nothing.
  std::shared_ptr<DovCanvasObjectInfo>& entry = m_records[id];
  if (!entry) {
    entry = std::make_shared<DovCanvasObjectInfo>();
    entry->setObjectId(id);
    entry->setObjectType(kind);
  }
  return *entry;
}

bool FakeItemDelegate::fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info)
{
  ++fetchCount;
  const auto found = m_records.constFind(id);
  if (found == m_records.constEnd()) {
    // The pointer passed in must be null or own a heap record, because a failed fetch deletes it.
    // The item is then left without stale data.
    delete info;
    info = nullptr;
    return false;
  }
  // Later fetches assign into the caller's record, so its address survives a refetch.
  if (!info)
    info = new DovCanvasObjectInfo;
  *info = **found;
  return true;
}

QList<DovObjectID> FakeItemDelegate::objectAndChildIDs(DovObjectID id)
{
  if (id == 0 || !m_records.contains(id))
    return {};
  return QList<DovObjectID>{id} + m_children.value(id);
}

int FakeItemDelegate::objectType(DovObjectID id)
{
  const auto found = m_records.constFind(id);
  return found == m_records.constEnd() ? 0 : (*found)->objectType();
}

DovGraphicsItem* FakeItemDelegate::selectableItemForObject(DovObjectID id)
{
  DovGraphicsItem* item = m_items.value(id);
  // An item that can't be selected hands over to its top-level item, which may be null.
  if (!item || (item->flags() & QGraphicsItem::ItemIsSelectable))
    return item;
  return item->topLevelItem();
}

void FakeItemDelegate::registerItem(DovGraphicsItem* item)
{
  m_items.insert(item->objectId(), item);
}

void FakeItemDelegate::unregisterItem(DovGraphicsItem* item)
{
  const auto found = m_items.find(item->objectId());
  // If another item has since registered under this id, its entry stays.
  if (found != m_items.end() && *found == item)
    m_items.erase(found);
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

void FakeItemDelegate::objectSelectionChanged(DovGraphicsItem* item, bool selected)
{
  calls << QStringLiteral("select:%1:%2").arg(item->objectId()).arg(selected ? 1 : 0);
}

void FakeItemDelegate::showStatusMessage(const QString& text, bool right)
{
  if (right)
    statusMessages << text;
}

void FakeItemDelegate::reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                                          const QVariant& value)
{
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
  --bracketDepth;
  calls << QStringLiteral("end");
}

DovGUITheme* FakeItemDelegate::theme()
{
  return DovGUITheme::instance();
}
