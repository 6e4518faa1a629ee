// Objects of a document: lookup, creation under wanted ids, document order.

#include "dovdoc.h"

#include "dovdocappnotifier.h"
#include "doveditor.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/def/guitype.h"
#include "vexuicore/names.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>
#include <algorithm>
#include <memory>

namespace {
// This bound is exclusive: the highest id allocateID gives out is one below it.
constexpr DovObjectID kTopLevelCeiling = DovSuperDoc::kIdCeiling;

// True if the kind has no bit outside the mask. Kind 0110 lies within mask 1110 but not within
// 0100, because bit 0010 is left over. Kind 0 lies within no mask.
bool withinMask(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }
} // namespace

// ---------------------------------------------------------------------------
// Id allocation (super document)

bool DovSuperDoc::isIDInUse(DovObjectID id) const { return documentOfObject(id) != nullptr; }

// objectWithID also answers for a document's parameter manager, so the ids of managers count as
// used here too.
DovDoc* DovSuperDoc::documentOfObject(DovObjectID id) const
{
  if (id == 0)
    return nullptr;
  for (DovDoc* doc : documents())
    if (doc->objectWithID(id))
      return doc;
  return nullptr;
}

DovObjectID DovSuperDoc::allocateID(DovObjectID wanted)
{
  if (wanted != 0) {
    // An id with a child part belongs to an object inside another one and cannot name a top-level
    // object.
    if (DovObject::childSerialPart(wanted) != 0 || wanted >= kTopLevelCeiling) {
      DovModelTestHooks::addError(QStringLiteral("wanted id %1 is not a top-level id").arg(wanted));
      return 0;
    }
    if (isIDInUse(wanted)) {
      DovModelTestHooks::addError(QStringLiteral("id %1 is in use").arg(wanted));
      return 0;
    }
    // The counter moves past a wanted id: at 5, a wanted 9 sets it to 10, and 5 to 8 are not given
    // out until the counter has gone round.
    if (wanted >= m_nextId)
      m_nextId = wanted + 1;
    // Unlike a fresh id, a wanted one is not checked against the removed objects; that is how a
    // restored object gets its old id back.
    return wanted;
  }
  // Ids of objects removed in this session stay theirs (undo brings them
  // back under them); the counter only meets them after going round.
  auto taken = [this](DovObjectID id) {
    if (isIDInUse(id))
      return true;
    for (DovDoc* doc : documents())
      if (doc->m_removedOrder.contains(id))
        return true;
    return false;
  };
  // At most two passes: from the counter up to the ceiling, then once from 1. If the second pass
  // also reaches the ceiling, no id is free and 0 is returned, which insertTopLevel takes as a
  // refusal.
  for (bool wrapped = false;;) {
    while (m_nextId < kTopLevelCeiling && taken(m_nextId))
      ++m_nextId;
    if (m_nextId < kTopLevelCeiling)
      return m_nextId++;
    if (wrapped) {
      DovModelTestHooks::addError(QStringLiteral("no object id left below %1").arg(kTopLevelCeiling));
      return 0;
    }
    wrapped = true;
    m_nextId = 1;
  }
}

DovFeatLink* DovSuperDoc::linkFromBreakpointId(const QString& uniqueId) const
{
  bool ok = false;
  // The text must be a plain decimal number; anything else finds no link. Neither does the id of a
  // link without a breakpoint.
  const DovObjectID id = uniqueId.toULongLong(&ok);
  if (!ok)
    return nullptr;
  for (DovDoc* doc : documents())
    if (auto* link = dynamic_cast<DovFeatLink*>(doc->objectWithID(id)))
      if (link->hasBreakpoint())
        return link;
  return nullptr;
}

// ---------------------------------------------------------------------------
// DovDoc bookkeeping

void DovDoc::registerObject(DovObject* object)
{
  // The index takes children as well as top-level objects, while the sets below take top-level
  // ones only. The sets let queries for these kinds skip a walk over the whole document.
  m_index.insert(object->id(), object);
  if (object->isTopLevel() && object->objectType() == DovObjProps::Bookmark) {
    // The lookup from content to bookmark is built on demand, so it has to be dropped whenever a
    // bookmark comes or goes. Annotations and their anchors work the same way.
    m_bookmarkSet.insert(object);
    forgetBookmarkContents();
  } else if (object->isTopLevel() && withinMask(object->objectType(), DovObjProps::AnnotationMask)) {
    m_annotationSet.insert(object);
    forgetAnnotationAnchors();
  } else if (object->isTopLevel() && object->objectType() == DovObjProps::RecordNode)
    m_recordNodeSet.insert(object);
  else if (object->isTopLevel() && object->objectType() == DovObjProps::AttributeLink)
    m_attributeLinkSet.insert(object);
  else if (object->isTopLevel() && object->objectType() == DovObjProps::Transformer)
    m_transformerNodeMgr->track(static_cast<const DovTransformerNode*>(object));
  noteChanged(object);
}

void DovDoc::unregisterObject(DovObject* object)
{
  // The change is noted while the object can still be asked for its top-level object.
  noteChanged(object);
  // Removal goes by pointer and needs no test of the kind; the lookup is dropped only if the
  // object really was in the set.
  if (m_bookmarkSet.remove(object))
    forgetBookmarkContents();
  if (m_annotationSet.remove(object))
    forgetAnnotationAnchors();
  m_recordNodeSet.remove(object);
  m_attributeLinkSet.remove(object);
  if (object->objectType() == DovObjProps::Transformer)
    m_transformerNodeMgr->untrack(static_cast<const DovTransformerNode*>(object));
  // The entry goes only if it still points at this object; another object registered under the
  // same id keeps its place.
  auto it = m_index.find(object->id());
  if (it != m_index.end() && it.value() == object)
    m_index.erase(it);
}

void DovDoc::detachTopLevel(DovObject* object)
{
  ++m_topLevelDetached;
  noteChanged(object);
  ++m_topLevelChanges;
  // The order is the object's key in this map, so the two must agree at all times; reorder updates
  // them together for that reason.
  m_topLevel.erase(object->m_order);
  // Ids are never reused, so an object that comes back under this id is
  // this one restored (undo): it takes its place again.
  if (!m_clearing && object->id() != 0)
    m_removedOrder.insert(object->id(), object->m_order);
}

bool DovDoc::insertTopLevel(DovObject* object, DovObjectID wantedId, bool report)
{
  // Refused or failed on the way (even by an exception), the object is
  // deleted; once in the order it belongs to the document.
  std::unique_ptr<DovObject> owned(object);
  // Without a super document the wanted id is used unchecked, so the caller has to bring one other
  // than 0.
  const DovObjectID id = m_parent ? m_parent->allocateID(wantedId) : wantedId;
  if (id == 0)
    return false;
  // The id comes before the key because a deterministic key contains it: type 4 with id 12 gives
  // "4-12". A key set earlier, as addComment may do, is kept.
  object->setIDInternal(id);
  if (object->m_key.isEmpty())
    object->m_key = DovModelTestHooks::deterministicKeys()
                        ? QStringLiteral("%1-%2").arg(object->objectType()).arg(id)
                        : QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Taking the entry also forgets it; 0 means that no removal is on record for this id.
  const quint64 removedAt = m_removedOrder.take(id);
  // The old place is used only while it is free. If the objects stood at 1, 2 and 3 and the one at
  // 2 was deleted, undo puts it back at 2, between its former neighbours.
  if (removedAt != 0 && m_topLevel.find(removedAt) == m_topLevel.end()) {
    object->m_order = removedAt;
    m_nextOrder = std::max(m_nextOrder, removedAt + 1);
  } else {
    // A new object, or one whose old place is taken, goes to the end of the document.
    object->m_order = m_nextOrder++;
  }
  m_topLevel.emplace(object->m_order, object);
  ++m_topLevelChanges;
  // The map refers to the object from here on, so the guard must let go; on an earlier exit it
  // deletes the object.
  owned.release();
  object->registerTree(this);
  // Callers that still have to set up ports or ends pass false and report the object themselves
  // once it is complete.
  if (report) {
    object->setAnnounced(true);
    if (reportsEnabled())
      m_notifier->onObjectAdded(object);
  }
  return true;
}

void DovDoc::clearObjects(bool report)
{
  // While this is set, noteChanged writes no journal and detachTopLevel remembers no places; both
  // are emptied below anyway.
  m_clearing = true;
  // Connections first so that ports never point at deleted connections.
  std::vector<DovObject*> links;
  // The objects are copied into lists of their own first, because deleting them may change the map
  // being walked.
  std::vector<DovObject*> others;
  for (const auto& entry : m_topLevel)
    (withinMask(entry.second->objectType(), DovObjProps::FeatureLink | DovObjProps::AttributeLink) ? links
                                                                                                   : others)
        .push_back(entry.second);
  // Links with the higher type value are deleted first; links of one type keep their document
  // order.
  std::stable_sort(links.begin(), links.end(),
                   [](DovObject* a, DovObject* b) { return a->objectType() > b->objectType(); });
  for (DovObject* o : links)
    if (m_index.contains(o->id()))
      delete o;
  for (DovObject* o : others)
    delete o;
  m_topLevel.clear();
  ++m_topLevelChanges;
  m_removedOrder.clear();
  m_index.clear();
  m_bookmarkSet.clear();
  forgetBookmarkContents();
  m_annotationSet.clear();
  forgetAnnotationAnchors();
  m_recordNodeSet.clear();
  m_attributeLinkSet.clear();
  m_clearing = false;
  // Every reader reads the document again.
  ++m_changeStamp;
  // The stamp was raised just before, so the journal's floor now lies above every stamp a reader
  // can hold, and changedSince sends each of them back to a full read.
  forgetJournal();
  if (report && reportsEnabled())
    m_notifier->onGraphCleared();
}

void DovDoc::reportReloaded()
{
  // With nobody listening, the objects are still marked as announced, just as they would be after
  // a report.
  if (!reportsEnabled()) {
    for (const auto& entry : m_topLevel)
      entry.second->setAnnounced(true);
    return;
  }
  // One walk over the objects (a large document's do not fit in the cache):
  // each is announced as it is reported.
  m_notifier->onGraphCleared();
  // The map is sorted by order key, so the listener receives the objects in document order.
  for (const auto& entry : m_topLevel) {
    entry.second->setAnnounced(true);
    m_notifier->onObjectAdded(entry.second);
  }
}

void DovDoc::noteChanged(const DovObject* object)
{
  if (m_clearing || !object)
    return;
  // A change to a child is written down under the id of its top-level object, so readers refresh
  // whole top-level objects.
  const DovObjectID id = object->topLevel()->id();
  if (id == DovObject::INVALID_ID)
    return;
  ++m_changeStamp;
  // Changes come in runs on one object (its children as it is made, its
  // properties as they are set): one entry each run.
  if (!m_journal.empty() && m_journal.back().second == id) {
    // Moving the stamp of the last entry forward keeps the journal sorted, which the binary search
    // in changedSince relies on.
    m_journal.back().first = m_changeStamp;
    return;
  }
  // The limit is the larger of 4096 entries and four per top-level object: 500 objects allow 4096
  // entries, 2000 allow 8000. One more drops the whole journal.
  m_journal.emplace_back(m_changeStamp, id);
  // A burst larger than the document (a load) is cheaper to read again
  // whole than to replay.
  if (m_journal.size() > std::max<size_t>(4096, 4 * m_topLevel.size()))
    forgetJournal();
}

void DovDoc::forgetJournal()
{
  m_journal.clear();
  m_journal.shrink_to_fit();
  // Changes up to this stamp can no longer be listed. A reader exactly at the floor has seen them
  // all and may go on from there.
  m_journalFloor = m_changeStamp;
}

// Adds to ids without emptying it; false leaves it untouched and means that the reader must read
// the whole document. Ids of removed objects are among the results, so looking one up can give
// null.
bool DovDoc::changedSince(quint64 stamp, QSet<DovObjectID>& ids) const
{
  if (stamp < m_journalFloor)
    return false;
  // Finds the first entry newer than the stamp. Changes 7 and 8 on A and 9 on B leave the entries
  // (8, A) and (9, B): a reader at 7 gets both, one at 8 gets only B.
  auto it = std::upper_bound(m_journal.begin(), m_journal.end(), stamp,
                             [](quint64 s, const std::pair<quint64, DovObjectID>& e) { return s < e.first; });
  for (; it != m_journal.end(); ++it)
    ids.insert(it->second);
  return true;
}

// ---------------------------------------------------------------------------
// Lookup

DovObject* DovDoc::objectWithID(DovObjectID id) const
{
  if (DovObject* o = m_index.value(id, nullptr))
    return o;
  // The parameter manager is not kept in the index, so its id is compared separately.
  if (id != DovObject::INVALID_ID && m_globalParameters && m_globalParameters->id() == id)
    return m_globalParameters.get();
  return nullptr;
}

DovNode* DovDoc::nodeWithID(DovObjectID id) const
{
  DovObject* o = objectWithID(id);
  // The type decides before the cast: an id that belongs to a link, a port or the manager gives
  // null instead of a wrongly typed pointer.
  return o && withinMask(o->objectType(), DovObjProps::NodeMask) ? static_cast<DovNode*>(o) : nullptr;
}

DovLink* DovDoc::linkWithID(DovObjectID id) const
{
  DovObject* o = objectWithID(id);
  return o && withinMask(o->objectType(), DovObjProps::FeatureLink | DovObjProps::AttributeLink)
             ? static_cast<DovLink*>(o)
             : nullptr;
}

DovObject* DovDoc::objectWithPersistentID(const DovObjProps::PersistentID& id) const
{
  // Walks the whole index, children included. For many lookups in a row, toObjectID can work from
  // a cache instead.
  for (DovObject* o : std::as_const(m_index))
    if (o->objectType() == id.type && o->persistentKey() == id.name)
      return o;
  return nullptr;
}

DovObjectID DovDoc::toObjectID(const DovObjProps::PersistentID& id,
                               QHash<DovObjProps::PersistentID, DovObjectID>* cache) const
{
  if (cache) {
    // The cache is filled once, when it is empty, and from then on answers alone: an object added
    // later is reported as missing. It suits a run of lookups on an unchanged document and should
    // start empty.
    if (cache->isEmpty())
      for (DovObject* o : std::as_const(m_index))
        if (!o->persistentKey().isEmpty())
          cache->insert(o->persistentID(), o->id());
    return cache->value(id, DovObject::INVALID_ID);
  }
  DovObject* o = objectWithPersistentID(id);
  return o ? o->id() : DovObject::INVALID_ID;
}

QList<DovObject*> DovDoc::getAllObjects() const
{
  QList<DovObject*> list;
  list.reserve(int(m_topLevel.size()));
  for (const auto& entry : m_topLevel)
    list << entry.second;
  return list;
}

QList<const DovObject*> DovDoc::topLevelInOrder(const QSet<const DovObject*>& objects) const
{
  std::vector<std::pair<quint64, const DovObject*>> ordered;
  ordered.reserve(size_t(objects.size()));
  for (const DovObject* o : objects) {
    // Null pointers, children and objects of other documents are dropped. An order key alone
    // proves nothing, as a foreign object may carry the same number, so the pointer found under it
    // must match too.
    const auto it = o ? m_topLevel.find(o->m_order) : m_topLevel.end();
    if (it != m_topLevel.end() && it->second == o)
      ordered.emplace_back(o->m_order, o);
  }
  // Only the requested objects are looked up and sorted, which spares a walk over a large
  // document.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<const DovObject*> list;
  list.reserve(qsizetype(ordered.size()));
  for (const auto& e : ordered)
    list << e.second;
  return list;
}

// Counts the index, so children are included while the parameter manager is not.
int DovDoc::objectCount() const { return int(m_index.size()); }

template <typename T>
QList<T*> DovDoc::collect(int kindMask) const
{
  QList<T*> list;
  // Walking the map gives document order. The mask test comes first and spares the cast for
  // objects of other kinds.
  for (const auto& entry : m_topLevel)
    if (withinMask(entry.second->objectType(), kindMask))
      if (T* t = dynamic_cast<T*>(entry.second))
        list << t;
  return list;
}

QList<DovNode*> DovDoc::getNodes(int kindMask) const
{
  // The mask is cut down to node kinds, so bits for links have no effect.
  return collect<DovNode>(kindMask & DovObjProps::NodeMask);
}
QList<DovNode*> DovDoc::allNodes() const { return getNodes(DovObjProps::NodeMask); }
QList<DovTransformerNode*> DovDoc::transformerNodes() const
{
  return collect<DovTransformerNode>(DovObjProps::Transformer);
}

QList<DovTransformerNode*> DovDoc::sortedTransformerNodes() const
{
  QList<DovTransformerNode*> list = transformerNodes();
  // Names compare with case, so "B" comes before "a"; nodes of equal name stay in document order.
  std::stable_sort(list.begin(), list.end(),
                   [](DovTransformerNode* a, DovTransformerNode* b) { return a->name() < b->name(); });
  return list;
}

QList<DovTransformerNode*> DovDoc::nonJunctionTransformerNodes() const
{
  QList<DovTransformerNode*> list = transformerNodes();
  list.removeIf([](DovTransformerNode* n) { return n->isJunction(); });
  return list;
}

QList<DovTransformerNode*> DovDoc::junctionNodes() const
{
  QList<DovTransformerNode*> list = transformerNodes();
  list.removeIf([](DovTransformerNode* n) { return !n->isJunction(); });
  return list;
}

QList<DovRecordNode*> DovDoc::recordNodes() const { return inOrder<DovRecordNode>(m_recordNodeSet); }

QList<DovNetworkNode*> DovDoc::networkNodes() const
{
  return collect<DovNetworkNode>(DovObjProps::NetworkNodeMask);
}

QList<DovNetworkNode*> DovDoc::sourceNetworkNodes() const
{
  QList<DovNetworkNode*> list = collect<DovNetworkNode>(DovObjProps::NetworkNodeMask);
  // What remains are the nodes with nothing connected upstream, which includes nodes without any
  // connection.
  list.removeIf([](DovNetworkNode* n) { return n->isConnected(DovNetworkNode::Upstream, 0); });
  return list;
}

QList<DovSubDocIONode*> DovDoc::subDocIONodes() const
{
  return collect<DovSubDocIONode>(DovObjProps::SubDocIONode);
}
QList<DovFeatLink*> DovDoc::featureLinks() const { return collect<DovFeatLink>(DovObjProps::FeatureLink); }
QList<DovAttLink*> DovDoc::attributeLinks() const { return inOrder<DovAttLink>(m_attributeLinkSet); }
template <typename T>
QList<T*> DovDoc::inOrder(const QSet<DovObject*>& set) const
{
  // The set has no order of its own, so each object is paired with its order key and sorted. The
  // cost depends on the size of the set and not on that of the document.
  std::vector<std::pair<quint64, T*>> ordered;
  for (DovObject* o : set)
    if (T* t = dynamic_cast<T*>(o))
      ordered.emplace_back(o->m_order, t);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<T*> list;
  for (const auto& e : ordered)
    list << e.second;
  return list;
}

QList<DovBookmarkNode*> DovDoc::bookmarks() const { return inOrder<DovBookmarkNode>(m_bookmarkSet); }

QList<DovBookmarkNode*> DovDoc::bookmarksContaining(DovObjectID id) const
{
  // Turns the bookmarks' contents round on first use. If bookmark P holds 7 and 8 and bookmark Q
  // holds 8, then 7 leads to P and 8 to both. The bookmarks come from a set, so their sequence in
  // a list is not document order.
  if (!m_bookmarkIndexValid) {
    m_bookmarkIndex.clear();
    for (DovObject* o : m_bookmarkSet) {
      auto* bookmark = static_cast<DovBookmarkNode*>(o);
      for (DovObjectID content : bookmark->contents())
        m_bookmarkIndex[content].append(bookmark);
    }
    m_bookmarkIndexValid = true;
  }
  return m_bookmarkIndex.value(id);
}
int DovDoc::bookmarkCount() const { return int(bookmarks().size()); }

QList<DovBookmarkNode*> DovDoc::bookmarkNodes(QPointF point) const
{
  QList<DovBookmarkNode*> list = bookmarks();
  list.removeIf([point](DovBookmarkNode* b) { return !b->boundingRect().contains(point); });
  // The smallest area comes first, so a bookmark nested in another precedes it: 100 by 50 is 5000
  // and goes before 400 by 300. Equal areas stay in document order.
  std::stable_sort(list.begin(), list.end(), [](DovBookmarkNode* a, DovBookmarkNode* b) {
    return a->boundingRect().width() * a->boundingRect().height() <
           b->boundingRect().width() * b->boundingRect().height();
  });
  return list;
}

QList<DovAnnotationNode*> DovDoc::annotationNodes() const
{
  return inOrder<DovAnnotationNode>(m_annotationSet);
}

QList<DovAnnotationNode*> DovDoc::annotationsAnchoredTo(DovObjectID id) const
{
  // Only annotations with an anchor enter the index; it is rebuilt at the next question after
  // being dropped.
  if (!m_anchorIndexValid) {
    m_anchorIndex.clear();
    for (DovObject* o : m_annotationSet)
      if (auto* a = dynamic_cast<DovAnnotationNode*>(o); a && a->anchorID() != DovObject::INVALID_ID)
        m_anchorIndex[a->anchorID()].append(a);
    m_anchorIndexValid = true;
  }
  // Sorted on the way out: a reordering of the document leaves the index
  // as it is.
  QList<DovAnnotationNode*> list = m_anchorIndex.value(id);
  // This sorts a copy, and the list held by the index stays as it was.
  std::sort(list.begin(), list.end(),
            [](const DovAnnotationNode* a, const DovAnnotationNode* b) { return a->m_order < b->m_order; });
  return list;
}

QSet<Breakpoint*> DovDoc::breakpoints() const
{
  QSet<Breakpoint*> set;
  for (DovFeatLink* l : featureLinks())
    if (l->breakpoint())
      set.insert(l->breakpoint());
  return set;
}

QString DovDoc::helpContext(DovObjectID id) const
{
  DovObject* o = objectWithID(id);
  return o ? o->helpContext() : QString();
}

TransformerNodeMgr* DovDoc::transformerNodeMgr() const { return m_transformerNodeMgr.get(); }

int DovDoc::indexOfBookmark(DovObjectID id) const
{
  // The position counts bookmarks alone, as the index taken by moveBookmark does.
  const QList<DovBookmarkNode*> list = bookmarks();
  for (int i = 0; i < list.size(); ++i)
    if (list[i]->id() == id)
      return i;
  return -1;
}

namespace {
// Moves `object` to position `index` among `peers` (document order) by
// renumbering the order keys of the whole document.
// Keys are spaced so that removed objects keep a free key between their
// neighbours; `removed` (id -> key of removed objects) is renumbered along.
constexpr quint64 kOrderStep = 1024;
void reorder(std::map<quint64, DovObject*>& order, quint64& next, const QList<DovObject*>& peers,
             DovObject* object, int index, QHash<DovObjectID, quint64>& removed)
{
  // An example with the order A, t1, B, t2: moving t2 to index 0 among t1 and t2 makes the new
  // peers t2, t1. The peers hold places 1 and 3, so the result is A, t2, B, t1 with the keys 1024,
  // 2048, 3072 and 4096, and the next key is 5120.
  QList<DovObject*> all;
  for (const auto& e : order)
    all << e.second;
  // The object must itself be one of the peers; otherwise this list is longer than the places
  // found below and its last entry is left out.
  QList<DovObject*> newPeers = peers;
  newPeers.removeOne(object);
  // The index counts the peers without the moved object, and one past the end puts it last.
  newPeers.insert(qBound(0, index, int(newPeers.size())), object);
  // Peers keep their slots in the document order; their sequence changes.
  QList<int> places;
  for (int i = 0; i < all.size(); ++i)
    if (peers.contains(all[i]))
      places << i;
  for (int i = 0; i < places.size(); ++i)
    all[places[i]] = newPeers[i];
  // Removed objects follow the object that stood before them (old keys).
  QHash<DovObject*, QList<DovObjectID>> removedAfter;
  QList<DovObjectID> removedFirst;
  {
    QList<std::pair<quint64, DovObjectID>> byKey;
    for (auto it = removed.cbegin(); it != removed.cend(); ++it)
      byKey.append({it.value(), it.key()});
    std::sort(byKey.begin(), byKey.end());
    for (const auto& r : byKey) {
      // Finds the first living object at or after the removed key; the one before it is the
      // neighbour to follow. With living keys 1024 and 3072 and a removed key 2048, the search
      // lands on 3072 and the neighbour is the object at 1024.
      auto after = order.lower_bound(r.first);
      if (after == order.begin())
        removedFirst << r.second;
      else
        removedAfter[std::prev(after)->second] << r.second;
    }
  }
  order.clear();
  removed.clear();
  quint64 key = kOrderStep;
  // Objects removed from before the first living one are numbered from 1, in their old sequence.
  for (int i = 0; i < removedFirst.size(); ++i)
    removed.insert(removedFirst[i], quint64(i + 1));
  for (DovObject* o : all) {
    // The object's own copy of the key has to change with the map, or detachTopLevel would later
    // erase the wrong entry.
    o->setOrderInternal(key);
    order.emplace(key, o);
    const QList<DovObjectID> gap = removedAfter.value(o);
    // Removed objects get the keys right behind their neighbour, such as 2049 and 2050 after 2048.
    // The gap holds 1023 of them; any beyond that lose their place and would return at the end of
    // the document.
    for (int i = 0; i < gap.size() && quint64(i + 1) < kOrderStep; ++i)
      removed.insert(gap[i], key + quint64(i + 1));
    key += kOrderStep;
  }
  next = key;
}
} // namespace

void DovDoc::moveBookmark(DovObjectID id, int index)
{
  // An id that is not a bookmark's and a negative index change nothing, while an index that is too
  // large means the last place.
  DovBookmarkNode* b = dynamic_cast<DovBookmarkNode*>(objectWithID(id));
  if (!b || index < 0)
    return;
  QList<DovObject*> peers;
  for (DovBookmarkNode* x : bookmarks())
    peers << x;
  reorder(m_topLevel, m_nextOrder, peers, b, index, m_removedOrder);
  // Only the moved object enters the journal although every key was rewritten; the counter below
  // marks the change of order as such.
  noteChanged(b);
  ++m_topLevelChanges;
}

void DovDoc::setTransformerIndex(DovObjectID id, int index)
{
  auto* t = dynamic_cast<DovTransformerNode*>(objectWithID(id));
  if (!t || index < 0)
    return;
  // The index counts transformers alone, junctions included; objects of other kinds keep their
  // places between them.
  QList<DovObject*> peers;
  for (DovTransformerNode* x : transformerNodes())
    peers << x;
  reorder(m_topLevel, m_nextOrder, peers, t, index, m_removedOrder);
  noteChanged(t);
  ++m_topLevelChanges;
}

void DovDoc::reorderTopLevel(const QList<DovObject*>& peers, const QList<DovObject*>& newOrder)
{
  if (peers.size() != newOrder.size())
    return;
  // Places are settled from the front. To turn A, B, C into C, A, B, the first step moves C to 0
  // and the later steps find A and B already in place. Both lists must hold the same objects.
  // Every step renumbers the whole document, so long lists are costly.
  for (int i = 0; i < newOrder.size(); ++i) {
    // The peers as they stand now, in document order.
    QList<DovObject*> current;
    for (const auto& e : m_topLevel)
      if (peers.contains(e.second))
        current << e.second;
    reorder(m_topLevel, m_nextOrder, current, newOrder[i], i, m_removedOrder);
    noteChanged(newOrder[i]);
  }
  ++m_topLevelChanges;
}

double DovDoc::frontZValue() const
{
  // Starting from 0 keeps the result at 1 or more: heights 2 and 5 give 6, but -3 alone gives 1.
  // backZValue mirrors this and never returns more than -1.
  double z = 0;
  for (DovNode* n : allNodes())
    z = std::max(z, n->zPosition());
  return z + 1;
}

double DovDoc::backZValue() const
{
  double z = 0;
  for (DovNode* n : allNodes())
    z = std::min(z, n->zPosition());
  return z - 1;
}

// ---------------------------------------------------------------------------
// Creation

DovTransformerNode* DovDoc::addTransformer(const QString& type, int version, bool applyDefaults,
                                           bool makeNameUnique, DovObjectID id)
{
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  // A version of 0 or less asks for the newest one. A missing manager ends like an unknown type,
  // with an error and no node.
  TransformerCfg* def =
      mgr ? mgr->getTransformer(type, version <= 0 ? ITransformerMgr::NEWEST_VERSION : version) : nullptr;
  if (!def) {
    DovModelTestHooks::addError(QStringLiteral("unknown transformer type %1").arg(type));
    return nullptr;
  }
  // The questions come before anything is created, so a refusal leaves the document untouched.
  // They are skipped when no defaults are applied or no delegate is there to ask.
  if (applyDefaults && m_parent && m_parent->delegate()) {
    DovSuperDocDelegate* d = m_parent->delegate();
    const QString py = parameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), UnpackStored);
    if (!def->pythonRequirement().isEmpty() && def->pythonRequirement() != py &&
        !d->confirmPythonCompatibility(def, m_parent, nullptr))
      return nullptr;
    const QString om = parameterValue(QStringLiteral("OMBRELMAP_COMPATIBILITY"), UnpackStored);
    if (!def->ombrelmapValue().isEmpty() && def->ombrelmapValue() != om &&
        !d->confirmOmbrelmapCompatibility(def, m_parent, nullptr))
      return nullptr;
  }
  // The name is chosen before the node is inserted; afterwards the name manager would already be
  // tracking the new node itself.
  const QString name = makeNameUnique ? m_transformerNodeMgr->uniqueName(type) : type;
  auto* node = new DovTransformerNode(type, def->version(), def->copy());
  // On failure insertTopLevel has deleted the node already. The report is held back because name,
  // values and ports are still to come.
  if (!insertTopLevel(node, id, false))
    return nullptr;
  node->setParameterValue(QStringLiteral("XFORMER_NAME"), name, false);
  if (applyDefaults)
    for (const QString& p : def->getParameterNames())
      node->setParameterValue(p, def->parameterValue(p), false);
  node->setLastEditBuild(def->lastEditBuild());
  node->updatePorts(false);
  // Announced last, so the listener meets a node with its name, its values and its ports.
  node->setAnnounced(true);
  if (reportsEnabled())
    m_notifier->onObjectAdded(node);
  return node;
}

DovTransformerNode* DovDoc::addSubDocTransformer(DovSubDoc* definition, bool applyDefaults,
                                                 bool makeNameUnique, DovObjectID id, const QString& name)
{
  Q_UNUSED(applyDefaults);
  // The definition has to be the very one the super document knows by this title. Only placing a
  // document directly in itself is refused here; longer chains are found by canAddSubDocument.
  if (!definition || definition == this ||
      (m_parent && m_parent->subDocument(definition->title()) != definition))
    return nullptr;
  const QString wanted = name.isEmpty() ? definition->title() : name;
  const QString finalName = makeNameUnique ? m_transformerNodeMgr->uniqueName(wanted) : wanted;
  // An instance has no transformer configuration; it is tied to its definition by title alone.
  auto made = std::make_unique<DovTransformerNode>(definition->title(), 1, nullptr);
  made->setSubDocumentTitle(definition->title());
  DovTransformerNode* node = made.get();
  // release hands the node to insertTopLevel, which deletes it on refusal, so the plain pointer
  // may be used only after success.
  if (!insertTopLevel(made.release(), id, false))
    return nullptr;
  node->setParameterValue(QStringLiteral("XFORMER_NAME"), finalName, false);
  node->setParameterValue(QStringLiteral("SUB_DOC_NAME"), definition->title(), false);
  node->updatePorts(false);
  node->setAnnounced(true);
  if (reportsEnabled())
    m_notifier->onObjectAdded(node);
  return node;
}

DovBookmarkNode* DovDoc::addBookmark(DovObjectID id)
{
  auto* b = new DovBookmarkNode;
  return insertTopLevel(b, id, true) ? b : nullptr;
}

DovCommentNode* DovDoc::addComment(const QString& html, DovObjectID id, const QUuid& key)
{
  auto c = std::make_unique<DovCommentNode>();
  c->setText(html);
  c->setWordWrap(true);
  // A null key is passed over, and insertTopLevel then makes one up.
  if (!key.isNull())
    c->setPersistentKey(key.toString(QUuid::WithoutBraces));
  DovCommentNode* comment = c.get();
  return insertTopLevel(c.release(), id, true) ? comment : nullptr;
}

DovAnnotationNode* DovDoc::addInfo(DovObjectID anchorId, DovObjectID id, const QUuid& key)
{
  // The anchor must be a node; the id of a link or a port gives no annotation.
  DovNode* anchor = nodeWithID(anchorId);
  if (!anchor)
    return nullptr;
  auto a = std::make_unique<DovAnnotationNode>(DovObjProps::SummaryAnnotation);
  a->attach(anchorId);
  a->setFollowAnchor(true);
  // The anchor's text is copied once at this point, before the annotation is inserted and
  // reported.
  a->setText(anchor->annotationText(0));
  if (!key.isNull())
    a->setPersistentKey(key.toString(QUuid::WithoutBraces));
  DovAnnotationNode* annotation = a.get();
  return insertTopLevel(a.release(), id, true) ? annotation : nullptr;
}

DovSubDocIONode* DovDoc::addIONode(int ioType, const QString& name, DovObjectID id)
{
  // 0 stands for an input, 1 for an output and 2 for a loop node, as the names in addSubDocIONode
  // show.
  if (ioType < 0 || ioType > 2)
    return nullptr;
  auto node = std::make_unique<DovSubDocIONode>(ioType);
  node->setName(name);
  DovSubDocIONode* io = node.get();
  if (!insertTopLevel(node.release(), id, false))
    return nullptr;
  // The feature type is made after the node has its id and before it is announced, so the listener
  // sees it complete.
  io->createFeatureType(0);
  io->setAnnounced(true);
  if (reportsEnabled())
    m_notifier->onObjectAdded(io);
  // Instances get the matching port.
  if (m_parent)
    for (DovDoc* doc : m_parent->documents())
      for (DovTransformerNode* t : doc->transformerNodes())
        if (t->subDocumentTitle() == m_title)
          t->updatePorts(true);
  return io;
}

DovFeatLink* DovDoc::addFeatureLink(DovFeatPort* from, DovFeatPort* to, DovObjectID id, bool enabled,
                                    int index, bool notify)
{
  // Both ports must belong to this document, as a connection cannot cross from one document to
  // another.
  if (!from || !to || from->document() != this || to->document() != this)
    return nullptr;
  if (from->direction() != DovObjProps::OutputPort || to->direction() != DovObjProps::InputPort)
    return nullptr;
  DovNetworkNode* fromNode = from->parentNode();
  DovNetworkNode* toNode = to->parentNode();
  if (!fromNode || !toNode || fromNode == toNode)
    return nullptr;
  // A second connection between the same two ports is refused.
  if (from->isLinkedTo(to))
    return nullptr;
  // A connection from toNode's side back into fromNode would close a cycle;
  // loads skip the search (notify false) because files were checked when made.
  if (notify && DovNetworkNode::isDownstream(fromNode, toNode))
    return nullptr;
  auto made = std::make_unique<DovFeatLink>(from, to, index);
  if (!enabled)
    made->setEnabled(false);
  DovFeatLink* link = made.get();
  if (!insertTopLevel(made.release(), id, false))
    return nullptr;
  // The ports learn of the connection only after it was accepted, so a refused one leaves no trace
  // on them.
  link->attachEnds(index);
  // The mark is set even without a report: notify only decides whether the listener is told now.
  link->setAnnounced(true);
  if (notify && reportsEnabled())
    m_notifier->onObjectAdded(link);
  return link;
}

DovAttLink* DovDoc::addAttributeLink(DovAttPort* from, DovAttPort* to, DovObjectID id)
{
  // Looks for the feature connection between the two ports that own the attributes. If there is
  // none, the attribute connection is made without an owner.
  DovFeatLink* owner = nullptr;
  if (from && to && from->featurePort() && to->featurePort())
    for (DovFeatLink* l : from->featurePort()->connectedFeatureLinks())
      if (l->toPort() == to->featurePort())
        owner = l;
  return addAttributeLink(from, to, owner, id);
}

DovAttLink* DovDoc::addAttributeLink(DovAttPort* from, DovAttPort* to, DovFeatLink* featureLink,
                                     DovObjectID id)
{
  if (!from || !to || from->document() != this || to->document() != this)
    return nullptr;
  if (from->direction() != DovObjProps::OutputPort || to->direction() != DovObjProps::InputPort)
    return nullptr;
  if (from->parentNode() == to->parentNode() || from->isLinkedTo(to))
    return nullptr;
  auto* link = new DovAttLink(from, to, featureLink);
  if (!insertTopLevel(link, id, false))
    return nullptr;
  // As with feature connections, the ends are attached only once the link has its id and its place
  // in the document.
  link->attachEnds(-1);
  link->setAnnounced(true);
  if (reportsEnabled())
    m_notifier->onObjectAdded(link);
  return link;
}

void DovDoc::connectMatchingAttributes(DovFeatLink* link, const QHash<QString, QString>& renames)
{
  if (!link || !link->fromPort()->featureType() || !link->toPort()->featureType())
    return;
  DovFeatureType* src = link->fromPort()->featureType();
  DovFeatureType* dst = link->toPort()->featureType();
  for (DovAttribute* a : src->attributes()) {
    // The renames go from source to destination name: with ID mapped to KEY, source attribute ID
    // looks for KEY, and an attribute without an entry looks for its own name. Those without a
    // partner are skipped.
    DovAttribute* b = dst->attribute(renames.value(a->name(), a->name()));
    if (!b)
      continue;
    // Both attributes are exposed before their ports are connected. A pair that is already
    // connected is refused by addAttributeLink, so repeating the call adds no second link.
    a->setExposed(true);
    b->setExposed(true);
    addAttributeLink(a->port(), b->port(), link, DovObject::INVALID_ID);
  }
}

// ---------------------------------------------------------------------------
// Parameter owners

QString DovDoc::ownerName() const { return QStringLiteral("doc:") + m_title; }

QList<DovParameterOwner*> DovDoc::parameterOwners() const
{
  QList<DovParameterOwner*> owners;
  // The sequence is the document, its parameter manager, the datasets of a main document, then the
  // objects in document order. parameterOwner returns the first match in this sequence.
  owners << const_cast<DovDoc*>(this) << m_globalParameters.get();
  if (auto* main = dynamic_cast<const DovMainDoc*>(this))
    for (DatasetMgr* ds : main->datasets())
      owners << ds;
  for (const auto& entry : m_topLevel) {
    if (auto* t = dynamic_cast<DovTransformerNode*>(entry.second))
      owners << t;
    else if (auto* r = dynamic_cast<DovRecordNode*>(entry.second))
      owners << r;
    else if (auto* io = dynamic_cast<DovSubDocIONode*>(entry.second))
      if (auto* ft = dynamic_cast<IOFeatureType*>(io->featureType()))
        owners << ft;
  }
  return owners;
}

DovParameterOwner* DovDoc::parameterOwner(const QString& ownerName) const
{
  // The list of owners is built anew for each lookup, so a caller with many names does better to
  // walk parameterOwners once.
  for (DovParameterOwner* o : parameterOwners())
    if (o->ownerName() == ownerName)
      return o;
  return nullptr;
}

QList<DovParameterOwnerEntry> DovDoc::getResourceList(int resourceType) const
{
  // Resource kinds come from the parameters' GUI types: file and folder choosers.
  if (resourceType == ui::param::def::guitype::kNamedConnection)
    return namedConnectionEntries();
  QList<DovParameterOwnerEntry> list;
  auto* main = dynamic_cast<const DovMainDoc*>(this);
  // Only a main document has datasets, so other documents have no file or folder entries.
  if (!main)
    return list;
  for (DatasetMgr* ds : main->datasets())
    for (const DatasetParameterRecord& p : ds->parameters) {
      // The type is the second word of the GUI line: "GUI DIRNAME SRC Folder:" gives DIRNAME. That
      // makes it a folder, listed for resource type 1, while a word beginning with FILE is listed
      // for type 0.
      const QString type = p.guiLine.section(QLatin1Char(' '), 1, 1);
      const bool folder = type.contains(QLatin1String("DIRNAME"));
      const bool file = type.startsWith(QLatin1String("FILE"));
      if ((resourceType == 0 && file) || (resourceType == 1 && folder))
        list.append({ds, const_cast<DovDoc*>(this), p.name});
    }
  return list;
}

bool DovDoc::editParameter(DovEditor* editor, const QString& name)
{
  if (!editor)
    return false;
  static const QStringList metadata = {QStringLiteral("TITLE"), QStringLiteral("DESCRIPTION"),
                                       QStringLiteral("CATEGORY"), QStringLiteral("USAGE"),
                                       QStringLiteral("HISTORY")};
  // Metadata is edited as the document's description, every other name as an ordinary parameter.
  if (metadata.contains(name))
    return editor->editDescription(this, name);
  return editor->editParameters(this, name);
}

// ---------------------------------------------------------------------------
// DovSubDoc

DovSubDoc::DovSubDoc(DovSuperDoc* parent, const QString& title)
    : DovDoc(parent, title), m_network(std::make_unique<SubDocNetwork>(this))
{}
DovSubDoc::~DovSubDoc() = default;
int DovSubDoc::subDocKind() const { return m_kind; }
void DovSubDoc::setSubDocKind(int kind) { m_kind = kind; }

DovSubDocIONode* DovSubDoc::addSubDocIONode(int ioType, DovObjectID id)
{
  // The type is the index into these names, so their sequence must follow the type numbers, and
  // the range test has to come before the access.
  static const QString names[] = {QStringLiteral("Input"), QStringLiteral("Output"), QStringLiteral("Loop")};
  if (ioType < 0 || ioType > 2)
    return nullptr;
  // Names of all three kinds are gathered, so a new output cannot repeat the name of an input or
  // loop node either.
  QSet<QString> taken;
  for (DovSubDocIONode* n : subDocIONodes())
    taken.insert(n->name());
  return addIONode(ioType, ui::core::findNewName(names[ioType], taken, 0, QLatin1Char('_')), id);
}

QList<DovSubDocIONode*> DovSubDoc::subDocNodes(bool inputs, bool outputs) const
{
  QList<DovSubDocIONode*> list;
  // Loop nodes are never part of this list, whatever the flags; getLoopIONodeList returns them.
  for (DovSubDocIONode* n : subDocIONodes())
    if ((inputs && n->ioType() == 0) || (outputs && n->ioType() == 1))
      list << n;
  return list;
}

QList<DovSubDocIONode*> DovSubDoc::getLoopIONodeList() const
{
  QList<DovSubDocIONode*> list;
  for (DovSubDocIONode* n : subDocIONodes())
    if (n->ioType() == 2)
      list << n;
  return list;
}

int DovSubDoc::numLoopNodes() const { return int(getLoopIONodeList().size()); }

int DovSubDoc::instanceCount() const
{
  int count = 0;
  // Counts by title across all documents of the super document, anew on each call. A definition
  // without a super document has no instances.
  if (parent())
    for (DovDoc* doc : parent()->documents())
      for (DovTransformerNode* t : doc->transformerNodes())
        if (t->subDocumentTitle() == title())
          ++count;
  return count;
}
