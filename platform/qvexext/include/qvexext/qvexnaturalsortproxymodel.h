#pragma once
// Sorts rows in natural order of their display texts ("a2" before "a10").

#include <QSortFilterProxyModel>

class QVEXNaturalSortProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  explicit QVEXNaturalSortProxyModel(QObject* parent = nullptr);

protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
