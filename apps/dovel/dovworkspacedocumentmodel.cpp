/*
 * Serves one document's item tree to Qt views by storing a pointer to the item in each model
 * index; an invalid index stands for the root item. Reads from a view go through itemFromIndex to
 * the item, while changes come back as row notifications the root sends during a refresh, or as a
 * full reset that swaps the root. Both of these are put off while a Hold exists and run from the
 * event loop after the last one ends. Drags are encoded by mimeData, screened by acceptsDrop and
 * turned by dropMimeData into a short-lived action object that does the move. The commands on
 * parameters work the same way, passing names, not items, to their actions.
 */
#include "dovworkspacedocumentmodel.h"

#include "builtinmacros.h"
#include "clipboardtransfer.h"
#include "copyglobalparameteraction.h"
#include "deleteuserparameteraction.h"
#include "dovworkspacedocumentbookmarksitem.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentglobalparametersitem.h"
#include "dovworkspacedocumentproxies.h"
#include "dovworkspacedocumentrootitem.h"
#include "duplicateglobalparameteraction.h"
#include "movebookmarkupdownaction.h"
#include "movedatasetupdownaction.h"
#include "userparameterdragmoveaction.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/userparametermime.h"

#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <utility>

namespace {

// Dataset and bookmark drags carry two formats each: the first says what is dragged, the second
// the row it came from, which only dropMimeData reads. mimeTypes lists just the first of each
// pair.
const QString kDatasetFormat = QStringLiteral("navbar/datasettreeitem");
const QString kDatasetIndexFormat = QStringLiteral("navbar/datasettreeitemIdx");
const QString kBookmarkFormat = QStringLiteral("navbar/bookmarktreeitem");
const QString kBookmarkIndexFormat = QStringLiteral("navbar/bookmarkIdx");

} // namespace

DovWorkspaceDocumentModel::DovWorkspaceDocumentModel(DovDoc* document, QObject* parent)
    : DovWorkspaceDocumentModel(document, nullptr, parent)
{}

// Takes over the given tree only if it was built for this same document. A null root, as the
// shorter constructor passes, or one of another document is replaced by a fresh root, so m_root is
// set from here on and the methods below use it without a null check.
DovWorkspaceDocumentModel::DovWorkspaceDocumentModel(DovDoc* document,
                                                     std::unique_ptr<DovWorkspaceDocumentRootItem> root,
                                                     QObject* parent)
    : QAbstractItemModel(parent), m_document(document),
      m_root(root && root->document() == document ? std::move(root)
                                                  : std::make_unique<DovWorkspaceDocumentRootItem>(document))
{
  connectRootSignals();
  // A document restored whole (an undo of a bracket, a reload) has deleted
  // the datasets, parameters and objects the entries were made from. The
  // tree is built anew at once, before any event loop lets a view paint
  // entries of the old one.
  if (DovDocAppNotifier* notifier = document ? document->appNotifier() : nullptr)
    connect(notifier, &DovDocAppNotifier::graphCleared, this, &DovWorkspaceDocumentModel::onDocumentRestored,
            Qt::DirectConnection);
}

// Connected directly, so this runs inside the notifier's signal. With no Hold alive the tree is
// replaced on the spot; otherwise the old items must outlive the call that is still running in one
// of them.
void DovWorkspaceDocumentModel::onDocumentRestored()
{
  if (!held()) {
    reset();
    return;
  }
  // An entry of the old tree is still running: its tree goes when it has
  // returned, and until then the views show no rows of it.
  beginResetModel();
  // Set between the begin and end of the reset: when the views ask again at endResetModel, index,
  // rowCount and hasChildren already answer as for an empty tree, so no view gets a fresh index to
  // an old item. The flag is cleared by reset().
  m_restoredWhileHeld = true;
  endResetModel();
  // Overwrites a waiting Refresh, since an update in place would keep items made from deleted
  // objects.
  m_pending = Pending::Reset;
}

DovWorkspaceDocumentModel::~DovWorkspaceDocumentModel() = default;

// Connects to the proxy of the current root, so it has to run again each time reset() puts a new
// root in place; otherwise requests from the new tree's entries would go unheard.
void DovWorkspaceDocumentModel::connectRootSignals()
{
  DovWorkspaceDocumentRootProxy* proxy = m_root->proxy();
  // These requests come from inside an entry (its menu, its search); the
  // tree it belongs to is replaced once the call has returned.
  // The groups these change (bookmarks, search results, parameters with
  // their references) are built anew by a refresh.
  connect(proxy, &DovWorkspaceDocumentRootProxy::bookmarkSortToggled, this,
          &DovWorkspaceDocumentModel::refresh, Qt::QueuedConnection);
  connect(
      proxy, &DovWorkspaceDocumentRootProxy::searchRequested, this,
      [this] {
        // The document holds the results just found: the new search group
        // shows them without searching again.
        m_searchJustRun = true;
        refresh();
        m_searchJustRun = false;
      },
      Qt::QueuedConnection);
  connect(
      proxy, &DovWorkspaceDocumentRootProxy::showParameterReferences, this,
      [this](bool shown, const QString& name, GlobalParameterKind kind) {
        // The root is told first which references to show, as the refresh that follows builds the
        // rows from that setting.
        m_root->setParameterReferencesShown(shown, name, kind);
        refresh();
      },
      Qt::QueuedConnection);
  connect(
      proxy, &DovWorkspaceDocumentRootProxy::showConnectionReferences, this,
      [this](bool shown, const QString& name) {
        m_root->setConnectionReferencesShown(shown, name);
        refresh();
      },
      Qt::QueuedConnection);
}

// Holds may nest: the model counts them, and only the end of the last one lets a waiting change
// run. A null model is allowed and makes the Hold do nothing.
DovWorkspaceDocumentModel::Hold::Hold(DovWorkspaceDocumentModel* model) : m_model(model)
{
  if (m_model)
    ++m_model->m_holds;
}

DovWorkspaceDocumentModel::Hold::~Hold()
{
  // The order of these tests matters. The QPointer is checked first because the model may have
  // been destroyed while the entry ran, and the count goes down before m_pending is looked at, so
  // it is right even when nothing waits.
  if (!m_model || --m_model->m_holds > 0 || m_model->m_pending == Pending::None)
    return;
  // The entry that held the tree is still on the stack of its caller: the
  // change waits for the event loop.
  const Pending pending = std::exchange(m_model->m_pending, Pending::None);
  QMetaObject::invokeMethod(
      m_model.data(),
      [model = m_model, pending] {
        if (!model)
          return;
        if (pending == Pending::Reset)
          model->reset();
        else
          model->refresh();
      },
      Qt::QueuedConnection);
}

bool DovWorkspaceDocumentModel::held() { return m_holds > 0; }

void DovWorkspaceDocumentModel::refresh()
{
  if (held()) {
    // A waiting Reset is left as it is, because it rebuilds everything a refresh would update.
    // Several refreshes asked for during one Hold become a single one.
    if (m_pending == Pending::None)
      m_pending = Pending::Refresh;
    return;
  }
  if (m_root->builtChildCount() == 0) {
    // Nothing shown yet: a new root costs no more than an update.
    reset();
    return;
  }
  emit updateStarted();
  // The flag counts for this update alone and is taken back right after it, so that a later search
  // is not skipped on account of old results.
  m_root->setSearchAlreadyRun(m_searchJustRun);
  // The root calls back into beginInsert, endInsert, beginRemove, endRemove and changed below
  // while it alters its rows, which is how the views keep their selection and open rows in step
  // with the tree.
  m_root->update(*this);
  m_root->setSearchAlreadyRun(false);
  // Rows of the old tree may lead elsewhere now.
  m_pathCache.clear();
  m_pathCacheValid = false;
  emit updateFinished();
}

// The root has no index of its own: Qt expects an invalid parent for top-level rows, and
// itemFromIndex maps that back to the root.
QModelIndex DovWorkspaceDocumentModel::indexOfParent(DovWorkspaceDocumentItem* item) const
{
  return item == m_root.get() ? QModelIndex() : createIndex(item->row(), 0, item);
}

// Rows first to last are both included, as Qt counts them. Qt needs this call before the children
// change and endInsert after it, and the same holds for the pair that removes rows.
void DovWorkspaceDocumentModel::beginInsert(DovWorkspaceDocumentItem* parent, int first, int last)
{
  beginInsertRows(indexOfParent(parent), first, last);
}

void DovWorkspaceDocumentModel::endInsert() { endInsertRows(); }

void DovWorkspaceDocumentModel::beginRemove(DovWorkspaceDocumentItem* parent, int first, int last)
{
  beginRemoveRows(indexOfParent(parent), first, last);
}

void DovWorkspaceDocumentModel::endRemove() { endRemoveRows(); }

void DovWorkspaceDocumentModel::changed(DovWorkspaceDocumentItem* item)
{
  if (item == m_root.get())
    return;
  const QModelIndex index = createIndex(item->row(), 0, item);
  emit dataChanged(index, index);
}

// Replaces the whole tree, unless a Hold is alive, in which case the request is noted and nothing
// changes. Every index given out earlier points to a destroyed item afterwards, so callers have to
// look theirs up again, for instance with indexForPath.
void DovWorkspaceDocumentModel::reset()
{
  if (held()) {
    m_pending = Pending::Reset;
    return;
  }
  beginResetModel();
  // Cleared before endResetModel, so that the views find the rows of the new tree when they ask
  // for them there.
  m_restoredWhileHeld = false;
  // Search mode, view, read-only state and options live in the root, not in the model. They are
  // read here while the old root still exists and put into the new one below.
  const int mode = m_root->searchMode();
  DovSuperDocView* view = m_root->superDocView();
  const bool readOnly = m_root->isReadOnly();
  const DovWorkspaceDocumentRootOptions options = m_root->options();
  auto next = std::make_unique<DovWorkspaceDocumentRootItem>(m_document, options);
  // The new root is in place before the old one is destroyed, so m_root points to a live tree
  // throughout. The destruction falls between beginResetModel and endResetModel, where views must
  // not use their old indexes.
  std::swap(m_root, next);
  next.reset();
  connectRootSignals();
  m_root->setSearchMode(mode);
  m_root->setSuperDocView(view);
  m_root->setReadOnly(readOnly);
  m_root->setSearchAlreadyRun(m_searchJustRun);
  // Rows of the old tree lead elsewhere in the new one.
  m_pathCache.clear();
  m_pathCacheValid = false;
  endResetModel();
}

DovWorkspaceDocumentItem* DovWorkspaceDocumentModel::rootAsItem() const { return m_root.get(); }

QModelIndex DovWorkspaceDocumentModel::indexOfItem(DovWorkspaceDocumentItem* item) const
{
  if (!item || item == m_root.get())
    return {};
  return createIndex(item->row(), 0, item);
}

QModelIndex DovWorkspaceDocumentModel::index(int row, int column, const QModelIndex& parent) const
{
  // The tree view asks for every open row after each change of the tree:
  // the bounds hasIndex checks are checked here, without its further
  // calls of rowCount and columnCount.
  if (row < 0 || column != 0 || m_restoredWhileHeld)
    return {};
  // An invalid parent yields the root item here, which is how the top-level rows are reached.
  DovWorkspaceDocumentItem* parentItem = itemFromIndex(parent);
  if (!parentItem || row >= parentItem->childCount())
    return {};
  DovWorkspaceDocumentItem* child = parentItem->child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex DovWorkspaceDocumentModel::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return {};
  DovWorkspaceDocumentItem* item = itemFromIndex(index);
  DovWorkspaceDocumentItem* parentItem = item ? item->parent() : nullptr;
  // Children of the root are top-level rows, so their parent is the invalid index. Returning an
  // index for the root would show views a level that index() never produces.
  if (!parentItem || parentItem == m_root.get())
    return {};
  return createIndex(parentItem->row(), 0, parentItem);
}

int DovWorkspaceDocumentModel::rowCount(const QModelIndex& parent) const
{
  if (m_restoredWhileHeld)
    return 0;
  DovWorkspaceDocumentItem* item = itemFromIndex(parent);
  return item ? item->childCount() : 0;
}

bool DovWorkspaceDocumentModel::hasChildren(const QModelIndex& parent) const
{
  if (m_restoredWhileHeld)
    return false;
  DovWorkspaceDocumentItem* item = itemFromIndex(parent);
  return item && item->childCount() > 0;
}

int DovWorkspaceDocumentModel::columnCount(const QModelIndex& parent) const
{
  return itemFromIndex(parent) ? 1 : 0;
}

Qt::ItemFlags DovWorkspaceDocumentModel::flags(const QModelIndex& index) const
{
  // For an invalid index this gives the root item's flags, which Qt asks for when something is
  // dragged over the empty part of a view.
  DovWorkspaceDocumentItem* item = itemFromIndex(index);
  return item ? item->flags() : QAbstractItemModel::flags(index);
}

QVariant DovWorkspaceDocumentModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  DovWorkspaceDocumentItem* item = itemFromIndex(index);
  if (!item)
    return {};
  switch (role) {
  case Qt::DisplayRole:
    return item->displayText();
  case Qt::DecorationRole:
    return item->icon();
  case Qt::ToolTipRole: {
    // A tool tip that looks like markup would be drawn as such: plain ones
    // go out as rich text that shows them as typed.
    const QString tip = item->toolTip();
    if (tip.isEmpty() || item->toolTipIsHtml())
      return tip;
    // Short lines stay whole; long ones wrap.
    bool shortLines = true;
    for (const QStringView line : QStringView(tip).split(QLatin1Char('\n')))
      shortLines = shortLines && line.size() <= 100;
    return Qt::convertFromPlainText(tip, shortLines ? Qt::WhiteSpacePre : Qt::WhiteSpaceNormal);
  }
  case Qt::FontRole:
    // The font and foreground functions take effect only when a background function is set too.
    // Without one, the item's own font and colour are used even if the other functions were given.
    return m_background && m_font ? m_font(*item) : item->font();
  case Qt::BackgroundRole:
    return m_background ? QVariant(m_background(*item)) : QVariant();
  case Qt::ForegroundRole:
    return m_background && m_foreground ? m_foreground(*item) : item->foreground();
  case kExpandedByDefaultRole:
    return item->isExpandedByDefault();
  case kPathRole:
    return item->pathFromRoot();
  case kChildrenBuiltRole:
    return item->childrenBuilt();
  default:
    return {};
  }
}

void DovWorkspaceDocumentModel::setSuperDocView(DovSuperDocView* view) { m_root->setSuperDocView(view); }
void DovWorkspaceDocumentModel::setReadOnly(bool readOnly) { m_root->setReadOnly(readOnly); }
void DovWorkspaceDocumentModel::setShowAllUsages(bool show) { m_root->setShowAllUsages(show); }
void DovWorkspaceDocumentModel::search(const QString& text) { m_root->setSearchText(text); }
void DovWorkspaceDocumentModel::runSearchDialog() { m_root->runSearchDialog(); }

QModelIndexList DovWorkspaceDocumentModel::defaultExpandedIndexes() const
{
  QModelIndexList list;
  for (DovWorkspaceDocumentItem* item : m_root->childrenExpandedByDefault())
    list.append(createIndex(item->row(), 0, item));
  return list;
}

QModelIndexList DovWorkspaceDocumentModel::resultPathIndexes() const
{
  QModelIndexList list;
  for (DovWorkspaceDocumentItem* item : m_root->collectResultItems())
    list.append(createIndex(item->row(), 0, item));
  return list;
}

QModelIndexList DovWorkspaceDocumentModel::featureTypeIndexes(const QModelIndex& index) const
{
  QModelIndexList list;
  // An index of anything but a dataset gives an empty list.
  if (auto* dataset = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(itemFromIndex(index)))
    for (DovWorkspaceDocumentItem* item : dataset->featureTypeItems())
      list.append(createIndex(item->row(), 0, item));
  return list;
}

// Finds the row to select for an object. The result is invalid if the object doesn't exist, is of
// a type outside the mask, or is already shown by one of the selected rows, so an invalid index
// doesn't always mean that the tree lacks it.
QModelIndex DovWorkspaceDocumentModel::indexForObject(DovObjectID id, const QModelIndexList& selected) const
{
  const DovObject* object = m_document->objectWithID(id);
  const int mask =
      DovObjProps::Bookmark | DovObjProps::SubDocIONode | DovObjProps::RecordNode | DovObjProps::Transformer;
  if (!object || !(object->objectType() & mask))
    return {};
  QSet<DovWorkspaceDocumentItem*> items;
  for (const QModelIndex& index : selected) {
    DovWorkspaceDocumentItem* item = itemFromIndex(index);
    if (item && item->objectId() == id)
      return {};
    items.insert(item);
  }
  DovWorkspaceDocumentItem* found = m_root->itemForObject(id, object, items);
  return found ? createIndex(found->row(), 0, found) : QModelIndex();
}

// Walks down from the root, one row and column pair per level. Since each step goes through
// index(), a row that is out of range ends the walk with an invalid index instead of a wrong item.
QModelIndex DovWorkspaceDocumentModel::indexFromRows(const QList<std::pair<int, int>>& rows) const
{
  QModelIndex index;
  for (const auto& [row, column] : rows) {
    index = this->index(row, column, index);
    if (!index.isValid())
      return {};
  }
  return index;
}

// The cache keeps row numbers, not indexes, and is dropped whenever refresh() or reset() changes
// the tree. A path missing from a valid cache may still exist, because the walk that filled it
// left out some rows near its own target; the cache is then emptied and filled again for the new
// path.
QModelIndex DovWorkspaceDocumentModel::indexForPath(const QString& path) const
{
  if (m_pathCacheValid) {
    auto it = m_pathCache.constFind(path);
    if (it != m_pathCache.constEnd())
      return indexFromRows(*it);
    m_pathCache.clear();
  }
  m_pathCacheValid = true;
  collectRowPaths(m_root.get(), path, {});
  auto it = m_pathCache.constFind(path);
  return it != m_pathCache.constEnd() ? indexFromRows(*it) : QModelIndex();
}

void DovWorkspaceDocumentModel::collectRowPaths(DovWorkspaceDocumentItem* item, const QString& target,
                                                const QList<std::pair<int, int>>& rows) const
{
  if (!item || item->childCount() == 0)
    return;
  for (int i = 0; i < item->childCount(); ++i) {
    DovWorkspaceDocumentItem* child = item->child(i);
    if (!child)
      continue;
    QList<std::pair<int, int>> childRows = rows;
    childRows.append({i, 0});
    const QString key = child->pathFromRoot();
    // If several items have the same path, the first in tree order wins.
    if (!m_pathCache.contains(key))
      m_pathCache.insert(key, childRows);
    // Leaves only this level; the callers go on with their remaining rows. With rows A, B and C
    // under one parent and B as target, A with its subtree and B are cached, but neither C nor the
    // children of B. A later request for C misses and starts a new walk.
    if (key == target)
      return;
    collectRowPaths(child, target, childRows);
  }
}

QStringList DovWorkspaceDocumentModel::mimeTypes() const
{
  return {QStringLiteral("application/x-vex-published-parameter_v2"),
          QStringLiteral("application/x-vex-published-parameter_v3"), kDatasetFormat, kBookmarkFormat};
}

// Encodes only the first index, whatever else is selected. The caller owns the returned object,
// which holds no formats if the list is empty or the item is of a kind that can't be dragged.
QMimeData* DovWorkspaceDocumentModel::mimeData(const QModelIndexList& indexes) const
{
  auto* data = new QMimeData;
  if (indexes.isEmpty())
    return data;
  DovWorkspaceDocumentItem* item = itemFromIndex(indexes.first());
  if (auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(item)) {
    if (GlobalParameterMgr* globals = m_document->globalParameterMgr())
      ui::param::model::userparametermime::toMimeData(globals->toMimeData({parameter->parameterName()}),
                                                      data);
  } else if (auto* dataset = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(item)) {
    // The text tells readers from writers, and acceptsDrop compares it with the kind of the
    // dataset under the pointer. The two places must keep the same words.
    data->setData(kDatasetFormat, dataset->isReader() ? "true" : "false");
    // The row counts all children of the root, readers and writers together, while a bookmark's
    // row below counts within its own parent. dropMimeData looks each up in the same way.
    data->setData(kDatasetIndexFormat, QByteArray::number(m_root->indexOfChild(dataset)));
  } else if (auto* bookmark = dynamic_cast<DovWorkspaceDocumentBookmarkItem*>(item)) {
    data->setData(kBookmarkFormat, QByteArray());
    data->setData(kBookmarkIndexFormat, QByteArray::number(bookmark->parent()->indexOfChild(bookmark)));
  }
  return data;
}

bool DovWorkspaceDocumentModel::acceptsDrop(const QMimeData* data, const QModelIndex& index) const
{
  DovWorkspaceDocumentItem* item = itemFromIndex(index);
  // A read-only tree (a locked canvas, compare mode's read-only side)
  // reorders nothing.
  if (!item || !data || m_root->isReadOnly())
    return false;
  namespace mime = ui::param::model::userparametermime;
  if (mime::mimeDataContainsParameters(data)) {
    if (auto* group = dynamic_cast<DovWorkspaceDocumentGlobalParametersItem*>(item))
      return group->kind() == UserParameterKind;
    if (!dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(item))
      return false;
    // A parameter cannot be dropped onto itself, nor a group into one of
    // its own members.
    QSet<QString> dragged;
    for (const auto& record : mime::fromMimeData(data))
      dragged.insert(record.definition.name);
    // Climbs from the target to the root, so both the dragged parameter itself and anything nested
    // in a dragged group are refused.
    for (DovWorkspaceDocumentItem* p = item; p; p = p->parent())
      if (dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(p) && dragged.contains(p->parameterName()))
        return false;
    // Nor into the group that already holds it.
    auto* target = static_cast<DovWorkspaceDocumentGlobalParameterItem*>(item);
    if (target->isGroup())
      for (int i = 0; i < target->childCount(); ++i)
        if (DovWorkspaceDocumentItem* member = target->child(i);
            member && dragged.contains(member->parameterName()))
          return false;
    return true;
  }
  if (data->hasFormat(kDatasetFormat)) {
    auto* dataset = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(item);
    // Only among the root's datasets of the same kind: not into a search
    // result, a reference list or a bookmark.
    if (!dataset || dataset->parent() != m_root.get())
      return false;
    const QByteArray payload = data->data(kDatasetFormat);
    return payload == (dataset->isReader() ? "true" : "false");
  }
  if (data->hasFormat(kBookmarkFormat))
    return dynamic_cast<DovWorkspaceDocumentBookmarkItem*>(item) && (item->flags() & Qt::ItemIsDragEnabled);
  return false;
}

// Carries out the drop through an action on the stack. True means the drop was dealt with, which
// includes drops that change nothing, such as one at the item's present place.
bool DovWorkspaceDocumentModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                             int column, const QModelIndex& parent)
{
  namespace mime = ui::param::model::userparametermime;
  if (m_root->isReadOnly())
    return false;
  DovWorkspaceDocumentItem* target = itemFromIndex(parent);
  if (mime::mimeDataContainsParameters(data)) {
    QString group;
    QStringList names;
    // Collects the names of the parameters at the drop level, in row order, to turn the row into a
    // neighbour. A drop on the top group leaves the group name empty; a drop on a parameter makes
    // that parameter the group.
    if (dynamic_cast<DovWorkspaceDocumentGlobalParametersItem*>(target)) {
      for (int i = 0; i < target->childCount(); ++i)
        if (auto* p = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(target->child(i)))
          names.append(p->parameterName());
    } else if (auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(target)) {
      group = parameter->parameterName();
      for (int i = 0; i < target->childCount(); ++i)
        if (auto* p = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(target->child(i)))
          names.append(p->parameterName());
    } else {
      return true;
    }
    // The move is described by the name it should follow, not by a row. With names a, b, c, a drop
    // at row 2 gives after = b; row 0, or -1 for a drop right on the item, gives an empty name.
    const QString after = row > 0 && row - 1 < names.size() ? names.at(row - 1) : QString();
    const QList<mime::ParameterMimeData> records = mime::fromMimeData(data);
    GlobalParameterMgr* globals = m_document->globalParameterMgr();
    QList<mime::ParameterMimeData> moved;
    // Leaves out names this document doesn't have as parameters, and a parameter that would be
    // moved into itself or placed after itself.
    for (const auto& record : records)
      if (globals && globals->getIsParameter(record.definition.name) && record.definition.name != group &&
          record.definition.name != after)
        moved.append(record);
    if (moved.isEmpty())
      return true;
    UserParameterDragMoveAction move(m_document, moved, group, after, nullptr);
    move.onTriggered();
    return true;
  }
  if (data->hasFormat(kDatasetFormat)) {
    bool ok = false;
    const int d = data->data(kDatasetIndexFormat).toInt(&ok);
    auto* source = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(m_root->child(ok ? d : 0));
    auto* main = dynamic_cast<DovMainDoc*>(m_document);
    if (!source || !main)
      return true;
    // The gap the row was dropped at, counted among the datasets of the
    // source's kind as the tree lists them.
    const QList<DatasetMgr*>& peers =
        source->isReader() ? m_root->groups().readers : m_root->groups().writers;
    // Readers come before writers among the root's children, so a writer's position is its row
    // less the number of readers: with 2 readers, a drop at row 3 is gap 1 among the writers.
    const int firstPeer = source->isReader() ? 0 : int(m_root->groups().readers.size());
    // A drop right on a dataset has row -1 and counts as the gap before that dataset.
    int p = (row < 0 ? m_root->indexOfChild(target) : row) - firstPeer;
    // A drop among the other kind is moved to the nearest end of the source's own kind.
    p = qBound(0, p, int(peers.size()));
    const QString keyword = source->datasetKeyword();
    const int from = main->keywordIdx(keyword);
    int to = -1;
    if (p < peers.size()) {
      if (peers.at(p)->keyword == keyword)
        return true;
      const int at = main->keywordIdx(peers.at(p)->keyword);
      // Taking the source out shifts later datasets up by one, so a move down aims one lower. With
      // A, B, C at 0, 1, 2, dragging A to the gap before C gives from = 0, at = 2, to = 1, hence
      // B, A, C. Dragging C before A needs no correction and gives to = 0.
      to = from < at ? at - 1 : at;
    } else {
      if (peers.isEmpty() || peers.last()->keyword == keyword)
        return true;
      const int at = main->keywordIdx(peers.last()->keyword);
      // Past the last peer the target is the place after it. Dragging A to the end of A, B, C
      // gives at = 2, less 1 for the shift, plus 1, so to = 2.
      to = (from < at ? at - 1 : at) + 1;
    }
    if (to < 0 || to == from)
      return true;
    MoveDatasetUpDownAction move(main, keyword, to < from, to, nullptr);
    move.onTriggered();
    return true;
  }
  if (data->hasFormat(kBookmarkFormat)) {
    const int d = data->data(kBookmarkIndexFormat).toInt();
    int p = row;
    // The row names a gap counted with the source still in the list. Dragging bookmark 1 to gap 3
    // gives position 2, while gaps 1 and 2 both give 1, its present place, and move nothing.
    if (p > d)
      --p;
    // The drop may be reported on a bookmark or on its group; the saved row is only meaningful
    // among the group's children.
    DovWorkspaceDocumentItem* group = target;
    if (dynamic_cast<DovWorkspaceDocumentBookmarkItem*>(target))
      group = target->parent();
    auto* source = group ? dynamic_cast<DovWorkspaceDocumentBookmarkItem*>(group->child(d)) : nullptr;
    // A drop right on an item has row -1 and is ignored here, unlike for datasets.
    if (!source || p < 0 || p == d)
      return true;
    MoveBookmarkUpDownAction move(m_document, source->objectId(), p < d, p, nullptr);
    move.onTriggered();
    return true;
  }
  return QAbstractItemModel::dropMimeData(data, action, row, column, parent);
}

namespace {

// A parameter's name without the suffixes the server adds to the built-ins
// ("_ENCODED", then "_USERTYPED").
QString parameterBaseName(QString name)
{
  // The order of the two tests matters, as the encoded suffix comes last: NAME_USERTYPED_ENCODED
  // loses 8 characters, then 10, and becomes NAME. The other way round only the encoded suffix
  // would go.
  if (name.endsWith(QLatin1String("_ENCODED")))
    name.chop(8);
  if (name.endsWith(QLatin1String("_USERTYPED")))
    name.chop(10);
  return name;
}

bool isServerBuiltIn(const DovWorkspaceDocumentGlobalParameterItem* parameter)
{
  return ui::core::BuiltInMacros::instance().isServerParameter(parameterBaseName(parameter->parameterName()));
}

} // namespace

bool DovWorkspaceDocumentModel::allowsMultiSelection(const QModelIndex& index) const
{
  auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(itemFromIndex(index));
  return parameter && !isServerBuiltIn(parameter);
}

bool DovWorkspaceDocumentModel::isSingleUserParameterSelection(const QModelIndexList& selection) const
{
  if (selection.size() != 1)
    return false;
  auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(itemFromIndex(selection.first()));
  return parameter && parameter->kind() == UserParameterKind && !parameter->isMissing();
}

// Reduces a selection to the names the commands may act on: enabled, present user parameters that
// are not server built-ins. A parameter selected in several places is listed once, in the order of
// selection.
QStringList DovWorkspaceDocumentModel::selectedUserParameters(const QModelIndexList& selection) const
{
  QStringList names;
  for (const QModelIndex& index : selection) {
    auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(itemFromIndex(index));
    if (parameter && (parameter->flags() & Qt::ItemIsEnabled) && !isServerBuiltIn(parameter) &&
        parameter->kind() == UserParameterKind && !parameter->isMissing() &&
        !names.contains(parameter->parameterName()))
      names.append(parameter->parameterName());
  }
  return names;
}

// Returns null when there is nothing to offer, so callers must check. The menu has no parent and
// belongs to the caller; its actions are children of the menu and go with it.
QMenu* DovWorkspaceDocumentModel::parameterSelectionMenu(const QModelIndexList& selection)
{
  const QStringList names = selectedUserParameters(selection);
  if (m_root->isReadOnly() || names.isEmpty())
    return nullptr;
  auto* menu = new QMenu;
  menu->addAction(new CopyGlobalParameterAction(m_document, names, menu));
  menu->addAction(new DeleteUserParameterAction(m_document, names, menu));
  return menu;
}

void DovWorkspaceDocumentModel::deleteSelectedParameters(const QModelIndexList& selection)
{
  const QStringList names = selectedUserParameters(selection);
  if (m_root->isReadOnly() || names.isEmpty())
    return;
  DeleteUserParameterAction action(m_document, names, nullptr);
  action.onTriggered();
}

// Works in a read-only tree too, as copying leaves the document as it is; deleting doesn't.
void DovWorkspaceDocumentModel::copySelectedParameters(const QModelIndexList& selection)
{
  const QStringList names = selectedUserParameters(selection);
  if (names.isEmpty())
    return;
  CopyGlobalParameterAction action(m_document, names, nullptr);
  action.onTriggered();
}

// Gives the name of the group a paste should go into. An empty result means no group: the data
// holds no parameters, no parameter is selected, or the target is in no group.
QString DovWorkspaceDocumentModel::pasteTargetGroup(const QMimeData* data,
                                                    const QModelIndexList& selection) const
{
  if (!data || !ui::param::model::userparametermime::mimeDataContainsParameters(data) || selection.isEmpty())
    return {};
  // The first selected user parameter, else the last selected parameter.
  DovWorkspaceDocumentGlobalParameterItem* target = nullptr;
  for (const QModelIndex& index : selection) {
    auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(itemFromIndex(index));
    if (parameter && parameter->kind() == UserParameterKind) {
      target = parameter;
      break;
    }
  }
  if (!target)
    target = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(itemFromIndex(selection.last()));
  if (!target)
    return {};
  // A group (or an entry showing its users) takes the paste itself; a
  // member of a group gives its group.
  if (target->childCount() > 0)
    return target->parameterName();
  GlobalParameterMgr* globals = m_document ? m_document->globalParameterMgr() : nullptr;
  ui::param::model::Form* form = globals ? globals->getQuery(0) : nullptr;
  ui::param::model::Parameter* group =
      form ? form->groupContainingParameter(target->parameterName()) : nullptr;
  return group ? group->name() : QString();
}

// True means the duplicate action was triggered, not that it succeeded. False means that the tree
// is read-only or the index is not that of an existing parameter.
bool DovWorkspaceDocumentModel::duplicateParameter(const QModelIndex& index)
{
  auto* parameter = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(itemFromIndex(index));
  if (m_root->isReadOnly() || !parameter || parameter->isMissing())
    return false;
  DuplicateGlobalParameterAction action(m_document, {parameter->parameterName()}, nullptr);
  action.activate(QAction::Trigger);
  return true;
}
