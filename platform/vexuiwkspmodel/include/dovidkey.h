#pragma once
// An object id as the key of a large hash (the document's index of objects,
// the canvas's item registry, the notifier's tables): it hashes neighbouring
// ids into neighbouring buckets, so a walk over the objects in id order (a
// load, a redraw) reads each part of the table once instead of missing the
// cache at every look-up.

#include "dovobjprops.h"

#include <QHashFunctions>

#include <cstddef>

struct DovIdKey
{
  DovObjectID id = 0;

  DovIdKey() = default;
  DovIdKey(DovObjectID value) : id(value) {}
  operator DovObjectID() const { return id; }
};

// Four consecutive top-level ids share a run of 24 buckets, and so do their
// children of one serial (ports and other children of that serial side by
// side); two of every three buckets are left for the entries of other runs,
// which at a stride of three rarely fall on the same buckets.
// The runs start at a mix of the seed, the rest of the top-level id and the
// child serial, so no pattern of ids piles up in one place.
inline size_t qHash(DovIdKey key, size_t seed = 0) noexcept
{
  const quint64 top = key.id & 0xFFFFFFFFull;
  const quint64 serial = key.id >> 32;
  // Bit 31 of the serial marks a feature type's or attribute's port.
  const quint64 port = serial >> 31;
  quint64 run = (top >> 2) ^ ((serial & 0x7FFFFFFFull) * 0x9E3779B97F4A7C15ull) ^ quint64(seed);
  run ^= run >> 33;
  run *= 0xFF51AFD7ED558CCDull;
  run ^= run >> 33;
  run *= 0xC4CEB9FE1A85EC53ull;
  run ^= run >> 33;
  return size_t(run + ((((top & 3) << 1) | port) * 3));
}
