/*
 * Sorts the history by creation time, oldest first. The sort runs on the time column because its
 * UserRole value is a date and time; equal times fall back to the source row.
 */
#include "dovoperationproxymodel.h"

#include "dovoperationmodel.h"

#include <QDateTime>

DovSuperDocOperationProxyModel::DovSuperDocOperationProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
  setSortRole(Qt::UserRole);
  sort(DovSuperDocOperationModel::TimeColumn, Qt::AscendingOrder);
}

DovSuperDocOperationProxyModel::~DovSuperDocOperationProxyModel() = default;

bool DovSuperDocOperationProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
  const QDateTime a = left.data(Qt::UserRole).toDateTime();
  const QDateTime b = right.data(Qt::UserRole).toDateTime();
  if (a != b)
    return a < b;
  return left.row() < right.row(); // same instant: execution order
}
