#include "dovschemapreviewmodel.h"

#include "schematreeitem.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

DovSchemaPreviewModel::DovSchemaPreviewModel(const SchemaRows& attributes, const SchemaRows& geometry,
                                             QObject* parent)
    : QAbstractItemModel(parent),
      m_root(std::make_unique<SchemaTreeItem>(QList<QVariant>{tr("Property"), tr("Data Type")}, nullptr))
{
  build(attributes, geometry);
}

DovSchemaPreviewModel::~DovSchemaPreviewModel() = default;

void DovSchemaPreviewModel::build(const SchemaRows& attributes, const SchemaRows& geometry)
{
  auto addGroup = [this](const QString& title, const SchemaRows& rows) {
    if (rows.isEmpty())
      return;
    auto* group = new SchemaTreeItem({title, QString()}, m_root.get(), true);
    m_root->appendChild(group);
    for (const auto& [name, type] : rows)
      group->appendChild(new SchemaTreeItem({name, type}, group));
  };
  addGroup(tr("Attributes"), attributes);
  addGroup(tr("Geometry"), geometry);
}

void DovSchemaPreviewModel::setSchema(const SchemaRows& attributes, const SchemaRows& geometry)
{
  beginResetModel();
  m_root->removeChildren();
  build(attributes, geometry);
  endResetModel();
}

void DovSchemaPreviewModel::clear()
{
  beginResetModel();
  m_root->removeChildren();
  endResetModel();
}

int DovSchemaPreviewModel::firstColumnWidth(const QFont& font) const
{
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (int g = 0; g < m_root->childCount(); ++g) {
    const SchemaTreeItem* group = m_root->child(g);
    for (int r = 0; r < group->childCount(); ++r)
      widest = std::max(widest, metrics.horizontalAdvance(group->child(r)->data(0).toString()));
  }
  return int(widest);
}

SchemaTreeItem* DovSchemaPreviewModel::itemOf(const QModelIndex& index) const
{
  return index.isValid() ? static_cast<SchemaTreeItem*>(index.internalPointer()) : m_root.get();
}

QModelIndex DovSchemaPreviewModel::index(int row, int column, const QModelIndex& parent) const
{
  if (!hasIndex(row, column, parent))
    return {};
  SchemaTreeItem* child = itemOf(parent)->child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex DovSchemaPreviewModel::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return {};
  SchemaTreeItem* parentItem = itemOf(index)->parentItem();
  if (!parentItem || parentItem == m_root.get())
    return {};
  return createIndex(parentItem->row(), 0, parentItem);
}

int DovSchemaPreviewModel::rowCount(const QModelIndex& parent) const
{
  if (parent.column() > 0)
    return 0;
  return itemOf(parent)->childCount();
}

int DovSchemaPreviewModel::columnCount(const QModelIndex& parent) const
{
  return itemOf(parent)->columnCount();
}

QVariant DovSchemaPreviewModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  const SchemaTreeItem* item = itemOf(index);
  if (role == Qt::DisplayRole)
    return index.column() <= 1 ? item->data(index.column()) : QVariant();
  if (role == Qt::FontRole) {
    QFont font;
    font.setWeight(item->isBold() ? QFont::Bold : QFont::Normal);
    return font;
  }
  return {};
}

QVariant DovSchemaPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
    return m_root->data(section);
  return {};
}

Qt::ItemFlags DovSchemaPreviewModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::NoItemFlags;
  return QAbstractItemModel::flags(index);
}
