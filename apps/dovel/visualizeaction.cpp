/*
 * Shows either feature caches or the source or written data of a dataset, record node or
 * transformer in the visualizer. The create functions fix the mode and what the action refers to;
 * updateState then works out visibility, text and, as a side effect, members that onTriggered
 * reads: the port ids in cache mode, and the keyword, feature types, record node or transformer
 * format in data mode. So updateState has to run before a trigger and after a document change that
 * affects them. onTriggered hands the result to the main window's visualizer manager and does
 * nothing without one.
 */
#include "visualizeaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovvisualizermanager.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"
#include "vexobj/formatregistry.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Stands in m_keyword for a transformer's own view description, so that onTriggered can tell it
// from a real dataset keyword.
const QString kTransformerInspect = QStringLiteral("__TRANSFORMER_INSPECT__");

DovVisualizerManager* visualizerManager()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->visualizerManager() : nullptr;
}

} // namespace

// Does not call updateState, since createForDataset still has to fill in the keyword and feature
// types the state depends on.
VisualizeAction::VisualizeAction(DovCanvas* canvas, DovMainDoc* mainDoc, DovDoc* document,
                                 const QList<DovObjectID>& ids, int mode, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("VisualizeDataset"), parent), m_canvas(canvas),
      m_forCanvas(canvas != nullptr), m_mainDoc(mainDoc), m_ids(ids), m_document(document), m_mode(mode)
{}

VisualizeAction* VisualizeAction::createForDataset(DovMainDoc* mainDoc, const QString& keyword,
                                                   const QStringList& featureTypes, QObject* parent)
{
  // The invalid id keeps updateViewDataState from looking for a node, so it falls through to the
  // rule for keywords.
  auto* action = new VisualizeAction(nullptr, mainDoc, mainDoc, {DovObject::INVALID_ID}, ViewData, parent);
  action->m_keyword = keyword;
  action->m_featureTypes = featureTypes;
  action->updateState();
  return action;
}

VisualizeAction* VisualizeAction::createForCanvas(DovCanvas* canvas, DovObjectID id, QObject* parent)
{
  DovDoc* document = canvas ? canvas->document() : nullptr;
  auto* action =
      new VisualizeAction(canvas, dynamic_cast<DovMainDoc*>(document), document, {id}, ViewData, parent);
  action->updateState();
  return action;
}

VisualizeAction* VisualizeAction::createForObjects(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                                   QObject* parent)
{
  VisualizeAction* action = makeCachedFeatures(canvas, ids, parent);
  action->updateState();
  return action;
}

VisualizeAction* VisualizeAction::createForCanvasSelection(DovCanvas* canvas, QObject* parent)
{
  VisualizeAction* action = makeCachedFeatures(canvas, {}, parent);
  action->setUseSelection(true);
  return action;
}

VisualizeAction* VisualizeAction::makeCachedFeatures(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                                     QObject* parent)
{
  DovDoc* document = canvas ? canvas->document() : nullptr;
  auto* action =
      new VisualizeAction(canvas, dynamic_cast<DovMainDoc*>(document), document, ids, CachedFeatures, parent);
  action->setShortcut(QKeySequence(tr("Ctrl+I")));
  // The shortcut works only while the widget the action was added to has the focus.
  action->setShortcutContext(Qt::WidgetShortcut);
  action->setToolTip(tr("Inspect feature caches"));
  action->setStatusTip(tr("Inspect feature caches"));
  // Only the caching mode and the inspection trigger change what it offers;
  // other settings change often (every search is remembered), and the state
  // asks the whole document for its caches.
  connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
          action, [action](const QString& key) {
            if (key == QLatin1String("Full Inspection Mode") || key == QLatin1String("Inspection Trigger"))
              action->updateState();
          });
  if (DovDocAppNotifier* notifier = document ? document->appNotifier() : nullptr)
    connect(notifier, &DovDocAppNotifier::objectsModified, action, &VisualizeAction::onObjectsModified);
  return action;
}

DovDoc* VisualizeAction::document() const
{
  // The canvas-wide action outlives documents shown in its canvas; an
  // action whose canvas has gone (a tool bar destroyed later) reads no
  // document, which may have gone with it.
  if (m_forCanvas && m_mode == CachedFeatures)
    return m_canvas ? m_canvas->document() : nullptr;
  // Only actions made for a canvas depend on one; a dataset action has none from the start and
  // keeps its document.
  return m_forCanvas && !m_canvas ? nullptr : m_document;
}

void VisualizeAction::updateState()
{
  if (m_mode == CachedFeatures)
    updateCachedFeaturesState();
  else
    updateViewDataState();
}

void VisualizeAction::updateCachedFeaturesState()
{
  DovDoc* doc = document();
  // Kept for later: the list is what visualizeCache works on, and the set is what
  // onObjectsModified compares port changes with.
  m_portIds = doc ? doc->associatedCachePortIds(m_ids, DovDoc::CanvasSelection) : QList<DovObjectID>();
  m_portIdSet = QSet<DovObjectID>(m_portIds.cbegin(), m_portIds.cend());
  DovMainWindow* window = DovApp::mainWindow();
  const bool caching = ui::core::SettingsManager::instance()->getRunWithFeatureCaching();
  // Hidden when there is nothing to inspect and caching is off, or when selecting already inspects
  // in the open preview. With caching on but no caches yet, the action stays visible and is
  // disabled below.
  if ((!caching && m_portIds.isEmpty()) ||
      (window && window->isVisualPreviewOpen() && DovSettingsMgr::getTriggerInspectionOnSelection())) {
    setVisible(false);
    return;
  }
  setVisible(true);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kCacheInspecting));
  setText(tr("&Inspect cached features..."));
  // The canvas-wide action also answers for the selection.
  bool enabled = !m_portIds.isEmpty();
  // m_portIds is left without the selection's ports, since visualizeCache adds the selected ids
  // itself.
  if (!enabled && m_useSelection && m_canvas && doc) {
    QList<DovObjectID> selected;
    for (const DovObjProps* info : m_canvas->selectedObjects())
      selected.append(info->objectId());
    enabled =
        !selected.isEmpty() && !doc->associatedCachePortIds(selected, DovDoc::CanvasSelection).isEmpty();
  }
  if (isEnabled() != enabled)
    setEnabled(enabled);
}

// Tries a record node first, then a feature type below a transformer, then a transformer, and last
// the keyword given at creation. Visible and enabled are set again at the start because an earlier
// pass may have cleared them and the branches change only what differs.
void VisualizeAction::updateViewDataState()
{
  setVisible(true);
  setEnabled(true);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kSourceDataView));
  setText(tr("&View Source Data"));
  const DovObjectID id = m_ids.value(0, DovObject::INVALID_ID);
  DovDoc* doc = document();
  DovNode* node = doc && id != DovObject::INVALID_ID ? doc->nodeWithID(id) : nullptr;
  if (auto* record = dynamic_cast<DovRecordNode*>(node);
      record && record->objectType() == DovObjProps::RecordNode) {
    setText(record->isSourceNode() ? tr("&View Source Data...") : tr("&View Written Data..."));
    m_keyword = record->keyword();
    m_featureTypes = {record->featureTypeName()};
    m_recordNode = record;
    setEnabled(record->canVisualize());
    return;
  }
  DovObject* object = doc && id != DovObject::INVALID_ID ? doc->objectWithID(id) : nullptr;
  if (object && object->objectType() == DovObjProps::FeatureType) {
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(object->parentObject());
        transformer && transformer->objectType() == DovObjProps::Transformer)
      applyTransformerRule(transformer, object->name());
    return;
  }
  if (auto* transformer = dynamic_cast<DovTransformerNode*>(node);
      transformer && transformer->objectType() == DovObjProps::Transformer) {
    applyTransformerRule(transformer, QString());
    return;
  }
  if (!m_mainDoc || m_keyword.isEmpty()) {
    setVisible(false);
    return;
  }
  setText(m_mainDoc->isReader(m_keyword) ? tr("&View Source Data...") : tr("&View Written Data..."));
  setEnabled(m_mainDoc->keywordDatasetExists(m_keyword));
}

// An empty feature type asks for the transformer as a whole. A kind of 0, which also results from
// a missing configuration or a feature type without a kind, hides the action; 1 to 3 choose the
// text.
void VisualizeAction::applyTransformerRule(DovTransformerNode* transformer, const QString& featureType)
{
  const TransformerCfg* cfg = transformer->transformerCfg();
  int kind = 0;
  if (cfg && !featureType.isEmpty()) {
    const std::optional<int> featureKind = cfg->featureTypeViewKind(featureType);
    kind = featureKind.value_or(0);
  } else if (cfg) {
    kind = cfg->dataViewKind();
  }
  if (kind == 0) {
    setVisible(false);
    return;
  }
  if (kind == 1)
    setText(tr("&View Source Data..."));
  else if (kind == 2)
    setText(tr("&View Written Data..."));
  else if (kind == 3)
    setText(tr("&View Data..."));
  setVisible(true);
  // cfg cannot be null here: without it kind stays 0 and the function has already returned.
  const QHash<QString, QString> description = cfg->viewDescription();
  m_transformerFormat = description.value(QStringLiteral("FORMAT"));
  // Without a format there is nothing to view the data with, so the action is shown but disabled.
  if (m_transformerFormat.isEmpty()) {
    setEnabled(false);
    return;
  }
  const QString dataset = description.value(QStringLiteral("DATASET"));
  m_transformerDatasets =
      dataset.isEmpty() ? QStringList() : ui::core::pathSplitter(dataset, QLatin1Char(' '), QLatin1Char('"'));
  m_transformerFormatParameters = {QStringLiteral("RUNTIME_MACROS"),
                                   description.value(QStringLiteral("RUNTIME_MACROS"))};
  m_keyword = kTransformerInspect;
  // A format that reads no dataset (a service) is viewed without one.
  const std::optional<vex::FormatInfo> format = vex::FormatRegistry::instance().find(m_transformerFormat);
  setEnabled(!dataset.isEmpty() || (format && format->datasetType == QLatin1String("NONE")));
}

void VisualizeAction::onObjectsModified(DovDocAppNotifier::ModificationSet modifications)
{
  DovDoc* doc = document();
  if (!doc)
    return;
  // Bookmarks are checked on their own because a resize of one matters too, while for the ports
  // below only general changes count.
  for (DovObjectID id : std::as_const(m_ids)) {
    DovObject* object = doc->objectWithID(id);
    if (!object || object->objectType() != DovObjProps::Bookmark)
      continue;
    const auto found = modifications.constFind(id);
    if (found != modifications.cend() &&
        (found.value().toInt() & (DovObjProps::ModGeneral | DovObjProps::ModResized))) {
      updateState();
      return;
    }
  }
  if (m_ids.isEmpty()) {
    // The canvas-wide action stands for every output port of the document:
    // only a port of this batch whose cache came or went changes what it
    // offers, so each edit costs what it touched.
    for (auto it = modifications.cbegin(); it != modifications.cend(); ++it) {
      if (!(it.value().toInt() & DovObjProps::ModGeneral))
        continue;
      auto* port = dynamic_cast<DovFeatPort*>(doc->objectWithID(it.key()));
      // An object that is no longer found, or is no output port, counts as uncached. So a removed
      // port causes an update only if it was in the set: one that had a cache gives false against
      // true, one without gives false against false and is passed over.
      const bool cached = port && port->direction() == DovObjProps::OutputPort &&
                          port->cacheStateForView() != DovObjProps::CacheNone;
      if (cached != m_portIdSet.contains(it.key())) {
        updateState();
        return;
      }
    }
    return;
  }
  // The ports are asked for anew rather than taken from m_portIds, which may predate this batch of
  // changes.
  for (DovObjectID port : doc->associatedCachePortIds(m_ids, 0)) {
    const auto found = modifications.constFind(port);
    if (found != modifications.cend() && (found.value().toInt() & DovObjProps::ModGeneral)) {
      updateState();
      return;
    }
  }
}

void VisualizeAction::onTriggered()
{
  if (m_mode == CachedFeatures) {
    visualizeCache(true, true);
    return;
  }
  DovVisualizerManager* manager = visualizerManager();
  if (!manager)
    return;
  if (m_keyword.isEmpty()) {
    manager->visualizeDataset(m_transformerFormat, m_transformerDatasets, m_transformerFormatParameters,
                              false, false);
    return;
  }
  if (m_keyword == kTransformerInspect) {
    manager->visualizeDataset(m_transformerFormat, m_transformerDatasets, m_transformerFormatParameters, true,
                              false);
    return;
  }
  // A real keyword: its format and datasets are worked out now from the main document, not during
  // updateState.
  visualizeDatasetOfKeyword();
}

void VisualizeAction::visualizeDatasetOfKeyword()
{
  DovVisualizerManager* manager = visualizerManager();
  if (!m_mainDoc || !manager)
    return;
  QString format = m_mainDoc->defaultReader(m_keyword);
  QStringList datasets = m_mainDoc->resolveDatasetList(m_keyword);
  if (datasets.isEmpty())
    return;
  if (!m_mainDoc->isReader(m_keyword)) {
    // A writer that writes one file per feature type: the files of the
    // feature types asked for, in the folder it writes to.
    const QString extension = m_mainDoc->keywordExtension(format, true);
    if (m_mainDoc->keywordType(format, true) == 1 && m_mainDoc->keywordType(format, false) == 0 &&
        !extension.isEmpty()) {
      // The first dataset is taken as the folder. With "/out/", the extension "csv" and record
      // nodes for roads and rivers, the list becomes /out/roads.csv and /out/rivers.csv. An empty
      // m_featureTypes takes every record node of the keyword.
      QString folder = datasets.constFirst();
      if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
      datasets.clear();
      for (DovRecordNode* node : m_mainDoc->recordNodeMgr()->getIterator(m_keyword)) {
        const QString name = node->featureTypeName();
        if (m_featureTypes.isEmpty() || m_featureTypes.contains(name, Qt::CaseSensitive))
          datasets.append(folder + QLatin1Char('/') + name + QLatin1Char('.') + extension);
      }
    }
    // Replaces the format and datasets worked out above, so it has to come after the list of files
    // per feature type.
    if (m_mainDoc->parameterValue(QStringLiteral("SOURCE"), 2) == QLatin1String("VXS")) {
      format = QStringLiteral("VXS");
      datasets = {m_mainDoc->parameterValue(QStringLiteral("SOURCE_ROUTING_FILE"), 2)};
    }
    // Possible when no record node of the keyword has a feature type that was asked for.
    if (datasets.isEmpty())
      return;
  }
  // Relative paths are the workspace's: the viewer runs elsewhere.
  const DovSuperDoc* superDoc = m_mainDoc->parent();
  // With the workspace file in /work, data/in.csv becomes /work/data/in.csv, while absolute paths
  // and names containing :// stay. A workspace without a file path gives no base folder, so its
  // relative paths are passed on unchanged.
  if (superDoc && !superDoc->filePath.isEmpty()) {
    const QDir base = QFileInfo(superDoc->filePath).absoluteDir();
    for (QString& dataset : datasets)
      if (!dataset.contains(QLatin1String("://")) && QFileInfo(dataset).isRelative())
        dataset = QDir::cleanPath(base.absoluteFilePath(dataset));
  }
  QString coordSys;
  QString macros;
  m_mainDoc->getCoordSysRuntimeMacrosExceptExtraDatasets(m_keyword, m_recordNode, true, coordSys, macros);
  // Names and values alternate in this list, so a name must be added together with its value.
  QStringList parameters{QStringLiteral("RUNTIME_MACROS"), macros};
  if (!coordSys.isEmpty())
    parameters << QStringLiteral("COORDSYS") << coordSys;
  manager->visualizeDataset(format, datasets, parameters, true, false);
}

// Shows the caches of the known ports and, for the canvas-wide action, of the selection; with show
// false it removes them instead, and exclusive then has no effect.
void VisualizeAction::visualizeCache(bool show, bool exclusive)
{
  DovVisualizerManager* manager = visualizerManager();
  if (!manager)
    return;
  QList<DovObjectID> ids = m_portIds;
  // The selection is read now, so it is current even if it changed since the last updateState. The
  // ids go into a copy, which leaves m_portIds matching m_portIdSet.
  if (m_useSelection && m_canvas)
    for (const DovObjProps* info : m_canvas->selectedObjects())
      ids.append(info->objectId());
  if (show)
    manager->visualizeAssociatedCaches(ids, exclusive);
  else
    manager->removeAssociatedCaches(ids);
}
