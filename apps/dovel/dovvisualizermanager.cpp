/*
 * Shows the cached features of ports in the visual preview, or passes them to visualizeDataset()
 * when the preview is not in use. A selection on the current canvas is turned into port ids, then
 * ports, then datasets, with m_openCaches recording which dataset belongs to which port.
 * m_shownPorts holds the ports asked for, so that refreshCaches() can reopen a cache that becomes
 * viewable later. Dropped files take over the same preview and are flagged by m_showingOtherData.
 * Folders for Inspector output start as pending and become current when the run's output is shown.
 */
#include "dovvisualizermanager.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstworkspaceheader.h"
#include "dovgraphicsitem.h"
#include "dovinspectordirectory.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovvisualizerwidget.h"

#include <ads/DockWidget.h>
#include <dovdoc.h>
#include <dovfeaturetype.h>
#include <dovmaindoc.h>
#include <dovnodes.h>
#include <dovports.h>
#include <qvexext/qvexmessagebox.h>
#include <qvexlkcontroller.h>
#include <qvexlksession.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>
#include <vexuicore/text.h>

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGuiApplication>

#include <algorithm>

DovVisualizerManager::DovVisualizerManager(DovMainWindow* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow)
{
  QVEXLKSession::instance()->setEmbedMode(true);
  m_controller = new QVEXLKController(this);
  m_widget = new DovVisualizerWidget(m_controller, mainWindow);
  qRegisterMetaType<QList<QUrl>>("QList<QUrl>");
  // Queued, so the drop event is finished before datasets are closed and opened. A queued call
  // copies its arguments, which is why the list type is registered first.
  connect(m_widget, &DovVisualizerWidget::mimeDataDropped, this, &DovVisualizerManager::onMimeDataDropped,
          Qt::QueuedConnection);
  connect(mainWindow, &DovMainWindow::currentCanvasChanged, this, &DovVisualizerManager::onCanvasChanged);
  // The signal reports later changes only, so the canvas already showing is taken over by hand.
  onCanvasChanged(mainWindow->tabWidget() ? mainWindow->tabWidget()->currentCanvas() : nullptr);
  connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
          this, [this](const QString& key, const QVariant&) {
            if (key == QLatin1String("Inspection Trigger") &&
                ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
              inspectSelectionIfEnabled(false);
          });
}

DovVisualizerManager::~DovVisualizerManager()
{
  m_currentDirectory.reset();
  m_pendingDirectory.reset();
}

DovCanvas* DovVisualizerManager::canvas() const { return m_canvas; }

DovDoc* DovVisualizerManager::document() const { return m_canvas ? m_canvas->document() : nullptr; }

QString DovVisualizerManager::currentInspectorDirectory() const
{
  return m_currentDirectory ? m_currentDirectory->path() : QString();
}

QString DovVisualizerManager::pendingInspectorDirectory() const
{
  return m_pendingDirectory ? m_pendingDirectory->path() : QString();
}

bool DovVisualizerManager::previewInUse() const
{
  // Either the embedded setting or an open preview is enough; showPortCaches() chooses its route
  // by this.
  return DovSettingsMgr::getUseEmbeddedLookrin() || m_mainWindow->isVisualPreviewOpen();
}

void DovVisualizerManager::resetLayout() { m_widget->resetLayout(); }

bool DovVisualizerManager::isFeatureInfoWindowVisible() const
{
  ads::CDockWidget* window = m_widget->featureInfoWindow();
  return window && window->isVisible();
}

// --- following the canvas -------------------------------------------------------

void DovVisualizerManager::onCanvasChanged(DovCanvas* canvas)
{
  // Carrying on with the same canvas would connect its signals a second time.
  if (canvas == m_canvas)
    return;
  // From here on, selections on the old canvas no longer drive the preview.
  if (m_canvas)
    disconnect(m_canvas, nullptr, this, nullptr);
  m_canvas = canvas;
  if (!canvas)
    return;
  connect(canvas, &DovCanvas::selectionDone, this, [this] { selectionChanged(false); });
  // Such a selection matters only if the focus is on something that leads to a port.
  connect(canvas, &DovCanvas::nonDistinctSelection, this, [this] {
    if (focusPort())
      selectionChanged(false);
  });
  // Dropped data survives a change of canvas; a later selection may replace it.
  if (!m_showingOtherData && ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
    inspectSelectionIfEnabled(false);
}

void DovVisualizerManager::selectionChanged(bool ignoreControlModifier)
{
  if (ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
    inspectSelectionIfEnabled(ignoreControlModifier);
}

// Finds the port behind the item with the focus: an attribute leads to its feature type's port, a
// feature type to its own port, and a port to itself. The item's kind and the type of the object
// found by id must both fit, otherwise the result is null.
DovFeatPort* DovVisualizerManager::focusPort() const
{
  DovDoc* doc = document();
  if (!doc || !m_canvas->scene())
    return nullptr;
  auto* item = dynamic_cast<DovGraphicsItem*>(m_canvas->scene()->focusItem());
  if (!item || !item->objectInfo())
    return nullptr;
  const int kind = item->objectInfo()->objectType();
  DovObject* object = doc->objectWithID(item->objectInfo()->objectId());
  if (!object)
    return nullptr;
  if (kind == DovObjProps::Attribute && object->objectType() == DovObjProps::Attribute) {
    auto* attribute = dynamic_cast<DovAttribute*>(object);
    DovFeatureType* type = attribute ? attribute->featureType() : nullptr;
    return type ? type->port() : nullptr;
  }
  // The mask accepts a non-zero type with no bits outside 49152, so 16384 and 32768 both pass
  // while 16385 does not.
  if (kind == 16384 && object->objectType() != 0 && (object->objectType() & ~49152) == 0) {
    auto* type = dynamic_cast<DovFeatureType*>(object);
    return type ? type->port() : nullptr;
  }
  if (kind == DovObjProps::FeaturePort && object->objectType() == DovObjProps::FeaturePort)
    return dynamic_cast<DovFeatPort*>(object);
  return nullptr;
}

void DovVisualizerManager::inspectSelectionIfEnabled(bool ignoreControlModifier)
{
  // Every automatic inspection passes through here; inspectSelection() itself does not look at the
  // user's settings.
  if (!m_inspectOnSelection || !document() || !m_canvas->scene() || !m_mainWindow->isVisualPreviewOpen() ||
      !DovSettingsMgr::getTriggerInspectionOnSelection())
    return;
  inspectSelection(ignoreControlModifier);
}

void DovVisualizerManager::inspectSelection(bool ignoreControlModifier)
{
  DovDoc* doc = document();
  if (!doc || !m_canvas->scene())
    return;
  QList<DovObjectID> ids;
  for (QGraphicsItem* item : m_canvas->scene()->selectedItems())
    if (auto* g = dynamic_cast<DovGraphicsItem*>(item))
      ids << g->objectId();
  // An empty id list would ask the model for every cached port: an empty
  // selection has no caches.
  const QList<DovObjectID> currentList =
      ids.isEmpty() ? QList<DovObjectID>() : doc->associatedCachePortIds(ids, DovDoc::CanvasSelection);
  const QSet<DovObjectID> current(currentList.begin(), currentList.end());
  // The modifier is read now, not when the selection began. Callers that need the whole selection
  // shown pass ignoreControlModifier.
  if ((QGuiApplication::keyboardModifiers() & Qt::ControlModifier) && !ignoreControlModifier) {
    // One Ctrl gesture added or removed objects: touch only those.
    for (DovObjectID id : m_selectedCachePorts - current) {
      // With 1 and 2 selected before and 2 and 3 now, 1 is closed here, 3 is opened below and 2 is
      // left alone.
      closePortCache(id);
      m_shownPorts.removeAll(id);
    }
    QList<DovObjectID> added;
    for (DovObjectID id : currentList)
      if (!m_selectedCachePorts.contains(id))
        added << id;
    // Not exclusive, so the caches that are already open stay.
    showPortCaches(portsFromIds(doc, added), false, nullptr);
  } else {
    const QList<DovFeatPort*> ports = portsFromIds(doc, currentList);
    DovFeatPort* primary = nullptr;
    // A primary port is sought only among several ports of one node, where the focus can single
    // one out.
    if (ports.size() > 1 && std::all_of(ports.begin(), ports.end(), [&](DovFeatPort* p) {
          return p->parentNode() == ports.first()->parentNode();
        }))
      primary = focusPort();
    showPortCaches(ports, true, primary);
  }
  // Stored last, because the Ctrl branch compares with the previous set. The other branch stores
  // it too, as the base for the next Ctrl gesture.
  m_selectedCachePorts = current;
}

QList<DovFeatPort*> DovVisualizerManager::portsFromIds(DovDoc* doc, const QList<DovObjectID>& ids)
{
  QList<DovFeatPort*> ports;
  if (!doc)
    return ports;
  // Ids that no longer lead to a feature port are dropped without a message; the order of the rest
  // is kept.
  for (DovObjectID id : ids) {
    DovObject* o = doc->objectWithID(id);
    if (o && o->objectType() == DovObjProps::FeaturePort)
      if (auto* p = dynamic_cast<DovFeatPort*>(o))
        ports << p;
  }
  return ports;
}

// --- showing caches -------------------------------------------------------------

void DovVisualizerManager::showPortCaches(QList<DovFeatPort*> ports, bool exclusive, DovFeatPort* primary)
{
  // Sorts by name in natural order; ports with equal names keep the order they came in.
  if (ports.size() > 1)
    std::stable_sort(ports.begin(), ports.end(), [](DovFeatPort* a, DovFeatPort* b) {
      return ui::core::naturalStringCompare(a->name(), b->name());
    });
  if (previewInUse()) {
    // Dropped data has no entries in m_openCaches, so it can only be closed as a whole.
    if (m_showingOtherData)
      m_controller->closeAllDatasets();
    // A copy of what was shown before. Each port that opens is struck off, and an exclusive call
    // closes what remains.
    QList<DovObjectID> previous = m_shownPorts;
    m_showingOtherData = false;
    if (primary) {
      // The primary port goes first, so that it is the first to claim a free place under
      // kMaxOpenCaches.
      if (openPortCache(primary))
        previous.removeAll(primary->id());
      m_shownPorts << primary->id();
    }
    // Runs backwards: ports A, B and C are opened as C, B, A. An exclusive call passes the order
    // A, B, C to the controller afterwards.
    for (auto it = ports.crbegin(); it != ports.crend(); ++it) {
      if (*it == primary)
        continue;
      if (openPortCache(*it))
        previous.removeAll((*it)->id());
      m_shownPorts << (*it)->id();
    }
    if (exclusive) {
      for (DovObjectID id : previous) {
        closePortCache(id);
        m_shownPorts.removeAll(id);
      }
      // Done after the closing, so only caches that stay are arranged. A port without an open
      // cache adds a null id to the list.
      if (!m_openCaches.isEmpty()) {
        QList<QUuid> order;
        for (DovFeatPort* p : ports)
          order << m_openCaches.value(p->id());
        m_controller->updateDatasetRelativeOrder(order);
      }
      if (primary && m_openCaches.contains(primary->id()))
        m_widget->selectDataset(m_openCaches.value(primary->id()));
    }
    // If nothing could be opened, the preview is not brought up.
    if (!m_openCaches.isEmpty())
      m_mainWindow->showVisualPreview();
    return;
  }
  if (ports.isEmpty())
    return;
  if (m_mainWindow->isTranslationRunning()) {
    bool checked = true;
    QVEXMessageBox::showMessageBox(
        m_mainWindow, QMessageBox::Information, tr("Feature Inspection"),
        tr("Feature Inspection is not available while translation is in progress."), QString(), QString(),
        tr("Skip this message in the future"), QString(),
        QStringLiteral("Feature Inspection is not available while translation is "
                       "in progress."),
        QMessageBox::Ok, QMessageBox::Ok, 1, checked, {}, false, false);
    return;
  }
  // Outside the preview, all ports go into one request instead of one dataset per port.
  const DovCacheDatasetSpec spec = cacheDatasetSpec(ports);
  visualizeDataset(spec.format, spec.datasets, spec.formatParameters, false, false);
}

// Returns true if the port's cache is open afterwards, whether it was opened now or earlier. The
// file is tested first, so a port whose file has gone or is empty gives false even while its old
// dataset is open, and an exclusive showPortCaches() then closes it.
bool DovVisualizerManager::openPortCache(DovFeatPort* port)
{
  const DovCacheDatasetSpec spec = cacheDatasetSpec({port});
  // value(0) gives an empty path when the port has no dataset, and the size test below turns that
  // away.
  const QString path = spec.datasets.value(0);
  if (QFileInfo(path).size() < 1)
    return false;
  if (!path.endsWith(QLatin1String(".vxs"), Qt::CaseInsensitive))
    return false;
  if (m_openCaches.contains(port->id()))
    return true;
  // Comes after the test for an open cache, so reaching the limit does not affect ports already
  // shown.
  if (m_openCaches.size() >= kMaxOpenCaches)
    return false;
  QUuid dataset;
  if (spec.usesInspectorStore) {
    // Ports captured in the Inspector store share one dataset: the first port adds it, and later
    // ones map to the same id.
    if (m_inspectorStoreDataset.isNull())
      m_inspectorStoreDataset = m_controller->addDataset(QStringLiteral("VXS"), path, spec.formatParameters);
    dataset = m_inspectorStoreDataset;
  } else {
    dataset = m_controller->addDataset(QStringLiteral("VXS"), path, spec.formatParameters);
  }
  m_openCaches.insert(port->id(), dataset);
  port->setViewing(true);
  return true;
}

void DovVisualizerManager::closePortCache(DovObjectID id)
{
  // The entry is taken out first, so the search below sees only the other ports.
  const QUuid dataset = m_openCaches.take(id);
  if (!dataset.isNull() && dataset == m_inspectorStoreDataset) {
    // The shared dataset goes with its last user: if two ports map to it, closing the first leaves
    // it open and closing the second removes it.
    if (std::find(m_openCaches.cbegin(), m_openCaches.cend(), dataset) == m_openCaches.cend()) {
      m_controller->removeDataset(dataset, false);
      m_inspectorStoreDataset = QUuid();
    }
  } else {
    m_controller->removeDataset(dataset, false);
  }
  if (DovDoc* doc = document()) {
    DovObject* o = doc->objectWithID(id);
    if (o && o->objectType() == DovObjProps::FeaturePort)
      if (auto* p = dynamic_cast<DovFeatPort*>(o))
        p->setViewing(false);
  }
}

void DovVisualizerManager::closeAllCaches()
{
  // keys() returns a copy, which lets closePortCache() take entries out of the map during the
  // loop.
  for (DovObjectID id : m_openCaches.keys())
    closePortCache(id);
  m_shownPorts.clear();
  // Also removes datasets that belong to no port, such as dropped files.
  m_controller->closeAllDatasets();
  m_controller->closeCurrentView();
  m_openCaches.clear();
  m_inspectorStoreDataset = QUuid();
  m_showingOtherData = false;
}

DovCacheDatasetSpec DovVisualizerManager::cacheDatasetSpec(const QList<DovFeatPort*>& ports) const
{
  DovCacheDatasetSpec spec;
  bool redirectDestination = false;
  bool redirectTerminators = false;
  // The redirect parameters are read from a main document only; for other documents both flags
  // stay false.
  if (auto* main = dynamic_cast<DovMainDoc*>(document())) {
    redirectDestination =
        main->parameterValue(QStringLiteral("DESTINATION"), 2) == dovconst::kWkspHdrValueVisualizer;
    redirectTerminators =
        main->parameterValue(QStringLiteral("REDIRECT_TERMINATORS"), 2) == dovconst::kWkspHdrValueVisualizer;
  }
  for (DovFeatPort* port : ports) {
    // An output port has a store file of its own, while input ports can only be served from the
    // folder of the run shown last.
    if (port->direction() == DovObjProps::OutputPort) {
      spec.datasets << port->featureStoreFile();
      continue;
    }
    // The store holds the features of all captured ports, so its path is added once: three
    // Inspector inputs give one dataset.
    if (!m_currentDirectory || port->direction() != DovObjProps::InputPort || spec.usesInspectorStore)
      continue;
    DovNetworkNode* owner = port->parentNode();
    bool captured = false;
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(owner)) {
      const QString type = transformer->transformerTypeName();
      captured =
          type == QLatin1String("Inspector") || (redirectTerminators && type == QLatin1String("Terminator"));
    } else if (owner && owner->objectType() == DovObjProps::RecordNode) {
      captured = redirectDestination;
    }
    if (captured) {
      spec.datasets << m_currentDirectory->storePath();
      spec.usesInspectorStore = true;
    }
  }
  return spec;
}

void DovVisualizerManager::refreshCaches(bool showPreview)
{
  if (!m_canvas) {
    closeAllCaches();
    m_currentDirectory.reset();
    m_selectedCachePorts.clear();
  }
  // A closed preview has nothing to refresh, and dropped data must not be mixed with caches.
  if (!m_mainWindow->isVisualPreviewOpen() || m_showingOtherData)
    return;
  DovDoc* doc = document();
  bool tried = false;
  for (DovObjectID id : QList<DovObjectID>(m_shownPorts)) {
    DovObject* o = doc ? doc->objectWithID(id) : nullptr;
    auto* port = o && o->objectType() == DovObjProps::FeaturePort ? dynamic_cast<DovFeatPort*>(o) : nullptr;
    const int state = port ? port->cacheStateForView() : 0;
    const bool viewable = state == DovObjProps::CacheUpToDate || state == DovObjProps::CacheStale;
    if (port && !m_openCaches.contains(id) && viewable) {
      openPortCache(port);
      // Set even if the cache could not be opened.
      tried = true;
    } else if (m_openCaches.contains(id) && !viewable) {
      // The id stays in m_shownPorts, so the cache comes back at a later refresh once it is
      // viewable again.
      closePortCache(id);
    }
  }
  if (showPreview && tried)
    m_mainWindow->showVisualPreview();
}

void DovVisualizerManager::removeAssociatedCaches(DovObjectIDList ids)
{
  DovDoc* doc = document();
  if (!doc)
    return;
  // An empty list would stand for every cached port and close them all.
  if (ids.isEmpty())
    return;
  for (DovObjectID id : doc->associatedCachePortIds(ids, DovDoc::ExplicitRequest)) {
    closePortCache(id);
    // Unlike in refreshCaches(), the port is forgotten too, so a refresh does not reopen it.
    m_shownPorts.removeAll(id);
  }
}

void DovVisualizerManager::visualizeAssociatedCaches(DovObjectIDList ids, bool exclusive)
{
  DovDoc* doc = document();
  if (!doc || ids.isEmpty())
    return;
  showPortCaches(portsFromIds(doc, doc->associatedCachePortIds(ids, DovDoc::ExplicitRequest)), exclusive,
                 nullptr);
}

// --- runs -----------------------------------------------------------------------

QString DovVisualizerManager::newInspectorDirectory()
{
  // Kept apart from the current folder, so the output of the previous run stays available until
  // the new one is shown. An empty result tells the caller that no folder could be made.
  m_pendingDirectory = DovInspectorDirectory::create();
  if (!m_pendingDirectory) {
    DovApp::logError(tr("No folder for the features of Inspector transformers can be made in the temporary "
                        "folder."));
    return QString();
  }
  return m_pendingDirectory->path();
}

void DovVisualizerManager::discardPendingInspectorDirectory() { m_pendingDirectory.reset(); }

// The result says whether a folder was pending, not whether features were shown. A second call for
// the same run returns false, because the first one took the folder over.
bool DovVisualizerManager::showRunInspectorOutput()
{
  if (!m_pendingDirectory)
    return false;
  m_currentDirectory = std::move(m_pendingDirectory);
  const QString path = m_currentDirectory->storePath();
  // Nothing was written to the store, so the folder is dropped and no view opens.
  if (QFileInfo(path).size() < 1) {
    m_currentDirectory.reset();
    return true;
  }
  const bool external = !DovSettingsMgr::getUseEmbeddedLookrin() && !m_mainWindow->isVisualPreviewOpen();
  visualizeDataset(QStringLiteral("VXS"), {path}, {}, false, external);
  if (external) {
    // The data-inspection program cleans the folder up when it closes.
    m_currentDirectory->setRemoveOnDelete(false);
    m_currentDirectory.reset();
  }
  return true;
}

// --- the dock -------------------------------------------------------------------

void DovVisualizerManager::onVisualPreviewToggled(bool on)
{
  if (on) {
    // Ctrl is ignored here because closeAllCaches() leaves m_selectedCachePorts filled: a
    // comparison with it would find nothing new and the preview would stay empty.
    if (m_openCaches.isEmpty() && !m_showingOtherData &&
        ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
      inspectSelectionIfEnabled(true);
  } else {
    closeAllCaches();
  }
  m_widget->setFeatureInfoWindowShown(on);
}

void DovVisualizerManager::onVisualPreviewVisisbleChanged(bool visible)
{
  DovMainWindow* window = DovApp::mainWindow();
  if (visible && window && m_widget->featureInfoWindow())
    window->toggleDockWidget(m_widget->featureInfoWindow(), true, true);
}

void DovVisualizerManager::onMimeDataDropped(QList<QUrl> urls)
{
  // Only readable local files are taken; anything else is named in the
  // preview and nothing that is shown closes.
  QStringList refused;
  // All files are checked before anything is closed, so one refused file rejects the whole drop.
  for (const QUrl& url : urls) {
    const QFileInfo info(url.toLocalFile());
    if (!url.isLocalFile())
      refused << tr("'%1' is not a local file").arg(url.toDisplayString());
    else if (!info.isFile() || !info.isReadable())
      refused << tr("'%1' cannot be read").arg(QDir::toNativeSeparators(info.filePath()));
  }
  if (urls.isEmpty() || !refused.isEmpty()) {
    m_widget->showMessage(tr("Dropped files were not opened: %1").arg(refused.join(QStringLiteral("; "))));
    return;
  }
  // What was shown goes first, so that no port stays marked as viewed.
  closeAllCaches();
  // Must follow closeAllCaches(), which clears the flag. While it is set, refreshCaches() leaves
  // the preview alone, and the next showPortCaches() in the preview closes the dropped data.
  m_showingOtherData = true;
  m_controller->openDataset(urls);
}
