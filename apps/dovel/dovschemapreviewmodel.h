#pragma once
// The schema preview's two-level model: a bold "Attributes" group with one
// row per attribute and a bold "Geometry" group with the geometry row, each
// row a name and a data type. Reset as a whole for every port shown.

#include <QAbstractItemModel>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QFont;
class SchemaTreeItem;

using SchemaRows = QList<QPair<QString, QString>>;

class DovSchemaPreviewModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  DovSchemaPreviewModel(const SchemaRows& attributes, const SchemaRows& geometry, QObject* parent = nullptr);
  ~DovSchemaPreviewModel() override;

  void setSchema(const SchemaRows& attributes, const SchemaRows& geometry);
  void clear();
  // The widest name among the rows under the groups, in whole pixels.
  int firstColumnWidth(const QFont& font) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  void build(const SchemaRows& attributes, const SchemaRows& geometry);
  SchemaTreeItem* itemOf(const QModelIndex& index) const;

  std::unique_ptr<SchemaTreeItem> m_root;
};
