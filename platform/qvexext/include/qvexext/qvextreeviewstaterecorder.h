#pragma once
// Remembers which rows of a tree view are expanded and selected, across a
// model reset. Rows are known by role 313 when the model answers it, else
// by the path of display texts from the root.

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTreeView>

class QVEXTreeViewStateRecorder
{
public:
  static constexpr int kIdentityRole = 313;

  explicit QVEXTreeViewStateRecorder(QTreeView* view);

  void save();
  void restore();

  QSet<QString> expandedKeys() const { return expanded_; }
  QSet<QString> selectedKeys() const { return selected_; }

private:
  QString keyOf(const QModelIndex& index) const;
  void collect(const QModelIndex& parent);
  void apply(const QModelIndex& parent, QItemSelection& selection);

  QPointer<QTreeView> view_;
  QSet<QString> expanded_;
  QSet<QString> selected_;
  QString current_;
};
