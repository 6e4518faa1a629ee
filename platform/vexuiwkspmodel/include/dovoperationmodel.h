#pragma once
// The history of a super document as a Qt item model: one row per recorded
// entry in execution order (no row for the empty starting state).

#include <QAbstractItemModel>

class DovSuperDocOperationStack;
class DovSuperDocOperationItem;

class DovSuperDocOperationModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  // Columns; each column's value is in Qt::UserRole, the description in
  // Qt::DisplayRole of every column.
  enum Column
  {
    ImagesColumn = 0,      // QStringList of graph image names
    TimeColumn = 1,        // QDateTime of the entry's item
    DescriptionColumn = 2, // the entry's description
    ColumnCount = 3
  };

  explicit DovSuperDocOperationModel(DovSuperDocOperationStack* stack);
  ~DovSuperDocOperationModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Undoes or redoes until the row of `index` is the current entry. Indexes
  // of a proxy over this model are mapped back first.
  void traverseToItem(const QModelIndex& index);
  // The entry's item (made by the delegate's createHistoryItem); null for
  // an invalid index.
  DovSuperDocOperationItem* getItem(const QModelIndex& index) const;
  bool isCurrentItem(const QModelIndex& index) const;

signals:
  // After a new entry's item exists.
  void itemAdded(const QModelIndex& index);

private:
  friend class DovSuperDocOperationStack;
  int sourceRow(const QModelIndex& index) const;

  // Called by the stack around its changes.
  void beginAppend(int row);
  void endAppend(int row);
  void beginRemoveFrom(int row, int last);
  void endRemove();
  void currentMoved(int oldCurrent, int newCurrent);
  void beginResetHistory();
  void endResetHistory();

  DovSuperDocOperationStack* m_stack;
};
