#pragma once
// Keyed matching shared by every kind of compared item: items whose key
// exists on both sides are paired by that key and compared; the others are
// deleted (before only) or added (after only).
//
// Pairs are formed by key, never by position in two name-sorted lists: a
// renamed item keeps its partner whatever sorts between its old and new
// name. Lists are sorted by name with the key as tie-break so that results
// do not depend on hash order.

#include "dovobjprops.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ui::wksp::diff {

template <typename T>
using ItemRef = std::reference_wrapper<const T>;

template <typename T>
using ItemList = std::vector<ItemRef<T>>;

inline bool keyLess(const QString& a, const QString& b) { return a < b; }
inline bool keyLess(const DovObjProps::PersistentID& a, const DovObjProps::PersistentID& b)
{
  return a.name != b.name ? a.name < b.name : a.type < b.type;
}

// References to the non-null items of a pointer list, in list order.
template <typename T>
ItemList<T> itemRefs(const QList<T*>& items)
{
  ItemList<T> refs;
  refs.reserve(items.size());
  for (T* item : items)
    if (item)
      refs.push_back(std::cref(*item));
  return refs;
}

template <typename T, typename KeyFn>
auto keySet(const ItemList<T>& items, KeyFn key)
{
  QSet<std::decay_t<decltype(key(std::declval<const T&>()))>> keys;
  keys.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items)
    keys.insert(key(item.get()));
  return keys;
}

// The items whose key is in `keys`, sorted by name (UTF-16, case-sensitive),
// equal names ordered by key, equal keys kept in list order.
template <typename T, typename KeySet, typename KeyFn, typename NameFn>
ItemList<T> itemsWithKeys(const ItemList<T>& items, const KeySet& keys, KeyFn key, NameFn name)
{
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  struct Entry
  {
    QString sortName;
    Key sortKey;
    ItemRef<T> item;
  };
  std::vector<Entry> kept;
  for (const auto& item : items) {
    auto k = key(item.get());
    if (keys.contains(k))
      kept.push_back(Entry{name(item.get()), std::move(k), item});
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Entry& a, const Entry& b) {
    if (a.sortName != b.sortName)
      return a.sortName < b.sortName;
    return keyLess(a.sortKey, b.sortKey);
  });
  ItemList<T> result;
  result.reserve(kept.size());
  for (const auto& e : kept)
    result.push_back(e.item);
  return result;
}

// Pairs the two common-key lists by key: each before item (in its order)
// takes the first after item of the same key not taken yet. Answers fewer
// pairs than before items when a key stands for more items on one side.
template <typename T, typename KeyFn>
std::vector<std::pair<ItemRef<T>, ItemRef<T>>> pairByKey(const ItemList<T>& before, const ItemList<T>& after,
                                                         KeyFn key)
{
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  QHash<Key, QList<std::size_t>> afterByKey;
  afterByKey.reserve(static_cast<qsizetype>(after.size()));
  for (std::size_t i = 0; i < after.size(); ++i)
    afterByKey[key(after[i].get())].append(i);
  std::vector<std::pair<ItemRef<T>, ItemRef<T>>> pairs;
  pairs.reserve(before.size());
  for (const auto& b : before) {
    auto it = afterByKey.find(key(b.get()));
    if (it == afterByKey.end() || it->isEmpty())
      continue;
    pairs.emplace_back(b, after[it->takeFirst()]);
  }
  return pairs;
}

// The matching procedure. `handleExistsBoth(before, after)` receives the
// name-sorted common-key items of each side; `deleted` and `added` receive
// the one-sided items in name order.
//
// Each item's key and name are made once: both can be dear (a connection's
// name is built from its ports' nodes). One stable sort per side, then a
// split by key, gives every list the order that sorting it alone would.
template <typename T, typename KeyFn, typename NameFn, typename BothFn>
void matchItems(const ItemList<T>& before, const ItemList<T>& after, KeyFn key, NameFn name,
                BothFn handleExistsBoth, std::vector<ItemRef<T>>& deleted, std::vector<ItemRef<T>>& added)
{
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  struct Entry
  {
    Key key;
    QString name;
    ItemRef<T> item;
  };
  auto entriesOf = [&](const ItemList<T>& items) {
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const auto& item : items)
      entries.push_back(Entry{key(item.get()), name(item.get()), item});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.name != b.name)
        return a.name < b.name;
      return keyLess(a.key, b.key);
    });
    return entries;
  };
  auto keysOf = [](const std::vector<Entry>& entries) {
    QSet<Key> keys;
    keys.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry& e : entries)
      keys.insert(e.key);
    return keys;
  };
  const std::vector<Entry> entriesBefore = entriesOf(before);
  const std::vector<Entry> entriesAfter = entriesOf(after);
  const QSet<Key> keysBefore = keysOf(entriesBefore);
  const QSet<Key> keysAfter = keysOf(entriesAfter);
  auto split = [](const std::vector<Entry>& entries, const QSet<Key>& otherKeys, ItemList<T>& common,
                  std::vector<ItemRef<T>>& oneSided) {
    common.reserve(entries.size());
    for (const Entry& e : entries)
      (otherKeys.contains(e.key) ? common : oneSided).push_back(e.item);
  };
  ItemList<T> commonBefore;
  ItemList<T> commonAfter;
  deleted.clear();
  added.clear();
  split(entriesBefore, keysAfter, commonBefore, deleted);
  split(entriesAfter, keysBefore, commonAfter, added);
  handleExistsBoth(commonBefore, commonAfter);
}

// The persistent identifier of a model object (its key text and kind).
template <typename T>
DovObjProps::PersistentID persistentIdOf(const T& object)
{
  return object.persistentID();
}

template <typename T>
QString nameOf(const T& object)
{
  return object.name();
}

} // namespace ui::wksp::diff
