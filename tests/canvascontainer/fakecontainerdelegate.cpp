/*
 * Feeds container items from records a test fills and keeps the updates they report. An item gets
 * a copy of a record while record gives the test the original, so a later edit reaches an item
 * only at its next fetch.
 */
#include "fakecontainerdelegate.h"

#include "dovgraphicsitem.h"
#include "dovguitheme.h"

DovCanvasObjectInfo& FakeContainerDelegate::record(DovObjectID id)
{
  auto& slot = m_records[id];
  if (!slot) {
    slot = std::make_unique<DovCanvasObjectInfo>();
    slot->setObjectId(id);
  }
  return *slot;
}

int FakeContainerDelegate::reportCount(DovObjectID id, int modification) const
{
  int count = 0;
  for (const Report& report : reports)
    if (report.id == id && report.modification == modification)
      ++count;
  return count;
}

// On return info is either an object the caller owns or null; an object passed in for an unknown
// id is deleted here.
bool FakeContainerDelegate::fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info)
{
  auto it = m_records.find(id);
  if (it == m_records.end()) {
    delete info;
    info = nullptr;
    return false;
  }
  if (!info)
    info = new DovCanvasObjectInfo;
  *info = *it->second;
  return true;
}

QList<DovObjectID> FakeContainerDelegate::objectAndChildIDs(DovObjectID id)
{
  if (id == 0 || m_records.find(id) == m_records.end())
    return {};
  return QList<DovObjectID>{id} + children.value(id);
}

int FakeContainerDelegate::objectType(DovObjectID id)
{
  auto it = m_records.find(id);
  return it == m_records.end() ? 0 : it->second->objectType();
}

void FakeContainerDelegate::registerItem(DovGraphicsItem* item)
{
  m_items.insert(item->objectId(), item);
}

void FakeContainerDelegate::unregisterItem(DovGraphicsItem* item)
{
  // The registry may already hold a newer item for this id, which the old one's departure must
  // leave in place.
  if (m_items.value(item->objectId()) == item)
    m_items.remove(item->objectId());
}

void FakeContainerDelegate::reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                                               const QVariant& value)
{
  reports << Report{item->objectId(), int(modification), value};
}

DovGUITheme* FakeContainerDelegate::theme()
{
  return DovGUITheme::instance();
}
