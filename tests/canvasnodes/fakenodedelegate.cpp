/*
 * Keeps object records in memory for items to read and logs the updates the items report. A test
 * fills a record through record(), and fetchObjectInfo() copies it out, so a change to a record
 * shows at the next fetch. geometryReports() filters the log that reportObjectUpdate() appends to.
 */
#include "fakenodedelegate.h"

#include "dovgraphicsitem.h"
#include "dovguitheme.h"

DovCanvasObjectInfo& FakeNodeDelegate::record(DovObjectID id)
{
  auto& slot = m_records[id];
  if (!slot) {
    slot = std::make_unique<DovCanvasObjectInfo>();
    slot->setObjectId(id);
  }
  return *slot;
}

bool FakeNodeDelegate::fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info)
{
  auto it = m_records.find(id);
  if (it == m_records.end()) {
    // On a miss the caller's object is deleted and its pointer nulled, so info must be null or
    // come from new.
    delete info;
    info = nullptr;
    return false;
  }
  if (!info)
    info = new DovCanvasObjectInfo;
  *info = *it->second;
  return true;
}

QList<DovObjectID> FakeNodeDelegate::objectAndChildIDs(DovObjectID id)
{
  if (id == 0 || m_records.find(id) == m_records.end())
    return {};
  return QList<DovObjectID>{id} + children.value(id);
}

int FakeNodeDelegate::objectType(DovObjectID id)
{
  auto it = m_records.find(id);
  return it == m_records.end() ? 0 : it->second->objectType();
}

void FakeNodeDelegate::registerItem(DovGraphicsItem* item)
{
  m_items.insert(item->objectId(), item);
}

void FakeNodeDelegate::unregisterItem(DovGraphicsItem* item)
{
  // Compares the pointer first, so an item that unregisters late leaves a newer item with the same
  // id in place.
  if (m_items.value(item->objectId()) == item)
    m_items.remove(item->objectId());
}

void FakeNodeDelegate::reportObjectUpdate(DovGraphicsItem* item, DovObjProps::Modification modification,
                                          const QVariant& value)
{
  reports << Report{item->objectId(), int(modification), value};
}

DovGUITheme* FakeNodeDelegate::theme()
{
  return DovGUITheme::instance();
}

QList<QRectF> FakeNodeDelegate::geometryReports(DovObjectID id) const
{
  QList<QRectF> rects;
  for (const Report& r : reports)
    if (r.id == id && r.modification == DovObjProps::ModResized)
      rects << r.value.toRectF();
  return rects;
}
