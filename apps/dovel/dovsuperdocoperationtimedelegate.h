#pragma once
// History list, column 1: the entry's age in words against the clock at
// paint time, bold for the
// model's current entry. Sizing and painting both use the prepared option.

#include <QStyledItemDelegate>

class QSortFilterProxyModel;

class DovSuperDocOperationTimeDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  DovSuperDocOperationTimeDelegate(QSortFilterProxyModel* proxy, QObject* parent);

  // The prepared option that sizeHint and paint of the base work with.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  QSortFilterProxyModel* m_proxy;
};
