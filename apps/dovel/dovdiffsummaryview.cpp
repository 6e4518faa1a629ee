/*
 * Shows the changes of compared documents as two lists of cards and connects them with the
 * canvases, the property dialogs and the copy to the left side. DovDiffSummaryView is one list: it
 * turns selection into ticks, reports object ids and applies filters. DovDiffSplitSummaryView
 * creates the models for each document pair on first use and gives both lists the same proxy and
 * selection model, so one selection drives both sides. Indexes travel from proxy to card model to
 * summary item, and hash maps lead from there to the pair's change. Guard flags stop a selection
 * from echoing between lists and canvases.
 */
#include "dovdiffsummaryview.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdialogeditor.h"
#include "dovdiffcanvas.h"
#include "dovdiffcopytoleftaction.h"
#include "dovdiffmanager.h"
#include "dovdiffmergebuilder.h"
#include "dovdiffpropertiesdialog.h"
#include "dovdiffsummarymodel.h"
#include "dovdifftoolbar.h"
#include "dovdiffview.h"
#include "dovdoc.h"
#include "dovgraphicsitem.h"
#include "dovitemviewsynchronizer.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmainwindow.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "editpropertiesaction.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "ui/wksp/diff/documentutil.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

// --- One side's list ----------------------------------------------------------

namespace {
constexpr int kCheckRole = Qt::CheckStateRole;

// A row that supplies no check state counts as unticked, so callers need not tell the two apart.
Qt::CheckState checkStateOf(const QModelIndex& index)
{
  const QVariant value = index.data(kCheckRole);
  return value.isValid() ? Qt::CheckState(value.toInt()) : Qt::Unchecked;
}

// Brings the ticks of the group rows back in line with their cards. It has to follow each change
// of ticks or filters, because a group's state is derived from the rows below it.
void visitCheckableSummaryRows(QAbstractItemModel* model) { updateGroupCheckStates(model); }
} // namespace

// The models come from the caller and are shared with the other side's list; just the delegate is
// created here. Side 1 is the before list and side 2 the after list, and any other value gives a
// neutral name and delegate mode 0. The selection model may be null, in which case the view keeps
// the one Qt made for it.
DovDiffSummaryView::DovDiffSummaryView(DovDiffSummaryModel* model, DovDiffSummaryCardModel* cardModel,
                                       DovDiffSummaryCardProxyModel* proxyModel,
                                       QItemSelectionModel* selectionModel, int side, QWidget* parent)
    : QTreeView(parent), m_model(model), m_cardModel(cardModel), m_proxyModel(proxyModel), m_side(side)
{
  setObjectName(side == 1   ? QStringLiteral("beforeDiffSummaryCardView")
                : side == 2 ? QStringLiteral("afterDiffSummaryCardView")
                            : QStringLiteral("DiffSummaryCardView"));
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(0);
  setAttribute(Qt::WA_Hover);
  viewport()->setAttribute(Qt::WA_Hover);
  // Hover events arrive at the viewport and not at the tree view itself, so eventFilter has to be
  // installed there to see them.
  viewport()->installEventFilter(this);
  setMouseTracking(true);
  setModel(m_proxyModel);
  // Components this side lacks are drawn as empty cards.
  m_delegate = new DovDiffSummaryCardDelegate(side == 1 ? 1 : side == 2 ? 3 : 0, this);
  setItemDelegate(m_delegate);
  connect(m_delegate, &DovDiffSummaryCardDelegate::overviewTextClicked, this,
          &DovDiffSummaryView::propertyViewRequested);
  // Activation opens properties for rows that have a summary item and no rows below them.
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
    if (itemOf(index) && m_proxyModel->rowCount(index) == 0)
      emit propertyViewRequested(index);
  });
  // onCardClicked leaves an index in m_suppressedUpdates to swallow one repaint request for it.
  // remove() both tests for the entry and consumes it, so the next request for that row is carried
  // out again.
  connect(m_delegate, &DovDiffSummaryCardDelegate::update, this, [this](const QModelIndex& index) {
    if (m_suppressedUpdates.remove(index))
      return;
    if (index.isValid())
      viewport()->update(visualRect(index));
  });
  connect(m_delegate, &DovDiffSummaryCardDelegate::toggleExpandState, this,
          &DovDiffSummaryView::onToggleExpandState);
  connect(m_delegate, &DovDiffSummaryCardDelegate::itemSelected, this, &DovDiffSummaryView::selectItem);
  connect(m_delegate, &DovDiffSummaryCardDelegate::propertyHoverChanged, this, [](bool hovering) {
    if (hovering)
      QVEXSetCursorToPointingHand();
    else
      QVEXRestoreCursor();
  });
  connect(m_delegate, &DovDiffSummaryCardDelegate::cardClicked, this, &DovDiffSummaryView::onCardClicked);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSortingEnabled(true);
  sortByColumn(0, Qt::AscendingOrder);
  // Open groups are remembered by component type, not by index, because a reset or a filter change
  // invalidates indexes while the type can still be found afterwards in onRestoreExpandedGroups.
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    m_expandedGroups.insert(index.data(DovDiffSummaryItem::ComponentTypeRole).toInt());
    emit expandGroup(index);
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    m_expandedGroups.remove(index.data(DovDiffSummaryItem::ComponentTypeRole).toInt());
    emit collapseGroup(index);
  });
  connect(m_proxyModel, &DovDiffSummaryCardProxyModel::restoreExpandedGroups, this,
          &DovDiffSummaryView::onRestoreExpandedGroups);
  // Hidden rows are a state of the view and are set by position. After a re-sort, an insertion or
  // a reset the same position can hold another group, so the hiding is worked out again each time.
  connect(m_proxyModel, &QAbstractItemModel::layoutChanged, this, &DovDiffSummaryView::hideEmptyGroups);
  connect(m_proxyModel, &QAbstractItemModel::rowsInserted, this, &DovDiffSummaryView::hideEmptyGroups);
  connect(m_proxyModel, &QAbstractItemModel::modelReset, this, &DovDiffSummaryView::hideEmptyGroups);
  hideEmptyGroups();
  // This must come after setModel, which installs a fresh selection model of its own and would
  // replace the shared one. Qt also requires the selection model to work on the same model as the
  // view, here the proxy.
  if (selectionModel)
    setSelectionModel(selectionModel);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &DovDiffSummaryView::showContextMenu);
}

DovDiffSummaryModel* DovDiffSummaryView::summaryModel() const
{
  DOV_SUMMARY_CHECK(m_model != nullptr);
  return m_model;
}

// Goes from the proxy index to the card index and on to the summary item the card wraps. The
// result is null for an invalid index and for a row that is not a DovDiffSummaryProxyItem, so
// callers use it as the test for a real card.
DovDiffSummaryItem* DovDiffSummaryView::itemOf(const QModelIndex& proxyIndex) const
{
  if (!proxyIndex.isValid())
    return nullptr;
  const QModelIndex cardIndex = m_proxyModel->mapToSource(proxyIndex);
  if (!cardIndex.isValid())
    return nullptr;
  auto* card = static_cast<DovDiffSummaryProxyItem*>(nullptr);
  DovDiffSummaryItem* item = m_cardModel->itemFromIndex(cardIndex);
  card = dynamic_cast<DovDiffSummaryProxyItem*>(item);
  return card ? card->source() : nullptr;
}

// A document that exists on one side offers no ticks even when they are requested. On turning
// ticks on, rows already selected are ticked at once; otherwise they would look unticked until the
// next selection change, since ticks normally follow selectionChanged.
void DovDiffSummaryView::setCheckable(bool requested)
{
  m_checkable = requested && !ui::wksp::diff::isOneSidedDocument(m_model->documentRef());
  m_delegate->setCheckable(m_checkable, m_proxyModel);
  m_cardModel->setCheckable(m_checkable);
  if (m_checkable)
    for (const QModelIndex& index : selectedIndexes())
      m_proxyModel->setData(index, QVariant::fromValue(Qt::Checked), kCheckRole);
}

bool DovDiffSummaryView::hasSelection() const { return selectionModel() && selectionModel()->hasSelection(); }

int DovDiffSummaryView::documentKind() const { return m_model ? m_model->documentKind() : 1; }

bool DovDiffSummaryView::selectionHasRuntimeOrderChange() const
{
  if (!selectionModel())
    return false;
  // Reads the selection, not the ticks; merge makes its own check on the items it is about to
  // copy.
  for (const QModelIndex& index : selectionModel()->selectedIndexes())
    if (const DovDiffSummaryItem* item = itemOf(index); item && item->hasRuntimeOrderChange())
      return true;
  return false;
}

// Collects fully ticked items from the card model, so a card that the filters hide is still found
// here. A partly ticked item is not included.
QList<DovDiffSummaryItem*> DovDiffSummaryView::checkedItems() const
{
  QList<DovDiffSummaryItem*> items;
  for (DovDiffSummaryItem* item : allCardItems())
    if (item->checkState() == Qt::Checked)
      items << item;
  return items;
}

// Walks the two levels of the card model, groups and their cards, and returns the source items
// behind the cards. Rows with component type 0 and rows that wrap no source are left out.
QList<DovDiffSummaryItem*> DovDiffSummaryView::allCardItems() const
{
  QList<DovDiffSummaryItem*> items;
  for (int g = 0; g < m_cardModel->rowCount(); ++g) {
    const QModelIndex group = m_cardModel->index(g, 0);
    for (int row = 0; row < m_cardModel->rowCount(group); ++row) {
      const QModelIndex card = m_cardModel->index(row, 0, group);
      auto* proxy = dynamic_cast<DovDiffSummaryProxyItem*>(m_cardModel->itemFromIndex(card));
      if (proxy && proxy->componentType() != 0)
        items << proxy->source();
    }
  }
  return items;
}

// Fills the lookup from object id to card, on the first request. emplace() starts from an empty
// map, and if two cards report the same id the later one replaces the earlier. Indexes are those
// of the card model, so the lookup does not depend on the filters.
void DovDiffSummaryView::buildObjectCards() const
{
  m_objectCards.emplace();
  for (int g = 0; g < m_cardModel->rowCount(); ++g) {
    const QModelIndex group = m_cardModel->index(g, 0);
    for (int row = 0; row < m_cardModel->rowCount(group); ++row) {
      const QModelIndex card = m_cardModel->index(row, 0, group);
      const DovDiffSummaryItem* item = m_cardModel->itemFromIndex(card);
      if (item && item->hasObjectReference()) {
        const DovDoc* document = nullptr;
        m_objectCards->insert(item->objectReference(document), card);
      }
    }
  }
}

// The result is a proxy index. It is invalid both when the object has no card and when its card is
// filtered out, because mapFromSource has no row for it then.
QModelIndex DovDiffSummaryView::cardOfObject(const DovObjPersistentID& id) const
{
  if (!m_objectCards)
    buildObjectCards();
  const QPersistentModelIndex card = m_objectCards->value(id);
  return card.isValid() ? m_proxyModel->mapFromSource(card) : QModelIndex();
}

// Turns selected rows into object ids. A group that has cards but no object is skipped, as its
// cards speak for themselves. A row inside a card climbs to the nearest ancestor with an object,
// so a card selected together with two inner rows that have no object of their own yields its id
// three times; receivers must cope with repeats.
DovObjPersistentIDList DovDiffSummaryView::rangeObjectIds(const QItemSelection& ranges) const
{
  DovObjPersistentIDList ids;
  for (const QModelIndex& index : ranges.indexes()) {
    QModelIndex card = m_proxyModel->mapToSource(index);
    const DovDiffSummaryItem* item = m_cardModel->itemFromIndex(card);
    if (!card.isValid() || !item)
      continue;
    if (!item->hasObjectReference() && m_cardModel->rowCount(card) > 0)
      continue;
    // The climb ends at the first item with an object reference or, past the root, at an invalid
    // index. Rows such as parameters have no object anywhere above them and add nothing.
    while (card.isValid() && !m_cardModel->itemFromIndex(card)->hasObjectReference())
      card = card.parent();
    if (!card.isValid())
      continue;
    const DovDoc* document = nullptr;
    ids << m_cardModel->itemFromIndex(card)->objectReference(document);
  }
  return ids;
}

void DovDiffSummaryView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
  const bool external = m_applyingExternalSelection;
  QTreeView::selectionChanged(selected, deselected);
  // Taken before the ticks change: unticking may filter a card away.
  const DovObjPersistentIDList selectedIds = rangeObjectIds(selected);
  const DovObjPersistentIDList deselectedIds = rangeObjectIds(deselected);
  // Ticks follow the selection; a ticked card stays shown whatever the
  // filters say until it is deselected.
  if (m_checkable) {
    // Deselected rows are unticked before selected ones are ticked, and the groups are brought up
    // to date once at the end rather than per row.
    for (const QModelIndex& index : deselected.indexes())
      if (index.isValid())
        m_proxyModel->setData(index, QVariant::fromValue(Qt::Unchecked), kCheckRole);
    for (const QModelIndex& index : selected.indexes())
      if (index.isValid())
        m_proxyModel->setData(index, QVariant::fromValue(Qt::Checked), kCheckRole);
    visitCheckableSummaryRows(m_proxyModel);
  }
  // updateSelection holds this flag while it changes the selection, so a selection that came from
  // a canvas updates the ticks here but is not reported back. It also stops nested reports when a
  // receiver changes the selection in turn. The other list on the same selection model has its own
  // flag and still reports.
  if (m_emittingSelection)
    return;
  bool any = !selectedIds.isEmpty();
  // Nothing with an object was newly selected, but something may remain selected, or the selected
  // card may have no object, such as a parameter. The scan looks for one remaining row without
  // children that has a change type other than 0.
  if (!any && selectionModel())
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
      const DovDiffSummaryItem* item = itemOf(index);
      if (item && m_proxyModel->rowCount(index) == 0 && item->changeType() != 0) {
        any = true;
        break;
      }
    }
  emit selectedItemsChanged(any, m_checkable);
  QScopedValueRollback<bool> guard(m_emittingSelection, true);
  emit diffSelectionChanged(selectedIds, deselectedIds, !external);
}

// Applies a selection made elsewhere, given as object ids. Ids without a card are passed on
// through diffSelectionChanged, except for types 1 and 12, which are dropped. An id whose card
// exists but is filtered out is neither selected nor passed on. With clearAllSelection the
// selection is emptied and the matched cards of both sets are ignored.
void DovDiffSummaryView::updateSelection(const DovObjPersistentIDSet& select,
                                         const DovObjPersistentIDSet& deselect, const DovDoc*,
                                         bool clearAllSelection)
{
  QScopedValueRollback<bool> applying(m_applyingExternalSelection, true);
  if (m_emittingSelection || !selectionModel())
    return;
  // Builds a proxy selection for a set of ids and gathers those without a card on the side. The
  // card lookup is made on demand here, as in cardOfObject.
  auto cardsOf = [this](const DovObjPersistentIDSet& ids, DovObjPersistentIDList& unmatched) {
    QItemSelection cards;
    for (const DovObjPersistentID& id : ids) {
      if (!m_objectCards)
        buildObjectCards();
      const QPersistentModelIndex card = m_objectCards->value(id);
      if (card.isValid()) {
        const QModelIndex shown = m_proxyModel->mapFromSource(card);
        if (shown.isValid())
          cards.select(shown, shown);
      } else if (id.type != 1 && id.type != 12) {
        unmatched << id;
      }
    }
    return cards;
  };
  DovObjPersistentIDList unmatchedSelect;
  DovObjPersistentIDList unmatchedDeselect;
  const QItemSelection toSelect = cardsOf(select, unmatchedSelect);
  const QItemSelection toDeselect = cardsOf(deselect, unmatchedDeselect);
  // Set before the selection model is touched, so that the selectionChanged calls caused below end
  // after updating the ticks.
  QScopedValueRollback<bool> emitting(m_emittingSelection, true);
  if (clearAllSelection) {
    selectionModel()->clearSelection();
  } else {
    // Deselecting first means that a card named in both sets ends up selected.
    selectionModel()->select(toDeselect, QItemSelectionModel::Deselect);
    selectionModel()->select(toSelect, QItemSelectionModel::Select);
    if (!toSelect.isEmpty())
      scrollTo(toSelect.last().bottomRight(), QAbstractItemView::EnsureVisible);
  }
  if (!unmatchedSelect.isEmpty() || !unmatchedDeselect.isEmpty())
    emit diffSelectionChanged(unmatchedSelect, unmatchedDeselect, false);
}

// Ordinary cards are left to the normal selection handling. A ticked or unticked card yields one
// id in the matching list; a partly ticked one leaves both lists empty, and the signal is still
// sent.
void DovDiffSummaryView::onCardClicked(const QModelIndex& index)
{
  // A card the filters reject but that stays shown because it is ticked:
  // clicking it reports its tick to the canvases.
  const QModelIndex card = m_proxyModel->mapToSource(index);
  const DovDiffSummaryItem* item = card.isValid() ? m_cardModel->itemFromIndex(card) : nullptr;
  if (!item || !item->isFilteredOut() || !item->hasObjectReference())
    return;
  // The delegate's next update request for this row is to be ignored; the handler connected in the
  // constructor removes the entry when it arrives.
  m_suppressedUpdates.insert(index);
  const Qt::CheckState state = checkStateOf(index);
  const DovDoc* document = nullptr;
  const DovObjPersistentID id = item->objectReference(document);
  DovObjPersistentIDList selected;
  DovObjPersistentIDList deselected;
  if (state == Qt::Checked)
    selected << id;
  else if (state == Qt::Unchecked)
    deselected << id;
  // While the report is out, selection changes made by its receivers are not reported again from
  // this list.
  QScopedValueRollback<bool> guard(m_emittingSelection, true);
  emit diffSelectionChanged(selected, deselected, true);
}

// Selects a row with everything below it. The whole branch is collected first and applied in one
// select() call, so receivers get one change instead of one per row. For a group of three cards
// that is the group, rows 0 to 2, and then whatever each card contains.
void DovDiffSummaryView::selectItem(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags)
{
  if (!selectionModel())
    return;
  // An exact comparison: Clear alone empties the selection, while ClearAndSelect carries more
  // flags and goes on to select the branch.
  if (flags == QItemSelectionModel::Clear) {
    selectionModel()->clearSelection();
    return;
  }
  QItemSelection selection;
  selection.select(index, index);
  // Held in a std::function so that the lambda can call itself. Rows of one parent form a single
  // range, and the recursion then visits each of them for deeper rows.
  std::function<void(const QModelIndex&)> addDescendants = [&](const QModelIndex& parent) {
    const int rows = m_proxyModel->rowCount(parent);
    if (rows == 0)
      return;
    selection.select(m_proxyModel->index(0, 0, parent), m_proxyModel->index(rows - 1, 0, parent));
    for (int row = 0; row < rows; ++row)
      addDescendants(m_proxyModel->index(row, 0, parent));
  };
  addDescendants(index);
  selectionModel()->select(selection, flags);
  // Scrolling is for rows being selected; a pure deselect or toggle leaves the list where it is.
  if (flags.testFlag(QItemSelectionModel::Select))
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void DovDiffSummaryView::onToggleExpandState(const QModelIndex& index)
{
  if (isExpanded(index))
    collapse(index);
  else
    expand(index);
}

// Reads the card model, because the proxy no longer has the rows that were filtered away. A card
// counts as out when it is rejected itself or when its group is, so filtering out a group reports
// each of its cards that has an object.
QList<DovObjProps::PersistentID> DovDiffSummaryView::filteredOutObjectIds() const
{
  QList<DovObjProps::PersistentID> ids;
  for (int g = 0; g < m_cardModel->rowCount(); ++g) {
    const QModelIndex group = m_cardModel->index(g, 0);
    const bool groupOut = m_cardModel->itemFromIndex(group)->isFilteredOut();
    for (int row = 0; row < m_cardModel->rowCount(group); ++row) {
      const DovDiffSummaryItem* item = m_cardModel->itemFromIndex(m_cardModel->index(row, 0, group));
      if (item && item->hasObjectReference() && (groupOut || item->isFilteredOut())) {
        const DovDoc* document = nullptr;
        ids << item->objectReference(document);
      }
    }
  }
  return ids;
}

// Reports what the last filter change did, not the whole state. With {A, B} hidden before and {B,
// C} after, C is reported as filtered and A as shown again. Nothing is sent when both lists hold
// the same ids.
void DovDiffSummaryView::emitFilteredObjectsDelta(const QList<DovObjProps::PersistentID>& before,
                                                  const QList<DovObjProps::PersistentID>& after)
{
  const QSet<DovObjProps::PersistentID> was(before.cbegin(), before.cend());
  const QSet<DovObjProps::PersistentID> now(after.cbegin(), after.cend());
  const QSet<DovObjProps::PersistentID> filtered = now - was;
  const QSet<DovObjProps::PersistentID> shown = was - now;
  if (!filtered.isEmpty() || !shown.isEmpty())
    emit filteredObjectsChanged(filtered.values(), shown.values());
}

// Deselects the rows for which the predicate holds. They are gathered first and dropped in one
// call, so the selection is not altered while it is being read, and the receivers hear of it once.
void DovDiffSummaryView::deselectWhere(const std::function<bool(const DovDiffSummaryItem*)>& hidden)
{
  if (!selectionModel() || !selectionModel()->hasSelection())
    return;
  QItemSelection away;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    const QModelIndex card = m_proxyModel->mapToSource(index);
    const DovDiffSummaryItem* item = card.isValid() ? m_cardModel->itemFromIndex(card) : nullptr;
    if (item && hidden(item))
      away.select(index, index);
  }
  if (!away.isEmpty())
    selectionModel()->select(away, QItemSelectionModel::Deselect);
}

void DovDiffSummaryView::setComponentTypeFilter(const std::vector<DovDiffSummaryItem::ComponentType>& types)
{
  // The canvases learn of the deselection before they learn what is hidden.
  deselectWhere([&types](const DovDiffSummaryItem* item) {
    return std::find(types.begin(), types.end(), item->componentType()) == types.end();
  });
  // The earlier state has to be read before the proxy takes the new filter, since the delta is the
  // difference between the two readings.
  const QList<DovObjProps::PersistentID> before = filteredOutObjectIds();
  m_proxyModel->setComponentTypeFilter(types);
  visitCheckableSummaryRows(m_proxyModel);
  emitFilteredObjectsDelta(before, filteredOutObjectIds());
}

// Takes the same steps as the type filter: deselect what will vanish, note the hidden ids, filter,
// refresh group ticks, report the difference. Deselecting first matters because a ticked card
// stays shown whatever the filter says.
void DovDiffSummaryView::setComponentNameFilter(const QString& name)
{
  deselectWhere([&name](const DovDiffSummaryItem* item) { return !item->matchesName(name); });
  const QList<DovObjProps::PersistentID> before = filteredOutObjectIds();
  m_proxyModel->setNameFilter(name);
  visitCheckableSummaryRows(m_proxyModel);
  emitFilteredObjectsDelta(before, filteredOutObjectIds());
}

// Sets both filters without deselecting anything and without reporting a delta. It is used when a
// list is created or shown again, where the caller then reports the full set of hidden objects
// itself.
void DovDiffSummaryView::setFilters(const std::vector<DovDiffSummaryItem::ComponentType>& types,
                                    const QString& name)
{
  m_proxyModel->setComponentTypeFilter(types);
  m_proxyModel->setNameFilter(name);
  visitCheckableSummaryRows(m_proxyModel);
}

// Sends the complete state: the hidden ids first, then the ids of all other cards that have an
// object. A receiver that missed earlier deltas can start again from this.
void DovDiffSummaryView::resetFilteredObjects()
{
  const QList<DovObjProps::PersistentID> out = filteredOutObjectIds();
  const QSet<DovObjProps::PersistentID> hidden(out.cbegin(), out.cend());
  DovObjPersistentIDList shown;
  for (int g = 0; g < m_cardModel->rowCount(); ++g) {
    const QModelIndex group = m_cardModel->index(g, 0);
    for (int row = 0; row < m_cardModel->rowCount(group); ++row) {
      const DovDiffSummaryItem* item = m_cardModel->itemFromIndex(m_cardModel->index(row, 0, group));
      if (!item || !item->hasObjectReference())
        continue;
      const DovDoc* document = nullptr;
      const DovObjPersistentID id = item->objectReference(document);
      if (!hidden.contains(id))
        shown << id;
    }
  }
  emit filteredObjectsChanged(out, shown);
}

// The count is taken from the card model, before filtering. A group with five cards that are all
// filtered out stays visible, and one that never had a card is hidden.
void DovDiffSummaryView::hideEmptyGroups()
{
  // Kinds without any change take no room; a kind whose cards the filters
  // hide keeps its group, which counts what is hidden.
  for (int row = 0; row < m_proxyModel->rowCount(); ++row) {
    const QModelIndex group = m_proxyModel->mapToSource(m_proxyModel->index(row, 0));
    setRowHidden(row, QModelIndex(), m_cardModel->rowCount(group) == 0);
  }
}

// Empty groups are hidden first, then the groups whose component type was open before are expanded
// again. The types come from the expanded and collapsed handlers in the constructor.
void DovDiffSummaryView::onRestoreExpandedGroups()
{
  hideEmptyGroups();
  for (int row = 0; row < m_proxyModel->rowCount(); ++row) {
    const QModelIndex group = m_proxyModel->index(row, 0);
    if (m_expandedGroups.contains(group.data(DovDiffSummaryItem::ComponentTypeRole).toInt()))
      expand(group);
  }
}

// Repaints the row the pointer left and the row it entered. An invalid index clears the highlight.
// The view does not keep the two rows' appearance itself, so without the first repaint the old row
// would go on looking hovered.
void DovDiffSummaryView::onIndexHovered(const QModelIndex& hoverIndex)
{
  if (QModelIndex(m_hoveredIndex) != hoverIndex) {
    if (m_hoveredIndex.isValid())
      viewport()->update(visualRect(m_hoveredIndex));
    m_hoveredIndex = hoverIndex;
  }
  if (hoverIndex.isValid())
    viewport()->update(visualRect(hoverIndex));
}

bool DovDiffSummaryView::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != viewport())
    return QTreeView::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::HoverEnter:
  case QEvent::HoverLeave:
  // The delegate decides whether the hover is consumed, and its answer becomes the filter's
  // result. The signal is sent in either case, also with an invalid index when the pointer is over
  // empty space.
  case QEvent::HoverMove: {
    const QPoint position = static_cast<QHoverEvent*>(event)->position().toPoint();
    const QModelIndex index = indexAt(position);
    const bool handled = m_delegate->hoverEvent(event, this, index, visualRect(index));
    emit indexHovered(index);
    return handled;
  }
  // The pointer may leave straight from a property link, where the hand cursor was set, so the
  // cursor is restored here as well.
  case QEvent::Leave:
    QVEXRestoreCursor();
    return false;
  default:
    return false;
  }
}

void DovDiffSummaryView::mouseMoveEvent(QMouseEvent* event)
{
  // Dragging with a button down neither extends the selection nor starts
  // a drag.
  event->accept();
}

// Maps the row through both models down to the summary model, whose index the copy action works
// with. Rows without a counterpart there get no menu.
void DovDiffSummaryView::showContextMenu(const QPoint& point)
{
  const QModelIndex index = indexAt(point);
  const QModelIndex card = index.isValid() ? m_proxyModel->mapToSource(index) : QModelIndex();
  const QModelIndex summary = card.isValid() ? m_cardModel->mapToSource(card) : QModelIndex();
  if (!summary.isValid())
    return;
  QMenu menu;
  menu.setObjectName(QStringLiteral("DiffSummaryViewContextMenu"));
  auto* copy = new DovDiffCopyToLeftAction(summary, &menu);
  menu.addAction(copy);
  connect(copy, &DovDiffCopyToLeftAction::copy, this, &DovDiffSummaryView::merge);
  // Sent before the menu opens, so that the owner can still disable its actions. exec() blocks
  // until the menu closes, and the menu and its actions end with this function.
  emit contextMenuAboutToShow(&menu);
  menu.exec(viewport()->mapToGlobal(point));
}

// --- Both sides ---------------------------------------------------------------

namespace {
// What tells a change of the pair apart, as both the change list and the
// summary items can say it.
QString changeKey(int componentType, int changeType, const QString& identity)
{
  // The identity is filled in last, so a percent sign in a parameter name cannot be taken for a
  // marker. Component 3, change 1 and identity "p:Size" give "3|1|p:Size".
  return QStringLiteral("%1|%2|%3").arg(componentType).arg(changeType).arg(identity);
}

// The type is part of the text because ids are told apart by name and type together. The leading
// "o:" separates objects from the "d:" and "p:" identities of datasets and parameters.
QString idText(const DovObjProps::PersistentID& id)
{
  return QStringLiteral("o:%1:%2").arg(id.name).arg(id.type);
}

// Must produce the same text as keyOfItem for the same change, or the card will not be linked to
// it. The left object is preferred and the right one is used when there is no left. Changes
// without an object are told apart by dataset key or, failing that, by parameter name.
QString keyOfChange(const DovDiffChange& change)
{
  const auto& id = change.leftObject ? change.leftObject : change.rightObject;
  if (id)
    return changeKey(change.componentType, change.changeType, idText(*id));
  if (change.isDataset())
    return changeKey(change.componentType, change.changeType, QStringLiteral("d:") + change.datasetKey);
  return changeKey(change.componentType, change.changeType, QStringLiteral("p:") + change.parameterName);
}

// The counterpart of keyOfChange, built from what a summary item knows. Readers and writers
// without an object use their search key, which has to equal the change's datasetKey.
QString keyOfItem(const DovDiffSummaryItem* item)
{
  const int component = item->componentType();
  const int change = item->changeType();
  if (item->hasObjectReference()) {
    const DovDoc* document = nullptr;
    return changeKey(component, change, idText(item->objectReference(document)));
  }
  if (component == DovDiffChange::Readers || component == DovDiffChange::Writers)
    return changeKey(component, change, QStringLiteral("d:") + item->searchKey());
  return changeKey(component, change, QStringLiteral("p:") + item->parameterName());
}
} // namespace

// Builds the widgets around an initially empty pair of stacks and then shows the first pair.
// m_linkCanvas is read from m_callbacks after the argument was moved into it, so it relies on
// m_callbacks being declared first in the class.
DovDiffSplitSummaryView::DovDiffSplitSummaryView(const QList<DovDiffPair>& pairs, const QString& leftName,
                                                 const QString& rightName, QWidget* filterDialog,
                                                 bool leftReadOnly, QWidget* parent,
                                                 DovDiffComparisonCallbacks callbacks)
    : QWidget(parent), m_pairs(pairs), m_callbacks(std::move(callbacks)),
      m_linkCanvas(m_callbacks.canvasForLink), m_leftName(leftName), m_rightName(rightName),
      m_leftReadOnly(leftReadOnly)
{
  setObjectName(QStringLiteral("DiffSplitSummaryView"));
  m_leftStack = new QStackedWidget(this);
  m_leftStack->setObjectName(QStringLiteral("DiffSummaryLeftStack"));
  m_rightStack = new QStackedWidget(this);
  m_rightStack->setObjectName(QStringLiteral("DiffSummaryRightStack"));
  m_toolBar = new DovDiffToolBar(DovDiffToolBar::SummaryToolBar, this);
  m_copyToLeft = new DovDiffCopyToLeftAction(this);
  m_toolBar->addSpacer();
  m_toolBar->addAction(m_copyToLeft);
  m_toolBar->addSpacer();
  // Without a card of its own: every ticked change.
  connect(m_copyToLeft, &DovDiffCopyToLeftAction::copy, this, [this] { merge(-1); });

  // These labels appear when the comparison has no changes; updateChangeCounts shows and hides
  // them. External links are opened because the text contains a help link.
  m_noChanges = new QLabel(this);
  m_noChanges->setObjectName(QStringLiteral("SummaryIdenticalLeftLabel"));
  m_noChanges->setOpenExternalLinks(true);
  m_noChanges->setWordWrap(true);
  m_noChangesRight = new QLabel(this);
  m_noChangesRight->setObjectName(QStringLiteral("SummaryIdenticalRightLabel"));

  // Stacks title, label and list for one side; the list takes the remaining height.
  auto column = [this](QLabel* title, QLabel* label, QStackedWidget* stack) {
    auto* widget = new QWidget(this);
    auto* box = new QVBoxLayout(widget);
    box->setContentsMargins(0, 5, 0, 0);
    box->setSpacing(4);
    // A workspace's name, as written.
    title->setTextFormat(Qt::PlainText);
    box->addWidget(title);
    box->addWidget(label);
    box->addWidget(stack, 1);
    return widget;
  };
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(column(new QLabel(leftName, this), m_noChanges, m_leftStack), 1);
  layout->addWidget(m_toolBar);
  layout->addWidget(column(new QLabel(rightName, this), m_noChangesRight, m_rightStack), 1);

  m_filter = new DovDiffSummaryFilterWidget(filterDialog);
  if (filterDialog && filterDialog->layout())
    filterDialog->layout()->addWidget(m_filter);
  // Filters are sent to the left list alone. Both lists show the same proxy, so filtering through
  // one changes both, and the report of hidden objects is made once.
  connect(m_filter, &DovDiffSummaryFilterWidget::componentTypeFilterChanged, this,
          [this](const std::vector<DovDiffSummaryItem::ComponentType>& types) {
            const SummaryViews entry = activeSummaryViews();
            if (entry.isComplete())
              entry.left->setComponentTypeFilter(types);
          });
  connect(m_filter, &DovDiffSummaryFilterWidget::componentNameFilterChanged, this,
          [this](const QString& text) {
            const SummaryViews entry = activeSummaryViews();
            if (entry.isComplete())
              entry.left->setComponentNameFilter(text.trimmed());
          });
  connect(m_filter, &DovDiffSummaryFilterWidget::numSelectedFiltersChanged, this,
          &DovDiffSplitSummaryView::numSelectedFiltersChanged);
  // Comes last, because showing a pair uses the stacks, the filter widget, the labels and the copy
  // action created above.
  if (!m_pairs.isEmpty())
    onActiveDocChanged(m_pairs.first().title);
}

void DovDiffSplitSummaryView::configureSizePolicies(const QList<QSizePolicy>& policies)
{
  QVEXConfigureLayoutSizePolicies(layout(), policies);
}

// Undo and redo work on the workspace that owns the first pair's left document, whichever pair is
// shown. Without a pair, a left document or an operation stack they do nothing.
void DovDiffSplitSummaryView::undoLast()
{
  DovSuperDoc* left = m_pairs.isEmpty() || !m_pairs.first().left ? nullptr : m_pairs.first().left->parent();
  if (left && left->operationStack)
    left->operationStack->undoLast();
}

void DovDiffSplitSummaryView::redoLast()
{
  DovSuperDoc* left = m_pairs.isEmpty() || !m_pairs.first().left ? nullptr : m_pairs.first().left->parent();
  if (left && left->operationStack)
    left->operationStack->redoLast();
}

// Looks the pair up by title. The pointer leads into m_pairs, so it is valid only while that list
// is left unchanged; null means that no pair has the active title.
const DovDiffPair* DovDiffSplitSummaryView::activePair() const
{
  for (const DovDiffPair& pair : m_pairs)
    if (pair.title == m_activeTitle)
      return &pair;
  return nullptr;
}

// Links each card to its change in both directions by comparing text keys. If two changes have the
// same key the later index wins. A card without a matching change is simply absent, which is why
// the lookups elsewhere default to -1 or null.
void DovDiffSplitSummaryView::mapChanges(SummaryViews& entry, const DovDiffPair& pair) const
{
  QHash<QString, int> byKey;
  for (int i = 0; i < pair.changes.size(); ++i)
    byKey.insert(keyOfChange(pair.changes[i]), i);
  for (int g = 0; g < entry.cardModel->rowCount(); ++g) {
    const QModelIndex group = entry.cardModel->index(g, 0);
    for (int row = 0; row < entry.cardModel->rowCount(group); ++row) {
      auto* card = dynamic_cast<DovDiffSummaryProxyItem*>(
          entry.cardModel->itemFromIndex(entry.cardModel->index(row, 0, group)));
      if (!card)
        continue;
      const auto it = byKey.constFind(keyOfItem(card->source()));
      if (it == byKey.cend())
        continue;
      entry.changeOfItem.insert(card->source(), *it);
      entry.itemOfChange.insert(*it, card->source());
    }
  }
}

// Returns the models and views for a title, creating them on the first request and keeping them
// for later visits. An unknown title or a pair without a result gives an empty entry, which
// isComplete() reveals, and is not cached.
DovDiffSplitSummaryView::SummaryViews DovDiffSplitSummaryView::summaryViewsFor(const QString& title)
{
  const auto cached = m_cache.constFind(title);
  if (cached != m_cache.cend() && cached->isComplete())
    return *cached;
  const DovDiffPair* pair = nullptr;
  for (const DovDiffPair& candidate : std::as_const(m_pairs))
    if (candidate.title == title)
      pair = &candidate;
  if (!pair || !pair->result)
    return {};
  SummaryViews entry;
  entry.model = new DovDiffSummaryModel(
      *pair->result,
      [linkCanvas = m_linkCanvas](DovFeatLink* link) { return linkCanvas ? linkCanvas(link) : nullptr; },
      this);
  entry.cardModel = new DovDiffSummaryCardModel(entry.model);
  entry.cardModel->setParent(this);
  entry.proxyModel = new DovDiffSummaryCardProxyModel(entry.cardModel, this);
  entry.proxyModel->setSourceModel(entry.cardModel);
  entry.proxyModel->setDynamicSortFilter(true);
  // Several pairs can have a living proxy at the same time. Counts from one that is not shown are
  // dropped, or they would overwrite the totals of the visible pair.
  connect(entry.proxyModel, &DovDiffSummaryCardProxyModel::updateTotalCount, this,
          [this, proxy = entry.proxyModel](int total, int shown) {
            if (proxy == activeSummaryViews().proxyModel)
              updateChangeCounts(total, shown);
          });
  // One selection model on the common proxy serves both lists, so selecting a card on one side
  // selects it on the other too.
  entry.selectionModel = new QItemSelectionModel(entry.proxyModel, this);
  // The maps have to be filled before the entry is put in the cache, since the cache stores a copy
  // and later lookups read that copy.
  mapChanges(entry, *pair);
  entry.left = createSummaryView(entry, 1);
  entry.right = createSummaryView(entry, 2);
  entry.synchronizer = new DovItemViewSynchronizer(entry.left, entry.right, this);
  entry.synchronizer->connectViews();
  m_leftStack->addWidget(entry.left);
  m_rightStack->addWidget(entry.right);
  m_cache.insert(title, entry);
  return entry;
}

// The index is resolved against the active pair, so the entry given must be that pair's. An
// unknown item, or an index outside the list, gives null.
const DovDiffChange* DovDiffSplitSummaryView::changeOfItem(const SummaryViews& entry,
                                                           const DovDiffSummaryItem* item) const
{
  const DovDiffPair* pair = activePair();
  const int index = item ? entry.changeOfItem.value(item, -1) : -1;
  return pair && index >= 0 && index < pair->changes.size() ? &pair->changes[index] : nullptr;
}

// Maps the left and the right id of each change to the same item. This is what lets an object be
// found from either canvas even when the two workspaces gave it different ids.
QHash<DovObjPersistentID, const DovDiffSummaryItem*>
DovDiffSplitSummaryView::itemsByObject(const SummaryViews& entry) const
{
  QHash<DovObjPersistentID, const DovDiffSummaryItem*> items;
  const DovDiffPair* pair = activePair();
  for (int i = 0; pair && i < pair->changes.size(); ++i) {
    const DovDiffChange& change = pair->changes[i];
    const DovDiffSummaryItem* item = entry.itemOfChange.value(i);
    if (!item)
      continue;
    if (change.leftObject)
      items.insert(*change.leftObject, item);
    if (change.rightObject)
      items.insert(*change.rightObject, item);
  }
  return items;
}

void DovDiffSplitSummaryView::addSideObjects(const SummaryViews& entry, const DovDiffSummaryItem* item,
                                             QList<DovObjProps::PersistentID>& left,
                                             QList<DovObjProps::PersistentID>& right,
                                             const DovObjPersistentID* fallback) const
{
  // A component can be reached through its card and through several inner rows, so an id already
  // listed is not added again.
  auto add = [](QList<DovObjProps::PersistentID>& ids, const DovObjPersistentID& id) {
    if (!ids.contains(id))
      ids << id;
  };
  // The engine pairs objects by name where their keys differ (two
  // workspaces saved apart): each side selects the object its own side
  // holds, and a side that lacks the component selects nothing.
  if (const DovDiffChange* change = changeOfItem(entry, item)) {
    if (change->leftObject)
      add(left, *change->leftObject);
    if (change->rightObject)
      add(right, *change->rightObject);
    if (change->leftObject || change->rightObject)
      return;
  }
  // Reached when there is no change with objects to go by. The item's own id, or else the
  // fallback, is then added to both sides. By contrast, a change with left id L and right id R
  // gives L to the left and R to the right, and an added component gives the left nothing.
  DovObjPersistentID id;
  if (item && item->hasObjectReference()) {
    const DovDoc* document = nullptr;
    id = item->objectReference(document);
  } else if (fallback) {
    id = *fallback;
  } else {
    return;
  }
  add(left, id);
  add(right, id);
}

// Creates one side's list and connects it to this widget. The handlers fetch the active entry when
// they run instead of capturing the one passed in, which is still being assembled and is cached
// only after both lists exist.
DovDiffSummaryView* DovDiffSplitSummaryView::createSummaryView(SummaryViews& entry, int side)
{
  auto* view =
      new DovDiffSummaryView(entry.model, entry.cardModel, entry.proxyModel, entry.selectionModel, side);
  // The base tab of a three-way merge offers no ticks: nothing can be
  // copied to its left side.
  view->setCheckable(!m_leftReadOnly);
  // A pair opened for the first time takes over the filter already chosen for the others.
  view->setFilters(m_filter->selectedComponentTypes(), m_filter->componentNameFilter().trimmed());
  // Both lists share one selection model, so both hear every change of
  // it: the left one speaks for the pair.
  if (side == 1)
    connect(view, &DovDiffSummaryView::diffSelectionChanged, this,
            [this](const DovObjPersistentIDList& selected, const DovObjPersistentIDList&, bool zoom) {
              // The selection came from a canvas, or the documents are being changed by a merge;
              // sending it out again would echo it.
              if (m_applyingCanvasSelection || m_merging)
                return;
              // Both canvases show what the cards select now, each its own
              // side's object.
              QList<DovObjProps::PersistentID> left;
              QList<DovObjProps::PersistentID> right;
              const SummaryViews active = activeSummaryViews();
              if (active.isComplete() && active.selectionModel)
                for (const QModelIndex& index : active.selectionModel->selectedIndexes())
                  addSideObjects(active, active.left->itemOf(index), left, right);
              // The reported ids can include objects without a selected card, for instance a
              // filtered card that was clicked while still ticked. They are added to what the
              // selection gives, with the id itself as the fallback.
              if (!selected.isEmpty()) {
                const auto items = itemsByObject(active);
                for (const DovObjPersistentID& id : selected)
                  addSideObjects(active, items.value(id), left, right, &id);
              }
              emit diffSelectionChanged(left, right, zoom);
            });
  if (side == 1)
    connect(view, &DovDiffSummaryView::selectedItemsChanged, this, [this] { updateCopyToLeftState(); });
  // Both lists are connected, but a report counts only if its list is the one on show. What goes
  // out is the full hidden set of the active pair, not the delta received.
  connect(view, &DovDiffSummaryView::filteredObjectsChanged, this, [this, view] {
    if (m_leftStack->currentWidget() == view || m_rightStack->currentWidget() == view)
      emitHiddenObjects();
  });
  // The menu action delivers an index of the summary model, so the item is read from that model
  // and not from the proxy. An item without a linked change starts no merge.
  connect(view, &DovDiffSummaryView::merge, this, [this, view](const QModelIndex& summaryIndex) {
    const SummaryViews active = activeSummaryViews();
    DovDiffSummaryItem* item =
        summaryIndex.isValid() ? view->summaryModel()->itemFromIndex(summaryIndex) : nullptr;
    const int change = item ? active.changeOfItem.value(item, -1) : -1;
    if (change >= 0)
      merge(change);
  });
  connect(view, &DovDiffSummaryView::propertyViewRequested, this,
          &DovDiffSplitSummaryView::showPropertyViewOf);
  // The menu is adjusted just before it opens. Copying needs a writable left side and a document
  // on both sides; if that is missing, the action's tooltip gives the reason.
  connect(view, &DovDiffSummaryView::contextMenuAboutToShow, this, [this](QMenu* menu) {
    const DovDiffPair* pair = activePair();
    const bool possible = !m_leftReadOnly && pair && pair->left && pair->right;
    for (QAction* action : menu->actions())
      if (qobject_cast<DovDiffCopyToLeftAction*>(action)) {
        action->setEnabled(possible);
        if (!possible)
          action->setToolTip(copyToLeftToolTip());
      }
  });
  return view;
}

// Shows the pair with this title. Asking again for the pair already shown does nothing, which
// preserves its expansion state.
void DovDiffSplitSummaryView::onActiveDocChanged(const QString& title)
{
  if (title == m_activeTitle && activeSummaryViews().isComplete())
    return;
  // Set before the rest, because activePair, the count filter in summaryViewsFor and the reports
  // below all find the pair through this title.
  m_activeTitle = title;
  const SummaryViews entry = summaryViewsFor(title);
  // No views could be made for this title, so the counts go to zero and the copy action is
  // re-evaluated; the stacks keep the page they had.
  if (!entry.isComplete()) {
    updateChangeCounts(0, 0);
    updateCopyToLeftState();
    return;
  }
  m_leftStack->setCurrentWidget(entry.left);
  m_rightStack->setCurrentWidget(entry.right);
  // The labels that fit the kind of document shown, so that the types
  // below are those of this kind.
  m_filter->setDocumentKind(entry.left->documentKind());
  // A pair visited before takes the filter chosen since.
  entry.left->setFilters(m_filter->selectedComponentTypes(), m_filter->componentNameFilter().trimmed());
  // Expanding, counting and reporting follow the filter, so they work on the rows that remain.
  // setFilters reports no delta, hence the full report of hidden objects here.
  entry.left->expandAll();
  entry.right->expandAll();
  entry.proxyModel->refreshChangeCounts();
  emitHiddenObjects();
  updateCopyToLeftState();
}

// The labels depend on the total, not on what is shown: with 8 changes of which 0 pass the filter
// they stay hidden, because there are changes after all.
void DovDiffSplitSummaryView::updateChangeCounts(int total, int shown)
{
  m_total = total;
  m_shown = shown;
  m_noChanges->setVisible(total == 0);
  m_noChangesRight->setVisible(total == 0);
  if (total == 0) {
    const QString link =
        QVEXHelpEngine::instance()->keywordData(QStringLiteral("dov_compare_ws_essentials"), false, true);
    // All three values go into one arg() call. A link that contains an encoded character such as
    // "%20" is therefore inserted as it is and not read as another marker.
    m_noChanges->setText(
        QStringLiteral("%1<a href=\"%2\">%3</a>.")
            .arg(tr("No changes found. For more information on what is compared, see "), link, tr("Help")));
  } else {
    m_noChanges->clear();
  }
  emit updateTotalCount(total, shown);
}

// Sends the hidden objects of the active pair under its title. If no views exist, an empty map is
// sent, so receivers are told that nothing is hidden.
void DovDiffSplitSummaryView::emitHiddenObjects()
{
  QHash<QString, QSet<DovObjProps::PersistentID>> hidden;
  const SummaryViews entry = activeSummaryViews();
  if (entry.isComplete()) {
    const QList<DovObjProps::PersistentID> out = entry.left->filteredOutObjectIds();
    hidden.insert(m_activeTitle, QSet<DovObjProps::PersistentID>(out.cbegin(), out.cend()));
  }
  emit filteredObjectsChanged(hidden);
}

// Searches the proxy, so a change whose card is filtered out gives an invalid index just like an
// unknown one.
QModelIndex DovDiffSplitSummaryView::cardOf(int changeIndex) const
{
  const SummaryViews entry = activeSummaryViews();
  const DovDiffSummaryItem* item = entry.isComplete() ? entry.itemOfChange.value(changeIndex) : nullptr;
  if (!item)
    return {};
  for (int g = 0; g < entry.proxyModel->rowCount(); ++g) {
    const QModelIndex group = entry.proxyModel->index(g, 0);
    for (int row = 0; row < entry.proxyModel->rowCount(group); ++row) {
      const QModelIndex card = entry.proxyModel->index(row, 0, group);
      if (entry.left->itemOf(card) == item)
        return card;
    }
  }
  return {};
}

int DovDiffSplitSummaryView::changeIndexOf(const QModelIndex& proxyIndex) const
{
  const SummaryViews entry = activeSummaryViews();
  const DovDiffSummaryItem* item = entry.isComplete() ? entry.left->itemOf(proxyIndex) : nullptr;
  return item ? entry.changeOfItem.value(item, -1) : -1;
}

// Returns copies of the ticked changes in the order of the pair's change list, not in the order of
// the cards. Cards for changes 4, 0 and 2 come back as 0, 2, 4. A list without ticks gives an
// empty result.
QList<DovDiffChange> DovDiffSplitSummaryView::checkedChanges() const
{
  QList<DovDiffChange> chosen;
  const DovDiffPair* pair = activePair();
  const SummaryViews entry = activeSummaryViews();
  if (!pair || !entry.isComplete() || !entry.left->isCheckable())
    return chosen;
  QList<int> indexes;
  for (const DovDiffSummaryItem* item : entry.left->checkedItems())
    if (const int change = entry.changeOfItem.value(item, -1); change >= 0)
      indexes << change;
  std::sort(indexes.begin(), indexes.end());
  for (int index : std::as_const(indexes))
    chosen << pair->changes[index];
  return chosen;
}

// Gives the first reason that applies: read-only left side, a document on one side only, nothing
// ticked. The last text describes the action and is reached when it can be used. The order matters
// because several reasons can hold together.
QString DovDiffSplitSummaryView::copyToLeftToolTip() const
{
  if (m_leftReadOnly)
    return tr("\"Copy to Left\" is not available when the left side is read-only.");
  const DovDiffPair* pair = activePair();
  const bool oneSided = pair && (!pair->left || !pair->right);
  if (oneSided)
    return tr("Cannot copy components of a custom transformer definition that only exists on one side.");
  if (checkedChanges().isEmpty())
    return tr("Select at least one change to perform \"Copy to Left\".");
  return tr(
      "Replace the selected components on the left side with their corresponding components on the right "
      "side");
}

// Enables the action under the conditions that copyToLeftToolTip explains, so the two must be
// changed together. The tooltip is set each time, since the reason can change while the action
// stays disabled.
void DovDiffSplitSummaryView::updateCopyToLeftState()
{
  const DovDiffPair* pair = activePair();
  const bool oneSided = pair && (!pair->left || !pair->right);
  const bool enabled = !m_leftReadOnly && pair && !oneSided && !checkedChanges().isEmpty();
  if (m_copyToLeft->isEnabled() != enabled)
    m_copyToLeft->setEnabled(enabled);
  m_copyToLeft->setToolTip(copyToLeftToolTip());
}

// Copies one change, or all ticked ones for an index of -1, to the left document after the user
// has agreed. False means that nothing was merged: a precondition failed, the user declined, or
// the builder did not succeed. Canvases and lists are not updated by hand; a successful merge is
// followed by a new comparison.
bool DovDiffSplitSummaryView::merge(int changeIndex)
{
  const DovDiffPair* pair = activePair();
  const SummaryViews entry = activeSummaryViews();
  if (m_merging || m_leftReadOnly || !pair || !pair->left || !pair->right || !entry.isComplete())
    return false;
  DovDiffSummaryItem* single = nullptr;
  if (changeIndex >= 0)
    single = const_cast<DovDiffSummaryItem*>(entry.itemOfChange.value(changeIndex));
  const QList<DovDiffSummaryItem*> chosen =
      single ? QList<DovDiffSummaryItem*>{single}
             : (entry.left->isCheckable() ? entry.left->checkedItems() : QList<DovDiffSummaryItem*>());
  if (chosen.isEmpty())
    return false;
  const QString title = tr("Compare Workspaces");
  if (!QVEXMessageBox::showWarning(this, tr("Replace selected components on the left side?"),
                                   tr("This action replaces the selected components on the left side with "
                                      "their corresponding components "
                                      "on the right side that have the exact same names. If you select a "
                                      "component that only exists on "
                                      "the left side, it is removed."),
                                   QString(), title, true, true))
    return false;
  // Names and texts are copied as they stand, so differing encodings need a second confirmation.
  // Declining it ends the merge before anything was changed.
  const QString leftEncoding = pair->left->parameterValue(QStringLiteral("VEX_NAMES_ENCODING"), 2);
  const QString rightEncoding = pair->right->parameterValue(QStringLiteral("VEX_NAMES_ENCODING"), 2);
  if (leftEncoding != rightEncoding &&
      !QVEXMessageBox::showWarning(
          this, tr("Workspaces being compared have mismatched encoding."),
          tr("Replacing the selected components on the left side with their corresponding components on the "
             "right side may cause issues when running the left workspace due to text in the workspaces "
             "having "
             "different encodings."),
          QString(), title, true, true))
    return false;
  bool runtimeOrder = false;
  for (const DovDiffSummaryItem* item : chosen)
    runtimeOrder = runtimeOrder || item->hasRuntimeOrderChange();
  // Said before the copy, which goes ahead whatever the answer.
  if (runtimeOrder)
    QVEXMessageBox::showWarning(
        this, tr("Runtime Order differences detected"),
        tr("Copy to Left does not reconcile differences in Runtime Order. Please adjust "
           "the Runtime Order manually on the left side as desired."),
        QString(), title, false, false);

  // Set after the questions and held until the function returns. It refuses a second merge and
  // keeps selection messages from passing between lists and canvases while the left document
  // changes.
  QScopedValueRollback<bool> guard(m_merging, true);
  // There may be no main window or no manager. The merge still runs then, just without the
  // comparison afterwards.
  DovDiffManager* manager = DovApp::mainWindow() ? DovApp::mainWindow()->diffManager() : nullptr;
  // One re-comparison after the whole merge, not one per step of it.
  if (manager)
    manager->disableAutoRecompare();
  DovDiffMergeBuilder builder;
  // A single change is handed over as an item, whereas the ticked ones are found by the builder in
  // the summary model itself.
  if (single)
    builder.mergeItems({single}, pair->left, pair->right);
  else
    builder.mergeCheckedItems(entry.model, pair->left, pair->right);
  const bool merged = builder.execute();
  // Automatic comparison is switched on again whether or not the merge succeeded, while the
  // immediate comparison is made only when something was merged.
  if (manager) {
    manager->enableAutoRecompare();
    if (merged)
      manager->recompareNow();
  }
  return merged;
}

// A change without a visible card, unknown or filtered out, opens nothing.
void DovDiffSplitSummaryView::showPropertyView(int changeIndex)
{
  const QModelIndex card = cardOf(changeIndex);
  if (card.isValid())
    showPropertyViewOf(card);
}

// Opens the properties of a card and, if they were edited, asks for a new comparison that reopens
// the same component. Rows without a summary item are ignored, as is a call with no active pair.
void DovDiffSplitSummaryView::showPropertyViewOf(const QModelIndex& proxyIndex)
{
  const DovDiffPair* pair = activePair();
  const SummaryViews entry = activeSummaryViews();
  DovDiffSummaryItem* item = entry.isComplete() ? entry.left->itemOf(proxyIndex) : nullptr;
  if (!pair || !item)
    return;
  // The card opened is also selected, keeping what was selected already.
  entry.selectionModel->select(proxyIndex, QItemSelectionModel::Select);
  entry.left->scrollTo(proxyIndex, QAbstractItemView::EnsureVisible);
  const int changeIndex = entry.changeOfItem.value(item, -1);
  const DovDiffChange* change = changeIndex >= 0 ? &pair->changes[changeIndex] : nullptr;
  // Only what the left side holds can be edited from here: a component
  // that exists on the right only has nothing to open on the left.
  const bool editable = !m_leftReadOnly && pair->left && change && change->changeType != DovDiffChange::Added;
  // The pair and its change stay while the dialog is open: the edit made
  // from it compares nothing again before the dialog is closed.
  const DovDiffPair& shown = *pair;
  // Dereferencing the change is allowed here because the dialog calls this only when editable is
  // true, and that requires a change. The document is edited through the left side of the pair.
  const auto edit = [this, &shown, change](QWidget* dialog) {
    return editLeftComponent(shown, *change, dialog);
  };
  if (!openPropertyDialog(item, editable, edit))
    return;
  // Reaching this point means an edit took place, so the change exists. The left object's own id
  // is preferred, as the left document was edited; the item's reference comes next. Without
  // either, the item itself describes what to reopen, which covers datasets and parameters.
  const DovDoc* referenceDocument = nullptr;
  std::optional<DovObjPersistentID> id;
  if (change->leftObject) {
    id = *change->leftObject;
    referenceDocument = pair->left;
  } else if (item->hasObjectReference()) {
    id = item->objectReference(referenceDocument);
  }
  rememberForReopen(id && referenceDocument ? referenceDocument : pair->left,
                    id && referenceDocument ? id : std::nullopt, *item);
}

// Runs the dialog modally and returns whether an edit was made. The edit function is called only
// if editable is true; otherwise the dialog is read-only and the result is false.
bool DovDiffSplitSummaryView::openPropertyDialog(DovDiffSummaryItem* item, bool editable,
                                                 const std::function<bool(QWidget*)>& edit)
{
  QVEXRestoreCursor();
  DovDiffManager* manager = DovApp::mainWindow() ? DovApp::mainWindow()->diffManager() : nullptr;
  DovDiffPropertiesDialog dialog(m_leftName, m_rightName, item, !editable, this);
  // The item's parameter groups receive the dialog here and are given null after exec(), so they
  // keep no pointer to this local object once the function ends.
  item->setPropertiesDialog(&dialog);
  // Opening a dialog settles any request to reopen one, so an older request cannot bring up
  // another dialog later.
  if (manager)
    manager->clearPendingPropertyView();
  bool edited = false;
  // The lambda refers to locals, which is sound because the signal belongs to the dialog and
  // exec() returns before they go out of scope. An edit that changed something closes the dialog;
  // without a change it stays open.
  connect(&dialog, &DovDiffPropertiesDialog::editProperties, &dialog, [&] {
    if (!editable || !edit)
      return;
    edited = editFromDialog(&dialog, edit);
    if (edited)
      dialog.accept();
  });
  dialog.exec();
  item->setPropertiesDialog(nullptr);
  return edited;
}

// Runs an editor on the left document and finds out whether it changed anything. Without a
// manager, a left document or an operation stack no editor is opened and the answer is false.
bool DovDiffSplitSummaryView::editFromDialog(QWidget* dialog, const std::function<bool(QWidget*)>& edit)
{
  DovDiffManager* manager = DovApp::mainWindow() ? DovApp::mainWindow()->diffManager() : nullptr;
  const DovDoc* document = activePair() ? activePair()->left : nullptr;
  // The workspace the edited document belongs to keeps the edit's history.
  DovSuperDoc* left = document ? document->parent() : nullptr;
  if (!manager || !left || !left->operationStack)
    return false;
  // The edit's operations compare nothing again while the dialog shows the
  // comparison they change; one comparison follows once it is closed.
  const bool autoRecompare = manager->isAutoRecompare();
  manager->disableAutoRecompare();
  // Two marks are taken before the edit: the document's change stamp and the position in the
  // operation stack. A difference in either counts as a change, and the editor's own return value
  // is not consulted.
  const quint64 before = document->changeStamp();
  const int entries = left->operationStack->currentIndex();
  edit(dialog);
  // What an editor left stashed on a frozen stack is carried out all the
  // same, as the one entry of the edit.
  QString text;
  if (DovSuperDocOperation* stashed = left->operationStack->takeStashedOps(text)) {
    // The stack is thawed before the stashed operation runs. This happens ahead of the final
    // check, so a stashed edit is counted as a change as well.
    left->operationStack->thawStack();
    stashed->execute(text, false);
  }
  if (autoRecompare)
    manager->enableAutoRecompare();
  // An editor left without a change keeps the dialog open.
  return document->changeStamp() != before || left->operationStack->currentIndex() != entries;
}

// The request is stored before recompareNow(), since the comparison is what leads to the
// reopening. Without an id the item is passed instead, for components that are not objects.
void DovDiffSplitSummaryView::rememberForReopen(const DovDoc* document,
                                                const std::optional<DovObjPersistentID>& id,
                                                const DovDiffSummaryItem& item)
{
  // The edit's operation compares again; the manager then reopens this.
  DovDiffManager* manager = DovApp::mainWindow() ? DovApp::mainWindow()->diffManager() : nullptr;
  if (!manager)
    return;
  if (id)
    manager->setPendingPropertyView(document, *id);
  else
    manager->setPendingPropertyView(document, item);
  manager->recompareNow();
}

void DovDiffSplitSummaryView::showPropertyView(const QString& searchKey,
                                               DovDiffSummaryItem::ComponentType type, const DovDoc* doc)
{
  if (!doc)
    return;
  // The pair of the document is shown first, whichever pair was shown.
  for (const DovDiffPair& candidate : std::as_const(m_pairs))
    if ((candidate.left == doc || candidate.right == doc) && candidate.title != m_activeTitle) {
      // Switching replaces the active pair, so pair and views are fetched after the loop. The
      // check that follows turns away a document that belongs to no shown pair.
      onActiveDocChanged(candidate.title);
      break;
    }
  const DovDiffPair* pair = activePair();
  const SummaryViews entry = activeSummaryViews();
  if (!pair || !entry.isComplete() || (doc != pair->left && doc != pair->right))
    return;
  // A card filtered out is not opened.
  const QModelIndex card = entry.cardModel->findCardIndex(searchKey, type);
  if (const QModelIndex shown = card.isValid() ? entry.proxyModel->mapFromSource(card) : QModelIndex();
      shown.isValid())
    showPropertyViewOf(shown);
}

// Opens the properties of an object by id, for changed and unchanged components alike. Unlike the
// overload with a search key it does not switch pairs: the document must belong to the active one.
void DovDiffSplitSummaryView::showPropertyView(const DovObjPersistentID& id, const DovDoc* doc)
{
  const DovDiffPair* pair = activePair();
  const SummaryViews entry = activeSummaryViews();
  if (!pair || !entry.isComplete() || !doc || (doc != pair->left && doc != pair->right))
    return;
  // What was asked for is gone (deleted by the edit): nothing to reopen.
  if (!doc->toObjectID(id)) {
    if (DovDiffManager* manager = DovApp::mainWindow() ? DovApp::mainWindow()->diffManager() : nullptr)
      manager->clearPendingPropertyView();
    return;
  }
  // A changed component opens through its card; an unchanged one, which
  // has none, through its item of the identical components.
  const QModelIndex card = entry.cardModel->findObjectIndex(id, doc);
  if (const QModelIndex shown = card.isValid() ? entry.proxyModel->mapFromSource(card) : QModelIndex();
      shown.isValid()) {
    showPropertyViewOf(shown);
    return;
  }
  DovDiffSummaryItem* item = entry.cardModel->findIdenticalItem(id, doc);
  if (!item)
    return;
  const DovDoc* referenceDocument = nullptr;
  const DovObjPersistentID reference = item->objectReference(referenceDocument);
  const bool editable = !m_leftReadOnly && pair->left;
  DovDoc* left = pair->left;
  // Left document and id are captured by value, so the function does not depend on the item.
  // Unlike a card, an identical component has no change to consult and is edited directly by its
  // id.
  const auto edit = [this, left, reference](QWidget* dialog) {
    return editLeftObject(left, reference, dialog);
  };
  if (openPropertyDialog(item, editable, edit))
    rememberForReopen(referenceDocument ? referenceDocument : pair->left, reference, *item);
}

// Climbs the parent chain to the comparison view that contains this widget. The result is null
// when the widget is used outside one, and then editLeftObject cannot open canvas editors.
DovCanvas* DovDiffSplitSummaryView::leftCanvasOf(DovDoc* document) const
{
  for (QObject* p = parent(); p; p = p->parent())
    if (auto* view = qobject_cast<DovDiffView*>(p))
      return view->workspaceView()->leftView()->canvasOf(document);
  return nullptr;
}

// Opens the fitting editor for an object of the left document. A link's style has its own dialog;
// other objects go through the canvas and its properties action. True means that an editor was
// opened, not that something changed, which is for editFromDialog to find out.
bool DovDiffSplitSummaryView::editLeftObject(DovDoc* left, const DovObjPersistentID& persistentId,
                                             QWidget* dialogParent)
{
  const DovObjectID id = left ? left->toObjectID(persistentId) : DovObject::INVALID_ID;
  DovObject* object = id ? left->objectWithID(id) : nullptr;
  if (!object)
    return false;
  if (auto* link = dynamic_cast<DovFeatLink*>(object)) {
    DovDialogEditor editor(dialogParent);
    return editor.editLinkStyle(link);
  }
  // The editor a double-click on the left canvas opens, asked for here
  // outside the comparison's own gestures.
  DovCanvas* canvas = leftCanvasOf(left);
  DovGraphicsItem* graphics = canvas ? canvas->sceneController()->itemForObject(id) : nullptr;
  if (!graphics)
    return false;
  // The action decides from the object whether it applies. One that is hidden or disabled has no
  // editor to offer, so nothing is opened.
  EditPropertiesAction action(canvas, graphics->objectInfo(), nullptr);
  if (!action.isVisible() || !action.isEnabled())
    return false;
  action.openEditor();
  return true;
}

// Chooses the editor by what the change refers to: a left object, a dataset, a workspace parameter
// or a user parameter. False means that there is no editor for it or, for some kinds, that the
// editor reported no edit.
bool DovDiffSplitSummaryView::editLeftComponent(const DovDiffPair& pair, const DovDiffChange& change,
                                                QWidget* dialogParent)
{
  DovDoc* left = pair.left;
  // The editors run their operations on the left document, over the
  // property comparison they were asked from.
  if (change.leftObject)
    return editLeftObject(left, *change.leftObject, dialogParent);
  DovDialogEditor editor(dialogParent);
  if (change.isDataset()) {
    // Datasets are looked up by their left keyword in the main document. For any other kind of
    // document the cast gives null, and nothing is opened.
    auto* main = dynamic_cast<DovMainDoc*>(left);
    DatasetMgr* dataset =
        main && !change.leftKeyword.isEmpty() ? main->datasetMgr(change.leftKeyword) : nullptr;
    return dataset && editor.editDatasetParameters(dataset, QString());
  }
  if (change.parameterName.isEmpty())
    return false;
  if (change.componentType == DovDiffChange::WorkspaceParameters)
    return editor.editDescription(left, change.parameterName);
  // The name must still be a parameter of the left document's manager before its editor is opened.
  GlobalParameterMgr* manager = left->globalParameterMgr();
  return manager && manager->getIsParameter(change.parameterName) &&
         editor.editUserParameter(manager, change.parameterName);
}

// Brings a canvas selection into the lists. Messages from documents outside the active pair are
// ignored, as are those that arrive during a merge.
void DovDiffSplitSummaryView::onObjectSelectionChanged(const DovObjPersistentIDSet& select,
                                                       const DovObjPersistentIDSet& deselect,
                                                       const DovDoc* document, bool clearAllSelection)
{
  const DovDiffPair* pair = activePair();
  const SummaryViews entry = activeSummaryViews();
  if (m_merging || !pair || !entry.isComplete() || !document ||
      (document != pair->left && document != pair->right))
    return;
  // While this is set, the left list's diffSelectionChanged is not forwarded, so the canvases do
  // not get their own selection back.
  QScopedValueRollback<bool> guard(m_applyingCanvasSelection, true);
  // The cards know their objects by one side's key: an object of the
  // other side whose key differs is found through its change.
  const auto items = select.isEmpty() && deselect.isEmpty()
                         ? QHash<DovObjPersistentID, const DovDiffSummaryItem*>()
                         : itemsByObject(entry);
  // Translates each id into the one its card is registered under. If a change pairs left id L with
  // right id R and its card uses L, then R becomes L; an id without such an item is passed through
  // unchanged.
  auto cardKeys = [&items](const DovObjPersistentIDSet& ids) {
    DovObjPersistentIDSet keys;
    for (const DovObjPersistentID& id : ids) {
      const DovDiffSummaryItem* item = items.value(id);
      const DovDoc* referenceDocument = nullptr;
      keys.insert(item && item->hasObjectReference() ? item->objectReference(referenceDocument) : id);
    }
    return keys;
  };
  // The right list makes the change, and the left follows through the common selection model. As
  // the left list's own flag is not set, it still sends selectedItemsChanged, which refreshes the
  // copy action.
  entry.right->updateSelection(cardKeys(select), cardKeys(deselect), document, clearAllSelection);
  // updateSelection scrolls the list it was called on, so the left one is brought to the selection
  // separately.
  if (QModelIndexList chosen = entry.selectionModel->selectedIndexes(); !chosen.isEmpty())
    entry.left->scrollTo(chosen.last(), QAbstractItemView::EnsureVisible);
}
