#include "dovquickaddresultsview.h"

#include "dovtranslationcomponentitem.h"
#include "dovtranslationcomponentmodel.h"
#include "dovtranslationcomponentproxymodel.h"

#include <QHeaderView>

DovQuickAddResultsView::DovQuickAddResultsView(QWidget* parent)
    : QTreeView(parent), m_model(new DovTranslationComponentModel(this)),
      m_proxy(new DovTranslationComponentProxyModel(m_model, this))
{
  setObjectName(QStringLiteral("QuickAddResults"));
  m_proxy->setSourceModel(m_model);
  setModel(m_proxy);
  header()->hide();
  setIndentation(0);
  setFrameShape(QFrame::NoFrame);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(32, 16));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Every group stays open: after each filtering and each rebuild. After
  // each filter pass one result is current again, so that Enter always has
  // something to add and the description follows.
  // Each filter pass ends in a layout change, which opened the groups.
  connect(m_proxy, &DovTranslationComponentProxyModel::filterCompleted, this,
          &DovQuickAddResultsView::ensureItemSelected);
  // A rebuild inside a filter batch is followed by the batch's own pass.
  connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
    if (!m_proxy->inFilterBatch())
      expandGroups();
  });
  connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DovQuickAddResultsView::expandGroups);
}

void DovQuickAddResultsView::expandGroups()
{
  // Only groups have children. A group opened before stays open through a
  // filter pass; opening the others waits for the view's own next layout
  // when one is due, instead of laying out every row at once.
  for (int g = 0, groups = m_proxy->rowCount(); g < groups; ++g) {
    const QModelIndex group = m_proxy->index(g, 0);
    if (!isExpanded(group))
      expand(group);
  }
}

int DovQuickAddResultsView::typeTrustFilter() const { return m_proxy->typeTrustFilter(); }

void DovQuickAddResultsView::updateTypeTrustFilter(int filter)
{
  selectionModel()->clear();
  m_proxy->setTypeTrustFilter(filter);
}

void DovQuickAddResultsView::updateCategoryFilter(const QString& category, bool accepted)
{
  selectionModel()->clear();
  m_proxy->updateCategoryFilter(category, accepted);
}

void DovQuickAddResultsView::sortAlphabetical() { m_proxy->setSortMode(0); }
void DovQuickAddResultsView::sortPopularity() { m_proxy->setSortMode(1); }
void DovQuickAddResultsView::rebuildCatalogue() { m_model->rebuild(); }

QModelIndex DovQuickAddResultsView::firstItem() const
{
  const QModelIndex group = m_proxy->index(0, 0);
  return group.isValid() ? m_proxy->index(0, 0, group) : QModelIndex();
}

QModelIndex DovQuickAddResultsView::lastItem() const
{
  const int groups = m_proxy->rowCount();
  if (groups == 0)
    return QModelIndex();
  const QModelIndex group = m_proxy->index(groups - 1, 0);
  const int children = m_proxy->rowCount(group);
  return children > 0 ? m_proxy->index(children - 1, 0, group) : QModelIndex();
}

bool DovQuickAddResultsView::isFirstItemCurrent() const
{
  const QModelIndex first = firstItem();
  return first.isValid() && currentIndex() == first;
}

bool DovQuickAddResultsView::isLastItemCurrent() const
{
  const QModelIndex last = lastItem();
  return last.isValid() && currentIndex() == last;
}

void DovQuickAddResultsView::selectIndex(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void DovQuickAddResultsView::selectFirstItem() { selectIndex(firstItem()); }
void DovQuickAddResultsView::selectLastItem() { selectIndex(lastItem()); }

void DovQuickAddResultsView::resetSearch()
{
  m_proxy->setSearchText(QString());
  ensureItemSelected();
}

void DovQuickAddResultsView::ensureItemSelected()
{
  // Done when the pending pass completes: the rows now are the old filter's.
  if (m_proxy->isPassPending())
    return;
  if (m_proxy->rowCount() == 0)
    return;
  const QModelIndex current = currentIndex();
  if (current.isValid() && current.parent().isValid())
    scrollTo(current);
  else
    selectFirstItem();
}

DovTranslationComponentItem* DovQuickAddResultsView::currentItem() const
{
  const QModelIndex current = currentIndex();
  return current.isValid() ? m_model->itemFromIndex(m_proxy->mapToSource(current)) : nullptr;
}

void DovQuickAddResultsView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
  QTreeView::currentChanged(current, previous);
  // A group row is a heading: no item of its own to describe or add.
  DovTranslationComponentItem* item =
      current.isValid() ? m_model->itemFromIndex(m_proxy->mapToSource(current)) : nullptr;
  emit currentItemChanged(item && !item->isGroup() ? item : nullptr);
}

QModelIndex DovQuickAddResultsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
  const QModelIndex target = QTreeView::moveCursor(action, modifiers);
  if (!target.isValid() || target.parent().isValid())
    return target;
  // A group row is a heading, never the result Enter adds: the keys pass
  // over it in the direction they move, to the next group's first result
  // or the previous group's last; with none there the current one stays.
  const bool upwards =
      action == MoveUp || action == MovePrevious || action == MovePageUp || action == MoveHome;
  if (upwards) {
    for (int g = target.row() - 1; g >= 0; --g) {
      const QModelIndex group = m_proxy->index(g, 0);
      if (const int children = m_proxy->rowCount(group); children > 0)
        return m_proxy->index(children - 1, 0, group);
    }
    return action == MoveHome && firstItem().isValid() ? firstItem() : currentIndex();
  }
  for (int g = target.row(); g < m_proxy->rowCount(); ++g) {
    const QModelIndex group = m_proxy->index(g, 0);
    if (m_proxy->rowCount(group) > 0)
      return m_proxy->index(0, 0, group);
  }
  return currentIndex();
}

void DovQuickAddResultsView::showEvent(QShowEvent* event)
{
  QTreeView::showEvent(event);
  expandGroups();
}
