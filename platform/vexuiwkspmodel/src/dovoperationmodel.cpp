/*
 * Presents the operation stack as a flat table for history views. The model keeps no rows of its
 * own: counts, items and the current entry are read from the stack on each call. Changes travel
 * the other way through the begin and end functions and currentMoved, which become Qt's model
 * signals, so the stack has to change its rows between a begin and the matching end. Rows count
 * from 0, while the stack's current index is one past the current row.
 */
#include "dovoperationmodel.h"

#include "dovoperation.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QStringList>
#include <algorithm>

DovSuperDocOperationModel::DovSuperDocOperationModel(DovSuperDocOperationStack* stack)
    : QAbstractItemModel(stack), m_stack(stack)
{}

DovSuperDocOperationModel::~DovSuperDocOperationModel() = default;

QModelIndex DovSuperDocOperationModel::index(int row, int column, const QModelIndex& parent) const
{
  if (!hasIndex(row, column, parent))
    return QModelIndex();
  return createIndex(row, column);
}

QModelIndex DovSuperDocOperationModel::parent(const QModelIndex&) const { return QModelIndex(); }

int DovSuperDocOperationModel::rowCount(const QModelIndex& parent) const
{
  // A valid parent is a row, and rows have no children; only the invisible root has rows.
  return parent.isValid() ? 0 : m_stack->count();
}

int DovSuperDocOperationModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant DovSuperDocOperationModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.model() != this || index.row() >= m_stack->count())
    return QVariant();
  const int row = index.row();
  const DovSuperDocOperationItem* item = m_stack->item(row);
  const QString description = item ? item->description : m_stack->text(row);
  // The display text is the same in each column; what differs by column is answered under UserRole
  // below.
  if (role == Qt::DisplayRole)
    return description;
  if (role != Qt::UserRole)
    return QVariant();
  switch (index.column()) {
  case ImagesColumn: {
    // With a current index of 3, row 2 is current, rows 0 and 1 are done and row 3 onwards is
    // undone. With 0 the current row is -1, so all rows read as undone.
    const int currentRow = m_stack->currentIndex() - 1;
    if (row == currentRow)
      return QStringList{QStringLiteral("history_current")};
    return QStringList{row < currentRow ? QStringLiteral("history_done") : QStringLiteral("history_undone")};
  }
  case TimeColumn:
    return item ? item->created : QDateTime();
  case DescriptionColumn:
    return description;
  default:
    return QVariant();
  }
}

QVariant DovSuperDocOperationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  return QAbstractItemModel::headerData(section, orientation, role);
}

int DovSuperDocOperationModel::sourceRow(const QModelIndex& index) const
{
  QModelIndex source = index;
  // Indexes of proxies (the history view sorts through one) map back here.
  while (source.isValid() && source.model() != this) {
    auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model());
    if (!proxy)
      return -1;
    source = proxy->mapToSource(source);
  }
  if (!source.isValid() || source.row() >= m_stack->count())
    return -1;
  return source.row();
}

void DovSuperDocOperationModel::traverseToItem(const QModelIndex& index)
{
  const int row = sourceRow(index);
  // Traversal counts entries, not rows: picking row 2 asks for position 3, which makes row 2 the
  // current entry.
  if (row >= 0)
    m_stack->traverseTo(row + 1);
}

DovSuperDocOperationItem* DovSuperDocOperationModel::getItem(const QModelIndex& index) const
{
  const int row = sourceRow(index);
  // Null comes back for an index that does not lead to this model, and also when the stack has no
  // item for the row.
  return row >= 0 ? const_cast<DovSuperDocOperationItem*>(m_stack->item(row)) : nullptr;
}

bool DovSuperDocOperationModel::isCurrentItem(const QModelIndex& index) const
{
  const int row = sourceRow(index);
  return row >= 0 && row + 1 == m_stack->currentIndex();
}

void DovSuperDocOperationModel::beginAppend(int row) { beginInsertRows(QModelIndex(), row, row); }
void DovSuperDocOperationModel::endAppend(int) { endInsertRows(); }
void DovSuperDocOperationModel::beginRemoveFrom(int row, int last)
{
  beginRemoveRows(QModelIndex(), row, last);
}
void DovSuperDocOperationModel::endRemove() { endRemoveRows(); }

void DovSuperDocOperationModel::currentMoved(int oldCurrent, int newCurrent)
{
  // Every row between the old and the new current entry changes: its image,
  // and in every column whether it reads as the current one (views draw the
  // current entry in bold).
  const int rows = m_stack->count();
  if (rows == 0 || oldCurrent == newCurrent)
    return;
  // Going from 3 to 1 with five rows signals rows 0 to 3, which covers row 0 becoming current and
  // row 2 losing it. The limits matter at the ends: position 0 would give row -1, and a position
  // equal to the count would give a row past the last.
  const int first = std::max(0, std::min(oldCurrent, newCurrent) - 1);
  const int last = std::min(rows - 1, std::max(oldCurrent, newCurrent));
  if (first <= last)
    emit dataChanged(index(first, ImagesColumn), index(last, ColumnCount - 1), {Qt::UserRole, Qt::FontRole});
}

void DovSuperDocOperationModel::beginResetHistory() { beginResetModel(); }
void DovSuperDocOperationModel::endResetHistory() { endResetModel(); }
