/*
 * Each snapshot is built by lookOf(), both when a row is painted and when it is checked, so a role
 * that lookOf() does not read can change without its row being reported.
 */
#include "dovtreerowlooks.h"

#include <QIcon>
#include <QItemSelectionModel>
#include <QTreeView>

DovTreeRowLooks::Key DovTreeRowLooks::keyOf(const QModelIndex& index)
{
  return {index.internalPointer(), index.row()};
}

DovTreeRowLooks::Look DovTreeRowLooks::lookOf(const QModelIndex& index, int top) const
{
  Look look;
  look.top = top;
  look.text = index.data(Qt::DisplayRole).toString();
  look.icon = index.data(Qt::DecorationRole).value<QIcon>().cacheKey();
  look.font = index.data(Qt::FontRole);
  look.foreground = index.data(Qt::ForegroundRole);
  look.background = index.data(Qt::BackgroundRole);
  look.hasChildren = index.model()->hasChildren(index);
  look.expanded = m_view->isExpanded(index);
  if (const QItemSelectionModel* selection = m_view->selectionModel()) {
    look.selected = selection->isSelected(index);
    look.current = selection->currentIndex() == index;
  }
  return look;
}

void DovTreeRowLooks::noteDrawn(const QModelIndex& index, const QRect& row)
{
  if (!index.isValid())
    return;
  // Row height is raised to at least 1 to avoid dividing by zero. A viewport 600 high with rows of
  // 20 gives 30 rows, so the records are dropped once they exceed 184; a dropped row just counts
  // as changed until it is drawn again.
  const int rowsOnScreen = m_view->viewport()->height() / qMax(1, row.height());
  if (m_drawn.size() > 4 * rowsOnScreen + 64)
    m_drawn.clear();
  m_drawn.insert(keyOf(index), lookOf(index, row.top()));
}

QList<QRect> DovTreeRowLooks::changedRows() const
{
  QList<QRect> rows;
  const QRect area = m_view->viewport()->rect();
  for (QModelIndex index = m_view->indexAt(QPoint(area.left() + 1, area.top() + 1)); index.isValid();
       index = m_view->indexBelow(index)) {
    const QRect rect = m_view->visualRect(index);
    if (rect.top() > area.bottom())
      break;
    const auto drawn = m_drawn.constFind(keyOf(index));
    // A row without a record counts as changed, and so does one that merely moved, since its top
    // is part of the look.
    if (drawn == m_drawn.cend() || !(*drawn == lookOf(index, rect.top())))
      rows.append(QRect(area.left(), rect.top(), area.width(), rect.height()));
  }
  return rows;
}
