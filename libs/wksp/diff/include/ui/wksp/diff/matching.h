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
#include <QHashSeed>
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
  std::vector<std::pair<ItemRef<T>, ItemRef<T>>> pairs;
  pairs.reserve(before.size());
  // Unless an item was renamed, both name-sorted lists hold the keys in the
  // same order: then the items pair by position, as the keys would pair
  // them, and no key needs hashing.
  if (before.size() == after.size()) {
    std::size_t i = 0;
    while (i < before.size() && key(before[i].get()) == key(after[i].get()))
      ++i;
    if (i == before.size()) {
      for (std::size_t j = 0; j < before.size(); ++j)
        pairs.emplace_back(before[j], after[j]);
      return pairs;
    }
  }
  QHash<Key, QList<std::size_t>> afterByKey;
  afterByKey.reserve(static_cast<qsizetype>(after.size()));
  for (std::size_t i = 0; i < after.size(); ++i)
    afterByKey[key(after[i].get())].append(i);
  for (const auto& b : before) {
    auto it = afterByKey.find(key(b.get()));
    if (it == afterByKey.end() || it->isEmpty())
      continue;
    pairs.emplace_back(b, after[it->takeFirst()]);
  }
  return pairs;
}

// The distinct keys of one side, each a group numbered from 0 in the order
// first seen: open addressing over hashes made once per item, the keys
// read where the caller keeps them (which must not move meanwhile).
template <typename Key>
class KeyGroups
{
public:
  explicit KeyGroups(std::size_t expected)
  {
    std::size_t capacity = 16;
    while (capacity < 2 * expected)
      capacity *= 2;
    slots_.assign(capacity, -1);
    groups_.reserve(expected);
  }

  // The group of `key`, a new one when the key is new.
  int insert(const Key& key, std::size_t hash)
  {
    std::size_t slot = hash & (slots_.size() - 1);
    for (;; slot = (slot + 1) & (slots_.size() - 1)) {
      const int group = slots_[slot];
      if (group < 0)
        break;
      if (groups_[std::size_t(group)].hash == hash && *groups_[std::size_t(group)].key == key)
        return group;
    }
    const int group = int(groups_.size());
    groups_.push_back(Group{hash, &key});
    slots_[slot] = group;
    return group;
  }

  // The group of `key`; -1 when no item has it.
  int find(const Key& key, std::size_t hash) const
  {
    for (std::size_t slot = hash & (slots_.size() - 1);; slot = (slot + 1) & (slots_.size() - 1)) {
      const int group = slots_[slot];
      if (group < 0)
        return -1;
      if (groups_[std::size_t(group)].hash == hash && *groups_[std::size_t(group)].key == key)
        return group;
    }
  }

  std::size_t size() const { return groups_.size(); }

private:
  struct Group
  {
    std::size_t hash;
    const Key* key;
  };
  std::vector<int> slots_;
  std::vector<Group> groups_;
};

// The matching procedure. `handleExistsBoth(before, after)` receives the
// name-sorted common-key items of each side; `deleted` and `added` receive
// the one-sided items in name order.
//
// Each item's key and name are made once: both can be dear (a connection's
// name is built from its ports' nodes). One sort per side, then a split by
// key, gives every list the order that sorting it alone would.
//
// The names are sorted where they lie together, copied one after another
// into one text, and each carries its first four characters as a number:
// most comparisons are settled without reading the text, and those that
// are read it from one place rather than from thousands of small blocks
// among the rest of the workspace. Ties of name and key keep list order,
// as a stable sort would.
template <typename T, typename KeyFn, typename NameFn, typename BothFn>
void matchItems(const ItemList<T>& before, const ItemList<T>& after, KeyFn key, NameFn name,
                BothFn handleExistsBoth, std::vector<ItemRef<T>>& deleted, std::vector<ItemRef<T>>& added)
{
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  struct Entry
  {
    quint64 prefix;
    qsizetype nameAt;
    qsizetype nameSize;
    std::size_t index;
    Key key;
    ItemRef<T> item;
  };
  auto entriesOf = [&](const ItemList<T>& items, QString& names) {
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const QString text = name(items[i].get());
      quint64 prefix = 0;
      for (qsizetype c = 0; c < 4; ++c)
        prefix = (prefix << 16) | (c < text.size() ? text[c].unicode() : 0u);
      entries.push_back(Entry{prefix, names.size(), text.size(), i, key(items[i].get()), items[i]});
      names += text;
    }
    const QStringView all(names);
    std::sort(entries.begin(), entries.end(), [all](const Entry& a, const Entry& b) {
      if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
      const int byName = all.mid(a.nameAt, a.nameSize).compare(all.mid(b.nameAt, b.nameSize));
      if (byName != 0)
        return byName < 0;
      if (keyLess(a.key, b.key))
        return true;
      if (keyLess(b.key, a.key))
        return false;
      return a.index < b.index;
    });
    return entries;
  };
  QString namesBefore;
  QString namesAfter;
  const std::vector<Entry> entriesBefore = entriesOf(before, namesBefore);
  const std::vector<Entry> entriesAfter = entriesOf(after, namesAfter);
  // One index over the after side's keys answers both questions: whether
  // a before item's key is there, and (marked on the way) whether an after
  // item's key is among the before side's.
  const std::size_t seed = QHashSeed::globalSeed();
  KeyGroups<Key> groupsAfter(entriesAfter.size());
  std::vector<int> groupOfAfter;
  groupOfAfter.reserve(entriesAfter.size());
  for (const Entry& e : entriesAfter)
    groupOfAfter.push_back(groupsAfter.insert(e.key, qHash(e.key, seed)));
  std::vector<bool> groupOnBothSides(groupsAfter.size(), false);
  ItemList<T> commonBefore;
  ItemList<T> commonAfter;
  commonBefore.reserve(entriesBefore.size());
  commonAfter.reserve(entriesAfter.size());
  deleted.clear();
  added.clear();
  for (const Entry& e : entriesBefore) {
    const int group = groupsAfter.find(e.key, qHash(e.key, seed));
    if (group >= 0) {
      groupOnBothSides[std::size_t(group)] = true;
      commonBefore.push_back(e.item);
    } else {
      deleted.push_back(e.item);
    }
  }
  for (std::size_t i = 0; i < entriesAfter.size(); ++i)
    (groupOnBothSides[std::size_t(groupOfAfter[i])] ? commonAfter : added).push_back(entriesAfter[i].item);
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
