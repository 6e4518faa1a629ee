#include "dovcanvasobjectinfo.h"

DovCanvasObjectInfo::~DovCanvasObjectInfo() = default;

void DovCanvasObjectInfo::assign(const DovObjProps& other)
{
  m_objectId = other.objectId();
  m_ownerId = other.ownerId();
  m_name = other.name();
  m_objectType = other.objectType();
  m_position = other.position();
  m_size = other.size();
  m_visible = other.isVisible();
}

QVariant DovCanvasObjectInfo::property(int key) const
{
  // Reading never inserts, and an empty hash is never searched.
  if (m_properties.isEmpty())
    return QVariant();
  return m_properties.value(key);
}

bool DovCanvasObjectInfo::hasProperty(int key) const
{
  return !m_properties.isEmpty() && m_properties.contains(key);
}

void DovCanvasObjectInfo::clear()
{
  m_objectId = 0;
  m_ownerId = 0;
  m_name.clear();
  m_objectType = 0;
  m_position = QPointF();
  m_size = QSizeF(-1, -1);
  // A refill must not keep what the object no longer reports (a cleared count).
  m_properties.clear();
}

void DovCanvasObjectInfo::setProperty(int key, QVariant value)
{
  // insert detaches a hash shared with a copy first.
  m_properties.insert(key, std::move(value));
}
