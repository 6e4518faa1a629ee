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
#include <QStringView>
#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ui::wksp::diff {

template <typename T>
using ItemRef = std::reference_wrapper<const T>;

template <typename T>
using ItemList = std::vector<ItemRef<T>>;

// A model object's persistent identifier read in place: its key text stays
// with the object, which must keep it while the view is used.
struct PersistentKeyView
{
  QStringView name;
  int type = 0;
  friend bool operator==(const PersistentKeyView& a, const PersistentKeyView& b)
  {
    return a.type == b.type && a.name == b.name;
  }
};

inline size_t qHash(const PersistentKeyView& key, size_t seed = 0)
{
  return qHashMulti(seed, key.name, key.type);
}

inline bool keyLess(const QString& a, const QString& b) { return a < b; }
inline bool keyLess(const DovObjProps::PersistentID& a, const DovObjProps::PersistentID& b)
{
  return a.name != b.name ? a.name < b.name : a.type < b.type;
}
inline bool keyLess(const PersistentKeyView& a, const PersistentKeyView& b)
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
// `alignedByKey` says that the caller knows the lists to hold the same key
// at every position.
template <typename T, typename KeyFn>
std::vector<std::pair<ItemRef<T>, ItemRef<T>>> pairByKey(const ItemList<T>& before, const ItemList<T>& after,
                                                         KeyFn key, bool alignedByKey = false)
{
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  std::vector<std::pair<ItemRef<T>, ItemRef<T>>> pairs;
  pairs.reserve(before.size());
  if (alignedByKey && before.size() == after.size()) {
    for (std::size_t j = 0; j < before.size(); ++j)
      pairs.emplace_back(before[j], after[j]);
    return pairs;
  }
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

// The matching procedure. `name(item)` answers an item's name, or
// `name(item, text)` appends it to `text`. `handleExistsBoth(before, after,
// alignedByKey)` receives the name-sorted common-key items of each side,
// and whether both lists hold the same key at every position (then they
// pair by position); a handler that also takes `listOrder` receives the
// positions of the common lists in the before side's list order, in which
// it may visit the pairs. `deleted` and `added` receive the one-sided
// items in name order.
//
// Each item's key, its hash and its name are made once, in list order:
// both can be dear (a connection's name is built from its ports' nodes).
// One sort per side, then a split by key, gives every list the order that
// sorting it alone would.
//
// The names are sorted where they lie together, copied one after another
// into one text, and each sorts by its first sixteen characters held as
// numbers beside it: most comparisons are settled without reading the
// text, and those that are read it from one place rather than from
// thousands of small blocks among the rest of the workspace. Ties of name
// and key keep list order, as a stable sort would.
//
// Everything that reads the items themselves (their names, their keys
// when indexing and looking up) goes in list order, which is the order the
// documents made and keep their objects in: in a workspace larger than the
// processor's caches, visiting them in name order would make nearly every
// visit a trip to memory that the processor cannot see coming.
template <typename T, typename KeyFn, typename NameFn, typename BothFn>
void matchItems(const ItemList<T>& before, const ItemList<T>& after, KeyFn key, NameFn name,
                BothFn handleExistsBoth, std::vector<ItemRef<T>>& deleted, std::vector<ItemRef<T>>& added)
{
  using Key = std::decay_t<decltype(key(std::declval<const T&>()))>;
  struct Entry
  {
    qsizetype nameAt;
    qsizetype nameSize;
    Key key;
    std::size_t hash;
  };
  // The first sixteen UTF-16 units of a name, four to a number, the first
  // in the highest bits and missing ones zero: comparing the numbers in
  // turn orders names as comparing their texts would, or ties.
  struct SortKey
  {
    std::array<quint64, 4> prefix;
    std::size_t entry;
  };
  const std::size_t seed = QHashSeed::globalSeed();
  // The entries of one side in list order; answers the list positions in
  // name order.
  auto entriesOf = [&](const ItemList<T>& items, QString& names, std::vector<Entry>& entries) {
    // Short passes, one kind of reading each: the processor has many items'
    // reads under way at once, where one long visit per item would wait
    // for each item's memory in turn.
    entries.reserve(items.size());
    for (const auto& item : items)
      entries.push_back(Entry{0, 0, key(item.get()), 0});
    for (Entry& e : entries)
      e.hash = qHash(e.key, seed);
    std::vector<SortKey> order;
    order.reserve(items.size());
    names.reserve(qsizetype(items.size()) * 24);
    if constexpr (std::is_invocable_v<NameFn, const ItemList<T>&, QString&, std::vector<qsizetype>&>) {
      // A name function that takes the whole list writes every name at once.
      std::vector<qsizetype> ends;
      ends.reserve(items.size());
      name(items, names, ends);
      for (std::size_t i = 0; i < items.size(); ++i) {
        entries[i].nameAt = i == 0 ? 0 : ends[i - 1];
        entries[i].nameSize = ends[i] - entries[i].nameAt;
      }
    } else {
      for (std::size_t i = 0; i < items.size(); ++i) {
        // A name function that appends to the text makes no name of its own.
        const qsizetype at = names.size();
        if constexpr (std::is_invocable_v<NameFn, const T&, QString&>)
          name(items[i].get(), names);
        else
          names += name(items[i].get());
        entries[i].nameAt = at;
        entries[i].nameSize = names.size() - at;
      }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const qsizetype size = entries[i].nameSize;
      const QChar* text = names.constData() + entries[i].nameAt;
      SortKey sortKey{{}, i};
      for (qsizetype c = 0; c < 16; ++c)
        sortKey.prefix[std::size_t(c / 4)] =
            (sortKey.prefix[std::size_t(c / 4)] << 16) | (c < size ? text[c].unicode() : 0u);
      order.push_back(sortKey);
    }
    const QStringView all(names);
    std::sort(order.begin(), order.end(), [&entries, all](const SortKey& a, const SortKey& b) {
      if (a.prefix != b.prefix)
        return a.prefix < b.prefix;
      const Entry& x = entries[a.entry];
      const Entry& y = entries[b.entry];
      const int byName = all.mid(x.nameAt, x.nameSize).compare(all.mid(y.nameAt, y.nameSize));
      if (byName != 0)
        return byName < 0;
      if (keyLess(x.key, y.key))
        return true;
      if (keyLess(y.key, x.key))
        return false;
      return a.entry < b.entry;
    });
    std::vector<std::size_t> positions;
    positions.reserve(order.size());
    for (const SortKey& k : order)
      positions.push_back(k.entry);
    return positions;
  };
  QString namesBefore;
  QString namesAfter;
  std::vector<Entry> entriesBefore;
  std::vector<Entry> entriesAfter;
  const std::vector<std::size_t> orderBefore = entriesOf(before, namesBefore, entriesBefore);
  const std::vector<std::size_t> orderAfter = entriesOf(after, namesAfter, entriesAfter);
  // One index over the after side's keys answers both questions: whether
  // a before item's key is there, and (marked on the way) whether an after
  // item's key is among the before side's. Groups are numbered as first
  // seen in list order; only their equality counts below.
  // Each item's match: a number shared by the items of both sides with
  // one key (equal numbers are equal keys), -1 for a key of one side only.
  std::vector<int> matchOfBefore(entriesBefore.size(), -1);
  std::vector<int> matchOfAfter(entriesAfter.size(), -1);
  // Two versions of one workspace mostly hold the same keys in the same
  // list order, some more items at the end of one of them: the keys match
  // by position, and only that end needs an index, a small one.
  std::size_t same = 0;
  const std::size_t shorter = std::min(entriesBefore.size(), entriesAfter.size());
  while (same < shorter && entriesBefore[same].hash == entriesAfter[same].hash &&
         entriesBefore[same].key == entriesAfter[same].key)
    ++same;
  if (same == shorter) {
    for (std::size_t i = 0; i < same; ++i) {
      matchOfBefore[i] = int(i);
      matchOfAfter[i] = int(i);
    }
    // The longer side's end: an item there matches an item of the same
    // key on the other side, all of which stand in the common part.
    const bool afterLonger = entriesAfter.size() > same;
    const std::vector<Entry>& longer = afterLonger ? entriesAfter : entriesBefore;
    std::vector<int>& matchOfLonger = afterLonger ? matchOfAfter : matchOfBefore;
    if (longer.size() > same) {
      KeyGroups<Key> rest(longer.size() - same);
      std::vector<int> groupOfRest;
      groupOfRest.reserve(longer.size() - same);
      for (std::size_t i = same; i < longer.size(); ++i)
        groupOfRest.push_back(rest.insert(longer[i].key, longer[i].hash));
      std::vector<int> matchOfGroup(rest.size(), -1);
      for (std::size_t i = 0; i < same; ++i) {
        const int group = rest.find(longer[i].key, longer[i].hash);
        if (group >= 0 && matchOfGroup[std::size_t(group)] < 0)
          matchOfGroup[std::size_t(group)] = int(i);
      }
      for (std::size_t i = same; i < longer.size(); ++i)
        matchOfLonger[i] = matchOfGroup[std::size_t(groupOfRest[i - same])];
    }
  } else {
    // One index over the after side's keys answers both questions: whether
    // a before item's key is there, and (marked on the way) whether an after
    // item's key is among the before side's. Groups are numbered as first
    // seen in list order.
    KeyGroups<Key> groupsAfter(entriesAfter.size());
    for (std::size_t i = 0; i < entriesAfter.size(); ++i)
      matchOfAfter[i] = groupsAfter.insert(entriesAfter[i].key, entriesAfter[i].hash);
    std::vector<bool> groupOnBothSides(groupsAfter.size(), false);
    for (std::size_t i = 0; i < entriesBefore.size(); ++i) {
      const int group = groupsAfter.find(entriesBefore[i].key, entriesBefore[i].hash);
      if (group >= 0)
        groupOnBothSides[std::size_t(group)] = true;
      matchOfBefore[i] = group;
    }
    for (int& group : matchOfAfter)
      if (!groupOnBothSides[std::size_t(group)])
        group = -1;
  }
  ItemList<T> commonBefore;
  ItemList<T> commonAfter;
  // The matches of the common items in name order: equal matches at every
  // position are equal keys at every position.
  std::vector<int> commonGroupsBefore;
  // Where each common before item stands in its list.
  std::vector<std::size_t> commonBeforeAt;
  commonGroupsBefore.reserve(entriesBefore.size());
  commonBeforeAt.reserve(entriesBefore.size());
  commonBefore.reserve(entriesBefore.size());
  commonAfter.reserve(entriesAfter.size());
  deleted.clear();
  added.clear();
  for (const std::size_t i : orderBefore) {
    const int group = matchOfBefore[i];
    if (group >= 0) {
      commonBefore.push_back(before[i]);
      commonGroupsBefore.push_back(group);
      commonBeforeAt.push_back(i);
    } else {
      deleted.push_back(before[i]);
    }
  }
  bool aligned = true;
  for (const std::size_t i : orderAfter) {
    const int group = matchOfAfter[i];
    if (group < 0) {
      added.push_back(after[i]);
      continue;
    }
    aligned = aligned && commonAfter.size() < commonGroupsBefore.size() &&
              commonGroupsBefore[commonAfter.size()] == group;
    commonAfter.push_back(after[i]);
  }
  aligned = aligned && commonAfter.size() == commonBefore.size();
  if constexpr (std::is_invocable_v<BothFn, const ItemList<T>&, const ItemList<T>&, bool,
                                    const std::vector<std::size_t>&>) {
    // The common positions by list position of their before item.
    std::vector<std::size_t> commonAt(entriesBefore.size(), commonBeforeAt.size());
    for (std::size_t j = 0; j < commonBeforeAt.size(); ++j)
      commonAt[commonBeforeAt[j]] = j;
    std::vector<std::size_t> listOrder;
    listOrder.reserve(commonBeforeAt.size());
    for (const std::size_t j : commonAt)
      if (j < commonBeforeAt.size())
        listOrder.push_back(j);
    handleExistsBoth(commonBefore, commonAfter, aligned, listOrder);
  } else {
    handleExistsBoth(commonBefore, commonAfter, aligned);
  }
}

// Compares every pair and hands each on in pair order: `onIdentical(pair)`
// or `onModified(pair, properties)`, `compare(pair)` answering the
// properties (with `hasDifferences()`). With `listOrder` (every pair
// position once, as matchItems hands it) the pairs are compared in that
// order, the objects' own, and only their results are put in pair order.
template <typename Pair, typename CompareFn, typename IdenticalFn, typename ModifiedFn>
void comparePairs(const std::vector<Pair>& pairs, const std::vector<std::size_t>* listOrder,
                  CompareFn compare, IdenticalFn onIdentical, ModifiedFn onModified)
{
  using Properties = std::decay_t<decltype(compare(std::declval<const Pair&>()))>;
  if (!listOrder || listOrder->size() != pairs.size()) {
    for (const Pair& pair : pairs) {
      Properties properties = compare(pair);
      if (properties.hasDifferences())
        onModified(pair, std::move(properties));
      else
        onIdentical(pair);
    }
    return;
  }
  constexpr std::size_t kNone = std::size_t(-1);
  std::vector<std::size_t> changeAt(pairs.size(), kNone);
  std::vector<Properties> changes;
  for (const std::size_t j : *listOrder) {
    Properties properties = compare(pairs[j]);
    if (properties.hasDifferences()) {
      changeAt[j] = changes.size();
      changes.push_back(std::move(properties));
    }
  }
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    if (changeAt[j] == kNone)
      onIdentical(pairs[j]);
    else
      onModified(pairs[j], std::move(changes[changeAt[j]]));
  }
}

// The persistent identifier of a model object (its key text and kind).
template <typename T>
DovObjProps::PersistentID persistentIdOf(const T& object)
{
  return object.persistentID();
}

// The same, read in place.
template <typename T>
PersistentKeyView persistentKeyOf(const T& object)
{
  return {object.persistentKeyText(), object.objectType()};
}

template <typename T>
QString nameOf(const T& object)
{
  return object.name();
}

} // namespace ui::wksp::diff
