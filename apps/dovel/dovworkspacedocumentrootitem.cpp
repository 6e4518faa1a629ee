#include "dovworkspacedocumentrootitem.h"

#include "qvexservermanager.h"

#include "dovworkspacedocumentbookmarksitem.h"
#include "dovworkspacedocumentbreakpointsitem.h"
#include "dovworkspacedocumentconnectionsitem.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentglobalparametersitem.h"
#include "dovworkspacedocumentproxies.h"
#include "dovworkspacedocumentsearchitem.h"
#include "dovworkspacedocumenttransformersitem.h"

#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "transformercfg.h"
#include "ui/param/def/guitype.h"
#include "vexpackage/qvexpackagemanager.h"

DovWorkspaceDocumentRootItem::DovWorkspaceDocumentRootItem(DovDoc* document)
    : DovWorkspaceDocumentRootItem(document, DovWorkspaceDocumentRootOptions())
{}

DovWorkspaceDocumentRootItem::DovWorkspaceDocumentRootItem(DovDoc* document,
                                                           const DovWorkspaceDocumentRootOptions& options)
    : DovWorkspaceDocumentItem(nullptr), m_document(document),
      m_proxy(std::make_unique<DovWorkspaceDocumentRootProxy>()), m_options(options),
      m_refsProxy(std::make_unique<DovWorkspaceDocumentShowResourceRefsProxy>()),
      m_groups(std::make_unique<DovWorkspaceDocumentRootGroups>())
{
  DovWorkspaceDocumentRootGroups& g = *m_groups;
  if (auto* main = dynamic_cast<DovMainDoc*>(document)) {
    QList<DatasetMgr*> readers;
    main->getDatasets(readers, g.writers);
    const QStringList schema = main->schemaReaders();
    for (DatasetMgr* r : readers)
      if (!schema.contains(r->keyword))
        g.readers.append(r);
    g.resourcesCount = 1;
  }
  if (auto* sub = dynamic_cast<DovSubDoc*>(document)) {
    g.inputNodes = sub->subDocNodes(true, false);
    g.outputNodes = sub->subDocNodes(false, true);
  }
  collectTransformers();
  for (DovFeatLink* link : document->featureLinks()) {
    if (!link->isEnabled())
      g.disabledLinks.append(link);
    if (link->hasBreakpoint())
      g.breakpointLinks.append(link);
  }
  if (GlobalParameterMgr* globals = document->globalParameterMgr()) {
    g.vessenParametersCount = globals->getParameters(ServerParameterKind).isEmpty() ? 0 : 1;
    // An empty group still offers to create deployment parameters.
    g.deploymentParametersCount = QVEXServerManager::instance()->canCreateDeploymentParams() ||
                                          !globals->getParameters(DeploymentParameterKind).isEmpty()
                                      ? 1
                                      : 0;
  }
  for (const DovParameterOwnerEntry& entry :
       document->getResourceList(ui::param::def::guitype::kNamedConnection)) {
    const NamedConnectionProperties props = document->getNamedConnectionProperties(entry);
    if (props.typeKind.value_or(0) == 4)
      g.databaseConnectionsCount = 1;
    else
      g.webConnectionsCount = 1;
    if (g.databaseConnectionsCount && g.webConnectionsCount)
      break;
  }
  if (DovSuperDoc* super = document->parent())
    if (QVEXPackageManager* packages = QVEXPackageManager::instance())
      for (const auto& package : super->referencedPackages())
        if (packages->updateAvailable(package.packageName().toQString()))
          g.upgradeablePackages.append(package);

  QObject::connect(m_refsProxy.get(), &DovWorkspaceDocumentShowResourceRefsProxy::updateShowParamRef,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::showParameterReferences);
  QObject::connect(m_refsProxy.get(), &DovWorkspaceDocumentShowResourceRefsProxy::updateShowConnRef,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::showConnectionReferences);
}

DovWorkspaceDocumentRootItem::~DovWorkspaceDocumentRootItem() = default;

void DovWorkspaceDocumentRootItem::collectTransformers()
{
  DovWorkspaceDocumentRootGroups& g = *m_groups;
  QList<DovTransformerNode*> all = m_document->transformerNodes();
  for (int i = all.size() - 1; i >= 0; --i) {
    DovTransformerNode* node = all.at(i);
    if (node->isJunction()) {
      if (!node->isEnabled())
        g.disabledJunctions.append(node);
      all.removeAt(i);
    } else if (!node->showInNavigator()) {
      all.removeAt(i);
    }
  }
  g.transformers = all;
  for (DovTransformerNode* node : all) {
    if (!node->isEnabled())
      g.disabledTransformers.append(node);
    else if (node->nodeState() == 2)
      g.incompleteTransformers.append(node);
    if (!node->updateAvailable && !node->deprecated())
      continue;
    TransformerCfg* cfg = node->transformerCfg();
    if (cfg && cfg->fromExchange()) {
      node->checkForUpdates();
      if (!node->updateAvailable && !node->deprecated())
        continue;
    }
    g.upgradeableTransformers.append(node);
  }
}

int DovWorkspaceDocumentRootItem::childCount() const
{
  const DovWorkspaceDocumentRootGroups& g = *m_groups;
  int count = int(g.readers.size() + g.writers.size());
  count += g.allTransformersCount + g.bookmarksCount + g.userParametersCount + g.vessenParametersCount +
           g.deploymentParametersCount + g.webConnectionsCount + g.databaseConnectionsCount +
           g.resourcesCount + g.workspaceParametersCount + g.searchCount;
  for (bool nonEmpty :
       {!g.inputNodes.isEmpty(), !g.outputNodes.isEmpty(), !g.disabledTransformers.isEmpty(),
        !g.incompleteTransformers.isEmpty(), !g.upgradeableTransformers.isEmpty(), !g.disabledLinks.isEmpty(),
        !g.breakpointLinks.isEmpty(), !g.disabledJunctions.isEmpty(), !g.upgradeablePackages.isEmpty()})
    count += nonEmpty ? 1 : 0;
  return count;
}

void DovWorkspaceDocumentRootItem::createChildren()
{
  const DovWorkspaceDocumentRootGroups& g = *m_groups;
  for (const QList<DatasetMgr*>* list : {&g.readers, &g.writers})
    for (DatasetMgr* dataset : *list) {
      auto* item = new DovWorkspaceDocumentDatasetItem(dataset, this);
      appendChild(item);
      m_datasetItems.append(item);
    }
  if (!g.inputNodes.isEmpty()) {
    m_inputsGroup = new DovWorkspaceDocumentInputIONodeItems(m_document, g.inputNodes, this);
    appendChild(m_inputsGroup);
  }
  if (!g.outputNodes.isEmpty()) {
    m_outputsGroup = new DovWorkspaceDocumentOutputIONodeItems(m_document, g.outputNodes, this);
    appendChild(m_outputsGroup);
  }
  m_transformersGroup = new DovWorkspaceDocumentTransformersItem(AllTransformers, g.transformers, this);
  appendChild(m_transformersGroup);
  if (!g.incompleteTransformers.isEmpty())
    appendChild(
        new DovWorkspaceDocumentTransformersItem(IncompleteTransformers, g.incompleteTransformers, this));
  if (!g.disabledTransformers.isEmpty())
    appendChild(new DovWorkspaceDocumentTransformersItem(DisabledTransformers, g.disabledTransformers, this));
  if (!g.upgradeableTransformers.isEmpty())
    appendChild(DovWorkspaceDocumentTransformersItem::makeUpgradeableGroup(g.upgradeableTransformers, this));
  if (!g.disabledJunctions.isEmpty())
    appendChild(new DovWorkspaceDocumentDisabledJunctionsItem(g.disabledJunctions, this));
  if (!g.disabledLinks.isEmpty())
    appendChild(new DovWorkspaceDocumentDisabledLinksItem(g.disabledLinks, this));
  if (!g.breakpointLinks.isEmpty())
    appendChild(new DovWorkspaceDocumentBreakpointsItem(g.breakpointLinks, this));
  m_bookmarksGroup = new DovWorkspaceDocumentBookmarksItem(m_document, this);
  appendChild(m_bookmarksGroup);
  QObject::connect(m_bookmarksGroup->sortProxy(), &DovWorkspaceDocumentBookmarkSortProxy::sortToggled,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::bookmarkSortToggled);
  appendChild(
      new DovWorkspaceDocumentGlobalParametersItem(m_document, UserParameterKind, &m_options, false, this));
  if (g.vessenParametersCount)
    appendChild(new DovWorkspaceDocumentGlobalParametersItem(m_document, ServerParameterKind, &m_options,
                                                             true, this));
  if (g.deploymentParametersCount)
    appendChild(new DovWorkspaceDocumentGlobalParametersItem(m_document, DeploymentParameterKind, &m_options,
                                                             true, this));
  if (g.webConnectionsCount)
    appendChild(new DovWorkspaceDocumentNamedConnectionsItem(m_document, false, &m_options, this));
  if (g.databaseConnectionsCount)
    appendChild(new DovWorkspaceDocumentNamedConnectionsItem(m_document, true, &m_options, this));
  if (auto* main = dynamic_cast<DovMainDoc*>(m_document))
    appendChild(new DovWorkspaceDocumentResourcesItem(main, this));
  if (!g.upgradeablePackages.isEmpty())
    appendChild(new DovWorkspaceDocumentUpgradeablePackagesItem(m_document, g.upgradeablePackages, this));
  appendChild(new DovWorkspaceDocumentMetaParametersItem(m_document, this));
  // Connected after construction: the group re-runs the stored search while
  // it is built, and that must not ask for yet another rebuild.
  m_searchItem = new DovWorkspaceDocumentSearchItem(m_document, &m_options, this);
  appendChild(m_searchItem);
  QObject::connect(m_searchItem->searchProxy(), &DovWorkspaceDocumentSearchProxy::searched, m_proxy.get(),
                   &DovWorkspaceDocumentRootProxy::searchRequested);
}

void DovWorkspaceDocumentRootItem::ensureChildren()
{
  if (builtChildCount() == 0)
    child(0);
}

void DovWorkspaceDocumentRootItem::setSearchText(const QString& text)
{
  m_searchText = text;
  ensureChildren();
  if (m_searchItem)
    m_searchItem->search(text);
}

void DovWorkspaceDocumentRootItem::runSearchDialog()
{
  ensureChildren();
  if (m_searchItem)
    m_searchItem->openSearchDialog();
}

void DovWorkspaceDocumentRootItem::setParameterReferencesShown(bool show, const QString& name,
                                                               GlobalParameterKind kind)
{
  if (show)
    m_options.shownParameterReferences[kind].insert(name);
  else
    m_options.shownParameterReferences[kind].remove(name);
}

void DovWorkspaceDocumentRootItem::setConnectionReferencesShown(bool show, const QString& name)
{
  if (show)
    m_options.shownConnectionReferences.insert(name);
  else
    m_options.shownConnectionReferences.remove(name);
}

DovWorkspaceDocumentItem*
DovWorkspaceDocumentRootItem::itemForObject(DovObjectID id, const DovObject* object,
                                            const QSet<DovWorkspaceDocumentItem*>& selected)
{
  if (!object)
    return nullptr;
  DovWorkspaceDocumentItem* group = nullptr;
  DovWorkspaceDocumentItem* fallback = nullptr;
  const int kind = object->objectType();
  if (kind & DovObjProps::Bookmark) {
    group = m_bookmarksGroup;
  } else if (kind & DovObjProps::SubDocIONode) {
    auto* io = dynamic_cast<const DovSubDocIONode*>(object);
    group = io && io->isSourceNode() ? static_cast<DovWorkspaceDocumentItem*>(m_inputsGroup)
                                     : static_cast<DovWorkspaceDocumentItem*>(m_outputsGroup);
  } else if (kind & DovObjProps::RecordNode) {
    if (!dynamic_cast<DovMainDoc*>(m_document))
      return nullptr;
    auto* record = dynamic_cast<const DovRecordNode*>(object);
    DovWorkspaceDocumentDatasetItem* dataset = nullptr;
    for (DovWorkspaceDocumentDatasetItem* item : m_datasetItems)
      if (record && item->datasetKeyword() == record->keyword()) {
        dataset = item;
        break;
      }
    if (!dataset)
      return nullptr;
    group = dataset->featureTypesGroup();
    if (selected.contains(dataset) || (group && selected.contains(group)))
      return nullptr;
    if (!group)
      return dataset;
    fallback = dataset;
  } else if (kind & DovObjProps::Transformer) {
    group = m_transformersGroup;
  }
  if (!group)
    return nullptr;
  if (!group->isExpanded())
    return fallback;
  const int count = group->childCount();
  for (int i = 0; i < count; ++i)
    if (DovWorkspaceDocumentItem* c = group->child(i); c && c->objectId() == id)
      return c;
  return fallback;
}
