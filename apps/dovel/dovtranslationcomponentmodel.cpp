#include "dovtranslationcomponentmodel.h"

#include "dovtranslationcomponentrootitem.h"
#include "qvextgutilities.h"

#include "ui/param/model/formatutil.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include <algorithm>
#include <climits>

namespace {
const QString kRanksGroup = QStringLiteral("Quick Add Usage");

QString kindKey(int kindBit)
{
  if (kindBit & DovQuickAddFilters::Reader)
    return QStringLiteral("Readers");
  if (kindBit & DovQuickAddFilters::Writer)
    return QStringLiteral("Writers");
  return QStringLiteral("Transformers");
}

QString countsKey(int kindBit) { return kRanksGroup + QLatin1Char('/') + kindKey(kindBit); }

// The counts of one kind, kept as one map value so that no component name
// ever becomes part of a settings key.
QVariantMap readCounts(int kindBit)
{
  return ui::core::SettingsManager::instance()->value(ui::core::kValue, countsKey(kindBit)).toMap();
}

QHash<QString, int> ranksOf(int kindBit)
{
  const QVariantMap counts = readCounts(kindBit);
  QList<QPair<int, QString>> entries;
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    bool ok = false;
    const int count = it.value().toInt(&ok);
    if (ok && count > 0)
      entries << qMakePair(count, it.key());
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : ui::core::naturalStringCompare(a.second, b.second);
  });
  // Ranks step by ten: the default of a component without a rank (the
  // kind's maximum with its last digit cleared) then falls after every
  // ranked one.
  QHash<QString, int> ranks;
  for (int i = 0; i < entries.size(); ++i)
    ranks.insert(entries[i].second, (i + 1) * 10);
  return ranks;
}
} // namespace

void dovquickaddranks::load(QHash<QString, int>& transformers, QHash<QString, int>& readers,
                            QHash<QString, int>& writers)
{
  transformers = ranksOf(DovQuickAddFilters::Transformer);
  readers = ranksOf(DovQuickAddFilters::Reader);
  writers = ranksOf(DovQuickAddFilters::Writer);
}

void dovquickaddranks::raise(int kindBit, const QString& name)
{
  if (name.isEmpty())
    return;
  QVariantMap counts = readCounts(kindBit);
  counts.insert(name, counts.value(name).toInt() + 1);
  ui::core::SettingsManager::instance()->setValue(ui::core::kValue, countsKey(kindBit), counts);
}

DovTranslationComponentModel::DovTranslationComponentModel(QObject* parent) : QAbstractItemModel(parent) {}

DovTranslationComponentModel::~DovTranslationComponentModel() = default;

DovTranslationComponentItem* DovTranslationComponentModel::itemFromIndex(const QModelIndex& index) const
{
  if (index.isValid())
    return static_cast<DovTranslationComponentItem*>(index.internalPointer());
  return m_root.get();
}

QModelIndex DovTranslationComponentModel::index(int row, int column, const QModelIndex& parent) const
{
  if (column != 0)
    return QModelIndex();
  DovTranslationComponentItem* parentItem = itemFromIndex(parent);
  DovTranslationComponentItem* child = parentItem ? parentItem->child(row) : nullptr;
  return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex DovTranslationComponentModel::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return QModelIndex();
  DovTranslationComponentItem* parentItem = itemFromIndex(index)->parent();
  if (!parentItem || parentItem == m_root.get())
    return QModelIndex();
  return createIndex(parentItem->row(), 0, parentItem);
}

int DovTranslationComponentModel::rowCount(const QModelIndex& parent) const
{
  if (parent.column() > 0)
    return 0;
  DovTranslationComponentItem* item = itemFromIndex(parent);
  return item ? item->childCount() : 0;
}

int DovTranslationComponentModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags DovTranslationComponentModel::flags(const QModelIndex& index) const
{
  DovTranslationComponentItem* item = itemFromIndex(index);
  return index.isValid() && item ? item->flags() : Qt::NoItemFlags;
}

QVariant DovTranslationComponentModel::data(const QModelIndex& index, int role) const
{
  DovTranslationComponentItem* item = index.isValid() ? itemFromIndex(index) : nullptr;
  if (!item)
    return QVariant();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::ToolTipRole:
    // A plain string: views show it as text, never as markup.
    return item->displayName();
  case Qt::DecorationRole:
    return item->icon();
  case Qt::FontRole:
    return item->font();
  case Qt::ForegroundRole:
    if (!item->isAvailable())
      return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return QVariant();
  case Qt::BackgroundRole:
    if (auto* group = dynamic_cast<DovTranslationComponentGroupItem*>(item)) {
      const QColor colour = group->headerColor();
      if (colour.isValid())
        return QBrush(colour);
    }
    return QVariant();
  case SearchTextRole:
    return item->searchText();
  case NameRole:
    return item->name();
  case TypeFlagsRole:
    return item->typeFlags();
  case AliasesRole:
    return item->aliases();
  default:
    return QVariant();
  }
}

void DovTranslationComponentModel::rebuild()
{
  beginResetModel();
  m_root.reset();
  try {
    m_root = std::make_unique<DovTranslationComponentRootItem>(QVEXTgUtilities::instance(),
                                                               ui::param::model::FormatUtil::instance());
  } catch (const std::exception& error) {
    qWarning("The quick-add catalogue could not be built: %s", error.what());
    m_root.reset();
  }
  dovquickaddranks::load(transformerRanks, readerRanks, writerRanks);
  applyTranslationComponentRanks(this);
  endResetModel();
}

void applyTranslationComponentRanks(DovTranslationComponentModel* model)
{
  auto maximum = [](const QHash<QString, int>& table) {
    if (table.isEmpty())
      return INT_MAX;
    int largest = 0;
    for (int rank : table)
      largest = std::max(largest, rank);
    // Components nobody chose yet come after every chosen one.
    return largest + 10;
  };
  DovTranslationComponentItem::setRankMaxima(maximum(model->transformerRanks), maximum(model->readerRanks),
                                             maximum(model->writerRanks));
  DovTranslationComponentItem* root = model->root();
  if (!root)
    return;
  for (int g = 0; g < root->childCount(); ++g) {
    DovTranslationComponentItem* group = root->child(g);
    for (int i = 0; i < group->childCount(); ++i) {
      DovTranslationComponentItem* item = group->child(i);
      const int flags = item->typeFlags();
      if (item->isGroup() || (flags & (DovQuickAddFilters::Verified | DovQuickAddFilters::Community)))
        continue;
      const QHash<QString, int>* table = nullptr;
      if (flags & DovQuickAddFilters::Transformer)
        table = &model->transformerRanks;
      else if (flags & DovQuickAddFilters::Reader)
        table = &model->readerRanks;
      else if (flags & DovQuickAddFilters::Writer)
        table = &model->writerRanks;
      if (table && table->contains(item->name()))
        item->setRank(table->value(item->name()));
    }
  }
}
