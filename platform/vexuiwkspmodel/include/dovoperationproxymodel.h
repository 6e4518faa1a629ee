#pragma once
// Sorting proxy of the history model: sorts by the entries' time stamps
// (column 1), entries of the same instant in execution order; no filtering.

#include <QSortFilterProxyModel>

class DovSuperDocOperationProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  explicit DovSuperDocOperationProxyModel(QObject* parent = nullptr);
  ~DovSuperDocOperationProxyModel() override;

protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
