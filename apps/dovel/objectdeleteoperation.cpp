#include "objectdeleteoperation.h"

#include "deletemultipleparameteroperation.h"
#include "detachallannotationsoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdoccanvasnotifier.h"
#include "dovdynamicschemainfo.h"
#include "dovmainwindow.h"
#include "dovobjectsnapshot.h"
#include "dovvisualizermanager.h"
#include "dynamicschemaupdateoperation.h"
#include "smartdeleteoperation.h"
#include "smartdeleteplan.h"

#include "dovdocappnotifier.h"
#include "dovfeaturecache.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmanagers.h"
#include "dovports.h"
#include "dovsuperdocdelegate.h"

#include "qvexext/qvexmessagebox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <climits>

// A reader's "FEATURE_TYPES" setting, with the published parameter it refers
// to when it is a reference.
class ReaderFeatureTypesSetting
{
public:
  bool isParameterReference = false;
  // The reader had no such setting: undo takes away the one the deletion's
  // feature type update gave it.
  bool absent = false;
  QString settingName;
  QString value;
  QString parameterName;
  QString parameterValue;
};

namespace {
const QString kFeatureTypesSetting = QStringLiteral("FEATURE_TYPES");

QString trText(const char* text) { return QCoreApplication::translate("ObjectDeleteOperation", text); }

// Removes the setting again from the readers that had none.
void removeAbsentReaderSettings(DovMainDoc* main, const QHash<QString, ReaderFeatureTypesSetting*>& from)
{
  for (auto it = from.cbegin(); it != from.cend(); ++it)
    if (it.value()->absent)
      if (DatasetMgr* m = main->datasetMgr(it.key()))
        m->removeFormatParameter(it.value()->settingName);
}

// Whether the object shows what a run left (feature counts, caches, a hit
// breakpoint), which does not come back with it on undo.
bool showsRunState(const DovObject* o)
{
  if (const auto* link = dynamic_cast<const DovFeatLink*>(o))
    return !link->countText().isEmpty() || link->breakpointHit();
  if (const auto* node = dynamic_cast<const DovNetworkNode*>(o)) {
    for (const QList<DovFeatPort*>& ports : {node->inputs(), node->outputs()})
      for (const DovFeatPort* port : ports)
        if (!port->countText().isEmpty() || port->cacheState() != DovObjProps::CacheNone)
          return true;
  }
  return false;
}

DovMainDoc* mainDocumentOf(DovDoc* doc)
{
  DovSuperDoc* sd = doc ? doc->parent() : nullptr;
  auto* main = dynamic_cast<DovMainDoc*>(doc);
  return main && sd && sd->mainDocument() == main ? main : nullptr;
}
} // namespace

ObjectDeleteOperation::ObjectDeleteOperation(DovDoc* doc, const QList<DovObjectID>& ids, bool interactive,
                                             bool reconnect)
    : DovDocOperation<DovDoc>(doc), m_reconnect(reconnect)
{
  QList<DovObject*> objects;
  QSet<DovObject*> seen;
  if (doc)
    for (DovObjectID id : ids)
      if (DovObject* o = doc->objectWithID(id); o && !seen.contains(o)) {
        seen.insert(o);
        objects << o;
      }
  constructFromObjects(doc, objects, interactive);
}

ObjectDeleteOperation::ObjectDeleteOperation(DovDoc* doc, const QList<DovObject*>& objects, bool interactive,
                                             bool reconnect)
    : DovDocOperation<DovDoc>(doc), m_reconnect(reconnect)
{
  QList<DovObject*> unique;
  QSet<DovObject*> seen;
  for (DovObject* o : objects)
    if (o && !seen.contains(o)) {
      seen.insert(o);
      unique << o;
    }
  constructFromObjects(doc, unique, interactive);
}

ObjectDeleteOperation::ObjectDeleteOperation(DovDoc* doc, const QList<DovObject*>& objects,
                                             const QStringList& datasetKeywords)
    : ObjectDeleteOperation(DatasetTag{}, doc, objects, datasetKeywords)
{}

ObjectDeleteOperation::ObjectDeleteOperation(DatasetTag, DovDoc* doc, const QList<DovObject*>& objects,
                                             const QStringList& datasetKeywords)
    : DovDocOperation<DovDoc>(doc), m_datasetKeywords(datasetKeywords), m_reconnect(true),
      m_restoreFlag(false)
{
  QList<DovObject*> unique;
  QSet<DovObject*> seen;
  for (DovObject* o : objects)
    if (o && !seen.contains(o)) {
      seen.insert(o);
      unique << o;
    }
  constructForDatasets(doc, unique);
}

ObjectDeleteOperation::~ObjectDeleteOperation()
{
  if (m_itemKeeper)
    m_itemKeeper->releaseKeptItems(this);
  clearReaderSettings(m_readerSettingsBefore);
  clearReaderSettings(m_readerSettingsAfter);
  qDeleteAll(m_parameterPasses);
}

QStringList ObjectDeleteOperation::removedParameterNames() const
{
  QStringList names;
  for (const DeleteMultipleParameterOperation* pass : m_parameterPasses)
    names << pass->deletedNames();
  return names;
}

// ---------------------------------------------------------------------------
// Construction

void ObjectDeleteOperation::constructFromObjects(DovDoc* doc, QList<DovObject*> objects, bool interactive)
{
  if (!doc)
    return;
  expandCollapsedBookmarks(objects);

  // Which annotation hangs on which deleted object (or connection that goes
  // with a deleted node): undo attaches them again.
  m_annotationDetach = std::make_unique<DetachAllAnnotationsOperation>(doc);
  for (DovObject* o : std::as_const(objects)) {
    m_annotationDetach->addObject(o);
    if (dovKindWithin(o->objectType(), DovObjProps::NetworkNodeMask))
      m_annotationDetach->addPortConnections(dynamic_cast<DovNetworkNode*>(o));
  }

  const QSet<DovObject*> closure = plan(doc, objects);

  if (DovMainDoc* main = mainDocumentOf(doc)) {
    noteTouchedReaders(closure);
    captureReaderSettings(main, m_readerSettingsBefore);
    if (interactive)
      datasetCheck(main, closure, objects);
    if (!m_datasetKeywords.isEmpty())
      saveHeader(main);
  }
  embeddedDefinitionCheck(objects, interactive);
  writeClip(doc, closure);
  if (DovMainDoc* main = mainDocumentOf(doc))
    captureReaderSettings(main, m_readerSettingsAfter);
}

void ObjectDeleteOperation::constructForDatasets(DovDoc* doc, QList<DovObject*> objects)
{
  if (!doc)
    return;
  m_structuralChange = true;
  DovMainDoc* main = mainDocumentOf(doc);
  if (main)
    saveHeader(main);
  QSet<DovObject*> closure;
  if (!objects.isEmpty()) {
    expandCollapsedBookmarks(objects);
    // Annotations on the feature types (and their connections) are anchored
    // again on undo, as with any other deletion.
    m_annotationDetach = std::make_unique<DetachAllAnnotationsOperation>(doc);
    for (DovObject* o : std::as_const(objects)) {
      m_annotationDetach->addObject(o);
      if (dovKindWithin(o->objectType(), DovObjProps::NetworkNodeMask))
        m_annotationDetach->addPortConnections(dynamic_cast<DovNetworkNode*>(o));
    }
    closure = plan(doc, objects);
    writeClip(doc, closure);
  } else {
    QBuffer buffer(&m_clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, doc->parent()->documentType());
    DovSuperDocSaver saver(doc->parent(), &writer, false);
    const QStringList keywords = m_datasetKeywords;
    saver.saveDatasetClip(QSet<QString>(keywords.begin(), keywords.end()), doc);
  }
  if (main && !m_dynamicSchemaUpdate)
    m_dynamicSchemaUpdate = std::make_unique<DynamicSchemaUpdateOperation>(main, m_datasetKeywords);
  if (main) {
    noteTouchedReaders(closure);
    captureReaderSettings(main, m_readerSettingsBefore);
  }
}

void ObjectDeleteOperation::expandCollapsedBookmarks(QList<DovObject*>& objects) const
{
  const QList<DovObject*> given = objects;
  QSet<DovObject*> listed;
  for (DovObject* o : given) {
    auto* bookmark = o->objectType() == DovObjProps::Bookmark ? dynamic_cast<DovBookmarkNode*>(o) : nullptr;
    if (!bookmark || !bookmark->isCollapsed())
      continue;
    if (listed.isEmpty())
      listed = QSet<DovObject*>(objects.cbegin(), objects.cend());
    DovDoc* doc = o->document();
    for (DovObjectID id : bookmark->sortedContents())
      if (DovObject* inside = doc ? doc->objectWithID(id) : nullptr; inside && !listed.contains(inside)) {
        listed.insert(inside);
        objects << inside;
      }
  }
}

QSet<DovObject*> ObjectDeleteOperation::plan(DovDoc* doc, const QList<DovObject*>& objects)
{
  if (objects.isEmpty()) {
    setNoChange(true);
    return {};
  }
  SmartDeletePlan p = computeSmartDeleteReconnections(QSet<DovObject*>(objects.begin(), objects.end()));
  m_structuralChange = (p.kinds & DovObjProps::SubDocIONode) != 0 || !p.deletedInputPorts.isEmpty() ||
                       !p.deletedOutputPorts.isEmpty();
  if (m_reconnect && (p.kinds & DovObjProps::NetworkNodeMask) != 0)
    m_reconnection = std::make_unique<SmartDeleteOperation>(doc, p);

  // Attribute connections that the closure does not hold but that go with
  // it (their feature connection is deleted) come back through the snapshot.
  // Found from the attribute connections themselves: a document has far
  // fewer of them than feature connections, often none.
  m_linkSnapshot = std::make_unique<DovObjectSnapshot>(doc);
  QHash<DovFeatLink*, QSet<DovAttLink*>> carried;
  for (DovAttLink* attribute : doc->attributeLinks()) {
    DovFeatLink* link = attribute->featureLink();
    if (!link || link->document() != doc || !link->isTopLevel() ||
        link->objectType() != DovObjProps::FeatureLink || p.objectsToDelete.contains(attribute))
      continue;
    auto it = carried.find(link);
    if (it == carried.end())
      it = carried.insert(link, link->attributeLinks());
    if (it->contains(attribute))
      m_linkSnapshot->gather(attribute);
  }
  m_linkSnapshot->capture(false, (p.kinds & ~DovObjProps::AttributeLink) != 0, false);

  for (DovObject* o : objects) {
    m_objectIds << o->id();
    if (dovKindWithin(o->objectType(), DovObjProps::NodeMask))
      for (DovBookmarkNode* bookmark : doc->bookmarksContaining(o->id()))
        if (!p.selection.contains(bookmark))
          m_bookmarkMembership[o->id()] << bookmark->id();
  }
  const QSet<DovObject*> closure = p.objectsToDelete;
  releaseSmartDeleteReconnections(p);
  return closure;
}

void ObjectDeleteOperation::datasetCheck(DovMainDoc* main, const QSet<DovObject*>& closure,
                                         const QList<DovObject*>& objects)
{
  // Asked once: whether readers and writers left without feature types go
  // too. A No keeps every dataset but still takes the deleted feature types
  // out of each reader's list of feature types to read.
  enum class Answer
  {
    NotAsked,
    Yes,
    No
  };
  Answer answer = Answer::NotAsked;
  // Only a dataset that loses a feature type can be left without one or
  // have one to take out of its list: a delete of none looks at none.
  QSet<QString> touched;
  auto noteDataset = [&touched](DovObject* o) {
    if (o && o->objectType() == DovObjProps::RecordNode)
      if (auto* node = dynamic_cast<DovRecordNode*>(o))
        touched.insert(node->keyword());
  };
  for (DovObject* o : closure)
    noteDataset(o);
  for (DovObject* o : objects)
    noteDataset(o);
  if (touched.isEmpty())
    return;
  // The feature types by dataset in one walk, not one for each dataset.
  QHash<QString, QList<DovRecordNode*>> byKeyword;
  for (DovRecordNode* node : main->recordNodes())
    if (touched.contains(node->keyword()))
      byKeyword[node->keyword()].append(node);
  for (const QString& keyword : main->keywords(true, true)) {
    if (!touched.contains(keyword))
      continue;
    const QList<DovRecordNode*> featureTypes = byKeyword.value(keyword);
    if (featureTypes.isEmpty())
      continue;
    bool allDeleted = true;
    for (DovRecordNode* node : featureTypes)
      allDeleted = allDeleted && closure.contains(node);
    if (allDeleted && answer == Answer::NotAsked)
      answer = QVEXMessageBox::showQuestion(
                   DovApp::dialogParent(),
                   trText("This will remove the last feature type for some readers and/or "
                          "writers.  Do you also want to remove these readers and writers?"),
                   QString(), DovApp::applicationDisplayName(), QString())
                   ? Answer::Yes
                   : Answer::No;
    if (allDeleted && answer == Answer::Yes) {
      m_datasetKeywords << keyword;
      continue;
    }
    QStringList names;
    for (DovObject* o : objects)
      if (o->objectType() == DovObjProps::RecordNode)
        if (auto* node = dynamic_cast<DovRecordNode*>(o); node && node->keyword() == keyword)
          names << node->featureTypeName();
    // Only readers have a list of feature types to read; a writer given one
    // would carry an empty setting no undo takes away.
    if (!names.isEmpty() && main->isReader(keyword))
      if (DatasetMgr* m = main->datasetMgr(keyword))
        m->removeFeatureTypesToRead(names);
  }
}

void ObjectDeleteOperation::embeddedDefinitionCheck(const QList<DovObject*>& objects, bool interactive)
{
  QList<DovSubDoc*> definitions;
  QHash<DovSubDoc*, int> counts;
  for (DovObject* o : objects) {
    if (o->objectType() != DovObjProps::Transformer)
      continue;
    auto* node = dynamic_cast<DovTransformerNode*>(o);
    DovSubDoc* sub = node ? node->subDocument() : nullptr;
    if (!sub)
      continue;
    if (!counts.contains(sub))
      definitions << sub;
    ++counts[sub];
  }
  QStringList titles;
  for (DovSubDoc* sub : std::as_const(definitions))
    if (sub->network() && sub->network()->getInstances() == counts.value(sub))
      titles << sub->title();
  m_embeddedDefinitions = titles;
  if (interactive && !titles.isEmpty() &&
      !QVEXMessageBox::showQuestion(
          DovApp::dialogParent(),
          trText("This will remove the last instance(s) of embedded transformer(s): %0.")
              .arg(titles.join(',')),
          trText("Do you also want to delete the embedded definition of these transformer(s)?"), QString(),
          QString()))
    m_embeddedDefinitions.clear();
}

void ObjectDeleteOperation::writeClip(DovDoc* doc, const QSet<DovObject*>& closure)
{
  m_clip.clear();
  DovSuperDocSaver saver(doc->parent(), static_cast<XMLComponentWriter*>(nullptr), false);
  saver.saveClip(closure, doc, m_clipTree);
}

void ObjectDeleteOperation::saveHeader(DovMainDoc* main)
{
  // The header as it is: writing the dataset macros into it first would
  // change the workspace at construction, and nothing would take it back.
  m_headerText.clear();
  {
    QBuffer buffer(&m_headerText);
    buffer.open(QIODevice::WriteOnly);
    MFBuffer out(&buffer);
    main->headerMgr()->writeHeader(out, {}, false, true);
    out.flush();
  }
  for (const QString& keyword : std::as_const(m_datasetKeywords))
    m_datasetPositions.insert(keyword, main->keywordIdx(keyword));
}

void ObjectDeleteOperation::restoreDatasetPositions(DovMainDoc* main, const QStringList& keywords) const
{
  for (const QString& keyword : keywords) {
    if (!m_datasetPositions.contains(keyword))
      continue;
    const int p = m_datasetPositions.value(keyword);
    const int c = main->keywordIdx(keyword);
    if (c >= 0 && c != p)
      main->moveDataset(keyword, c > p, p, false);
  }
}

// ---------------------------------------------------------------------------
// Redo

void ObjectDeleteOperation::doIt(DovDoc* doc)
{
  DovMainWindow* window = DovApp::mainWindow();
  if (window && !window->isCompareActive())
    if (DovCanvas* canvas = window->currentCanvas())
      canvas->setObjectsSelected({}, m_objectIds);

  // The connections an undo took back come again under their ids: their
  // kept items show again. Before anything changes: the undo brings back the
  // objects as they are now.
  if (m_itemKeeper)
    m_itemKeeper->returnKeptItems(this);
  offerItemsToKeep(doc);
  if (m_reconnection)
    m_reconnection->doIt(doc);
  captureDeploymentParameters();

  // Published parameters nothing referenced before stay whatever happens:
  // only those this deletion leaves unreferenced are cleaned up.
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  QSet<QString> unreferencedBefore;
  if (parameters) {
    const QStringList names = parameters->getUnreferencedParameters();
    unreferencedBefore = QSet<QString>(names.begin(), names.end());
  }

  const bool firstRun = m_readerSettingsAfter.isEmpty();
  removeFeatureCaches(doc);
  captureLinkPlaces(doc);

  for (DovObjectID id : std::as_const(m_objectIds))
    if (DovObject* o = doc->objectWithID(id); o && o->objectType() == DovObjProps::Bookmark)
      delete o;

  QHash<QString, QStringList> readerNames;
  QStringList readerKeywordOrder;
  QSet<QString> dynamicWriters;
  for (DovObjectID id : std::as_const(m_objectIds)) {
    DovObject* o = doc->objectWithID(id);
    if (!o)
      continue;
    if (firstRun && o->objectType() == DovObjProps::RecordNode)
      if (auto* node = dynamic_cast<DovRecordNode*>(o)) {
        if (node->isSourceNode()) {
          if (!readerNames.contains(node->keyword()))
            readerKeywordOrder << node->keyword();
          readerNames[node->keyword()] << node->featureTypeName();
        } else if (node->dynamicSchema) {
          dynamicWriters.insert(node->keyword());
        }
      }
    delete o;
  }

  DovMainDoc* main = mainDocumentOf(doc);
  if (main) {
    if (firstRun) {
      for (const QString& keyword : std::as_const(readerKeywordOrder))
        if (DatasetMgr* m = main->datasetMgr(keyword))
          m->removeFeatureTypesToRead(readerNames.value(keyword));
      captureReaderSettings(main, m_readerSettingsAfter);
    }
    QStringList readerKeywords;
    DovSuperDocDelegate* delegate = doc->parent() ? doc->parent()->delegate() : nullptr;
    for (const QString& keyword : std::as_const(m_datasetKeywords)) {
      if (main->isSchemaReader(keyword) || main->isReader(keyword))
        readerKeywords << keyword;
      if (delegate)
        delegate->deleteDataset(main, keyword, false, parameterCleanUp);
    }
    if (!readerKeywords.isEmpty()) {
      if (m_dynamicSchemaUpdate)
        m_dynamicSchemaUpdate->doIt(main);
      else
        m_dynamicSchemaUpdate = std::make_unique<DynamicSchemaUpdateOperation>(main, readerKeywords);
    }
    if (!m_readerSettingsAfter.isEmpty())
      applyReaderSettings(main, m_readerSettingsAfter);
    updateTouchedReaderLists(main);
  }
  if (main)
    renumberDynamicWriters(main, dynamicWriters);
  removeEmbeddedDefinitions(doc);
  if (parameterCleanUp)
    cleanUpParameters(doc, unreferencedBefore);
}

void ObjectDeleteOperation::removeFeatureCaches(DovDoc* doc) const
{
  QSet<QString> ports;
  for (DovObjectID id : m_objectIds) {
    DovObject* o = doc->objectWithID(id);
    if (!o || !dovKindWithin(o->objectType(), DovObjProps::NetworkNodeMask))
      continue;
    if (auto* node = dynamic_cast<DovNetworkNode*>(o))
      for (DovFeatPort* port : node->outputs())
        ports.insert(port->uniqueIdentifier());
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    if (DovVisualizerManager* visualizer = window->visualizerManager())
      visualizer->removeAssociatedCaches(m_objectIds);
  if (DovSuperDoc* sd = doc->parent(); sd && sd->featureCacheManager && !ports.isEmpty())
    sd->featureCacheManager->removeCacheFiles(ports);
}

void ObjectDeleteOperation::renumberDynamicWriters(DovMainDoc* main, const QSet<QString>& writers) const
{
  // The writer's remaining dynamic feature types are numbered 0, 1, 2, ...
  // in list order again.
  for (const QString& keyword : writers) {
    const QList<DovRecordNode*> nodes = main->recordNodeMgr()->getList(keyword);
    for (int i = 0; i < nodes.size(); ++i) {
      DynamicSchemaInfo info = nodes.at(i)->dynamicSchemaInfo();
      DovDynamicSchemaInfo record(info);
      record.setOrdinal(i);
      nodes.at(i)->setDynamicSchemaInfo(record.value());
    }
  }
}

void ObjectDeleteOperation::removeEmbeddedDefinitions(DovDoc* doc) const
{
  DovSuperDoc* sd = doc->parent();
  if (!sd || m_keepEmbeddedDefinitions || m_embeddedDefinitions.isEmpty())
    return;
  for (DovSubDoc* sub : sd->subDocuments())
    if (m_embeddedDefinitions.contains(sub->title()))
      sd->removeUnreferencedSubDocument(sub, true);
}

void ObjectDeleteOperation::cleanUpParameters(DovDoc* doc, const QSet<QString>& unreferencedBefore)
{
  qDeleteAll(m_parameterPasses);
  m_parameterPasses.clear();
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  if (!parameters)
    return;
  // Pass after pass: a parameter referenced only by one removed in a pass
  // goes in the next.
  for (;;) {
    QStringList names;
    for (const QString& name : parameters->getUnreferencedParameters())
      if (!unreferencedBefore.contains(name))
        names << name;
    if (names.isEmpty())
      break;
    auto* pass = new DeleteMultipleParameterOperation(doc, names);
    pass->redo();
    m_parameterPasses << pass;
    if (pass->deletedNames().isEmpty())
      break;
  }
}

void ObjectDeleteOperation::restoreParameters()
{
  while (!m_parameterPasses.isEmpty()) {
    DeleteMultipleParameterOperation* pass = m_parameterPasses.takeLast();
    pass->undo();
    delete pass;
  }
}

// ---------------------------------------------------------------------------
// Undo

void ObjectDeleteOperation::undoIt(DovDoc* doc)
{
  m_loaderKeywordTable.clear();
  // The parameters this deletion removed come back first, where they were,
  // so that the clip finds them and adds no copies.
  restoreParameters();
  GlobalParameterMgr* parameters = doc->globalParameterMgr();
  QStringList namesBefore;
  if (parameters)
    for (const GlobalParameterRecord& r : parameters->records())
      namesBefore << r.name;

  if (m_itemKeeper)
    m_itemKeeper->returnKeptItems(this);
  if (m_linkSnapshot)
    m_linkSnapshot->pruneLinkRecords();
  // A load that is not complete brings objects only: removed readers and
  // writers would stay lost, so their clip is always loaded completely.
  VXWLoader loader(doc->parent(), 6);
  const bool complete = m_restoreFlag || !m_datasetKeywords.isEmpty();
  if (!m_clipTree.isEmpty())
    loader.loadClipTree(m_clipTree, doc, false, false, QPointF(0, 0), false, true, false, nullptr, complete);
  else
    loader.loadClipboardBuffer(m_clip, doc, false, false, QPointF(0, 0), false, true, false, nullptr,
                               complete);
  if (m_linkSnapshot)
    m_linkSnapshot->restore();
  restoreLinkPlaces(doc);

  DovMainDoc* main = mainDocumentOf(doc);
  if (main) {
    QStringList lines;
    QString text = QString::fromUtf8(m_headerText);
    QTextStream stream(&text);
    while (!stream.atEnd())
      lines << stream.readLine();
    m_loaderKeywordTable = loader.keywordTable();
    QSet<QString> keywords = loader.keywordSet();
    main->headerMgr()->parseText(lines, m_loaderKeywordTable, &keywords, {}, false, false);
    // Every removed dataset goes back to its place, lowest place first.
    QStringList removed = m_datasetPositions.keys();
    removed.append(QStringList(keywords.begin(), keywords.end()));
    removed.removeDuplicates();
    std::sort(removed.begin(), removed.end(), [this](const QString& a, const QString& b) {
      return m_datasetPositions.value(a, INT_MAX) < m_datasetPositions.value(b, INT_MAX);
    });
    restoreDatasetPositions(main, removed);
  }

  // Parameters the reload brought that nothing needs and that were not
  // there before go again, unless the clean-up is off.
  if (parameters && parameterCleanUp) {
    const QStringList unreferenced = parameters->getUnreferencedParameters();
    for (const QString& name : loader.addedParameters())
      if (!namesBefore.contains(name) && unreferenced.contains(name))
        parameters->removeUnreferencedParameter(name);
  }

  if (main) {
    applyReaderSettings(main, m_readerSettingsBefore);
    updateTouchedReaderLists(main);
    removeAbsentReaderSettings(main, m_readerSettingsBefore);
    if (m_dynamicSchemaUpdate)
      m_dynamicSchemaUpdate->undoIt(main);
  }

  restoreBookmarkMembership(doc);
  selectAfterUndo(doc);
  if (m_annotationDetach)
    m_annotationDetach->undoIt(doc);
  if (m_reconnection) {
    // The connections it made come again with the redo, under the same ids:
    // their items are kept, hidden, instead of leaving the index-free
    // scene, which shifts its whole item list.
    if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier())) {
      notifier->keepItemsOfRemoval(this, m_reconnection->createdLinkIds());
      m_itemKeeper = notifier;
    }
    m_reconnection->undoIt(doc);
  }
}

void ObjectDeleteOperation::offerItemsToKeep(DovDoc* doc)
{
  // Only the delete of objects itself puts them back under the same ids.
  auto* notifier = m_restoreFlag ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
  if (!notifier)
    return;
  QList<DovObjectID> ids;
  QSet<DovObject*> seen;
  auto offer = [&](DovObject* o) {
    if (o && o->isTopLevel() && !seen.contains(o)) {
      seen.insert(o);
      if (!showsRunState(o))
        ids << o->id();
    }
  };
  for (DovObjectID id : std::as_const(m_objectIds)) {
    DovObject* o = doc->objectWithID(id);
    offer(o);
    // A deleted node takes its connections with it.
    if (auto* node = o && dovKindWithin(o->objectType(), DovObjProps::NetworkNodeMask)
                         ? dynamic_cast<DovNetworkNode*>(o)
                         : nullptr)
      for (const QList<DovFeatPort*>& ports : {node->inputs(), node->outputs()})
        for (DovFeatPort* port : ports)
          for (DovFeatLink* link : port->connectedFeatureLinks())
            offer(link);
  }
  notifier->keepItemsOfRemoval(this, ids);
  m_itemKeeper = notifier;
}

void ObjectDeleteOperation::captureLinkPlaces(DovDoc* doc)
{
  m_linkPlaces.clear();
  QSet<DovFeatLink*> links;
  for (DovObjectID id : std::as_const(m_objectIds)) {
    DovObject* o = doc->objectWithID(id);
    if (!o)
      continue;
    if (o->objectType() == DovObjProps::FeatureLink) {
      if (auto* link = dynamic_cast<DovFeatLink*>(o))
        links.insert(link);
    } else if (dovKindWithin(o->objectType(), DovObjProps::NetworkNodeMask)) {
      // A deleted node takes its connections with it.
      if (auto* node = dynamic_cast<DovNetworkNode*>(o)) {
        for (DovFeatPort* port : node->inputs())
          for (DovFeatLink* link : port->connectedFeatureLinks())
            links.insert(link);
        for (DovFeatPort* port : node->outputs())
          for (DovFeatLink* link : port->connectedFeatureLinks())
            links.insert(link);
      }
    }
  }
  for (DovFeatLink* link : std::as_const(links))
    for (DovFeatPort* port : {link->fromPort(), link->toPort()})
      if (port)
        m_linkPlaces.append({link->id(), port->id(), port->linkIndex(link)});
  // Lowest place first: each move then lands a connection on its place
  // without shifting one put back before it.
  std::sort(m_linkPlaces.begin(), m_linkPlaces.end(),
            [](const LinkPlace& a, const LinkPlace& b) { return a.index < b.index; });
}

void ObjectDeleteOperation::restoreLinkPlaces(DovDoc* doc) const
{
  for (const LinkPlace& place : m_linkPlaces) {
    auto* port = dynamic_cast<DovFeatPort*>(doc->objectWithID(place.port));
    auto* link = dynamic_cast<DovFeatLink*>(doc->linkWithID(place.link));
    if (port && link && place.index >= 0)
      port->setLinkIndex(link, place.index);
  }
}

void ObjectDeleteOperation::restoreBookmarkMembership(DovDoc* doc) const
{
  const QList<DovBookmarkNode*> bookmarks = doc->bookmarks();
  if (bookmarks.isEmpty())
    return;
  for (DovObjectID id : m_objectIds) {
    DovNode* node = doc->nodeWithID(id);
    if (!node)
      continue;
    for (DovObjectID bookmarkId : m_bookmarkMembership.value(id))
      if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(bookmarkId)))
        bookmark->addToContents(node, false);
    // A sticky bookmark keeps the contents it records: a node that only lay
    // within its rectangle was no member before the delete and is none after.
    for (DovBookmarkNode* bookmark : bookmarks)
      if (bookmark != node && !bookmark->sticky() && bookmark->rect().contains(node->rect()))
        bookmark->addToContents(node, false);
  }
}

void ObjectDeleteOperation::selectAfterUndo(DovDoc* doc) const
{
  QList<qulonglong> ids;
  for (DovObjectID id : m_objectIds)
    ids << id;
  if (!ids.isEmpty())
    doc->appNotifier()->selectObjects(ids, 1);
}

// ---------------------------------------------------------------------------
// Reader settings

void ObjectDeleteOperation::noteTouchedReaders(const QSet<DovObject*>& closure)
{
  // A deletion that takes no feature type and no dataset leaves every
  // reader's list as it is, and looks at none of them.
  QSet<QString> touched(m_datasetKeywords.cbegin(), m_datasetKeywords.cend());
  // The closure holds the objects asked for as well.
  for (const DovObject* o : closure)
    if (o->objectType() == DovObjProps::RecordNode)
      if (const auto* node = dynamic_cast<const DovRecordNode*>(o); node && node->isSourceNode())
        touched.insert(node->keyword());
  m_touchedReaders = QStringList(touched.cbegin(), touched.cend());
}

void ObjectDeleteOperation::captureReaderSettings(DovMainDoc* main, ReaderSettings& into) const
{
  clearReaderSettings(into);
  for (const QString& keyword : m_touchedReaders) {
    if (!main->isReader(keyword))
      continue;
    // A reader without the setting is left without it.
    DatasetMgr* m = main->datasetMgr(keyword);
    if (!m)
      continue;
    auto* setting = new ReaderFeatureTypesSetting;
    setting->settingName = kFeatureTypesSetting;
    if (!m->parameterNames().contains(kFeatureTypesSetting)) {
      setting->absent = true;
      into.insert(keyword, setting);
      continue;
    }
    setting->value = m->parameterValue(kFeatureTypesSetting, 0);
    GlobalParameterMgr* p = m->globalParameterMgr();
    if (p && p->getIsParameterReference(setting->value)) {
      setting->isParameterReference = true;
      setting->parameterName = p->getParameterName(setting->value);
      setting->parameterValue = p->parameterValue(setting->parameterName, 2);
    }
    into.insert(keyword, setting);
  }
}

void ObjectDeleteOperation::applyReaderSettings(DovMainDoc* main, const ReaderSettings& from) const
{
  for (const QString& keyword : m_touchedReaders) {
    const ReaderFeatureTypesSetting* setting = from.value(keyword);
    DatasetMgr* m =
        setting && !setting->absent && main->isReader(keyword) ? main->datasetMgr(keyword) : nullptr;
    if (!m)
      continue;
    if (m->parameterValue(setting->settingName, 0) != setting->value)
      m->setParameterValue(setting->settingName, setting->value, true);
    if (setting->isParameterReference)
      if (GlobalParameterMgr* p = m->globalParameterMgr())
        p->setParameterValue(setting->parameterName, setting->parameterValue, true);
  }
}

void ObjectDeleteOperation::updateTouchedReaderLists(DovMainDoc* main) const
{
  if (m_touchedReaders.isEmpty())
    return;
  // The touched readers' feature types in one walk.
  const QSet<QString> touched(m_touchedReaders.cbegin(), m_touchedReaders.cend());
  QHash<QString, QList<DovRecordNode*>> byKeyword;
  for (DovRecordNode* node : main->recordNodes())
    if (touched.contains(node->keyword()))
      byKeyword[node->keyword()].append(node);
  for (const QString& keyword : m_touchedReaders)
    if (DatasetMgr* m = main->datasetMgr(keyword); m && !m->isWriter())
      m->updateFeatureTypesToRead(byKeyword.value(keyword));
}

void ObjectDeleteOperation::clearReaderSettings(ReaderSettings& settings)
{
  qDeleteAll(settings);
  settings.clear();
}
