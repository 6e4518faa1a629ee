#include "dovlookinfo.h"

void DovLookInfo::assign(const DovObjProps& other)
{
  m_objectId = other.objectId();
  m_ownerId = other.ownerId();
  m_objectType = other.objectType();
  m_visible = other.isVisible();
  m_imageName = other.imageName();
  m_held = 0;
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    const bool held = other.hasProperty(kKeys[i]);
    m_values[i] = held ? other.property(kKeys[i]) : QVariant();
    m_held |= held ? quint8(1u << i) : quint8(0);
  }
}

int DovLookInfo::slotOf(int key)
{
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i] == key)
      return int(i);
  return -1;
}

QVariant DovLookInfo::property(int key) const
{
  const int slot = slotOf(key);
  return slot >= 0 ? m_values[std::size_t(slot)] : QVariant();
}

bool DovLookInfo::hasProperty(int key) const
{
  const int slot = slotOf(key);
  return slot >= 0 && (m_held & (1u << slot));
}

void DovLookInfo::clear()
{
  m_objectId = 0;
  m_ownerId = 0;
  m_objectType = 0;
  m_visible = true;
  m_held = 0;
  m_imageName.clear();
  m_values.fill(QVariant());
}
