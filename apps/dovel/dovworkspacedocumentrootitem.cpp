/*
 * Reads a document into id sets and lists, and turns those into the top-level groups of the
 * navigator tree. gather fills m_picture, the sets that outlive a reading, and m_groups, what one
 * reading found; slotKeys derives an ordered list of keys from the groups, and createSlot makes
 * the item for a key. The rows come either in one go from createChildren or in time slices from
 * createChildrenUntil. Later, update reads the document again, where possible just the changed
 * objects, and merges the new keys into the standing rows. m_slotKeys runs parallel to the built
 * children throughout, and rebindGroups uses it to set the direct pointers that searching and
 * itemForObject work with.
 */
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

#include <algorithm>
#include <typeinfo>

DovWorkspaceDocumentRootItem::DovWorkspaceDocumentRootItem(DovDoc* document)
    : DovWorkspaceDocumentRootItem(document, DovWorkspaceDocumentRootOptions())
{}

// Reads the whole document while the members are being initialised. gather writes into m_picture
// to produce m_groups, so m_picture has to be constructed by then, which means declared ahead of
// m_groups in the class.
DovWorkspaceDocumentRootItem::DovWorkspaceDocumentRootItem(DovDoc* document,
                                                           const DovWorkspaceDocumentRootOptions& options)
    : DovWorkspaceDocumentItem(nullptr), m_document(document),
      m_proxy(std::make_unique<DovWorkspaceDocumentRootProxy>()), m_options(options),
      m_refsProxy(std::make_unique<DovWorkspaceDocumentShowResourceRefsProxy>()),
      m_groups(gather(document, m_picture, nullptr))
{
  // Signal chained to signal: what is emitted through m_refsProxy leaves again through m_proxy, so
  // a listener connects to the root's proxy alone. The root owns both objects, and the connections
  // end with them.
  QObject::connect(m_refsProxy.get(), &DovWorkspaceDocumentShowResourceRefsProxy::updateShowParamRef,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::showParameterReferences);
  QObject::connect(m_refsProxy.get(), &DovWorkspaceDocumentShowResourceRefsProxy::updateShowConnRef,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::showConnectionReferences);
}

// Takes a walk already made with walkObject, so the objects are not gone through again here. The
// walk comes by value because gather moves its contents out.
DovWorkspaceDocumentRootItem::DovWorkspaceDocumentRootItem(DovDoc* document,
                                                           const DovWorkspaceDocumentRootOptions& options,
                                                           DovWorkspaceDocumentRootWalk walk)
    : DovWorkspaceDocumentItem(nullptr), m_document(document),
      m_proxy(std::make_unique<DovWorkspaceDocumentRootProxy>()), m_options(options),
      m_refsProxy(std::make_unique<DovWorkspaceDocumentShowResourceRefsProxy>()),
      m_groups(gather(document, m_picture, nullptr, &walk))
{
  QObject::connect(m_refsProxy.get(), &DovWorkspaceDocumentShowResourceRefsProxy::updateShowParamRef,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::showParameterReferences);
  QObject::connect(m_refsProxy.get(), &DovWorkspaceDocumentShowResourceRefsProxy::updateShowConnRef,
                   m_proxy.get(), &DovWorkspaceDocumentRootProxy::showConnectionReferences);
}

// Defaulted here rather than in the class, because the unique_ptr members need the complete proxy
// types to delete them, and this is where their header is included.
DovWorkspaceDocumentRootItem::~DovWorkspaceDocumentRootItem() = default;

// Adds one object to a walk, so a caller can spread a reading over several steps. The transformers
// are listed in the order of the calls, and an object passed twice would be listed twice. A null
// object adds nothing.
void DovWorkspaceDocumentRootItem::walkObject(DovDoc* document, DovObject* object,
                                              DovWorkspaceDocumentRootWalk& walk)
{
  // Has to run before the test below: classify enters an id in the transformers set once the
  // object has proved to be a DovTransformerNode, and that is what the static_cast relies on.
  classify(document, object, walk.picture, walk.definitions);
  if (object && walk.picture.transformers.contains(object->id()))
    walk.transformers.append(static_cast<DovTransformerNode*>(object));
}

// Takes an id out of the sets that classify fills. It needs no object, so it also works for one
// that has been deleted. A set added to classify has to be listed here too, or an id would stay in
// it after its object changed.
void DovWorkspaceDocumentRootItem::forget(DovObjectID id, DovWorkspaceDocumentRootPicture& p)
{
  for (QSet<DovObjectID>* set :
       {&p.transformers, &p.disabledTransformers, &p.incompleteTransformers, &p.upgradeableTransformers,
        &p.disabledJunctions, &p.disabledLinks, &p.breakpointLinks, &p.namedConnectionOwners})
    set->remove(id);
}

// Enters one object in the sets it belongs to. It inserts and never removes, so an object read a
// second time has to go through forget first.
void DovWorkspaceDocumentRootItem::classify(DovDoc* document, DovObject* object,
                                            DovWorkspaceDocumentRootPicture& p,
                                            QHash<const TransformerCfg*, QStringList>& definitions)
{
  // Null arrives here when a changed id no longer has an object; after forget, the id then simply
  // stays out of the sets. Objects below the top level are left out as well.
  if (!object || !object->isTopLevel())
    return;
  const DovObjectID id = object->id();
  // The two tests are independent: a disabled link with a breakpoint is entered in both sets and
  // shows up in both groups.
  if (auto* link = dynamic_cast<DovFeatLink*>(object)) {
    if (!link->isEnabled())
      p.disabledLinks.insert(id);
    if (link->hasBreakpoint())
      p.breakpointLinks.insert(id);
    return;
  }
  auto* node = dynamic_cast<DovTransformerNode*>(object);
  if (!node)
    return;
  // Junctions are transformer nodes too, so they have to leave here, before the transformers set.
  // An enabled junction is recorded nowhere.
  if (node->isJunction()) {
    if (!node->isEnabled())
      p.disabledJunctions.insert(id);
    return;
  }
  // A transformer not shown in the navigator enters none of the sets, so it counts neither as
  // disabled nor as upgradeable, and its named connections do not call for a connection group.
  if (!node->showInNavigator())
    return;
  p.transformers.insert(id);
  // Disabled wins over incomplete: a disabled transformer whose nodeState is 2 is listed among the
  // disabled ones alone.
  if (!node->isEnabled())
    p.disabledTransformers.insert(id);
  else if (node->nodeState() == 2)
    p.incompleteTransformers.insert(id);
  bool upgradeable = node->updateAvailable || node->deprecated();
  // Transformers from the exchange are asked to check again before they are believed, and the
  // flags are read anew afterwards. The check runs just for those already flagged, so it can take
  // one out of the set but does not find new ones.
  if (upgradeable) {
    TransformerCfg* cfg = node->transformerCfg();
    if (cfg && cfg->fromExchange()) {
      node->checkForUpdates();
      upgradeable = node->updateAvailable || node->deprecated();
    }
  }
  if (upgradeable)
    p.upgradeableTransformers.insert(id);
  // Just the fact that the node has entries is kept. gather asks for the entries themselves again,
  // for the ids in this set, when it decides which connection groups to show.
  if (!document->namedConnectionEntriesOf(node, &definitions).isEmpty())
    p.namedConnectionOwners.insert(id);
}

// Turns ids into transformers in the order topLevelInOrder gives, since a set has none of its own.
// Ids without an object, and objects that are not transformers, drop out, so the result can be
// shorter than the set.
QList<DovTransformerNode*> DovWorkspaceDocumentRootItem::transformersInOrder(DovDoc* document,
                                                                             const QSet<DovObjectID>& ids)
{
  QSet<const DovObject*> objects;
  objects.reserve(ids.size());
  for (DovObjectID id : ids)
    if (const DovObject* o = document->objectWithID(id))
      objects.insert(o);
  QList<DovTransformerNode*> list;
  for (const DovObject* o : document->topLevelInOrder(objects))
    if (auto* node = dynamic_cast<DovTransformerNode*>(const_cast<DovObject*>(o)))
      list.append(node);
  return list;
}

// Brings the picture p up to date and returns the groups that follow from it. With changed, just
// those ids are read again and p must hold an earlier reading; with walked, the finished walk is
// taken over; with neither, all objects are walked here. If both are given, changed wins.
// Datasets, parameters, connections and packages are looked at in each of the three cases.
std::unique_ptr<DovWorkspaceDocumentRootGroups>
DovWorkspaceDocumentRootItem::gather(DovDoc* document, DovWorkspaceDocumentRootPicture& p,
                                     const QSet<DovObjectID>* changed, DovWorkspaceDocumentRootWalk* walked)
{
  auto groups = std::make_unique<DovWorkspaceDocumentRootGroups>();
  DovWorkspaceDocumentRootGroups& g = *groups;
  if (auto* main = dynamic_cast<DovMainDoc*>(document)) {
    QList<DatasetMgr*> readers;
    main->getDatasets(readers, g.writers);
    // Schema readers get no group of their own. slotDataset applies the same exclusion, and the
    // two have to agree, or a key would be listed for which no item can be made.
    const QStringList schema = main->schemaReaders();
    for (DatasetMgr* r : readers)
      if (!schema.contains(r->keyword))
        g.readers.append(r);
    // Files each record node's id under its dataset's keyword. The conditional yields a reference
    // to one of the two hashes, so the append goes into the group itself. Without datasets there
    // is no entry to show the nodes under, and the loop is skipped.
    if (!g.readers.isEmpty() || !g.writers.isEmpty())
      for (DovRecordNode* node : main->recordNodes())
        (node->isSourceNode() ? g.readerFeatureTypes : g.writerFeatureTypes)[node->keyword()].append(
            node->id());
    g.resourcesCount = 1;
  }
  if (auto* sub = dynamic_cast<DovSubDoc*>(document)) {
    g.inputNodes = sub->subDocNodes(true, false);
    g.outputNodes = sub->subDocNodes(false, true);
  }
  // The transformers and connections: one walk over the document, or only
  // the objects changed since the picture was read.
  // What was read of each transformer definition, for this pass only.
  QHash<const TransformerCfg*, QStringList> definitions;
  // Taken before the objects are read, so that a change made during the reading counts as later
  // than the picture and is picked up by the next update.
  p.stamp = document->changeStamp();
  if (changed) {
    // Forgetting first lets an object leave a set. If transformer 7 was disabled and is now
    // enabled, forget takes 7 out of all the sets and classify puts it back among the
    // transformers, but no longer among the disabled ones.
    for (DovObjectID id : *changed) {
      forget(id, p);
      classify(document, document->objectWithID(id), p, definitions);
    }
    // g.transformers stays empty in this case, as unchanged objects were not visited. The flag
    // tells groupTransformers to build the list from the picture instead.
    g.partial = true;
  } else if (walked) {
    // Replaces the whole picture, including the stamp set above and the cached dataset
    // connections. The stamp that counts is therefore the walk's own, which its maker has to take
    // before the first object, as the branch below does.
    p = std::move(walked->picture);
    g.transformers = std::move(walked->transformers);
    definitions = std::move(walked->definitions);
  } else {
    DovWorkspaceDocumentRootWalk walk;
    walk.picture.stamp = document->changeStamp();
    for (DovObject* object : document->getAllObjects())
      walkObject(document, object, walk);
    p = std::move(walk.picture);
    g.transformers = std::move(walk.transformers);
    definitions = std::move(walk.definitions);
  }
  // For these two groups a flag is enough to decide whether they appear; groupTransformers makes
  // the ordered lists when an item is built.
  g.hasDisabledTransformers = !p.disabledTransformers.isEmpty();
  g.hasIncompleteTransformers = !p.incompleteTransformers.isEmpty();
  g.upgradeableTransformers = transformersInOrder(document, p.upgradeableTransformers);
  // The group lists the junctions last made first.
  g.disabledJunctions = transformersInOrder(document, p.disabledJunctions);
  // Turns document order round: junctions A, B, C are listed as C, B, A.
  std::reverse(g.disabledJunctions.begin(), g.disabledJunctions.end());
  // One loop serves both link groups, and comparing the set's address picks the list to fill. The
  // static_cast below holds because classify enters ids of DovFeatLink objects alone in these two
  // sets.
  for (const QSet<DovObjectID>* ids : {&p.disabledLinks, &p.breakpointLinks}) {
    QSet<const DovObject*> objects;
    for (DovObjectID id : *ids)
      if (const DovObject* o = document->objectWithID(id))
        objects.insert(o);
    QList<DovFeatLink*>& list = ids == &p.disabledLinks ? g.disabledLinks : g.breakpointLinks;
    for (const DovObject* o : document->topLevelInOrder(objects))
      list.append(static_cast<DovFeatLink*>(const_cast<DovObject*>(o)));
  }
  if (GlobalParameterMgr* globals = document->globalParameterMgr()) {
    // These counts say whether a group is present, 0 or 1, not how many parameters it has, because
    // childCount adds them up as rows.
    g.vessenParametersCount = globals->getParameters(ServerParameterKind).isEmpty() ? 0 : 1;
    // An empty group still offers to create deployment parameters.
    g.deploymentParametersCount = QVEXServerManager::instance()->canCreateDeploymentParams() ||
                                          !globals->getParameters(DeploymentParameterKind).isEmpty()
                                      ? 1
                                      : 0;
  }
  // Named connections: the datasets' (few) and those of the transformers
  // known to have one.
  QList<DovParameterOwnerEntry> named;
  if (auto* main = dynamic_cast<DovMainDoc*>(document)) {
    // A dataset's entries follow from its parameters alone.
    decltype(p.datasetConnections) connections;
    // The entries of a dataset are asked for again only if its parameters differ from those stored
    // with them. The entries in use are copied to a new map that then replaces the old one, so
    // datasets that have gone do not linger in the picture.
    for (DatasetMgr* ds : main->datasets()) {
      auto known = p.datasetConnections.constFind(ds);
      if (known == p.datasetConnections.cend() || known->first != ds->parameters)
        known = p.datasetConnections.insert(ds, {ds->parameters, document->namedConnectionEntriesOf(ds)});
      named << known->second;
      connections.insert(ds, *known);
    }
    p.datasetConnections = std::move(connections);
  }
  // These entries are read afresh on each pass, but just for transformers known to have some. An
  // id that no longer leads to a transformer is skipped.
  for (DovObjectID id : std::as_const(p.namedConnectionOwners))
    if (auto* node = dynamic_cast<DovTransformerNode*>(document->nodeWithID(id)))
      named << document->namedConnectionEntriesOf(node);
  // One connection of each sort is enough to show its group, so the loop ends once both are found.
  // A typeKind of 4 calls for the database group; any other value, or none at all, calls for the
  // web group.
  for (const DovParameterOwnerEntry& entry : std::as_const(named)) {
    const NamedConnectionProperties props = document->getNamedConnectionProperties(entry);
    if (props.typeKind.value_or(0) == 4)
      g.databaseConnectionsCount = 1;
    else
      g.webConnectionsCount = 1;
    if (g.databaseConnectionsCount && g.webConnectionsCount)
      break;
  }
  // Only packages with a newer version count: without any, the transformers
  // need not be asked which packages they come from.
  QVEXPackageManager* packages = QVEXPackageManager::instance();
  bool anyUpdate = false;
  if (packages)
    for (const QString& name : packages->installedPackages())
      if (packages->updateAvailable(name)) {
        anyUpdate = true;
        break;
      }
  if (anyUpdate)
    if (DovSuperDoc* super = document->parent()) {
      // A workspace refers to a package through a definition that names it,
      // or through a transformer the package installed; the entry shows the
      // installed package's own name and version.
      QStringList names;
      for (const auto& package : super->referencedPackages())
        names << package.packageName().toQString();
      // Goes through all the documents of the workspace, not just this one, so each document's
      // tree lists the same upgradeable packages.
      for (DovDoc* doc : super->documents())
        for (DovTransformerNode* node : doc->transformerNodes())
          names << packages->packageName(node->transformerTypeName());
      // Several transformers can come from one package, and a definition may name it as well.
      // Without empty names and duplicates, each package gets one entry.
      names.removeAll(QString());
      names.removeDuplicates();
      const auto installed = packages->installedPackageInfos();
      for (const QString& name : std::as_const(names)) {
        if (!packages->updateAvailable(name))
          continue;
        // Starts with an entry made from the bare name, which stands if the installed packages
        // have no match. The loop does not stop at a match, so the last one found is used.
        vex::internal::_v0::pkg::PackageInfo info(name, name, QString());
        for (const auto& candidate : installed)
          if (candidate.packageName().toQString() == name)
            info = candidate;
        g.upgradeablePackages.append(info);
      }
    }

  return groups;
}

int DovWorkspaceDocumentRootItem::childCount() const
{
  // Once built, the groups are what stands (also while an update replaces
  // some of them).
  if (builtChildCount() > 0)
    return builtChildCount();
  // Before the rows are built, this sum stands in for their number and has to equal the number of
  // keys slotKeys lists. A group added there must be counted here under the same condition.
  const DovWorkspaceDocumentRootGroups& g = *m_groups;
  int count = int(g.readers.size() + g.writers.size());
  count += g.allTransformersCount + g.bookmarksCount + g.userParametersCount + g.vessenParametersCount +
           g.deploymentParametersCount + g.webConnectionsCount + g.databaseConnectionsCount +
           g.resourcesCount + g.workspaceParametersCount + g.searchCount;
  // However many entries such a list has, it adds one row: three disabled links count as 1, an
  // empty list as 0.
  for (bool nonEmpty :
       {!g.inputNodes.isEmpty(), !g.outputNodes.isEmpty(), g.hasDisabledTransformers,
        g.hasIncompleteTransformers, !g.upgradeableTransformers.isEmpty(), !g.disabledLinks.isEmpty(),
        !g.breakpointLinks.isEmpty(), !g.disabledJunctions.isEmpty(), !g.upgradeablePackages.isEmpty()})
    count += nonEmpty ? 1 : 0;
  return count;
}

namespace {

// A dataset's key is the prefix and its keyword: keyword IN_1 gives reader:IN_1, from which
// slotDataset cuts the 7 characters of the prefix again. The other keys are fixed words and must
// not begin with either prefix, because createSlot and rebindGroups test for the prefixes first.
// Keys have to be unique, as update matches old and new rows by them.
const QString kReaderSlot = QStringLiteral("reader:");
const QString kWriterSlot = QStringLiteral("writer:");
const QString kInputsSlot = QStringLiteral("inputs");
const QString kOutputsSlot = QStringLiteral("outputs");
const QString kAllSlot = QStringLiteral("transformers");
const QString kIncompleteSlot = QStringLiteral("incomplete");
const QString kDisabledSlot = QStringLiteral("disabled");
const QString kUpgradeableSlot = QStringLiteral("upgradeable");
const QString kJunctionsSlot = QStringLiteral("junctions");
const QString kLinksSlot = QStringLiteral("links");
const QString kBreakpointsSlot = QStringLiteral("breakpoints");
const QString kBookmarksSlot = QStringLiteral("bookmarks");
const QString kUserParametersSlot = QStringLiteral("userparameters");
const QString kServerParametersSlot = QStringLiteral("serverparameters");
const QString kDeploymentParametersSlot = QStringLiteral("deploymentparameters");
const QString kWebSlot = QStringLiteral("web");
const QString kDatabaseSlot = QStringLiteral("database");
const QString kResourcesSlot = QStringLiteral("resources");
const QString kPackagesSlot = QStringLiteral("packages");
const QString kWorkspaceParametersSlot = QStringLiteral("workspaceparameters");
const QString kSearchSlot = QStringLiteral("search");

// Whether a fresh node shows what the node kept shows, row by row down to
// what the kept one has built, and holds what its unbuilt rows would be
// made from.
bool showsSameTree(DovWorkspaceDocumentItem& kept, DovWorkspaceDocumentItem& fresh)
{
  // The types are compared first because showsSameAs casts its argument to its own class without a
  // check; the short circuit keeps it from being called with another type. Icons are compared by
  // cache key, so two that look alike but were made separately count as different.
  if (typeid(kept) != typeid(fresh) || !kept.showsSameAs(fresh) || kept.childCount() != fresh.childCount() ||
      kept.displayText() != fresh.displayText() || kept.toolTip() != fresh.toolTip() ||
      kept.flags() != fresh.flags() || kept.objectId() != fresh.objectId() ||
      kept.icon().cacheKey() != fresh.icon().cacheKey())
    return false;
  const int built = kept.builtChildCount();
  // Nothing below has been built, so the comparison above is all there is to compare. Going on
  // would build rows of the fresh node for nothing.
  if (built == 0)
    return true;
  // A node with just some of its rows built cannot be compared row by row, so it counts as
  // different and is replaced.
  if (built != kept.childCount())
    return false;
  for (int i = 0; i < built; ++i) {
    DovWorkspaceDocumentItem* a = kept.child(i);
    DovWorkspaceDocumentItem* b = fresh.child(i);
    if (!a || !b || !showsSameTree(*a, *b))
      return false;
  }
  return true;
}

} // namespace

// The keys have to follow the order in which the rows appear. update walks the old and the new
// list side by side and keeps a row in place as long as the order of the keys agrees.
QStringList DovWorkspaceDocumentRootItem::slotKeys(const DovWorkspaceDocumentRootGroups& g) const
{
  // The top-level groups in their fixed order, one key each.
  QStringList keys;
  for (DatasetMgr* dataset : g.readers)
    keys << kReaderSlot + dataset->keyword;
  for (DatasetMgr* dataset : g.writers)
    keys << kWriterSlot + dataset->keyword;
  if (!g.inputNodes.isEmpty())
    keys << kInputsSlot;
  if (!g.outputNodes.isEmpty())
    keys << kOutputsSlot;
  // Listed even when the document has no transformers, like the bookmarks, user parameters,
  // workspace parameters and search groups further down.
  keys << kAllSlot;
  if (g.hasIncompleteTransformers)
    keys << kIncompleteSlot;
  if (g.hasDisabledTransformers)
    keys << kDisabledSlot;
  if (!g.upgradeableTransformers.isEmpty())
    keys << kUpgradeableSlot;
  if (!g.disabledJunctions.isEmpty())
    keys << kJunctionsSlot;
  if (!g.disabledLinks.isEmpty())
    keys << kLinksSlot;
  if (!g.breakpointLinks.isEmpty())
    keys << kBreakpointsSlot;
  keys << kBookmarksSlot << kUserParametersSlot;
  if (g.vessenParametersCount)
    keys << kServerParametersSlot;
  if (g.deploymentParametersCount)
    keys << kDeploymentParametersSlot;
  if (g.webConnectionsCount)
    keys << kWebSlot;
  if (g.databaseConnectionsCount)
    keys << kDatabaseSlot;
  if (dynamic_cast<DovMainDoc*>(m_document))
    keys << kResourcesSlot;
  if (!g.upgradeablePackages.isEmpty())
    keys << kPackagesSlot;
  keys << kWorkspaceParametersSlot << kSearchSlot;
  return keys;
}

// Returns null for a key that is not a dataset's, for a document that is not a DovMainDoc, and for
// a keyword that no longer names a dataset of the right direction. update uses this to tell
// dataset rows from the others.
DatasetMgr* DovWorkspaceDocumentRootItem::slotDataset(const QString& key) const
{
  // Found through the document's index, as the gathering lists them: the
  // readers but the schema readers, and the writers.
  auto* main = dynamic_cast<DovMainDoc*>(m_document);
  for (bool reader : {true, false}) {
    const QString& prefix = reader ? kReaderSlot : kWriterSlot;
    if (!main || !key.startsWith(prefix))
      continue;
    DatasetMgr* dataset = main->datasetMgr(key.mid(prefix.size()));
    // isWriter() and reader differ in both wanted cases: a reader key needs isWriter() false, a
    // writer key needs it true. A keyword that has passed from a reader to a writer is thus not
    // accepted under its old key.
    if (dataset && dataset->isWriter() != reader && !(reader && main->isSchemaReader(dataset->keyword)))
      return dataset;
  }
  return nullptr;
}

// Makes a new item from the current m_groups and hands it to the caller, who attaches or deletes
// it. Null means that no row belongs to the key; callers then record no key either, which keeps
// m_slotKeys in step with the children.
DovWorkspaceDocumentItem* DovWorkspaceDocumentRootItem::createSlot(const QString& key)
{
  const DovWorkspaceDocumentRootGroups& g = *m_groups;
  if (key.startsWith(kReaderSlot) || key.startsWith(kWriterSlot)) {
    DatasetMgr* dataset = slotDataset(key);
    if (!dataset)
      return nullptr;
    return new DovWorkspaceDocumentDatasetItem(
        dataset, (dataset->isWriter() ? g.writerFeatureTypes : g.readerFeatureTypes).value(dataset->keyword),
        this);
  }
  if (key == kInputsSlot)
    return new DovWorkspaceDocumentInputIONodeItems(m_document, g.inputNodes, this);
  if (key == kOutputsSlot)
    return new DovWorkspaceDocumentOutputIONodeItems(m_document, g.outputNodes, this);
  if (key == kAllSlot || key == kIncompleteSlot || key == kDisabledSlot) {
    const DovWorkspaceDocumentTransformerType type = key == kAllSlot          ? AllTransformers
                                                     : key == kIncompleteSlot ? IncompleteTransformers
                                                                              : DisabledTransformers;
    // A list handed over through setSortedGroupTransformers is taken as it is, and the document
    // need not be asked for an order. Otherwise groupTransformers supplies the list.
    const auto sorted = m_sortedGroupTransformers.constFind(type);
    auto* group = sorted != m_sortedGroupTransformers.cend()
                      ? new DovWorkspaceDocumentTransformersItem(type, *sorted, this, true)
                      : new DovWorkspaceDocumentTransformersItem(type, groupTransformers(type), this);
    // Ties the entries to the reading they came from; update sets the stamp again after it has
    // brought the group up to date.
    group->setReadAt(m_picture.stamp);
    return group;
  }
  if (key == kUpgradeableSlot)
    return DovWorkspaceDocumentTransformersItem::makeUpgradeableGroup(g.upgradeableTransformers, this);
  if (key == kJunctionsSlot)
    return new DovWorkspaceDocumentDisabledJunctionsItem(m_document, g.disabledJunctions, this);
  if (key == kLinksSlot)
    return new DovWorkspaceDocumentDisabledLinksItem(m_document, g.disabledLinks, this);
  if (key == kBreakpointsSlot)
    return new DovWorkspaceDocumentBreakpointsItem(m_document, g.breakpointLinks, this);
  if (key == kBookmarksSlot) {
    auto* bookmarks = new DovWorkspaceDocumentBookmarksItem(m_document, this);
    QObject::connect(bookmarks->sortProxy(), &DovWorkspaceDocumentBookmarkSortProxy::sortToggled,
                     m_proxy.get(), &DovWorkspaceDocumentRootProxy::bookmarkSortToggled);
    return bookmarks;
  }
  if (key == kUserParametersSlot)
    return new DovWorkspaceDocumentGlobalParametersItem(m_document, UserParameterKind, &m_options, false,
                                                        this);
  if (key == kServerParametersSlot)
    return new DovWorkspaceDocumentGlobalParametersItem(m_document, ServerParameterKind, &m_options, true,
                                                        this);
  if (key == kDeploymentParametersSlot)
    return new DovWorkspaceDocumentGlobalParametersItem(m_document, DeploymentParameterKind, &m_options, true,
                                                        this);
  if (key == kWebSlot)
    return new DovWorkspaceDocumentNamedConnectionsItem(m_document, false, &m_options, this);
  if (key == kDatabaseSlot)
    return new DovWorkspaceDocumentNamedConnectionsItem(m_document, true, &m_options, this);
  if (key == kResourcesSlot)
    if (auto* main = dynamic_cast<DovMainDoc*>(m_document))
      return new DovWorkspaceDocumentResourcesItem(main, this);
  if (key == kPackagesSlot)
    return new DovWorkspaceDocumentUpgradeablePackagesItem(m_document, g.upgradeablePackages, this);
  if (key == kWorkspaceParametersSlot)
    return new DovWorkspaceDocumentMetaParametersItem(m_document, this);
  if (key == kSearchSlot) {
    // Connected after construction: the group re-runs the stored search
    // while it is built, and that must not ask for yet another rebuild.
    auto* search = new DovWorkspaceDocumentSearchItem(m_document, &m_options, this);
    QObject::connect(search->searchProxy(), &DovWorkspaceDocumentSearchProxy::searched, m_proxy.get(),
                     &DovWorkspaceDocumentRootProxy::searchRequested);
    return search;
  }
  return nullptr;
}

// These pointers do not own the items, the tree does. They have to be cleared before rows are
// removed, or itemForObject and the search could reach a deleted item.
void DovWorkspaceDocumentRootItem::forgetGroups()
{
  m_inputsGroup = nullptr;
  m_outputsGroup = nullptr;
  m_transformersGroup = nullptr;
  m_bookmarksGroup = nullptr;
  m_searchItem = nullptr;
  m_datasetItems.clear();
}

// Finds the groups again after rows were built, replaced or moved. The casts go by the key alone,
// so they hold as long as createSlot makes the same class for a key and m_slotKeys has the same
// index for each child.
void DovWorkspaceDocumentRootItem::rebindGroups()
{
  forgetGroups();
  for (int i = 0; i < builtChildCount(); ++i) {
    DovWorkspaceDocumentItem* c = child(i);
    const QString& key = m_slotKeys.at(i);
    if (key.startsWith(kReaderSlot) || key.startsWith(kWriterSlot))
      m_datasetItems.append(static_cast<DovWorkspaceDocumentDatasetItem*>(c));
    else if (key == kInputsSlot)
      m_inputsGroup = static_cast<DovWorkspaceDocumentInputIONodeItems*>(c);
    else if (key == kOutputsSlot)
      m_outputsGroup = static_cast<DovWorkspaceDocumentOutputIONodeItems*>(c);
    else if (key == kAllSlot)
      m_transformersGroup = static_cast<DovWorkspaceDocumentTransformersItem*>(c);
    else if (key == kBookmarksSlot)
      m_bookmarksGroup = static_cast<DovWorkspaceDocumentBookmarksItem*>(c);
    else if (key == kSearchSlot)
      m_searchItem = static_cast<DovWorkspaceDocumentSearchItem*>(c);
  }
}

// Builds all groups in one go. A key is recorded only together with its item, and the pointers are
// bound at the end, when the rows are complete.
void DovWorkspaceDocumentRootItem::createChildren()
{
  const QStringList keys = slotKeys(*m_groups);
  for (const QString& key : keys)
    if (DovWorkspaceDocumentItem* item = createSlot(key)) {
      appendChild(item);
      m_slotKeys.append(key);
    }
  rebindGroups();
}

QList<DovTransformerNode*> DovWorkspaceDocumentRootItem::groupTransformers(int type) const
{
  switch (type) {
  // After a partial reading the list in m_groups is empty, so it is derived from the picture,
  // which covers the whole document in either case.
  case AllTransformers:
    return m_groups->partial ? transformersInOrder(m_document, m_picture.transformers)
                             : m_groups->transformers;
  case IncompleteTransformers:
    return transformersInOrder(m_document, m_picture.incompleteTransformers);
  case DisabledTransformers:
    return transformersInOrder(m_document, m_picture.disabledTransformers);
  default:
    return {};
  }
}

// Has to come before the group in question is built, as createSlot looks here just once per item.
// The lists hold plain pointers, so they are dropped when the build ends and again at the start of
// an update.
void DovWorkspaceDocumentRootItem::setSortedGroupTransformers(int type, QList<DovTransformerNode*> sorted)
{
  m_sortedGroupTransformers.insert(type, std::move(sorted));
}

// Builds groups until the deadline passes and returns false while some are left; the next call
// goes on from there. The deadline is tested after a group, so each call gets at least one key
// done even if time is already up. With 12 keys and time up after the third, m_slotsTried is 3 and
// the next call starts with keys.at(3).
bool DovWorkspaceDocumentRootItem::createChildrenUntil(const QDeadlineTimer& deadline)
{
  const QStringList keys = slotKeys(*m_groups);
  while (m_slotsTried < keys.size()) {
    // Counts the keys tried, not the rows made. A key without an item would otherwise be tried
    // again and shift the position of the ones after it.
    const QString& key = keys.at(m_slotsTried++);
    if (DovWorkspaceDocumentItem* item = createSlot(key)) {
      appendChild(item);
      m_slotKeys.append(key);
    }
    // When the last key is done there is nothing to come back for, so the build is finished even
    // if the deadline has passed.
    if (deadline.hasExpired() && m_slotsTried < keys.size())
      return false;
  }
  rebindGroups();
  // The sorted lists name transformers of the document as it was read.
  m_sortedGroupTransformers.clear();
  return true;
}

// Brings the built rows up to date in place and reports each removal and insertion to the
// notifier. Returns false, with nothing read, when no rows have been built.
bool DovWorkspaceDocumentRootItem::update(DovWorkspaceDocumentRowNotifier& notifier)
{
  if (builtChildCount() == 0)
    return false;
  m_sortedGroupTransformers.clear();
  // Read again as a new root would (only what changed since the last
  // reading, when the document's journal reaches back that far), and start
  // from an empty search text as a new root does.
  QSet<DovObjectID> changed;
  // False means that the journal does not reach back to the stamp. The document is then read as a
  // whole, and changed is filled by hand.
  const bool partial = m_document->changedSince(m_picture.stamp, changed);
  // The entries of the transformer groups to look at again: all of them
  // after a whole reading.
  if (!partial)
    for (int i = 0; i < builtChildCount(); ++i)
      if (auto* group = dynamic_cast<DovWorkspaceDocumentTransformersItem*>(child(i)))
        for (DovObjectID id : group->entryIds())
          changed.insert(id);
  m_groups = gather(m_document, m_picture, partial ? &changed : nullptr);
  // Adds what is there now to what the groups listed before. If they showed 1 and 2 and the
  // document now has 2 and 3, changed becomes 1, 2, 3, so the groups look at the entry that went
  // as well as the one that came.
  if (!partial)
    for (DovObjectID id : std::as_const(m_picture.transformers))
      changed.insert(id);
  m_searchText.clear();
  // A copy, because m_slotKeys itself is edited row by row during the merge.
  const QStringList oldKeys = m_slotKeys;
  const QStringList newKeys = slotKeys(*m_groups);
  // Pointers into groups about to go are dropped first.
  forgetGroups();

  // The groups in both lists stay where the fresh one would show the same
  // (the transformer groups are brought up to date entry by entry); the
  // others are built anew, those no longer listed go and new ones come.
  int row = 0;
  // row is the position among the live children, oldPos and newPos are positions in the two key
  // lists. Rows before row are finished; from row on stand the old rows that belong to the keys
  // from oldPos on.
  int oldPos = 0;
  int newPos = 0;
  // Leaves row where it is, since the next old row moves up into its place. The children and
  // m_slotKeys both change between begin and end, so the two agree again when endRemove is called.
  const auto removeRow = [&] {
    notifier.beginRemove(this, row, row);
    removeChildren(row, 1);
    m_slotKeys.removeAt(row);
    notifier.endRemove();
  };
  // Steps past the new row. Calling removeRow and then this therefore replaces a row at the same
  // position.
  const auto insertRow = [&](std::unique_ptr<DovWorkspaceDocumentItem> item, const QString& key) {
    notifier.beginInsert(this, row, row);
    std::vector<std::unique_ptr<DovWorkspaceDocumentItem>> items;
    items.push_back(std::move(item));
    insertChildren(row, std::move(items));
    m_slotKeys.insert(row, key);
    notifier.endInsert();
    ++row;
  };
  // A group that changes place is made anew. With old keys A, B and new keys B, A, the first pass
  // inserts a new B before A, because A still comes later; then A matches and stays, and the old B
  // is removed at the end.
  while (oldPos < oldKeys.size() || newPos < newKeys.size()) {
    if (oldPos < oldKeys.size() && newPos < newKeys.size() && oldKeys.at(oldPos) == newKeys.at(newPos)) {
      const QString& key = newKeys.at(newPos);
      ++oldPos;
      ++newPos;
      if (key == kAllSlot || key == kIncompleteSlot || key == kDisabledSlot) {
        auto* group = static_cast<DovWorkspaceDocumentTransformersItem*>(child(row));
        // These groups are never replaced as a whole. They get the ids to look at and the set of
        // ids that now belong to them, and report their own row changes.
        group->update(changed,
                      key == kAllSlot          ? m_picture.transformers
                      : key == kIncompleteSlot ? m_picture.incompleteTransformers
                                               : m_picture.disabledTransformers,
                      m_document, notifier);
        group->setReadAt(m_picture.stamp);
        ++row;
        continue;
      }
      // A dataset's entry is made anew only when what it is made from has
      // changed (making it reads the format's definitions).
      if (DatasetMgr* dataset = slotDataset(key)) {
        const auto& featureTypes =
            dataset->isWriter() ? m_groups->writerFeatureTypes : m_groups->readerFeatureTypes;
        // An entry that does not match is not replaced yet: the code below makes a fresh one, and
        // if that shows the same tree, the standing row is still kept.
        auto* kept = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(child(row));
        if (kept && kept->isMadeFrom(DovWorkspaceDocumentDatasetItem::sourceOf(
                        dataset, featureTypes.value(dataset->keyword)))) {
          ++row;
          continue;
        }
      }
      // The fresh item is held by the unique_ptr until insertRow takes it, so one that turns out
      // to show the same is deleted at the end of the pass. If none can be made, the old row goes
      // without a replacement.
      std::unique_ptr<DovWorkspaceDocumentItem> fresh(createSlot(key));
      if (fresh && showsSameTree(*child(row), *fresh)) {
        ++row;
        continue;
      }
      removeRow();
      if (fresh)
        insertRow(std::move(fresh), key);
    } else if (oldPos < oldKeys.size() &&
               (newPos >= newKeys.size() || newKeys.indexOf(oldKeys.at(oldPos), newPos) < 0)) {
      // The old key does not occur in the rest of the new list, so its row goes. The search starts
      // at newPos because the keys before it have already been dealt with.
      removeRow();
      ++oldPos;
    } else {
      const QString& key = newKeys.at(newPos++);
      if (std::unique_ptr<DovWorkspaceDocumentItem> item{createSlot(key)})
        insertRow(std::move(item), key);
    }
  }
  // Sets the pointers dropped by forgetGroups again, now that no more rows will change.
  rebindGroups();
  return true;
}

void DovWorkspaceDocumentRootItem::ensureChildren()
{
  // Asking for the first child makes the base class build the rows.
  if (builtChildCount() == 0)
    child(0);
}

void DovWorkspaceDocumentRootItem::setSearchText(const QString& text)
{
  // Stored before the rows are built, so that the text is already in place for anything that asks
  // for it meanwhile. If no search item is bound afterwards, storing it is all that happens.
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

// Just notes the choice. The groups were given the address of m_options, so they see the change,
// but no row is rebuilt here.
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

// Finds the row that stands for an object. Returns null when there is no such row, or when a row
// above it in selected already covers the object.
DovWorkspaceDocumentItem*
DovWorkspaceDocumentRootItem::itemForObject(DovObjectID id, const DovObject* object,
                                            const QSet<DovWorkspaceDocumentItem*>& selected)
{
  if (!object)
    return nullptr;
  DovWorkspaceDocumentItem* group = nullptr;
  DovWorkspaceDocumentItem* fallback = nullptr;
  // The type is a set of bits, tested one after another; the first that matches decides which
  // group is searched.
  const int kind = object->objectType();
  if (kind & DovObjProps::Bookmark) {
    group = m_bookmarksGroup;
  } else if (kind & DovObjProps::SubDocIONode) {
    auto* io = dynamic_cast<const DovSubDocIONode*>(object);
    // Both pointers are cast to the base class because the two arms of the conditional need a
    // common type. A node that is not a source node is looked for among the outputs.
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
    // With the dataset or its feature types group already selected, the record node gets no row of
    // its own.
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
  // Rows of a collapsed group are not searched, which also avoids building them just for this
  // lookup.
  if (!group->isExpanded())
    return fallback;
  // The transformers group has a lookup by id of its own; the other groups are searched row by
  // row.
  if (group == m_transformersGroup) {
    DovWorkspaceDocumentItem* c = m_transformersGroup->childForObject(id);
    return c ? c : fallback;
  }
  const int count = group->childCount();
  for (int i = 0; i < count; ++i)
    if (DovWorkspaceDocumentItem* c = group->child(i); c && c->objectId() == id)
      return c;
  return fallback;
}
