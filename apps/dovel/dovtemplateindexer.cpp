/*
 * Turns template records into searchable text and hides the category rows of a tree that have no
 * match. The proxy gathers the records into one dictionary and hands it to the indexer, whose
 * run() feeds them through update() when the thread is started. For each category row
 * filterAcceptsRow() then calls search(), which intersects the text matches with the ids filed
 * under that row's key. One mutex guards the index, the lookup tables and the cached query result,
 * so searching can go on while records are still being added.
 */
#include "dovtemplateindexer.h"

#include "dovtemplatebrowsertreemodel.h"

#include "vex/brelk_rest_api/templatelists.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTextDocumentFragment>

using vex::brelk_rest_api::TemplateInfo;
using vex::brelk_rest_api::TemplateInfoDict;

namespace {
// The plain text of a property value, which may hold markup.
QString plainText(const QString& value)
{
  if (!value.contains(QLatin1Char('<')) && !value.contains(QLatin1Char('&')))
    return value;
  // Only a value holding "<" or "&" can contain tags or entities, so plain values skip the
  // costlier HTML parse.
  return QTextDocumentFragment::fromHtml(value).toPlainText();
}
} // namespace

DovTemplateIndexible::DovTemplateIndexible(const TemplateInfo& info, int id) : m_id(id)
{
  QString properties;
  for (auto it = info.properties.begin(); it != info.properties.end(); ++it)
    properties += plainText(it.value()) + QLatin1Char(' ');
  // The name and description are searched too: a record without properties
  // (a recent template, a new-workspace entry) is still found by them.
  if (!info.properties.contains(QStringLiteral("TITLE")))
    properties += info.name + QLatin1Char(' ');
  if (!info.properties.contains(QStringLiteral("DESCRIPTION")) && !info.description.isEmpty())
    properties += plainText(info.description) + QLatin1Char(' ');
  // The first text is the type number, the second all property values joined by spaces, so the
  // order matters to whatever reads texts() by position.
  m_texts << QString::number(info.type) << properties;
}

DovTemplateIndexer::DovTemplateIndexer(const TemplateInfoDict& catalogue, QObject* parent)
    : QThread(parent), m_initial(catalogue), m_index(std::make_unique<ui::core::Index>()),
      m_results(std::make_unique<ui::core::IndexResultSet>())
{}

// Blocks until run() has returned, because the members it uses are destroyed right after this
// body.
DovTemplateIndexer::~DovTemplateIndexer() { wait(); }

void DovTemplateIndexer::run() { update(m_initial); }

void DovTemplateIndexer::update(const TemplateInfoDict& catalogue)
{
  // The lock is taken per record, not for the whole catalogue: a search
  // from the window waits for one record at most, however many are indexed.
  for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
    const TemplateInfo& info = it.value();
    QMutexLocker lock(&m_mutex);
    auto found = m_ids.constFind(it.key());
    // Ids count up from 0 in order of first sight: the third new key gets 2, and a key seen before
    // keeps its id.
    const int id = found != m_ids.constEnd() ? *found : int(m_ids.size());
    m_ids.insert(it.key(), id);
    m_index->add(DovTemplateIndexible(info, id));
    const QString type = QString::number(info.keyType);
    m_keys[type].insert(quint64(id));
    // Each record is filed twice: with keyType 2 and category "Roads" it is found under "2" and
    // under "2Roads".
    m_keys[type + info.category].insert(quint64(id));
    TemplateInfo stored = info;
    stored.id = id;
    m_records.insert(id, stored);
    // A later query must see the new record.
    m_lastQuery.clear();
    ++m_indexed;
  }
}

QList<TemplateInfo> DovTemplateIndexer::search(const QString& key, const QString& text)
{
  QMutexLocker lock(&m_mutex);
  // The tree asks once per category row with the same text, so only the first call runs the query
  // and the others reuse m_results. An empty text is queried afresh each time, since empty also
  // marks the cache as stale.
  if (text != m_lastQuery || m_lastQuery.isEmpty()) {
    m_lastQuery = text;
    m_results->clear();
    m_index->find(text, *m_results);
  }
  QList<TemplateInfo> found;
  const QSet<quint64> ids = m_keys.value(key);
  if (ids.isEmpty())
    return found;
  for (int i = 0; i < m_results->numObjects(); ++i) {
    const quint64 id = m_results->objectAtIndex(i).id();
    if (ids.contains(id))
      found << m_records.value(int(id));
  }
  return found;
}

DovTemplateBrowserFilterProxyModel::DovTemplateBrowserFilterProxyModel(
    vex::brelk_rest_api::TemplateLists* catalogue, const QList<TemplateInfo>& extra, QObject* parent)
    : QSortFilterProxyModel(parent)
{
  TemplateInfoDict records = catalogue->templateInfoDict();
  for (const TemplateInfo& info : extra)
    records.insert(info.key(), info);
  // Shipped templates are listed with the recent ones.
  for (auto it = records.begin(); it != records.end(); ++it)
    if (it->type == vex::brelk_rest_api::BuiltIn && !it->path.startsWith(QLatin1String("__"))) {
      // Changing keyType before indexing is what files these records under the Recent keys; paths
      // starting with "__" keep their own.
      it->keyType = vex::brelk_rest_api::Recent;
      it->type = kShippedTemplateKind;
    }
  m_indexer = new DovTemplateIndexer(records, this);
}

void DovTemplateBrowserFilterProxyModel::setFilterText(const QString& text)
{
  m_filterText = text;
  invalidateFilter();
}

bool DovTemplateBrowserFilterProxyModel::filterAcceptsRow(int row, const QModelIndex& parent) const
{
  // Top-level rows stay visible even when nothing below them matches.
  if (!parent.isValid() || m_filterText.isEmpty())
    return true;
  auto* model = qobject_cast<QStandardItemModel*>(sourceModel());
  QStandardItem* item = model ? model->itemFromIndex(model->index(row, 0, parent)) : nullptr;
  // A child row that is not a category item gives null here and is hidden while a filter is set.
  if (auto* category = dynamic_cast<DovTemplateCategoryTreeItem*>(item))
    return !m_indexer->search(category->key(), m_filterText).isEmpty();
  return false;
}
