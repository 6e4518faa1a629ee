/*
 * Accepts every top-level row and leaves deeper rows to Qt's standard text filter.
 */
#include "customfilterproxymodel.h"

bool CustomFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  if (!sourceParent.isValid())
    return true;
  return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
