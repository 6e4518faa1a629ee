/*
 * Presents a VxsCache as a flat Qt table that grows on demand, with one column per attribute and a
 * last one for the geometry. canFetchMore reports whether the cache has more to read; fetchMore
 * then reads a batch and appends it between the insert signals. Without a cache the model is
 * empty.
 */
#include "vxstablemodel.h"
#include "vexuicore/safetextdocument.h"

void VxsTableModel::setCache(std::shared_ptr<VxsCache> cache)
{
  beginResetModel();
  cache_ = std::move(cache);
  endResetModel();
}

int VxsTableModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() || !cache_ ? 0 : int(cache_->rows().size());
}

int VxsTableModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() || !cache_ ? 0 : int(cache_->attributeNames().size()) + 1;
}

QVariant VxsTableModel::data(const QModelIndex& index, int role) const
{
  if (!cache_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
    return {};
  const VxsCache::Row& row = cache_->rows().at(index.row());
  // In a row with 3 values, columns 0 to 2 show them and column 3 falls through to the geometry
  // kind.
  const QString value = index.column() < row.values.size() ? row.values.at(index.column()) : row.geometryKind;
  // A value that looks like markup is the data's own: its tip shows it as written.
  return role == Qt::ToolTipRole ? ui::core::plainToolTip(value) : value;
}

QVariant VxsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole || !cache_)
    return {};
  if (orientation == Qt::Vertical)
    return section + 1;
  const QStringList names = cache_->attributeNames();
  return section < names.size() ? names.at(section) : tr("Geometry");
}

bool VxsTableModel::canFetchMore(const QModelIndex& parent) const
{
  return !parent.isValid() && cache_ && !cache_->atEnd();
}

void VxsTableModel::fetchMore(const QModelIndex& parent)
{
  if (!canFetchMore(parent))
    return;
  const QList<VxsCache::Row> rows = cache_->readRows();
  if (rows.isEmpty())
    return;
  // Taken before appendRows, the size is the index of the first new row: 100 rows held and 50 read
  // announce rows 100 to 149.
  const int first = int(cache_->rows().size());
  beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
  cache_->appendRows(rows);
  endInsertRows();
  emit rowsLoaded();
}
