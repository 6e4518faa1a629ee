#pragma once
// History list, column 0: draws the entry's graph images (SVGs named by the
// history model) left to right inside the cell, each as tall as the cell.

#include <QStyledItemDelegate>

class QSortFilterProxyModel;

class DovSuperDocOperationGraphDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  DovSuperDocOperationGraphDelegate(QSortFilterProxyModel* proxy, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  QSortFilterProxyModel* m_proxy;
};
