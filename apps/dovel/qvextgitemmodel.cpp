/*
 * Adapts the gallery's item tree to Qt's model interface. An index stores the containing item in
 * its internal pointer and the row beside it, so a lookup goes to the container first and then to
 * its child. A rebuild swaps the whole tree inside a model reset, while a folder refresh announces
 * the removal of the old rows, deletes them and puts in new ones. Search results arrive by signal
 * from the search object and land in the search folder, which then owns them.
 */
#include "qvextgitemmodel.h"

#include "qvextgsearch.h"
#include "qvextgtransformeritem.h"
#include "qvextgutilities.h"

#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/safetextdocument.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QMimeData>
#include <QPalette>

const QString QVEXTgItemModel::kMimeFormat = QStringLiteral("Transformer Gallery Drag and Drop Item");

QVEXTgItemModel::QVEXTgItemModel(const QVEXTgItem::OptCatAddFunc& addToCategory, QObject* parent)
    : QAbstractItemModel(parent), m_search(new QVEXTgSearch(this))
{
  // Connected before the first rebuild, which ends in a search whose result signal fills the
  // search folder.
  connect(m_search, &QVEXTgSearch::searchResultsAvailable, this, &QVEXTgItemModel::onSearchResultsAvailable);
  rebuild(addToCategory);
}

QVEXTgItemModel::~QVEXTgItemModel()
{
  delete m_search;
  // The tree is not a QObject, so no parent deletes it.
  delete m_root;
}

// An invalid index stands for the invisible root, which is how Qt asks for top-level rows. A row
// out of range gives null through child().
QVEXTgItem* QVEXTgItemModel::item(const QModelIndex& index) const
{
  if (!index.isValid())
    return m_root;
  auto* container = static_cast<QVEXTgItem*>(index.internalPointer());
  return container ? container->child(index.row()) : nullptr;
}

// Null, the root and parentless items give an invalid index, which the other methods read as the
// root. The row is found by a linear search in the parent.
QModelIndex QVEXTgItemModel::indexForItem(const QVEXTgItem* item) const
{
  if (!item || item == m_root || !item->parent())
    return QModelIndex();
  const int row = item->parent()->indexOf(item);
  if (row < 0)
    return QModelIndex();
  return createIndex(row, 0, item->parent());
}

QList<QAction*> QVEXTgItemModel::actions(const QModelIndex& index) const
{
  QVEXTgItem* row = item(index);
  return row && row->isEnabled() ? row->actions() : QList<QAction*>();
}

QModelIndex QVEXTgItemModel::searchFolderIndex() const
{
  return indexForItem(m_root ? m_root->searchFolder : nullptr);
}

QModelIndex QVEXTgItemModel::index(int row, int column, const QModelIndex& parent) const
{
  QVEXTgItem* container = item(parent);
  if (!container || column != 0 || row < 0 || row >= container->childCount())
    return QModelIndex();
  return createIndex(row, column, container);
}

QModelIndex QVEXTgItemModel::parent(const QModelIndex& index) const
{
  if (!index.isValid())
    return QModelIndex();
  // The stored pointer already is the parent item. For a row inside "All" it is the "All" folder,
  // whose own index is row 0 under the root; for "All" itself it is the root, hence no parent
  // index.
  auto* container = static_cast<QVEXTgItem*>(index.internalPointer());
  if (container == m_root)
    return QModelIndex();
  return indexForItem(container);
}

int QVEXTgItemModel::rowCount(const QModelIndex& parent) const
{
  QVEXTgItem* container = item(parent);
  return container ? container->childCount() : 0;
}

int QVEXTgItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant QVEXTgItemModel::data(const QModelIndex& index, int role) const
{
  const QVEXTgItem* row = item(index);
  return row ? dataForItem(row, role) : QVariant();
}

// Counts closing paragraphs and line breaks in the order they occur. Ten of them leave the text
// whole; at the eleventh, what follows that tag is replaced by an ellipsis.
QString QVEXTgItemModel::shortenedToolTip(const QString& html)
{
  qsizetype pos = 0;
  int breaks = 0;
  while (true) {
    const qsizetype paragraph = html.indexOf(QStringLiteral("</p>"), pos);
    const qsizetype lineBreak = html.indexOf(QStringLiteral("<br>"), pos);
    if (paragraph < 0 && lineBreak < 0)
      return html;
    // A negative position means the tag does not occur again, so the other one wins. Both tags are
    // four characters long, hence the same step past either.
    const bool takeParagraph = lineBreak < 0 || (paragraph >= 0 && paragraph < lineBreak);
    pos = takeParagraph ? paragraph + 4 : lineBreak + 4;
    if (++breaks == 11)
      return html.left(pos) + QStringLiteral("<br><b>...");
  }
}

QVariant QVEXTgItemModel::dataForItem(const QVEXTgItem* row, int role) const
{
  switch (role) {
  case Qt::DisplayRole:
    return row->text();
  case Qt::DecorationRole: {
    qvexres::Icon key;
    const int type = row->type();
    // The source decides first, and the type then separates official exchange rows from the rest.
    // Rows without a source, such as folders, reach the default branch and are told apart by type
    // alone.
    switch (row->source()) {
    case QVEXTgItem::NativeSource:
      key = qvexres::Icon::kTransformerNative;
      break;
    case QVEXTgItem::EmbeddedSource:
      key = qvexres::Icon::kTransformerEmbedded;
      break;
    case QVEXTgItem::LinkedSource:
      key = qvexres::Icon::kTransformerLinked;
      break;
    case QVEXTgItem::RemoteSource:
      key = type == QVEXTgItem::BrelkOfficialTransformer ? qvexres::Icon::kTransformerRemoteOfficial
                                                         : qvexres::Icon::kTransformerRemote;
      break;
    case QVEXTgItem::PackagedSource:
      key = type == QVEXTgItem::BrelkOfficialTransformer ? qvexres::Icon::kTransformerPackagedOfficial
                                                         : qvexres::Icon::kTransformerPackaged;
      break;
    default:
      switch (type) {
      case QVEXTgItem::Transformer:
        key = qvexres::Icon::kTransformerNative;
        break;
      case QVEXTgItem::EmbeddedTransformer:
        key = qvexres::Icon::kTransformerEmbedded;
        break;
      case QVEXTgItem::LinkedTransformer:
        key = qvexres::Icon::kTransformerLinked;
        break;
      case QVEXTgItem::BrelkOfficialTransformer:
        key = qvexres::Icon::kTransformerRemoteOfficial;
        break;
      case QVEXTgItem::BrelkVerifiedTransformer:
      case QVEXTgItem::BrelkCommunityTransformer:
        key = qvexres::Icon::kTransformerRemote;
        break;
      case QVEXTgItem::TransformerFolder:
      case QVEXTgItem::BrelkFolder:
      case QVEXTgItem::EmbeddedFolder:
        key = qvexres::Icon::kTransformer;
        break;
      case QVEXTgItem::OfficialFolder:
        key = qvexres::Icon::kOfficial;
        break;
      case QVEXTgItem::VerifiedFolder:
        key = qvexres::Icon::kVerified;
        break;
      case QVEXTgItem::CommunityFolder:
        key = qvexres::Icon::kCommunity;
        break;
      case QVEXTgItem::SearchFolder:
      case QVEXTgItem::Information:
        key = qvexres::Icon::kGenericSearch;
        break;
      case QVEXTgItem::BrelkBrowseLink:
        key = qvexres::Icon::kGenericDownload;
        break;
      default:
        return QVariant();
      }
    }
    return QVEXResourceManager::getResourceIcon(key);
  }
  case Qt::ToolTipRole: {
    // A package's markdown may name pictures on disk: the tip reads none.
    const QString markdown = row->toolTipMarkdown();
    return shortenedToolTip(markdown.isEmpty() ? row->toolTip()
                                               : ui::core::richTextWithoutOutsideResources(
                                                     QVEXTgUtilities::instance()->markdownToHtml(markdown)));
  }
  // Plain rows return an empty variant here and for the colour below, which leaves the view its
  // defaults.
  case Qt::FontRole:
    if (row->textStyle() == QVEXTgItem::LinkStyle) {
      QFont font;
      font.setUnderline(true);
      return font;
    }
    if (row->textStyle() == QVEXTgItem::DisabledStyle) {
      QFont font;
      font.setItalic(true);
      return font;
    }
    return QVariant();
  case Qt::ForegroundRole:
    if (row->textStyle() == QVEXTgItem::LinkStyle)
      return QApplication::palette().color(QPalette::Active, QPalette::Link);
    if (row->textStyle() == QVEXTgItem::DisabledStyle)
      return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    return QVariant();
  // Custom role for the search text, which equals the display text unless the row overrides
  // searchText().
  case Qt::UserRole + 2:
    return row->searchText();
  default:
    return QVariant();
  }
}

QStringList QVEXTgItemModel::mimeTypes() const { return {kMimeFormat}; }

// Folders, other rows that are not transformer items, and disabled rows are left out. A selection
// of these alone yields null, and Qt's views then start no drag. The caller owns the result.
QMimeData* QVEXTgItemModel::mimeData(const QModelIndexList& indexes) const
{
  QList<QPair<qint32, QString>> records;
  for (const QModelIndex& index : indexes) {
    if (!index.isValid())
      continue;
    const QVEXTgItem* row = item(index);
    if (dynamic_cast<const QVEXTgTransformerItem*>(row) && row->isEnabled())
      records.append({qint32(row->type()), row->name()});
  }
  if (records.isEmpty())
    return nullptr;
  QByteArray payload;
  QDataStream stream(&payload, QIODevice::WriteOnly);
  // The payload is a 32-bit count, then a 32-bit type and a name per record: a single row of type
  // Transformer gives 1, 1 and its name. The drop side must read the same types in the same order.
  stream << qint32(records.size());
  for (const auto& record : records)
    stream << record.first << record.second;
  auto* data = new QMimeData();
  data->setData(kMimeFormat, payload);
  return data;
}

Qt::DropActions QVEXTgItemModel::supportedDropActions() const { return Qt::CopyAction; }

Qt::ItemFlags QVEXTgItemModel::flags(const QModelIndex& index) const
{
  const QVEXTgItem* row = item(index);
  // A disabled row can be neither selected nor dragged. Folders do get the drag flag, but
  // mimeData() filters them out.
  if (!row || !row->isEnabled())
    return Qt::NoItemFlags;
  return QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled;
}

void QVEXTgItemModel::rebuild(const QVEXTgItem::OptCatAddFunc& addToCategory)
{
  // Building the new tree, deleting the old one and filling the embedded folder, which build()
  // leaves empty, share one reset, because indexes handed out before point into the deleted tree.
  beginResetModel();
  QVEXTgRootItem* old = m_root;
  m_root = QVEXTgRootItem::build(addToCategory);
  delete old;
  m_root->fillEmbeddedFolder();
  endResetModel();
  // The old result rows went with the old tree, so the query is run again. This has to wait until
  // the reset has ended, as it announces row changes of its own.
  m_search->search();
}

void QVEXTgItemModel::rebuild() { rebuild(QVEXTgItem::OptCatAddFunc()); }

void QVEXTgItemModel::search(const QString& query)
{
  m_search->query = query;
  m_search->search();
}

void QVEXTgItemModel::onActionTriggered(const QModelIndex& index, QVEXTgItem::Action action)
{
  if (QVEXTgItem* row = item(index))
    row->trigger(action);
}

void QVEXTgItemModel::onCurrentChanged(const QModelIndex& current, const QModelIndex&)
{
  // With no current row this reaches the root, whose showDescription() does nothing.
  if (QVEXTgItem* row = item(current))
    row->showDescription();
}

void QVEXTgItemModel::beginResetChildren(const QModelIndex& parent)
{
  const int n = rowCount(parent);
  if (n > 0) {
    beginRemoveRows(parent, 0, n - 1);
    endRemoveRows();
  }
}

void QVEXTgItemModel::endResetChildren(const QModelIndex& parent)
{
  const int n = rowCount(parent);
  if (n > 0) {
    beginInsertRows(parent, 0, n - 1);
    endInsertRows();
  }
}

void QVEXTgItemModel::rebuildSearchFolder()
{
  const QModelIndex folder = indexForItem(m_root->searchFolder);
  // The view must not see the old rows once they are gone: the removal is
  // announced while they are still there.
  const int n = rowCount(folder);
  // Skipped for an empty folder, since a range from 0 to -1 is not valid for beginRemoveRows().
  if (n > 0)
    beginRemoveRows(folder, 0, n - 1);
  m_root->searchFolder->setChildren({});
  if (n > 0)
    endRemoveRows();
  // The folder takes ownership of the rows; the search's list keeps plain pointers to them.
  m_root->searchFolder->setChildren(m_search->resultItems);
  endResetChildren(folder);
  emit searchUpdated();
}

void QVEXTgItemModel::onSearchResultsAvailable() { rebuildSearchFolder(); }

void QVEXTgItemModel::rebuildEmbeddedFolder()
{
  const QModelIndex folder = indexForItem(m_root->embeddedFolder);
  const int n = rowCount(folder);
  if (n > 0)
    beginRemoveRows(folder, 0, n - 1);
  m_root->embeddedFolder->setChildren({});
  if (n > 0)
    endRemoveRows();
  m_root->fillEmbeddedFolder();
  endResetChildren(folder);
  // Search results also list embedded transformers, so they are refreshed as well.
  m_search->search();
}

// Search results are not drawn from the recent list, so no new search follows here.
void QVEXTgItemModel::rebuildRecentFolder()
{
  const QModelIndex folder = indexForItem(m_root->recentFolder);
  const int n = rowCount(folder);
  if (n > 0)
    beginRemoveRows(folder, 0, n - 1);
  m_root->recentFolder->setChildren({});
  if (n > 0)
    endRemoveRows();
  m_root->fillRecentFolder();
  endResetChildren(folder);
}

void QVEXTgItemModel::rebuildBrelkFolder()
{
  if (!m_root->brelkFolder)
    return;
  QList<QVEXTgItem*> content = QVEXTgRootItem::buildBrelkContent();
  // An exchange that yields nothing leaves the old rows in place. Otherwise the rows built here
  // pass to the folder below.
  if (content.isEmpty())
    return;
  const QModelIndex folder = indexForItem(m_root->brelkFolder);
  const int n = rowCount(folder);
  if (n > 0)
    beginRemoveRows(folder, 0, n - 1);
  m_root->brelkFolder->setChildren({});
  if (n > 0)
    endRemoveRows();
  m_root->brelkFolder->setChildren(content);
  endResetChildren(folder);
}
