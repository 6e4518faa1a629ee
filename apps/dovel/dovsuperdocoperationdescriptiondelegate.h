#pragma once
// History list, column 2: the entry's description, bold for the
// model's current entry. Sizing and painting both use the prepared option.

#include <QStyledItemDelegate>

class QSortFilterProxyModel;

class DovSuperDocOperationDescriptionDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  DovSuperDocOperationDescriptionDelegate(QSortFilterProxyModel* proxy, QObject* parent);

  // The prepared option that sizeHint and paint of the base work with.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  QSortFilterProxyModel* m_proxy;
};
