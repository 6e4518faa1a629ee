#include "dovworkspacedocumentsearchitem.h"

#include "dovapp.h"
#include "dovworkspacedocumentbookmarksitem.h"
#include "dovworkspacedocumentconnectionsitem.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentglobalparametersitem.h"
#include "dovworkspacedocumentparameteritem.h"
#include "dovworkspacedocumentproxies.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumenttransformersitem.h"
#include "dovworkspacesearchdlg.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/index.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr quint64 kWorkspaceParameterHitBase = 50000000;
constexpr quint64 kDatasetHitBase = 60000000;
constexpr quint64 kGlobalParameterHitBase = 100000000;

// Hit ids of what is no node are encoded by range; these are the codes of
// the families in the order the result group lists them.
enum HitFamily
{
  DatasetHit,
  FeatureTypeHit,
  IONodeHit,
  TransformerHit,
  BookmarkHit,
  AnnotationHit,
  GlobalParameterHit,
  SchemaReaderHit,
  WorkspaceParameterHit,
  NoHit
};

HitFamily familyOf(const DovDoc* document, DovObjectID id)
{
  if (const DovNode* node = document->nodeWithID(id)) {
    const int kind = node->objectType();
    if (kind & DovObjProps::Transformer)
      return TransformerHit;
    if (kind & DovObjProps::RecordNode)
      return FeatureTypeHit;
    if (kind & DovObjProps::SubDocIONode)
      return IONodeHit;
    if (kind & DovObjProps::Bookmark)
      return BookmarkHit;
    if (kind & DovObjProps::AnnotationMask)
      return AnnotationHit;
    return NoHit;
  }
  if (id < kWorkspaceParameterHitBase)
    return NoHit;
  if (id < kDatasetHitBase)
    return document->workspaceParameterName(int(id)).isEmpty() ? NoHit : WorkspaceParameterHit;
  if (id < kGlobalParameterHitBase) {
    const DovMainDoc* main = document->parent() ? document->parent()->mainDocument() : nullptr;
    const QString keyword = main ? main->keywordFromId(int(id)) : QString();
    if (keyword.isEmpty())
      return NoHit;
    if (main->isSchemaReader(keyword))
      return SchemaReaderHit;
    return main->datasetMgr(keyword) ? DatasetHit : NoHit;
  }
  return document->globalParameterName(int(id)).isEmpty() ? NoHit : GlobalParameterHit;
}

QString descriptionOf(const DovDoc* document, DovObjectID id)
{
  const DovNode* node = document->nodeWithID(id);
  return node ? node->description() : QString();
}

} // namespace

DovWorkspaceDocumentSearchItem::DovWorkspaceDocumentSearchItem(DovDoc* document,
                                                               const DovWorkspaceDocumentRootOptions* options,
                                                               DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_options(options),
      m_icon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSearch)),
      m_embedded(DovSettingsMgr::getEmbeddedWorkspaceSearch()),
      m_proxy(std::make_unique<DovWorkspaceDocumentSearchProxy>())
{
  const QColor link = QGuiApplication::palette().color(QPalette::Active, QPalette::Link);
  const QString stored = document->searchString(false);
  m_label = m_embedded ? QObject::tr("Search Results") : QObject::tr("Workspace Search...");
  if (!stored.isEmpty())
    m_label = QObject::tr("Search Results for '%1'").arg(document->searchString(true));
  m_font.setUnderline(!m_embedded);
  m_foreground = DovWorkspaceDocumentItem::foreground();
  if (!m_embedded)
    m_foreground.setColor(link);
  const DovWorkspaceDocumentRootItem* root = rootItem();
  if (stored.isEmpty())
    document->clearSearchResults();
  else if (!(root && root->searchAlreadyRun()))
    runSearch(stored, searchMode());
  m_contexts = document->uniqueSearchContexts();
  ui::core::sortStringList(m_contexts, 0);
  if (m_contexts.isEmpty() && !stored.isEmpty())
    m_emptyMessage =
        document->searchError().isEmpty() ? QObject::tr("No results found") : document->searchError();
}

DovWorkspaceDocumentSearchItem::~DovWorkspaceDocumentSearchItem() = default;

int DovWorkspaceDocumentSearchItem::childCount() const
{
  return (m_emptyMessage.isEmpty() ? 0 : 1) + int(m_contexts.size());
}

namespace {

class EmptyResultsSearchItem : public DovWorkspaceDocumentItem
{
public:
  EmptyResultsSearchItem(const QString& label, DovWorkspaceDocumentItem* parent)
      : DovWorkspaceDocumentItem(parent), m_label(label)
  {}
  int childCount() const override { return 0; }
  void createChildren() override {}
  Qt::ItemFlags flags() const override { return Qt::NoItemFlags; }
  QString name() const override { return m_label; }
  QIcon icon() const override { return QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSearch); }

private:
  QString m_label;
};

} // namespace

void DovWorkspaceDocumentSearchItem::createChildren()
{
  if (!m_emptyMessage.isEmpty())
    appendChild(new EmptyResultsSearchItem(m_emptyMessage, this));
  for (const QString& context : m_contexts)
    appendChild(new DovWorkspaceDocumentResultSearchItem(m_document, context, m_options, this));
}

void DovWorkspaceDocumentSearchItem::search(const QString& text) { runSearch(text, searchMode()); }

void DovWorkspaceDocumentSearchItem::runSearch(const QString& text, int mode)
{
  m_document->search(text);
  const QString remembered = m_embedded ? searchText() : m_document->searchString(false);
  if (!remembered.isEmpty())
    ui::core::SettingsManager::instance()->addSearch(remembered);
  setSearchMode(mode);
  emit m_proxy->searched();
}

void DovWorkspaceDocumentSearchItem::openSearchDialog()
{
  DovWorkspaceSearchDlg dialog(m_document->searchString(false),
                               ui::core::SettingsManager::instance()->lastSearches(), searchMode(),
                               DovApp::dialogParent());
  if (dialog.exec() != QDialog::Accepted)
    return;
  runSearch(dialog.searchText(), dialog.mode());
}

DovWorkspaceDocumentResultSearchItem::DovWorkspaceDocumentResultSearchItem(
    DovDoc* document, const QString& context, const DovWorkspaceDocumentRootOptions* options,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_options(options), m_context(context)
{
  const DovSuperDoc* super = document->parent();
  qvexres::Icon key = qvexres::Icon::kResourceFolder;
  if (super && (context == super->searchGroupParameterNamesTitle() ||
                context == super->searchGroupParameterValuesTitle()))
    key = qvexres::Icon::kParameter;
  else if (super && context == super->searchGroupAttributeNamesTitle())
    key = qvexres::Icon::kAttribute;
  else if (context == DovAnnotationNode::getContext())
    key = qvexres::Icon::kGenericAnnotation;
  else if (context == DovBookmarkNode::getContext())
    key = qvexres::Icon::kGenericBookmark;
  else if (context == DovTransformerNode::getContext() || context == DovSubDocIONode::getContext())
    key = qvexres::Icon::kTransformer;
  else if (context == DovRecordNode::getContext())
    key = qvexres::Icon::kFeatureTypeEnabled;
  m_icon = QVEXResourceManager::getResourceIcon(key);

  ui::core::IndexResultSet results;
  document->searchResultsForContext(results, context);
  m_families.resize(NoHit);
  for (int i = 0; i < results.numObjects(); ++i) {
    const DovObjectID id = results.objectAtIndex(i).id();
    const HitFamily family = familyOf(document, id);
    if (family != NoHit) {
      m_families[family].append(id);
      ++m_hitCount;
    }
  }
}

namespace {

// Sorts ids by a key read once for each of them (a sort compares each
// element many times).
template <typename Key, typename Less>
void sortByKey(QList<DovObjectID>& ids, Key key, Less less)
{
  using Entry = std::pair<decltype(key(DovObjectID())), DovObjectID>;
  std::vector<Entry> keyed;
  keyed.reserve(size_t(ids.size()));
  for (DovObjectID id : std::as_const(ids))
    keyed.emplace_back(key(id), id);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&less](const Entry& a, const Entry& b) { return less(a.first, b.first); });
  for (qsizetype i = 0; i < ids.size(); ++i)
    ids[i] = keyed[size_t(i)].second;
}

} // namespace

QList<DovObjectID> DovWorkspaceDocumentResultSearchItem::sortedHits() const
{
  const DovSuperDoc* super = m_document->parent();
  const DovMainDoc* main = super ? super->mainDocument() : nullptr;
  QList<QList<DovObjectID>> families = m_families;
  const DovDoc* document = m_document;
  auto byDescription = [document](DovObjectID id) { return descriptionOf(document, id); };
  for (HitFamily f : {FeatureTypeHit, IONodeHit, TransformerHit, BookmarkHit, AnnotationHit})
    sortByKey(families[f], byDescription, ui::core::naturalStringCompare);
  if (main) {
    auto description = [main](DovObjectID id) {
      return main->keywordDescription(main->keywordFromId(int(id)), true, -1);
    };
    // Readers before writers, each by description.
    sortByKey(
        families[DatasetHit],
        [&](DovObjectID id) {
          return std::make_pair(main->isWriter(main->keywordFromId(int(id))), description(id));
        },
        [](const std::pair<bool, QString>& a, const std::pair<bool, QString>& b) {
          if (a.first != b.first)
            return !a.first;
          return ui::core::naturalStringCompare(a.second, b.second);
        });
    sortByKey(families[SchemaReaderHit], description, ui::core::naturalStringCompare);
  }
  QList<DovObjectID> hits;
  hits.reserve(m_hitCount);
  for (const QList<DovObjectID>& family : std::as_const(families))
    hits.append(family);
  return hits;
}

void DovWorkspaceDocumentResultSearchItem::createChildren()
{
  const DovSuperDoc* super = m_document->parent();
  DovMainDoc* main = super ? super->mainDocument() : nullptr;
  GlobalParameterMgr* globals = m_document->globalParameterMgr();
  for (DovObjectID id : sortedHits()) {
    DovNode* node = m_document->nodeWithID(id);
    switch (familyOf(m_document, id)) {
    case DatasetHit:
      appendChild(
          new DovWorkspaceDocumentDatasetItem(main->datasetMgr(main->keywordFromId(int(id))), false, this));
      break;
    case FeatureTypeHit:
      appendChild(new DovWorkspaceDocumentRecordItem(static_cast<DovRecordNode*>(node), this));
      break;
    case IONodeHit:
      appendChild(new DovWorkspaceDocumentIONodeItem(static_cast<DovSubDocIONode*>(node), this));
      break;
    case TransformerHit:
      appendChild(new DovWorkspaceDocumentTransformerItem(static_cast<DovTransformerNode*>(node), this));
      break;
    case BookmarkHit:
      appendChild(
          new DovWorkspaceDocumentBookmarkItem(m_document, static_cast<DovBookmarkNode*>(node), this));
      break;
    case AnnotationHit:
      appendChild(new DovWorkspaceDocumentAnnotationItem(node, this));
      break;
    case GlobalParameterHit: {
      const QString name = m_document->globalParameterName(int(id));
      const int kind = globals ? globals->getParameterKind(name) : 0;
      appendChild(new DovWorkspaceDocumentGlobalParameterItem(
          m_document, GlobalParameterKind(kind < 0 ? 0 : kind), name, m_options, this));
      break;
    }
    case SchemaReaderHit:
      appendChild(new DovWorkspaceDocumentReaderResourceItem(main, main->keywordFromId(int(id)), this));
      break;
    case WorkspaceParameterHit:
      appendChild(new DovWorkspaceDocumentParameterItem(
          m_document, m_document->workspaceParameterName(int(id)), qvexres::Icon::kWorkspaceDefaults, this));
      break;
    case NoHit:
      break;
    }
  }
}

bool DovWorkspaceDocumentSearchItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  // Hits follow from the whole document: only a group without any is kept.
  const auto& f = static_cast<const DovWorkspaceDocumentSearchItem&>(fresh);
  return m_document == f.m_document && m_options == f.m_options && m_embedded == f.m_embedded &&
         m_label == f.m_label && m_font == f.m_font && m_foreground == f.m_foreground &&
         m_contexts.isEmpty() && f.m_contexts.isEmpty() && m_emptyMessage == f.m_emptyMessage;
}
