/*
 * Builds the navigator groups that list a document's transformers (all, incomplete, disabled,
 * upgradeable) and its upgradeable packages, with their entries, menus and help. The first three
 * kinds copy each node's text, id, state and type into m_entries in natural text order and make
 * child items from those copies. After a document change, update() removes and inserts the rows
 * that differ, keeping m_entries, m_textById and the built children in step. The all-transformers
 * group also reads or sets a remembered order in lastOrders() when built and writes it back when
 * destroyed. Upgradeable groups are filled by makeUpgradeableGroup() instead, and update() leaves
 * them alone.
 */
#include "dovworkspacedocumenttransformersitem.h"

#include "batchupgradetransformeraction.h"
#include "batchupgradetypedtransformeraction.h"
#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovnaturalsortkey.h"
#include "dovsuperdocview.h"
#include "dovworkspacedocumentparameteritem.h"
#include "enabledisableaction.h"
#include "qvextgutilities.h"
#include "setcreatororderaction.h"
#include "showpackagechangesaction.h"
#include "showtransformerchangesaction.h"
#include "upgradepackageaction.h"
#include "upgradetransformeraction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexstockactions.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/text.h"

#include <QMenu>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Gives an empty string for a node without a configuration, so the caller can put the result into
// a label unchecked.
QString replacementOf(const DovTransformerNode* node)
{
  TransformerCfg* cfg = node->transformerCfg();
  return cfg ? cfg->upgradeTransformerName() : QString();
}

} // namespace

namespace {

using KeyedNodes = std::vector<std::pair<QString, DovTransformerNode*>>;

// Must order texts just as sortNaturally() does, because std::merge in sortedDocumentKeyed() needs
// both of its inputs sorted by this same rule.
bool keyLess(const KeyedNodes::value_type& a, const KeyedNodes::value_type& b)
{
  return ui::core::naturalStringCompare(a.first, b.first);
}

// The order the all-transformers group of each document had at its last
// build. The tree is rebuilt after every change, and most changes leave
// nearly all transformers and their texts as they were: those keep their
// order, and only the rest are sorted and merged in. Cached nodes are only
// compared by address with the nodes of now, never followed.
QHash<const DovDoc*, KeyedNodes>& lastOrders()
{
  // One table for the whole process, with no lock around it, so groups have to be built, sorted
  // and destroyed on one thread.
  static QHash<const DovDoc*, KeyedNodes> orders;
  return orders;
}

// Sorts in natural order by one key made per item from its text, not by
// comparing texts at every step (a group of tens of thousands of entries
// would read each text again some twenty times).
template <typename Item, typename Text>
void sortNaturally(std::vector<Item>& items, Text text)
{
  // Each key carries the index of its item, so the items themselves stay put during the sort and
  // are moved once at the end.
  std::vector<std::pair<DovNaturalSortKey, size_t>> keys;
  keys.reserve(items.size());
  bool exact = true;
  for (size_t i = 0; i < items.size(); ++i) {
    keys.emplace_back(DovNaturalSortKey(text(items[i])), i);
    exact = exact && keys.back().first.isExact();
  }
  // A key that is not exact cannot stand in for its text. One such key sends the whole list to the
  // slower text comparison, since mixing the two rules could give an inconsistent order. The keys
  // hold copies of nothing that was moved yet, so items is still intact here.
  if (!exact) {
    std::sort(items.begin(), items.end(), [&text](const Item& a, const Item& b) {
      return ui::core::naturalStringCompare(text(a), text(b));
    });
    return;
  }
  // Compares the keys without their indexes, and std::sort is not stable: items with equal texts
  // may come out in either order.
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  // Every index occurs once in keys, so no item is moved from twice.
  for (const auto& key : keys)
    sorted.push_back(std::move(items[key.second]));
  items.swap(sorted);
}

void sortKeyed(KeyedNodes& keyed)
{
  sortNaturally(keyed, [](const KeyedNodes::value_type& entry) -> const QString& { return entry.first; });
}

} // namespace

namespace {

KeyedNodes sortedKeyed(const QList<DovTransformerNode*>& nodes)
{
  // Each text is asked once, not at every comparison.
  KeyedNodes keyed;
  keyed.reserve(size_t(nodes.size()));
  for (DovTransformerNode* node : nodes)
    keyed.emplace_back(node->description(), node);
  sortKeyed(keyed);
  return keyed;
}

// Reuses the remembered order of the document and then replaces it with the result. If the last
// order was A1, A2, A10 and the node of A2 is now called A11, A1 and A10 are kept, A11 is sorted
// on its own, and the merge gives A1, A10, A11. A shorter node list also shortens what is
// remembered; nodes left out count as new next time.
KeyedNodes sortedDocumentKeyed(const DovDoc* document, const QList<DovTransformerNode*>& nodes)
{
  QHash<const DovTransformerNode*, QString> texts;
  texts.reserve(nodes.size());
  for (DovTransformerNode* node : nodes)
    texts.insert(node, node->description());
  // The reference stays valid to the end because nothing below adds to the table; an insertion
  // could move its values.
  KeyedNodes& last = lastOrders()[document];
  KeyedNodes kept;
  kept.reserve(size_t(nodes.size()));
  QSet<const DovTransformerNode*> placed;
  for (const auto& entry : last) {
    auto it = texts.constFind(entry.second);
    // Address and text must both match. A new node that happens to reuse an old address with
    // another text is thus sorted as new, and with the same text it belongs in that place anyway.
    // The check on placed keeps a node from being taken twice.
    if (it != texts.constEnd() && *it == entry.first && !placed.contains(entry.second)) {
      kept.push_back(entry);
      placed.insert(entry.second);
    }
  }
  KeyedNodes added;
  for (DovTransformerNode* node : nodes)
    if (!placed.contains(node))
      added.emplace_back(texts.value(node), node);
  sortKeyed(added);
  KeyedNodes merged;
  merged.reserve(kept.size() + added.size());
  // For equal texts std::merge takes from the first range first, so kept entries stay ahead of
  // added ones. update() follows the same rule when it inserts rows.
  std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(merged), keyLess);
  last = merged;
  return merged;
}

} // namespace

// Sorts without touching the remembered orders, which suits lists that are only part of a
// document, such as the nodes under one upgrade label.
void sortTransformerNodes(QList<DovTransformerNode*>& nodes)
{
  const KeyedNodes keyed = sortedKeyed(nodes);
  for (size_t i = 0; i < keyed.size(); ++i)
    nodes[qsizetype(i)] = keyed[i].second;
}

// Sorts in place and, unlike sortTransformerNodes(), also replaces the document's remembered
// order. Expects each node once in the list, since a remembered node is placed once in the result.
void sortDocumentTransformerNodes(const DovDoc* document, QList<DovTransformerNode*>& nodes)
{
  const KeyedNodes keyed = sortedDocumentKeyed(document, nodes);
  for (size_t i = 0; i < keyed.size(); ++i)
    nodes[qsizetype(i)] = keyed[i].second;
}

namespace {

// Takes a snapshot of what an entry shows. update() compares a fresh snapshot with the stored one
// to tell whether a row has to be replaced.
DovWorkspaceDocumentTransformersItem::Entry entryOf(DovTransformerNode* node, const QString& text)
{
  return {text, node, node->id(), node->isEnabled(), node->transformerType()};
}

// The same order as keyLess(), applied to entries. The binary searches in rowOfEntry() and
// update() depend on m_entries being sorted by it.
bool entryLess(const DovWorkspaceDocumentTransformersItem::Entry& a,
               const DovWorkspaceDocumentTransformersItem::Entry& b)
{
  return ui::core::naturalStringCompare(a.text, b.text);
}

} // namespace

DovWorkspaceDocumentTransformersItem::DovWorkspaceDocumentTransformersItem(
    DovWorkspaceDocumentTransformerType type, const QList<DovTransformerNode*>& transformers,
    DovWorkspaceDocumentItem* parent, bool inNaturalOrder)
    : DovWorkspaceDocumentItem(parent), m_type(type)
{
  // Leaves label, icon, document and content to makeUpgradeableGroup(), which sets them after
  // construction.
  if (type == UpgradeableTransformers)
    return;
  KeyedNodes sorted;
  // The caller's word is taken without a check. A list that is not really in natural order would
  // break the binary searches over m_entries, and for the all-transformers group the later merges
  // too.
  if (inNaturalOrder) {
    sorted.reserve(size_t(transformers.size()));
    for (DovTransformerNode* node : transformers)
      sorted.emplace_back(node->description(), node);
    // The next full build of the document starts from this order.
    if (type == AllTransformers && !transformers.isEmpty())
      lastOrders()[transformers.first()->document()] = sorted;
  } else {
    sorted = type == AllTransformers && !transformers.isEmpty()
                 ? sortedDocumentKeyed(transformers.first()->document(), transformers)
                 : sortedKeyed(transformers);
  }
  // Filled together with m_entries: the text under which an id is listed is the key for finding
  // its row again.
  m_textById.reserve(qsizetype(sorted.size()));
  for (const auto& [text, node] : sorted) {
    m_textById.insert(node->id(), text);
    m_entries.push_back(entryOf(node, text));
  }
  // An empty list names no document, so the group gets one from here only if it has an entry;
  // update() sets it otherwise.
  if (!transformers.isEmpty())
    m_document = transformers.first()->document();
  switch (type) {
  case AllTransformers:
    m_label = DovTransformerNode::getContext();
    m_groupIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformer);
    break;
  case IncompleteTransformers:
    m_label = QObject::tr("Incomplete Transformers");
    m_groupIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerIncomplete);
    break;
  // Disabled transformers: the upgradeable type has already returned above.
  default:
    m_label = QObject::tr("Disabled Transformers");
    m_groupIcon = QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kTransformer);
    break;
  }
}

DovWorkspaceDocumentTransformersItem::~DovWorkspaceDocumentTransformersItem()
{
  // The next full build of the document starts from the order the group
  // had last, as it would after a build of its own.
  if (m_type != AllTransformers || !m_document)
    return;
  KeyedNodes& last = lastOrders()[m_document];
  last.clear();
  last.reserve(m_entries.size());
  for (const Entry& e : m_entries)
    last.emplace_back(e.text, e.node);
}

// Gives the ids in row order, read from the entries and not from the document, so an id may belong
// to a transformer deleted since the last update.
QList<DovObjectID> DovWorkspaceDocumentTransformersItem::objectIds() const
{
  QList<DovObjectID> ids;
  ids.reserve(qsizetype(m_entries.size()));
  for (const Entry& e : m_entries)
    ids.append(e.id);
  return ids;
}

QList<DovObjectID> DovWorkspaceDocumentTransformersItem::entryIds() const { return objectIds(); }

// Finds the row by binary search on the listed text, then scans the entries with an equal text for
// the id. With three entries called Sort in rows 4 to 6, lowerBound gives 4 and upperBound 7, and
// those three rows are checked. Returns -1 for an id that is not listed.
int DovWorkspaceDocumentTransformersItem::rowOfEntry(DovObjectID id) const
{
  const auto text = m_textById.constFind(id);
  if (text == m_textById.cend())
    return -1;
  Entry probe;
  probe.text = *text;
  const size_t last = m_entries.upperBound(probe, entryLess);
  for (size_t row = m_entries.lowerBound(probe, entryLess); row < last; ++row)
    if (m_entries[row].id == id)
      return int(row);
  return -1;
}

// Brings the group in line with the document without a full rebuild. changed holds the ids to look
// at, and members the ids that belong in the group now. A changed entry is handled as a removal
// plus an insertion, since a new text may move it. Each removal and insertion is announced to the
// notifier before and after m_entries and the children change.
void DovWorkspaceDocumentTransformersItem::update(const QSet<DovObjectID>& changed,
                                                  const QSet<DovObjectID>& members, DovDoc* document,
                                                  DovWorkspaceDocumentRowNotifier& notifier)
{
  if (m_type == UpgradeableTransformers)
    return;
  m_document = document;
  // Read once, before any row goes, so that the removals cannot change the answer for the
  // insertions. In a group not yet opened just the entries are updated, and createChildren() makes
  // the items later.
  const bool built = builtChildCount() > 0;
  // Entries whose own children were built may show what no longer holds
  // (a changed parameter): those are built anew like changed ones. Only
  // the entries changed or opened are looked at, each found by its text.
  QSet<DovObjectID> look = changed;
  QSet<DovObjectID> rebuilt;
  if (built)
    rebuilt = std::exchange(m_openedEntries, {});
  look.unite(rebuilt);
  std::vector<int> going;
  std::vector<Entry> added;
  for (DovObjectID id : std::as_const(look)) {
    // Rows are looked up before anything is removed, so all numbers in going refer to the same,
    // unchanged list.
    const int row = rowOfEntry(id);
    // Null for an id that left the group, was deleted or is no transformer; its row, if it has
    // one, goes and nothing replaces it.
    auto* node = members.contains(id) ? dynamic_cast<DovTransformerNode*>(document->nodeWithID(id)) : nullptr;
    if (!node) {
      if (row >= 0)
        going.push_back(row);
      continue;
    }
    Entry fresh = entryOf(node, node->description());
    if (row >= 0) {
      // An entry that reads the same is left in place, which keeps its item in the view, unless
      // its own children were built and may be out of date.
      if (!rebuilt.contains(id) && m_entries[size_t(row)] == fresh)
        continue;
      going.push_back(row);
    }
    added.push_back(std::move(fresh));
  }

  // Rows that go, back to front in runs.
  std::sort(going.begin(), going.end());
  // Going from the back keeps the lower row numbers valid. For rows 2, 3, 4 and 9, the first pass
  // removes 9 alone; the second starts at 4, walks first down to 2 and removes 2 to 4 in one step.
  for (auto it = going.rbegin(); it != going.rend();) {
    const int last = *it;
    int first = last;
    for (++it; it != going.rend() && *it == first - 1; ++it)
      --first;
    notifier.beginRemove(this, first, last);
    // The old text has to leave the map before the insertions below add the new one under the same
    // id, and the ids must be read before the entries are erased.
    for (int row = first; row <= last; ++row)
      m_textById.remove(m_entries[size_t(row)].id);
    m_entries.erase(size_t(first), size_t(last) + 1);
    if (built)
      removeChildren(first, last - first + 1);
    notifier.endRemove();
  }

  // New entries, merged into the kept ones as a fresh build would place
  // them after the same previous order.
  sortNaturally(added, [](const Entry& entry) -> const QString& { return entry.text; });
  size_t a = 0;
  size_t b = 0;
  while (b < added.size()) {
    // The kept entries are in order: the place is searched, not walked to.
    a = m_entries.upperBound(added[b], entryLess, a);
    const size_t runStart = b;
    // Collects all new entries that fit in the same gap. With A, D, F kept and B, C, G new, B and
    // C go in together as rows 1 and 2; a then moves to 3, and G is placed at row 5. The first
    // entry passes the test by the choice of a, so each round makes progress.
    while (b < added.size() && (a == m_entries.size() || entryLess(added[b], m_entries[a])))
      ++b;
    const int first = int(a);
    const int count = int(b - runStart);
    std::vector<std::unique_ptr<DovWorkspaceDocumentItem>> items;
    if (built) {
      items.reserve(size_t(count));
      for (size_t k = runStart; k < b; ++k)
        items.emplace_back(entryItem(added[k]));
    }
    for (size_t k = runStart; k < b; ++k)
      m_textById.insert(added[k].id, added[k].text);
    notifier.beginInsert(this, first, first + count - 1);
    m_entries.insert(size_t(first), added.begin() + qsizetype(runStart), added.begin() + qsizetype(b));
    if (built)
      insertChildren(first, std::move(items));
    notifier.endInsert();
    // Steps over the rows just inserted, to the kept entry that now follows them.
    a += size_t(count);
  }
  // Sent even when no row came or went.
  notifier.changed(this);
}

DovWorkspaceDocumentItem* DovWorkspaceDocumentTransformersItem::childForObject(DovObjectID id)
{
  if (m_type == UpgradeableTransformers)
    return nullptr;
  // Found by the text the entry was listed with, whether the tree follows
  // the document of now or not yet: no index of the whole group to build
  // again after each change.
  const int row = rowOfEntry(id);
  return row >= 0 ? child(row) : nullptr;
}

// Gathers the transformers that share one label under one entry. The label holds the name and both
// versions, so transformers of one type with different installed versions get separate entries.
DovWorkspaceDocumentTransformersItem*
DovWorkspaceDocumentTransformersItem::makeUpgradeableGroup(const QList<DovTransformerNode*>& transformers,
                                                           DovWorkspaceDocumentItem* parent)
{
  auto* group = new DovWorkspaceDocumentTransformersItem(UpgradeableTransformers, {}, parent);
  group->m_label = QObject::tr("Upgradeable Transformers");
  group->m_groupIcon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerUpgradable);
  if (!transformers.isEmpty())
    group->m_document = transformers.first()->document();
  for (DovTransformerNode* node : transformers) {
    QString name = node->transformerTypeName();
    QString text;
    vex::brelk_rest_api::Cache::Document offered;
    const TransformerCfg* cfg = node->transformerCfg();
    auto* exchange = vex::brelk_rest_api::RemoteTransformerManager::instance();
    if (node->deprecated()) {
      text = QObject::tr("[Version %1 - Replaced by: %2]").arg(node->version(false)).arg(replacementOf(node));
    } else if (cfg && cfg->fromExchange() && exchange &&
               exchange->transformer(name, vex::brelk_rest_api::kNewestVersion, offered) &&
               !offered.packageName.isEmpty()) {
      // A packaged transformer is upgraded with its package: the versions
      // are the package's, installed and offered.
      const QVEXPackageManager* packages = QVEXPackageManager::instance();
      text = QObject::tr("[Version %1 - Latest Version is %2]")
                 .arg(packages ? packages->packageVersion(offered.packageName) : QString(),
                      offered.packageVersion);
      // With the package's name in the label, transformers of different types from one package
      // fall into the same entry.
      name = offered.packageName;
    } else {
      text = QObject::tr("[Version %1 - Latest Version is %2]")
                 .arg(node->version(false))
                 .arg(node->version(true));
    }
    group->m_upgradeableByLabel[name + QLatin1Char(' ') + text].append(node);
  }
  return group;
}

// Counts labels for the upgradeable type, not transformers; countSuffix() shows the number of
// transformers.
int DovWorkspaceDocumentTransformersItem::childCount() const
{
  return m_type == UpgradeableTransformers ? int(m_upgradeableByLabel.size()) : int(m_entries.size());
}

void DovWorkspaceDocumentTransformersItem::createChildren()
{
  if (m_type != UpgradeableTransformers) {
    // From what the entries recorded: the nodes themselves are not read
    // again, since the view may ask before the tree follows a change.
    for (const Entry& e : m_entries)
      appendChild(entryItem(e));
    return;
  }
  QStringList labels = m_upgradeableByLabel.keys();
  ui::core::sortStringList(labels, 0);
  for (const QString& label : labels)
    appendChild(
        new DovWorkspaceDocumentUpgradeableTransformerItem(label, m_upgradeableByLabel.value(label), this));
}

DovWorkspaceDocumentTransformerItem* DovWorkspaceDocumentTransformersItem::entryItem(const Entry& entry)
{
  auto* item = new DovWorkspaceDocumentTransformerItem(m_document, entry.id, entry.text, entry.enabled,
                                                       entry.transformerType, this);
  // The item keeps a pointer to the group's stamp, not a copy, so a new value in m_readAt reaches
  // all entries at once. The group has to outlive its items for this.
  item->setListedAt(&m_readAt);
  return item;
}

// Two labels with three transformers and one give two children but the suffix (4).
QString DovWorkspaceDocumentTransformersItem::countSuffix() const
{
  if (m_type != UpgradeableTransformers)
    return DovWorkspaceDocumentItem::countSuffix();
  int total = 0;
  for (const auto& list : m_upgradeableByLabel)
    total += int(list.size());
  return QStringLiteral(" (%1)").arg(total);
}

// The menu has no parent, so whoever asks for it has to delete it; the actions belong to the menu
// and go with it. A group with nothing to offer returns an empty menu, not null.
QMenu* DovWorkspaceDocumentTransformersItem::contextMenu()
{
  auto* menu = new QMenu;
  if (m_type == AllTransformers && m_document) {
    menu->addAction(new SetCreatorOrderAction(m_document, menu));
  } else if (m_type == DisabledTransformers) {
    DovSuperDocView* view = superDocView();
    // Without an open view or canvas there is nothing for the action to work on, and the menu
    // stays empty.
    if (DovCanvas* canvas = view ? view->currentCanvas() : nullptr) {
      auto* action = new EnableDisableAction(canvas, objectIds(), DovObjProps::Transformer, true, menu);
      action->setText(QObject::tr("Enable All Transformers"));
      // The empty key sequence leaves this menu entry without a shortcut.
      action->setShortcut(QKeySequence());
      menu->addAction(action);
    }
  } else if (m_type == UpgradeableTransformers && m_document) {
    menu->addAction(new BatchUpgradeTransformerAction(m_document, menu));
  }
  return menu;
}

DovWorkspaceDocumentTransformerItem::DovWorkspaceDocumentTransformerItem(DovTransformerNode* node,
                                                                         DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentTransformerItem(node->document(), node->id(), node->description(),
                                          node->isEnabled(), node->transformerType(), parent)
{}

// Works from recorded values and does not look up the node, so an item can be made for a
// transformer that the document no longer has.
DovWorkspaceDocumentTransformerItem::DovWorkspaceDocumentTransformerItem(DovDoc* document, DovObjectID id,
                                                                         const QString& label, bool enabled,
                                                                         int transformerType,
                                                                         DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_label(label), m_id(id)
{
  qvexres::Icon key = qvexres::Icon::kTransformer;
  switch (transformerType) {
  case 1:
    key = qvexres::Icon::kTransformerLinked;
    break;
  case 2:
    key = qvexres::Icon::kTransformerEmbedded;
    break;
  default:
    break;
  }
  m_icon =
      enabled ? QVEXResourceManager::getResourceIcon(key) : QVEXResourceManager::getDisabledResourceIcon(key);
}

DovTransformerNode* DovWorkspaceDocumentTransformerItem::node() const
{
  // Found by id each time: between a change of the document and the next
  // refresh of the tree, the transformer may be gone.
  return m_document ? dynamic_cast<DovTransformerNode*>(m_document->nodeWithID(m_id)) : nullptr;
}

// Answers without building children: 1 while the transformer exists, for the one parameters item
// createChildren() would add, and 0 once it is gone.
int DovWorkspaceDocumentTransformerItem::childCount() const
{
  if (builtChildCount() > 0)
    return builtChildCount();
  if (!m_document)
    return 0;
  const quint64 stamp = m_document->changeStamp();
  // Listed by a group that read the document as it is now: the transformer
  // is there, and a view laying out tens of thousands of entries after a
  // refresh looks none of them up.
  if (m_listedAt && *m_listedAt == stamp)
    return 1;
  // Entries not covered by a group's stamp look the node up at most once per state of the document
  // and remember the answer with its stamp.
  if (stamp != m_presentAt) {
    m_present = node() != nullptr;
    m_presentAt = stamp;
  }
  return m_present ? 1 : 0;
}

void DovWorkspaceDocumentTransformerItem::createChildren()
{
  DovTransformerNode* transformer = node();
  if (!transformer)
    return;
  appendChild(new DovWorkspaceDocumentCategorizedParametersItem(transformer, transformer->parameterNames(),
                                                                QString(), qvexres::Icon::kParameter, this));
  // Tells the group that this entry now has children of its own, so the next update() replaces it
  // even if its row reads the same. Under an upgrade label the parent is another type and the cast
  // gives null.
  if (auto* group = dynamic_cast<DovWorkspaceDocumentTransformersItem*>(parent()))
    group->noteEntryOpened(m_id);
}

// Returns true once the editor was opened, whatever the user did in it, and false if the object is
// gone. The editor lives on the stack and ends with this call.
bool DovWorkspaceDocumentTransformerItem::openEditor()
{
  DovObject* object = m_document ? m_document->objectWithID(m_id) : nullptr;
  if (!object)
    return false;
  DovDialogEditor editor(DovApp::dialogParent());
  object->edit(&editor);
  return true;
}

QMenu* DovWorkspaceDocumentTransformerItem::contextMenu()
{
  auto* menu = new QMenu;
  menu->addAction(new UpgradeTransformerAction(m_document, m_id, menu));
  return menu;
}

// Needs at least one transformer, because first() is called on the list; each label in
// m_upgradeableByLabel has one. m_firstTransformerId is the first as handed in, before the sort
// below, and so may differ from the first one shown.
DovWorkspaceDocumentUpgradeableTransformerItem::DovWorkspaceDocumentUpgradeableTransformerItem(
    const QString& label, const QList<DovTransformerNode*>& transformers, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_firstTransformerId(transformers.first()->id()),
      m_document(transformers.first()->document()), m_label(label), m_transformers(transformers)
{
  sortTransformerNodes(m_transformers);
}

void DovWorkspaceDocumentUpgradeableTransformerItem::createChildren()
{
  // These items get no group stamp through setListedAt(), so each checks for itself whether its
  // transformer still exists.
  for (DovTransformerNode* node : m_transformers)
    appendChild(new DovWorkspaceDocumentTransformerItem(node, this));
}

QIcon DovWorkspaceDocumentUpgradeableTransformerItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerUpgradable);
}

QMenu* DovWorkspaceDocumentUpgradeableTransformerItem::contextMenu()
{
  auto* menu = new QMenu;
  menu->addAction(
      new BatchUpgradeTypedTransformerAction(m_document, m_transformers.first()->id(), true, menu));
  menu->addAction(new ShowTransformerChangesAction(m_document, m_firstTransformerId, menu));
  return menu;
}

QString DovWorkspaceDocumentUpgradeableTransformerItem::helpTopic() const
{
  // The item's help is what the newer version changes.
  const QString key = QStringLiteral("vxtchanges_") + m_label;
  // A temporary action, made just for its change log and never put into a menu. The log is asked
  // for and registered again at each call.
  ShowTransformerChangesAction changes(m_document, m_firstTransformerId);
  QVEXHelpEngine::instance()->addKeywordForHtml(key, changes.changeLog());
  return key;
}

namespace {

class PackageItem : public DovWorkspaceDocumentItem
{
public:
  // Reads all texts once, so painting the entry asks neither the package nor the exchange again.
  // If the exchange is absent or does not know the package, the latest version in the label stays
  // blank.
  PackageItem(const vex::internal::_v0::pkg::PackageInfo& package, DovWorkspaceDocumentItem* parent)
      : DovWorkspaceDocumentItem(parent)
  {
    const QString name = package.packageName().toQString();
    // The latest version is what the exchange offers, asked once here.
    QString latest;
    vex::brelk_rest_api::Cache::Document offered;
    if (auto* exchange = vex::brelk_rest_api::RemotePackageManager::instance())
      if (exchange->package(name, QString(), offered))
        latest = offered.packageVersion;
    m_label = QObject::tr("%1 [Version %2 - Latest Version %3]")
                  .arg(package.displayName().toQString(), package.version().toQString(), latest);
    // Help keywords take no dots.
    m_help = QStringLiteral("vpkg_") + QString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
    m_packageName = name;
  }
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return m_label; }
  QIcon icon() const override { return QVEXResourceManager::getResourceIcon(qvexres::Icon::kVexPackage); }
  QString helpTopic() const override { return m_help; }
  QString toolTip() const override { return m_packageName; }
  void onSelected() override
  {
    // The package's Markdown help becomes a help page once per run, so that
    // Help on the entry opens it.
    QVEXHelpEngine* help = QVEXHelpEngine::instance();
    QVEXPackageManager* packages = QVEXPackageManager::instance();
    // The keyword itself marks the work as done: once it is registered, selecting the entry again
    // skips the conversion.
    if (!help || !packages || help->isKeywordForHtml(m_help))
      return;
    help->addKeywordForHtml(
        m_help, QVEXTgUtilities::instance()->markdownToHtml(packages->markDownHelpText(m_packageName)));
  }
  QMenu* contextMenu() override
  {
    // Without the exchange there is nothing to compare or download.
    if (!vex::brelk_rest_api::RemotePackageFetcher::instance())
      return nullptr;
    auto* menu = new QMenu;
    menu->addAction(new ShowPackageChangesAction(document(), m_packageName, menu));
    menu->addAction(new UpgradePackageAction(document(), m_packageName, menu));
    if (!m_help.isEmpty()) {
      menu->addSeparator();
      menu->addAction(new QVEXHelpAction(QObject::tr("&Help"), QString(), m_help, menu));
    }
    return menu;
  }

private:
  DovDoc* document() const
  {
    // The cast is unchecked, so a PackageItem may have no other kind of parent; createChildren()
    // of the packages group is where they are made.
    auto* group = static_cast<const DovWorkspaceDocumentUpgradeablePackagesItem*>(parent());
    return group ? group->document() : nullptr;
  }

  QString m_label;
  QString m_help;
  QString m_packageName;
};

} // namespace

DovWorkspaceDocumentUpgradeablePackagesItem::DovWorkspaceDocumentUpgradeablePackagesItem(
    DovDoc* document, const QList<vex::internal::_v0::pkg::PackageInfo>& packages,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_packages(packages)
{
  // A stable sort: packages with equal display names keep the order in which they were handed in.
  std::stable_sort(m_packages.begin(), m_packages.end(), [](const auto& a, const auto& b) {
    return ui::core::naturalStringCompare(a.displayName().toQString(), b.displayName().toQString());
  });
}

void DovWorkspaceDocumentUpgradeablePackagesItem::createChildren()
{
  for (const auto& package : m_packages)
    appendChild(new PackageItem(package, this));
}

QIcon DovWorkspaceDocumentUpgradeablePackagesItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kVexPackage);
}
