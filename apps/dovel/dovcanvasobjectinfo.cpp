#include "dovcanvasobjectinfo.h"

#include <algorithm>
#include <cstddef>

namespace {

template <typename List>
auto findKey(List& list, int key)
{
  return std::lower_bound(list.begin(), list.end(), key,
                          [](const std::pair<int, QVariant>& entry, int k) { return entry.first < k; });
}

// A node's record holds about a dozen properties, a port's a few: room for
// them all at the first, instead of four reallocations that move the values
// of every record a load fills.
constexpr std::size_t kPropertiesReserved = 16;

} // namespace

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
  const auto it = findKey(m_properties, key);
  return it != m_properties.end() && it->first == key ? it->second : QVariant();
}

bool DovCanvasObjectInfo::hasProperty(int key) const
{
  const auto it = findKey(m_properties, key);
  return it != m_properties.end() && it->first == key;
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
  const auto it = findKey(m_properties, key);
  if (it != m_properties.end() && it->first == key)
    it->second = std::move(value);
  else if (m_properties.capacity() == 0) {
    m_properties.reserve(kPropertiesReserved);
    m_properties.emplace_back(key, std::move(value));
  } else
    m_properties.emplace(it, key, std::move(value));
}
