/*
 * Presents the item tree to Qt views as a one-column model and supplies the ranks and name order
 * used for sorting. A rebuild replaces the whole tree and writes both values onto the new leaves.
 * The rank tables are read once per model on a background thread, and the read is settled on the
 * model's side either by its result or by a timeout, whichever comes first. A later choice updates
 * the table and the item in memory, then queues the write behind the read on that same thread.
 */
#include "dovtranslationcomponentmodel.h"

#include "dovtranslationcomponentranks.h"
#include "dovtranslationcomponentrootitem.h"
#include "qvextgutilities.h"

#include "ui/param/model/formatutil.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QPalette>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <climits>
#include <functional>

namespace {
// In milliseconds. The value is taken when the read starts, so a later change does not affect a
// read already under way.
int s_ranksReadBound = 10000;

// One thread for every read and write of the ranks file, in the order
// asked, so that a connection never changes thread. It is never waited
// for: a read stuck on a fifo or a hung mount must not hold up the exit.
QThreadPool* ranksThread()
{
  // The pool is deliberately never deleted, since destroying a QThreadPool waits for its running
  // tasks.
  static QThreadPool* pool = [] {
    auto* created = new QThreadPool;
    created->setMaxThreadCount(1);
    // A negative timeout keeps the idle thread alive; with the default it would expire and a later
    // task would get a new one.
    created->setExpiryTimeout(-1);
    return created;
  }();
  return pool;
}

// Where the usage counts were kept before the ranks database remembered the
// choices; dropped at the first load.
const QString kOldUsageGroup = QStringLiteral("Quick Add Usage");
} // namespace

DovTranslationComponentModel::DovTranslationComponentModel(QObject* parent) : QAbstractItemModel(parent) {}

DovTranslationComponentModel::~DovTranslationComponentModel() = default;

int DovTranslationComponentModel::ranksReadBound() { return s_ranksReadBound; }

void DovTranslationComponentModel::setRanksReadBound(int milliseconds) { s_ranksReadBound = milliseconds; }

DovTranslationComponentItem* DovTranslationComponentModel::itemFromIndex(const QModelIndex& index) const
{
  if (index.isValid())
    return static_cast<DovTranslationComponentItem*>(index.internalPointer());
  // An invalid index stands for the root, which is null before the first rebuild and after a
  // failed one; callers have to check.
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
  // The root has no index of its own, so its children, the groups, report an invalid parent.
  if (!parentItem || parentItem == m_root.get())
    return QModelIndex();
  return createIndex(parentItem->row(), 0, parentItem);
}

int DovTranslationComponentModel::rowCount(const QModelIndex& parent) const
{
  // By Qt's convention only column 0 has children.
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
    return item->displayName();
  case Qt::ToolTipRole:
    // A tip is taken for rich text when it looks like markup: given escaped.
    return ui::core::plainToolTip(item->displayName());
  case Qt::DecorationRole:
    return item->icon();
  case Qt::FontRole:
    return item->font();
  case Qt::ForegroundRole:
    if (!item->isGroup() && !item->isAvailable()) {
      // The palette is read for the first unavailable row and the colour is reused from then on.
      static const QColor disabledText =
          QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
      return disabledText;
    }
    return QVariant();
  case Qt::BackgroundRole:
    // headerColor() exists only on groups, so the cast also serves as the test; a leaf gives null
    // and goes on to the availability check.
    if (auto* group = dynamic_cast<DovTranslationComponentGroupItem*>(item)) {
      const QColor colour = group->headerColor();
      if (colour.isValid())
        return QBrush(colour);
      return QVariant();
    }
    if (!item->isAvailable()) {
      static const QColor base = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
      return base;
    }
    return QVariant();
  case TrustOrderRole: {
    // Turns the trust bits into a number where larger means more trusted: 3 official, 2 verified,
    // 1 community, 0 for groups and custom leaves. If several bits are set, the highest trust
    // wins.
    const int flags = item->isGroup() ? 0 : item->typeFlags();
    if (flags & DovQuickAddFilters::Official)
      return 3;
    if (flags & DovQuickAddFilters::Verified)
      return 2;
    if (flags & DovQuickAddFilters::Community)
      return 1;
    return 0;
  }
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
  // Indexes hold raw pointers to items, so the old tree may be destroyed only inside a reset,
  // which tells views and proxies to drop their indexes.
  beginResetModel();
  m_root.reset();
  try {
    m_root = std::make_unique<DovTranslationComponentRootItem>(QVEXTgUtilities::instance(),
                                                               ui::param::model::FormatUtil::instance());
  } catch (const std::exception& error) {
    qWarning("The quick-add catalogue could not be built: %s", error.what());
    // A failed build leaves an empty model: with a null root rowCount() gives 0, and both assign
    // steps return early.
    m_root.reset();
  }
  // Done before the reset ends, so that views and proxies first see the leaves with their sort
  // values in place.
  assignRanks();
  assignNameOrder();
  endResetModel();
}

void DovTranslationComponentModel::assignRanks()
{
  // Only the first call starts the read. The tables are still empty then, so takeRanks() calls
  // this method again once they are filled; later rebuilds find them ready.
  if (!m_ranksRequested)
    startRanksRead();
  if (!m_root)
    return;
  std::function<void(DovTranslationComponentItem*)> visit = [&](DovTranslationComponentItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
      DovTranslationComponentItem* child = item->child(i);
      if (child->isGroup()) {
        visit(child);
        continue;
      }
      // A leaf without a table, or whose name is missing from it, gets no rank here, and
      // popularityRank() falls back to the maximum of its kind.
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

void DovTranslationComponentModel::startRanksRead()
{
  m_ranksRequested = true;
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  for (const char* kind : {"Transformers", "Readers", "Writers"}) {
    const QString key = kOldUsageGroup + QLatin1Char('/') + QLatin1String(kind);
    if (settings->hasValue(key))
      settings->unsetValue(key, ui::core::kValue);
  }
  // The model is the watcher's parent, so destroying the model also removes the watcher and no
  // callback reaches a dead model. The read itself may run on.
  auto* watcher = new QFutureWatcher<TranslationComponentRanks>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    // The watcher is also the context object of the timer below, so deleting it cancels a timeout
    // still to come.
    watcher->deleteLater();
    if (!ranksLoaded)
      takeRanks(watcher->result());
  });
  // The read ends its own statements at the bound; this covers a read stuck
  // in the file system (a hung mount), which nothing can interrupt.
  QTimer::singleShot(s_ranksReadBound + 2000, watcher, [this] {
    if (!ranksLoaded)
      giveUpRanks();
  });
  // The future is set only after the signal is connected, so that even a read that ends at once is
  // noticed.
  watcher->setFuture(QtConcurrent::run(ranksThread(), &readTranslationComponentRanks,
                                       translationComponentRanksPath(),
                                       installedTranslationComponentRanksPath(), s_ranksReadBound));
}

void DovTranslationComponentModel::takeRanks(const TranslationComponentRanks& ranks)
{
  if (!ranks.problem.isEmpty())
    qWarning("%s", qPrintable(ranks.problem));
  transformerRanks = ranks.transformers;
  readerRanks = ranks.readers;
  writerRanks = ranks.writers;
  ranksUsable = ranks.usable;
  ranksLoaded = true;
  auto greatest = [](const QHash<QString, int>& table) {
    // An empty table gives INT_MAX, the same value the shared maxima start with.
    if (table.isEmpty())
      return INT_MAX;
    int largest = INT_MIN;
    for (int rank : table)
      largest = std::max(largest, rank);
    return largest;
  };
  DovTranslationComponentItem::setRankMaxima(greatest(transformerRanks), greatest(readerRanks),
                                             greatest(writerRanks));
  // Leaves built while the read was running have no ranks yet. This pass fills them in without
  // starting another read, as m_ranksRequested is already set.
  assignRanks();
  emit ranksSettled();
}

void DovTranslationComponentModel::giveUpRanks()
{
  // The read may still end some time; what it gives then is dropped.
  qWarning("Quick add sorts by name only: the popularity ranks in %s were not read within %d s.",
           qPrintable(QDir::toNativeSeparators(translationComponentRanksPath())),
           std::max(1, s_ranksReadBound / 1000));
  // Settled also means failed: this flag makes the watcher's callback ignore a late result, and
  // ranksUsable keeps raiseRank() from queuing writes.
  ranksLoaded = true;
  ranksUsable = false;
  emit ranksSettled();
}

void DovTranslationComponentModel::assignNameOrder()
{
  if (!m_root)
    return;
  struct Leaf
  {
    // The name is fetched once per leaf, so the sort does not call the virtual name() for each
    // comparison.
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
  // The place rises only when a name is greater than the one before it: Clip, Clip, Warp get 0, 0,
  // 1.
  for (size_t i = 0; i < leaves.size(); ++i) {
    if (i == 0 || ui::core::naturalStringCompare(leaves[i - 1].name, leaves[i].name))
      ++order;
    leaves[i].item->setNameOrder(order);
  }
}

QHash<QString, int>* DovTranslationComponentModel::rankTableOf(int typeFlags)
{
  // Exchange components carry a kind bit as well, so trust is tested first; they have no rank
  // table and raiseRank() ignores them.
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
  // Starts from popularityRank(), so a leaf that was never ranked is raised from the rounded
  // maximum of its kind.
  const int rank = raisedTranslationComponentRank(item->popularityRank());
  // The table keeps the new rank for the next rebuild, which makes new items; the call below
  // changes only the present one.
  table->insert(item->name(), rank);
  item->setRank(rank);
  // A database this build could not read is left as it is.
  if (ranksUsable) {
    // Tests the kinds in the same order as rankTableOf(), so the stored kind matches the table
    // just changed. The task below captures copies of the name and rank and not the item, which a
    // rebuild may delete before the write runs.
    const int kind = flags & DovQuickAddFilters::Transformer ? DovQuickAddFilters::Transformer
                     : flags & DovQuickAddFilters::Reader    ? DovQuickAddFilters::Reader
                                                             : DovQuickAddFilters::Writer;
    // Written on the ranks thread, after the read and in the order chosen.
    (void)QtConcurrent::run(ranksThread(), [path = translationComponentRanksPath(), kind, name = item->name(),
                                            rank] { storeTranslationComponentRank(path, kind, name, rank); });
  }
}
