#pragma once
// The viewer's feature table over one feature cache: one row per feature,
// one column per attribute and a last "Geometry" column; rows are fetched a
// page at a time as the view scrolls.

#include "vxscache.h"

#include <QAbstractTableModel>

#include <memory>

class VxsTableModel : public QAbstractTableModel
{
  Q_OBJECT
public:
  explicit VxsTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setCache(std::shared_ptr<VxsCache> cache);
  std::shared_ptr<VxsCache> cache() const { return cache_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

signals:
  // Rows came in (a page was fetched).
  void rowsLoaded();

private:
  std::shared_ptr<VxsCache> cache_;
};
