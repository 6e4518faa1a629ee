#pragma once
// Table views of the family: single-click editing on request, and a
// sortable one that puts a proxy model in front of its model.

#include <QPointer>
#include <QTableView>

class QSortFilterProxyModel;

class QVEXTableView : public QTableView
{
  Q_OBJECT
public:
  explicit QVEXTableView(QWidget* parent = nullptr);
  QVEXTableView(const QString& name, QWidget* parent);

  // Editable cells open their editor on the first click.
  void setSingleClickEditEnabled(bool on);
  bool singleClickEditEnabled() const { return singleClickEdit_; }

private:
  bool singleClickEdit_ = false;
};

class QVEXSortableTableView : public QVEXTableView
{
  Q_OBJECT
public:
  using QVEXTableView::QVEXTableView;

  // Sorting by clicking a header; the proxy (a natural-order one when null)
  // is owned by the view when it has no parent.
  void setModelWithProxy(QAbstractItemModel* model, QSortFilterProxyModel* proxy = nullptr);
  QSortFilterProxyModel* proxyModel() const { return proxy_; }

private:
  QPointer<QSortFilterProxyModel> proxy_;
};
