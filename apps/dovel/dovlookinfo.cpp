/*
 * Copies a few properties out of a full record and answers later queries from the copy. assign()
 * appends the values that are not bools in key order, and property() relies on that order to find
 * them again by counting bits.
 */
#include "dovlookinfo.h"

#include <QtAlgorithms>

void DovLookInfo::assign(const DovObjProps& other)
{
  m_objectId = other.objectId();
  m_ownerId = other.ownerId();
  m_objectType = other.objectType();
  m_visible = other.isVisible();
  m_imageName = other.imageName();
  m_held = 0;
  m_boolSlots = 0;
  m_bools = 0;
  m_values.clear();
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (!other.hasProperty(kKeys[i]))
      continue;
    // One bit of a byte for each key, so kKeys has room for eight at most.
    const quint8 bit = quint8(1u << i);
    m_held |= bit;
    const QVariant value = other.property(kKeys[i]);
    if (value.typeId() == QMetaType::Bool) {
      m_boolSlots |= bit;
      if (value.toBool())
        m_bools |= bit;
    } else {
      m_values.append(value);
    }
  }
  m_values.squeeze();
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
  if (slot < 0 || !(m_held & (1u << slot)))
    return QVariant();
  if (m_boolSlots & (1u << slot))
    return QVariant(bool(m_bools & (1u << slot)));
  // The values before this one that are not bools come first in the list.
  const unsigned before = unsigned(m_held & ~m_boolSlots) & ((1u << slot) - 1u);
  // With slots 0, 1 and 2 held and slot 0 a bool, slot 2 has one such value before it, slot 1, and
  // reads index 1.
  return m_values.value(qsizetype(qPopulationCount(before)));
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
  m_boolSlots = 0;
  m_bools = 0;
  m_imageName.clear();
  m_values.clear();
}
