/*
 * Table views with extra set-up: one switches between editing a cell as soon as it becomes current
 * and editing on double click, the other puts a sorting proxy between model and view.
 */
#include "qvexext/qvextableview.h"

#include "qvexext/qvexnaturalsortproxymodel.h"

QVEXTableView::QVEXTableView(QWidget* parent) : QTableView(parent) {}

QVEXTableView::QVEXTableView(const QString& name, QWidget* parent) : QTableView(parent)
{
  setObjectName(name);
}

void QVEXTableView::setSingleClickEditEnabled(bool on)
{
  singleClickEdit_ = on;
  setEditTriggers(on ? (QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed)
                     : QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked |
                                                       QAbstractItemView::EditKeyPressed |
                                                       QAbstractItemView::AnyKeyPressed));
}

void QVEXSortableTableView::setModelWithProxy(QAbstractItemModel* model, QSortFilterProxyModel* proxy)
{
  // A proxy that already has a parent keeps that owner.
  if (!proxy)
    proxy = new QVEXNaturalSortProxyModel(this);
  else if (!proxy->parent())
    proxy->setParent(this);
  proxy->setSourceModel(model);
  proxy_ = proxy;
  setModel(proxy);
  // Comes last because enabling it sorts at once, through the proxy.
  setSortingEnabled(true);
}
