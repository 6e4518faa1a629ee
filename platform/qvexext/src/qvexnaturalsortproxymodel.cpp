#include "qvexext/qvexnaturalsortproxymodel.h"

#include "vexuicore/text.h"

QVEXNaturalSortProxyModel::QVEXNaturalSortProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

bool QVEXNaturalSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
  return ui::core::naturalStringCompare(left.data(Qt::DisplayRole).toString(),
                                        right.data(Qt::DisplayRole).toString());
}
