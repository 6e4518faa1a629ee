#pragma once
// The schema preview's filter: rows whose name or data type hold the text,
// while the group rows always stay.

#include <QSortFilterProxyModel>

class CustomFilterProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
