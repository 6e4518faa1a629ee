#pragma once
// The debugger's table of breakpoint hit counts: open addressing with
// linear probing over a fixed ascending series of bucket counts. Built once
// per debugger and refilled in place each run; lookups allocate nothing.

#include <QByteArray>
#include <QVector>

#include <cstdint>

class DovHitCountTable
{
public:
  explicit DovHitCountTable(uint64_t requestedBuckets = 16, double loadFactor = 0.7);

  // Sets the count of `id`, adding the id when it is new.
  void insert(const QByteArray& id, uint32_t count);
  // The count of `id`; false (and `count` untouched) when it is not there.
  bool find(const QByteArray& id, uint32_t* count) const;
  // Empties every bucket; the bucket count stays.
  void clear();

  uint64_t bucketCount() const { return uint64_t(m_buckets.size()); }
  uint64_t size() const { return m_size; }
  uint64_t threshold() const { return m_threshold; }

  // The first size of the series not below `n` (the largest when none is).
  static uint64_t bucketCountFor(uint64_t n);
  // The bucket at which the probe for `id` starts, for `buckets` buckets.
  static uint64_t homeBucket(const QByteArray& id, uint64_t buckets);

private:
  struct Bucket
  {
    QByteArray key;
    uint32_t count = 0;
    bool occupied = false;
  };

  void rebuild(uint64_t requestedBuckets);
  uint64_t probe(const QByteArray& id) const;

  QVector<Bucket> m_buckets;
  uint64_t m_size = 0;
  uint64_t m_threshold = 0;
  double m_loadFactor = 0.7;
};
