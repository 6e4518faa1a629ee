#include "qvexext/qvextreeviewstaterecorder.h"

#include <QItemSelectionModel>

QVEXTreeViewStateRecorder::QVEXTreeViewStateRecorder(QTreeView* view) : view_(view) {}

QString QVEXTreeViewStateRecorder::keyOf(const QModelIndex& index) const
{
  const QVariant identity = index.data(kIdentityRole);
  if (identity.isValid())
    return QStringLiteral("id:") + identity.toString();
  QStringList path;
  for (QModelIndex i = index.sibling(index.row(), 0); i.isValid(); i = i.parent())
    path.prepend(i.data(Qt::DisplayRole).toString());
  return QStringLiteral("path:") + path.join(QChar(0x1f));
}

void QVEXTreeViewStateRecorder::collect(const QModelIndex& parent)
{
  QAbstractItemModel* model = view_->model();
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    if (view_->isExpanded(index))
      expanded_.insert(keyOf(index));
    if (view_->selectionModel() && view_->selectionModel()->isRowSelected(row, parent))
      selected_.insert(keyOf(index));
    // Rows under a collapsed row are neither shown nor recorded: a lazy
    // model does not build them for the walk.
    if (view_->isExpanded(index) && model->hasChildren(index))
      collect(index);
  }
}

void QVEXTreeViewStateRecorder::save()
{
  expanded_.clear();
  selected_.clear();
  current_.clear();
  if (!view_ || !view_->model())
    return;
  collect(QModelIndex());
  if (view_->currentIndex().isValid())
    current_ = keyOf(view_->currentIndex());
}

void QVEXTreeViewStateRecorder::apply(const QModelIndex& parent, QItemSelection& selection)
{
  QAbstractItemModel* model = view_->model();
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    const QString key = keyOf(index);
    if (expanded_.contains(key))
      view_->setExpanded(index, true);
    if (selected_.contains(key))
      selection.select(index, index.sibling(row, model->columnCount(parent) - 1));
    if (key == current_ && view_->selectionModel())
      view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (expanded_.contains(key) && model->hasChildren(index))
      apply(index, selection);
  }
}

void QVEXTreeViewStateRecorder::restore()
{
  if (!view_ || !view_->model())
    return;
  QItemSelection selection;
  apply(QModelIndex(), selection);
  if (view_->selectionModel())
    view_->selectionModel()->select(selection,
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
