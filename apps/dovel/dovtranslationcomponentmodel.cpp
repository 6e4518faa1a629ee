#include "dovtranslationcomponentmodel.h"

#include "dovtranslationcomponentranks.h"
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
#include <functional>

namespace {
// The model whose connection is the one registered under the ranks
// connection name; a newer model's load replaces it.
const DovTranslationComponentModel* s_rankOwner = nullptr;

// Where the usage counts were kept before the ranks database remembered the
// choices; dropped at the first load.
const QString kOldUsageGroup = QStringLiteral("Quick Add Usage");
} // namespace

DovTranslationComponentModel::DovTranslationComponentModel(QObject* parent) : QAbstractItemModel(parent) {}

DovTranslationComponentModel::~DovTranslationComponentModel()
{
  rankDatabase.close();
  rankDatabase = QSqlDatabase();
  if (s_rankOwner == this) {
    s_rankOwner = nullptr;
    QSqlDatabase::removeDatabase(QLatin1String(kTranslationComponentRanksConnection));
  }
}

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
  assignRanks();
  assignNameOrder();
  endResetModel();
}

void DovTranslationComponentModel::assignRanks()
{
  if (!ranksLoaded) {
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    for (const char* kind : {"Transformers", "Readers", "Writers"}) {
      const QString key = kOldUsageGroup + QLatin1Char('/') + QLatin1String(kind);
      if (settings->hasValue(key))
        settings->unsetValue(key, ui::core::kValue);
    }
    ranksUsable = loadTranslationComponentRanks(rankDatabase, transformerRanks, readerRanks, writerRanks);
    s_rankOwner = this;
    auto greatest = [](const QHash<QString, int>& table) {
      if (table.isEmpty())
        return INT_MAX;
      int largest = INT_MIN;
      for (int rank : table)
        largest = std::max(largest, rank);
      return largest;
    };
    DovTranslationComponentItem::setRankMaxima(greatest(transformerRanks), greatest(readerRanks),
                                               greatest(writerRanks));
    ranksLoaded = true;
  }
  if (!m_root)
    return;
  std::function<void(DovTranslationComponentItem*)> visit = [&](DovTranslationComponentItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
      DovTranslationComponentItem* child = item->child(i);
      if (child->isGroup()) {
        visit(child);
        continue;
      }
      if (const QHash<QString, int>* table = rankTableOf(child->typeFlags())) {
        auto found = table->constFind(child->name());
        if (found != table->constEnd())
          child->setRank(*found);
      }
      visit(child);
    }
  };
  visit(m_root.get());
}

void DovTranslationComponentModel::assignNameOrder()
{
  if (!m_root)
    return;
  struct Leaf
  {
    QString name;
    DovTranslationComponentItem* item;
  };
  std::vector<Leaf> leaves;
  std::function<void(DovTranslationComponentItem*)> collect = [&](DovTranslationComponentItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
      DovTranslationComponentItem* child = item->child(i);
      if (!child->isGroup())
        leaves.push_back({child->name(), child});
      collect(child);
    }
  };
  collect(m_root.get());
  std::stable_sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
    return ui::core::naturalStringCompare(a.name, b.name);
  });
  // Equal names share a place, so that they stay as equal as the names are.
  int order = -1;
  for (size_t i = 0; i < leaves.size(); ++i) {
    if (i == 0 || ui::core::naturalStringCompare(leaves[i - 1].name, leaves[i].name))
      ++order;
    leaves[i].item->setNameOrder(order);
  }
}

QHash<QString, int>* DovTranslationComponentModel::rankTableOf(int typeFlags)
{
  if (typeFlags & (DovQuickAddFilters::Verified | DovQuickAddFilters::Community))
    return nullptr;
  if (typeFlags & DovQuickAddFilters::Transformer)
    return &transformerRanks;
  if (typeFlags & DovQuickAddFilters::Reader)
    return &readerRanks;
  if (typeFlags & DovQuickAddFilters::Writer)
    return &writerRanks;
  return nullptr;
}

void DovTranslationComponentModel::raiseRank(DovTranslationComponentItem* item)
{
  if (!item || item->isGroup())
    return;
  const int flags = item->typeFlags();
  QHash<QString, int>* table = rankTableOf(flags);
  if (!table || item->name().isEmpty())
    return;
  const int rank = raisedTranslationComponentRank(item->popularityRank());
  table->insert(item->name(), rank);
  item->setRank(rank);
  // A database this build could not read is left as it is.
  if (ranksUsable) {
    const int kind = flags & DovQuickAddFilters::Transformer ? DovQuickAddFilters::Transformer
                     : flags & DovQuickAddFilters::Reader    ? DovQuickAddFilters::Reader
                                                             : DovQuickAddFilters::Writer;
    storeTranslationComponentRank(rankDatabase, kind, item->name(), rank);
  }
}
