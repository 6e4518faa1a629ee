/*
 * A hash table from breakpoint ids to counts, kept in one flat array of buckets. homeBucket()
 * gives the starting point and probe() walks on from there, for lookups and insertions alike. Ids
 * can't be removed singly, so a free bucket always ends a search. Growing puts the entries into a
 * larger array through the same probe.
 */
#include "dovhitcounttable.h"

#include <functional>
#include <string_view>
#include <vector>

namespace {

bool isPrime(uint64_t n)
{
  if (n < 2)
    return false;
  // Trial division up to the square root; for a 32-bit value the divisor stays within 65536.
  for (uint64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0)
      return false;
  }
  return true;
}

uint64_t nextPrime(uint64_t n)
{
  while (!isPrime(n))
    ++n;
  return n;
}

// Every prime from 5 to 127, then primes a few per cent apart, then
// coarser steps, then about doubling up to the largest 32-bit prime.
const std::vector<uint64_t>& bucketSizes()
{
  // Worked out once, on first use, and shared by all tables.
  static const std::vector<uint64_t> sizes = [] {
    std::vector<uint64_t> list;
    for (uint64_t n = 5; n <= 127; ++n) {
      if (isPrime(n))
        list.push_back(n);
    }
    constexpr uint64_t kLargest = 4294967291ull;
    while (list.back() < kLargest) {
      const uint64_t last = list.back();
      // After 127 the step is 127 / 16 = 7, and the next prime from 134 on is 137.
      const uint64_t step = last < 1000 ? last / 16 : last < 1000000 ? last / 4 : last;
      const uint64_t candidate = last + (step > 0 ? step : 1);
      // Another doubling would pass or come close to the limit, so the series ends with the
      // largest value itself.
      if (candidate >= kLargest / 2 + 1 && last >= kLargest / 4) {
        list.push_back(kLargest);
        break;
      }
      list.push_back(nextPrime(candidate));
    }
    return list;
  }();
  return sizes;
}

} // namespace

DovHitCountTable::DovHitCountTable(uint64_t requestedBuckets, double loadFactor) : m_loadFactor(loadFactor)
{
  rebuild(requestedBuckets);
}

uint64_t DovHitCountTable::bucketCountFor(uint64_t n)
{
  const std::vector<uint64_t>& sizes = bucketSizes();
  // The list ascends, so the first match is the smallest: 16 gives 17.
  for (uint64_t size : sizes) {
    if (size >= n)
      return size;
  }
  return sizes.back();
}

uint64_t DovHitCountTable::homeBucket(const QByteArray& id, uint64_t buckets)
{
  // std::hash differs between standard libraries, so a bucket number means nothing outside the
  // running program.
  const uint64_t h = std::hash<std::string_view>()(std::string_view(id.constData(), size_t(id.size())));
  // The shifts and multiplications spread the hash's bits before the remainder is taken; unsigned
  // overflow simply wraps.
  uint64_t x = ~h * 32769u;
  x ^= x >> 11;
  x *= 9u;
  x ^= x >> 5;
  x *= 1025u;
  x ^= x >> 16;
  return x % buckets;
}

uint64_t DovHitCountTable::probe(const QByteArray& id) const
{
  const uint64_t buckets = bucketCount();
  uint64_t index = homeBucket(id, buckets);
  // Stops at the id or at the first free bucket, going round from the last to the first. It needs
  // one free bucket to end, which a load factor below 1 provides.
  while (m_buckets[int(index)].occupied && m_buckets[int(index)].key != id)
    index = (index + 1) % buckets;
  return index;
}

bool DovHitCountTable::find(const QByteArray& id, uint32_t* count) const
{
  const Bucket& bucket = m_buckets[int(probe(id))];
  if (!bucket.occupied)
    return false;
  *count = bucket.count;
  return true;
}

void DovHitCountTable::insert(const QByteArray& id, uint32_t count)
{
  uint64_t index = probe(id);
  if (!m_buckets[int(index)].occupied) {
    // Only a new id can make the table grow. With 17 buckets and 0.7 the threshold is 11, so the
    // twelfth id moves the table to 37 buckets. The index found before belongs to the old array,
    // hence the second probe.
    if (m_size >= m_threshold) {
      rebuild(bucketCountFor(bucketCount() * 2));
      index = probe(id);
    }
    Bucket& bucket = m_buckets[int(index)];
    bucket.key = id;
    bucket.occupied = true;
    ++m_size;
  }
  m_buckets[int(index)].count = count;
}

void DovHitCountTable::clear()
{
  for (Bucket& bucket : m_buckets)
    bucket = Bucket();
  m_size = 0;
}

void DovHitCountTable::rebuild(uint64_t requestedBuckets)
{
  QVector<Bucket> old;
  // The old entries are set aside first, because probe() works on m_buckets and must see the new,
  // empty array.
  old.swap(m_buckets);
  m_buckets.resize(int(bucketCountFor(requestedBuckets)));
  m_threshold = uint64_t(double(bucketCount()) * m_loadFactor);
  m_size = 0;
  for (const Bucket& bucket : qAsConst(old)) {
    if (!bucket.occupied)
      continue;
    Bucket& target = m_buckets[int(probe(bucket.key))];
    target = bucket;
    ++m_size;
  }
}
