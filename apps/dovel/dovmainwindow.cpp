#include "dovmainwindow.h"

#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexhelpengine.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovconsthelptopics.h"
#include "dovdescriptionlink.h"
#include "dovdiffmanager.h"
#include "doveditselectallaction.h"
#include "dovfeaturecounter.h"
#include "dovhistoryview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainview.h"
#include "dovnavigatorview.h"
#include "dovnodedetailsdlg.h"
#include "dovoverview.h"
#include "dovschemapreviewdlg.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovviewactions.h"
#include "dovvisualizermanager.h"
#include "dovvisualizerwidget.h"
#include "qdovstatusbar.h"
#include "qvexattributeconnectionsdialog.h"
#include "qvexbookmarknavigator.h"
#include "qvexfeatureinspector.h"
#include "qvexfeaturetypeconnectionsdialog.h"
#include "qvextgnotifier.h"
#include "qvextransformergallery.h"
#include "upgradepackageaction.h"

#include "dovplatform.h"
#include "qvexext/qvexaction.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexlayoutmenu.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvextoolbarmanager.h"
#include "qvexext/qvexutils.h"
#include "qvexlksettings.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/settingsmanager.h"

#include "ads/DockManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

namespace {
constexpr int kIdleIntervalMs = 200;
} // namespace

const QString DovMainWindow::kDockNavigator = QStringLiteral("navigator");
const QString DovMainWindow::kDockTransformerGallery = QStringLiteral("transformer gallery");
const QString DovMainWindow::kDockTranslationLog = QStringLiteral("translation log");
const QString DovMainWindow::kDockUndoView = QStringLiteral("undo view");
const QString DovMainWindow::kDockTransformerDescription = QStringLiteral("transformer description");
const QString DovMainWindow::kDockOverview = QStringLiteral("overview");
const QString DovMainWindow::kDockFeatureTypeConnections = QStringLiteral("feature type connections");
const QString DovMainWindow::kDockAttributeConnections = QStringLiteral("attribute connections");
const QString DovMainWindow::kDockParameterEditor = QStringLiteral("parameter editor");
const QString DovMainWindow::kDockSchemaPreview = QStringLiteral("schema preview");
const QString DovMainWindow::kDockFeatureInspector = QStringLiteral("feature inspector");
const QString DovMainWindow::kDockLkDisplayView = QStringLiteral("lk display view");

const QSet<QString>& DovMainWindow::docksDisabledWhileComparing()
{
  static const QSet<QString> names{
      kDockNavigator,       kDockOverview,        kDockFeatureTypeConnections, kDockAttributeConnections,
      kDockParameterEditor, kDockFeatureInspector};
  return names;
}

DovMainWindow::DovMainWindow(vex::v1_1::ISession* session, QWidget* parent)
    : QVEXMainWindow(parent), m_session(session)
{
  initApplicationIcon(this, QStringLiteral("vexdovel"));
  // The object name is also the key of the saved geometry.
  setObjectName("DovMainWindow");
  m_mainView = new DovMainView(nullptr, this);
  m_view = m_mainView->documentView();
  m_featureCounter = new DovFeatureCounter(this);
  m_diffManager = new DovDiffManager(this);
  // The window follows the editable side's view while comparing, its own
  // document view otherwise.
  auto followComparison = [this] {
    DovSuperDocView* view = m_diffManager->isCompareActive() ? m_diffManager->activeSuperDocView() : m_view;
    setCurrentSuperDocView(view ? view : m_view);
    handOverHistory(view ? view : m_view);
    rebuildRecentMenu();
    // The title names the workspace now edited: the editable side's.
    updateFrameTitle();
  };
  connect(m_diffManager, &DovDiffManager::diffComplete, this, followComparison);
  connect(m_diffManager, &DovDiffManager::diffClosed, this, followComparison);
  m_statusBar = new QDovStatusBar(this);
  setStatusBar(m_statusBar);

  ads::CDockManager* manager = createDockManager();
  m_centralDock = new ads::CDockWidget(QStringLiteral("Canvas"), this);
  m_centralDock->setObjectName("Canvas");
  m_centralDock->setWidget(m_mainView, ads::CDockWidget::AutoScrollArea);
  manager->setCentralWidget(m_centralDock);
  m_centralDock->toggleView(true);
  // The title bar of the central dock would only repeat "Canvas".
  m_centralDock->setTitleBarWidget(new QWidget(m_centralDock));
  m_view->connectController(true);

  connect(
      this, &DovMainWindow::filesDropped, this, [](const QStringList& paths) { DovApp::openFiles(paths); },
      Qt::QueuedConnection);
  setAcceptDrops(true);

  QVEXLogManager* logs = QVEXLogManager::instance();
  logs->setLogLevel(QString(), 4);
  logs->setLogLevel(QStringLiteral("dov"), 4);
  // The inspection's sources follow the data viewer's log setting; levels
  // past warnings are shown as errors only.
  const int inspectionLevel = QVEXLKSettings::getLogLevel() > 3 ? 7 : QVEXLKSettings::getLogLevel();
  for (const QString& source : {QStringLiteral("vexobj"), QStringLiteral("lk"), QStringLiteral("render")})
    logs->setLogLevel(source, inspectionLevel);

  connect(
      QVEXTgNotifier::instance(), &QVEXTgNotifier::transformersReloaded, this,
      [] { DovApp::reportLoadErrors(); }, Qt::DirectConnection);
  // Help requests that reach no viewer say so where the user looks.
  connect(QVEXHelpAssistant::instance(), &QVEXHelpAssistant::viewerUnavailable, this, [this] {
    const QString text = tr("The help viewer could not be started.");
    DovApp::logWarning(text);
    setStatus(text);
  });
  // The navigator and the history follow the document view in use.
  connect(this, &DovMainWindow::superDocViewChanged, this, &DovMainWindow::handOverHistory);
  connect(this, &DovMainWindow::currentCanvasChanged, this, &DovMainWindow::updateZoomActionState);
  // The gallery lists the custom transformers of the document shown.
  connect(this, &DovMainWindow::currentCanvasChanged, QVEXTgNotifier::instance(),
          &QVEXTgNotifier::currentDocumentChanged);
  connect(QVEXTgNotifier::instance(), &QVEXTgNotifier::embeddedTransformersChanged,
          QVEXTgNotifier::instance(), &QVEXTgNotifier::rebuildEmbeddedFolder, Qt::UniqueConnection);

  m_log = new QVEXTranslationLog(QStringLiteral("dov_log_window"), this, m_session, nullptr);
  m_log->setWindowTitle(tr("Translation Log"));
  connect(m_log->logFileWidget(), &QVEXLogFileWidget::statusMessage, this, &DovMainWindow::updateStatusBar);
  connect(m_log->logFileWidget(), &QVEXLogFileWidget::xformerIdRequested, this,
          &DovMainWindow::selectTransformerFromLog);
  m_log->logFileWidget()->setLinkTitleResolver([this](const QString& link) { return logLinkTitle(link); });
  connectNamedConnectionLists();
  // The program's own messages and the session's appear in the log.
  logs->registerView(QStringLiteral("dov"), logWidget());
  logs->registerView(QStringLiteral("vexobj"), logWidget());

  createActionsAndMenus();
  createPanelsAndDocks();

  setCurrentSuperDocView(m_view);

  // The layout may ask for more room than the screen has (many panels
  // open side by side): the window keeps a minimum of its own, so that it
  // never grows past the screen.
  const QSize screen = availableScreenSize();
  setMinimumSize(QSize(kWindowMinimumWidth, kWindowMinimumHeight).boundedTo(screen));
  resize(QSize(1280, 800).boundedTo(screen));
  loadLayoutsFromSettings();
  restoreWindowState();
  keepOnScreen();
  m_toolBarManager->restoreToolBarLayout();
  showProductInfoInStatusBar();
  updateFrameTitle();
}

DovMainWindow::~DovMainWindow()
{
  // The Parameter Editor applies what it holds as it hides: while the
  // window is still whole, not from the base class's teardown.
  if (m_detailsPanel)
    m_detailsPanel->hide();
  if (!m_stateSaved)
    saveWindowState();
  if (QVEXLogFileWidget* log = logWidget()) {
    QVEXLogManager::instance()->unregisterView(QStringLiteral("dov"), log);
    QVEXLogManager::instance()->unregisterView(QStringLiteral("vexobj"), log);
  }
  // Documents closed after this point (a compared workspace goes with its
  // views), and an edit a panel applies as it hides, must not reach a
  // window that is half gone.
  if (DovSuperDocOperationStack* stack = followedOperationStack()) {
    connectOperationStack(stack, false);
    disconnect(stack->model(), nullptr, this, nullptr);
  }
  if (m_currentView)
    disconnect(m_currentView, nullptr, this, nullptr);
  for (DovSuperDocView* view : findChildren<DovSuperDocView*>())
    disconnect(view, nullptr, this, nullptr);
  // Canvases cleared while the docks go must not reach the cache manager.
  if (m_visualizerManager) {
    m_visualizerManager->onCanvasChanged(nullptr);
    disconnect(this, &DovMainWindow::currentCanvasChanged, m_visualizerManager, nullptr);
  }
}

void DovMainWindow::createPanelsAndDocks()
{
  const auto left = ads::LeftDockWidgetArea;
  const auto right = ads::RightDockWidgetArea;
  const auto bottom = ads::BottomDockWidgetArea;
  m_navigator = new DovNavigatorView(m_view, false, this);
  ads::CDockWidget* navigatorDock = addDockWindow(m_navigator, kDockNavigator, left, true);
  m_gallery = new QVEXTransformerGallery(this);
  addDockWindow(m_gallery, kDockTransformerGallery, left, true);
  // The gallery's tab is added last; the workspace tree is what a new window
  // should show first.
  navigatorDock->setAsCurrentTab();
  addDockWindow(m_log, kDockTranslationLog, bottom, true)->toggleView(false);
  m_historyView = new DovHistoryView(this);
  addDockWindow(m_historyView, kDockUndoView, bottom, true)->toggleView(false);
  m_descriptionBrowser = new QTextBrowser(this);
  m_descriptionBrowser->setObjectName(QStringLiteral("TransformerDescriptionBrowser"));
  m_descriptionBrowser->setWindowTitle(tr("Transformer Description"));
  m_descriptionBrowser->setOpenLinks(false);
  // Descriptions come from definition files: nothing they name is read.
  m_descriptionBrowser->setDocument(new ui::core::SafeTextDocument(m_descriptionBrowser));
  // The page background of the theme, where the theme gives a usable colour.
  const QColor page = QVEXThemeSettings::instance()->webPageBackgroundColor().toQColor();
  if (page.isValid()) {
    QPalette palette = m_descriptionBrowser->palette();
    palette.setColor(QPalette::Base, page);
    m_descriptionBrowser->setPalette(palette);
  }
  connect(m_descriptionBrowser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
    DovSuperDoc* workspace = DovApp::activeDocument();
    if (!UpgradePackageAction::handleUpgradeLink(url, workspace ? workspace->primaryDocument() : nullptr))
      dovdescriptionlink::open(url);
  });
  addDockWindow(m_descriptionBrowser, kDockTransformerDescription, bottom, true)->toggleView(false);
  // Until a transformer is picked the description shows the transformer
  // reference.
  showTransformerHelp(dovconst::kHelpVxtIndex, false);
  m_overview = new DovOverview(m_view, this);
  addDockWindow(m_overview, kDockOverview, bottom, true)->toggleView(false);
  addDockWindow(new QVEXFeatureTypeConnectionsDialog(this, this), kDockFeatureTypeConnections, bottom, true)
      ->toggleView(false);
  addDockWindow(new QVEXAttributeConnectionsDialog(this, this), kDockAttributeConnections, bottom, true)
      ->toggleView(false);
  m_detailsPanel = new DovNodeDetailsDlg(this);
  addDockWindow(m_detailsPanel, kDockParameterEditor, right, true)->toggleView(false);
  addDockWindow(new DovSchemaPreviewDlg(this), kDockSchemaPreview, right, true)->toggleView(false);
  m_featureInspector = new QVEXFeatureInspector(m_session, this);
  m_featureInspector->setSizeGripEnabled(false);
  ads::CDockWidget* inspectorDock = addDockWindow(m_featureInspector, kDockFeatureInspector, right, true);
  connect(inspectorDock, &ads::CDockWidget::viewToggled, m_featureInspector,
          &QVEXFeatureInspector::onFeatureInspectorToggled);
  inspectorDock->toggleView(false);
  m_visualizerManager = new DovVisualizerManager(this);
  ads::CDockWidget* preview = addDockWindow(m_visualizerManager->widget(), kDockLkDisplayView, bottom, true);
  preview->toggleView(false);
  connect(preview, &ads::CDockWidget::viewToggled, m_visualizerManager,
          &DovVisualizerManager::onVisualPreviewToggled);
  connect(preview, &ads::CDockWidget::visibilityChanged, m_visualizerManager,
          &DovVisualizerManager::onVisualPreviewVisisbleChanged);
}

ads::CDockWidget* DovMainWindow::addDockWindow(QWidget* widget, const QString& name, ads::DockWidgetArea area,
                                               bool addWindowsEntry, const std::optional<QString>& iconText)
{
  auto* dock = new ads::CDockWidget(widget->windowTitle(), this);
  dock->setObjectName(name);
  dock->setWidget(widget, ads::CDockWidget::AutoScrollArea);
  dock->installEventFilter(this);
  connect(dock, &QDockWidget::topLevelChanged, this, &DovMainWindow::topLevelChanged);
  // A panel squeezed below this width shows nothing usable; where an area
  // has no room for another one the panels share its tabs.
  dock->setMinimumWidth(kDockMinimumWidth);
  if (int(area) & 0xf)
    dockManager()->addDockWidgetTab(area, dock);
  else
    dockManager()->addDockWidgetFloating(dock);
  // Ctrl+A in a panel, docked or floating, selects the canvas's objects;
  // in the log and the description it selects their text.
  if (name != kDockTranslationLog && name != kDockTransformerDescription) {
    auto* selectAll = new DovEditSelectAllAction(dock);
    dock->addAction(selectAll);
    // Polled with the menu's keys, so that it is enabled once a canvas is.
    m_shortcutActions.insert(selectAll);
  }
  if (addWindowsEntry && m_windowsMenu) {
    const bool disabledWhileComparing = docksDisabledWhileComparing().contains(name);
    auto* entry =
        new DovViewDockWidgetAction(dock, this, iconText.value_or(QString()), disabledWhileComparing);
    m_windowsMenu->insertAction(m_windowsInsertionPoint, entry);
    qvex::assignUniqueMnemonic(entry, m_windowsMenu);
    connect(m_windowsMenu, &QMenu::aboutToShow, entry, &QVEXAction::updateState);
  }
  dock->setMinimumSizeHintMode(ads::CDockWidget::MinimumSizeHintFromContent);
  m_docks.append(dock);
  return dock;
}

void DovMainWindow::showVisualPreview()
{
  showDockWidget(kDockLkDisplayView);
  if (m_visualizerManager && m_visualizerManager->isFeatureInfoWindowVisible())
    showDockWidget(dovconst::kDockVisualPreviewFeatureInfo);
}

ads::CDockWidget* DovMainWindow::dockWindow(const QString& name) const
{
  for (ads::CDockWidget* dock : m_docks)
    if (dock->objectName() == name)
      return dock;
  return nullptr;
}

void DovMainWindow::showDockWidget(const QString& name)
{
  if (ads::CDockWidget* dock = dockWindow(name))
    toggleDockWidget(dock, true, true);
}

void DovMainWindow::setLogWindowVisible(bool visible)
{
  if (visible)
    showDockWidget(kDockTranslationLog);
  else if (ads::CDockWidget* dock = dockWindow(kDockTranslationLog))
    dock->toggleView(false);
}

bool DovMainWindow::isVisualPreviewOpen() const
{
  ads::CDockWidget* dock = dockWindow(kDockLkDisplayView);
  return dock && !dock->isClosed();
}

bool DovMainWindow::isSchemaPreviewOpen() const
{
  ads::CDockWidget* dock = dockWindow(kDockSchemaPreview);
  return dock && !dock->isClosed();
}

void DovMainWindow::toggleDockWidget(ads::CDockWidget* dock, bool show, bool raise)
{
  if (!dock)
    return;
  dock->toggleView(show);
  if (show && raise) {
    dock->raise();
    activateWindow();
  }
}

void DovMainWindow::placeDockWidget(ads::CDockWidget* dock, int areas)
{
  if (!dock)
    return;
  if (int(areas) & 0xf)
    dockManager()->addDockWidgetTab(ads::DockWidgetArea(int(areas) & 0xf), dock);
  else
    dockManager()->addDockWidgetFloating(dock);
}

void DovMainWindow::removeDockWindow(ads::CDockWidget* dock)
{
  if (!dock)
    return;
  dockManager()->removeDockWidget(dock);
  m_docks.removeAll(dock);
  dock->deleteLater();
}

DovSuperDocView* DovMainWindow::tabWidget() const { return m_view; }

DovCanvas* DovMainWindow::currentCanvas() const
{
  if (isCompareActive())
    return m_diffManager->currentCanvas();
  return m_view->currentCanvas();
}

QVEXLogFileWidget* DovMainWindow::logWidget() const { return m_log ? m_log->logFileWidget() : nullptr; }

bool DovMainWindow::isCompareActive() const { return m_diffManager && m_diffManager->isCompareActive(); }

void DovMainWindow::setTranslationRunning(bool running)
{
  if (m_translationRunning == running)
    return;
  m_translationRunning = running;
  emit translationStateChanged();
  updateFrameTitle();
}

bool DovMainWindow::canPause() const { return m_translationRunning && !m_debugging && !m_translationPaused; }

bool DovMainWindow::canRun() const
{
  if (m_translationRunning)
    return false;
  return !DovApp::isDocumentReady() ||
         DovApp::activeDocument()->documentType() != DovSuperDoc::CustomTransformerType;
}

bool DovMainWindow::canRunOrResume() const { return m_translationRunning ? m_translationPaused : canRun(); }

void DovMainWindow::onTranslationStarted()
{
  setFileMenuEnabled(false);
  enableBusyIndicator(true);
  setTranslationRunning(true);
  m_translationPaused = false;
  updateFrameTitle();
}

void DovMainWindow::onTranslationFinished()
{
  enableBusyIndicator(false);
  setFileMenuEnabled(true);
  setTranslationRunning(false);
  m_translationPaused = false;
  m_debugging = false;
  updateFrameTitle();
}

void DovMainWindow::setStatus(bool busy, const QString& message, bool log, int level)
{
  enableBusyIndicator(busy);
  m_statusBar->setLeftMessage(message);
  if (log)
    DovApp::log(message, level);
}

void DovMainWindow::setStatus(const QString& message) { m_statusBar->setLeftMessage(message); }

void DovMainWindow::enableBusyIndicator(bool on) { m_statusBar->enableBusyIndicator(on); }

void DovMainWindow::updateStatusBar(const QString& text) { m_statusBar->setRightMessage(text); }

void DovMainWindow::showProductInfoInStatusBar()
{
  m_statusBar->setRightMessage(
      QStringLiteral("VEX Dovel(R) 2024.0.0.0 - 20240601 - Build %1 - linux-x64 - %2")
          .arg(ui::core::programBuildNumber())
          .arg(ui::core::vexHome()));
}

void DovMainWindow::logMessage(const QString& message, int level) { DovApp::log(message, level); }

void DovMainWindow::showTransformerHelp(const QString& keyword, bool syncAssistant)
{
  if (keyword.isEmpty() || !m_descriptionBrowser)
    return;
  QVEXHelpEngine* engine = QVEXHelpEngine::instance();
  if (engine->isKeywordForHtml(keyword)) {
    m_descriptionBrowser->setHtml(engine->htmlForKeyword(keyword));
  } else {
    const QUrl page(engine->keywordData(keyword));
    if (page.isLocalFile())
      m_descriptionBrowser->setSource(page);
  }
  if (syncAssistant)
    QVEXHelpAssistant::instance()->showHelp(keyword, true);
}

void DovMainWindow::requestTransformerReload()
{
  emit QVEXTgNotifier::instance()->transformerReloadRequested();
  emit QVEXTgNotifier::instance()->embeddedTransformersChanged();
}

void DovMainWindow::logHelpStatusMessage(bool helpAvailable)
{
  // Each state is logged once per change; availability at start-up is not news.
  static bool availableLogged = false;
  static bool unavailableLogged = false;
  if (helpAvailable) {
    if (!availableLogged) {
      if (unavailableLogged)
        DovApp::log(QVEXHelpStatusMessage(true), 4);
      availableLogged = true;
      unavailableLogged = false;
    }
  } else if (!unavailableLogged) {
    DovApp::log(QVEXHelpStatusMessage(false), 4);
    availableLogged = false;
    unavailableLogged = true;
  }
}

void DovMainWindow::refreshDocumentPanels()
{
  // The navigator and the bookmark navigator follow the document; so do the
  // cached-feature state and the title.
  if (m_navigator)
    m_navigator->refresh();
  if (QVEXBookmarkNavigator* bookmarks = bookmarkNavigator())
    bookmarks->refresh();
  if (m_visualizerManager)
    m_visualizerManager->refreshCaches(false);
  // The connection panels hold ids of what they list: they are rebuilt after
  // every change of the history.
  if (ads::CDockWidget* dock = dockWindow(kDockFeatureTypeConnections))
    if (auto* panel = qobject_cast<QVEXFeatureTypeConnectionsDialog*>(dock->widget()))
      panel->refresh();
  if (ads::CDockWidget* dock = dockWindow(kDockAttributeConnections))
    if (auto* panel = qobject_cast<QVEXAttributeConnectionsDialog*>(dock->widget()))
      panel->refresh();
  updateFrameTitle();
}

void DovMainWindow::restyleConnections()
{
  // A connection's bounds and hit outline follow its route, and the route
  // follows the style: every canvas, shown or not, tells the scene's index
  // of each connection's new extent, or parts of the new routes are never
  // repainted or hit.
  for (DovCanvas* canvas : findChildren<DovCanvas*>()) {
    QGraphicsScene* scene = canvas->scene();
    if (!scene)
      continue;
    for (QGraphicsItem* item : scene->items())
      if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(item))
        link->resize();
    // Ports read the style as they paint.
    scene->invalidate(QRectF(), QGraphicsScene::AllLayers);
  }
}

void DovMainWindow::openWorkspaceSearch()
{
  // The search lives in the navigator: embedded in its panel, or as its own
  // dialog, as the user chose.
  ads::CDockWidget* dock = dockWindow(kDockNavigator);
  QWidget* navigator = dock ? dock->widget() : nullptr;
  if (DovSettingsMgr::getEmbeddedWorkspaceSearch() || !navigator ||
      navigator->metaObject()->indexOfMethod("runSearchDialog()") < 0) {
    showNavigator();
    if (navigator && navigator->metaObject()->indexOfMethod("focusView()") >= 0)
      QMetaObject::invokeMethod(navigator, "focusView");
    else if (navigator)
      navigator->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  QMetaObject::invokeMethod(navigator, "runSearchDialog");
}

void DovMainWindow::topLevelChanged(bool floating)
{
  // A dialog inside a floating dock window is resized by its own corner;
  // docked, the splitters do that.
  auto* dock = qobject_cast<ads::CDockWidget*>(sender());
  if (auto* dialog = dock ? qobject_cast<QDialog*>(dock->widget()) : nullptr)
    dialog->setSizeGripEnabled(floating);
}

void DovMainWindow::onIdleTimer()
{
  // Each action works its state out from the selection and the document;
  // with thousands of objects selected that can take longer than the tick.
  // The ticks then skip the update until four times its cost has passed, so
  // that it takes at most a fifth of the window's time and input, paints
  // and questions are answered in between.
  if (!m_actionStatesClock.isValid() || m_actionStatesClock.elapsed() >= m_actionStatesPauseMs) {
    QElapsedTimer cost;
    cost.start();
    updateToolBarActions();
    m_actionStatesPauseMs = 4 * cost.elapsed();
    m_actionStatesClock.start();
  }
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->purgeRemovedDocuments();
  emit idleTick();
  if (m_immediateShutdown) {
    // A comparison asked for at start-up is part of what is opened.
    if (m_diffManager && m_diffManager->isComparing())
      return;
    // A three-way merge ends as closing the window does: with its question
    // and its exit status.
    if (m_diffManager && m_diffManager->isCompareActive() && m_diffManager->hasComparison()) {
      m_immediateShutdown = false;
      if (!close())
        QCoreApplication::exit(0);
      return;
    }
    QCoreApplication::exit(0);
  }
}

QSize DovMainWindow::sizeHint() const
{
  QSize hint = QVEXDialog::maximumVexDialogSize(QPoint(0, 0), false);
  if (ui::core::SettingsManager::instance()->testEnvironment)
    hint = hint.boundedTo(QSize(1632, 918));
  return hint;
}

QSize DovMainWindow::availableScreenSize() const
{
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void DovMainWindow::keepOnScreen()
{
  if (isFullScreen() || isMaximized())
    return;
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect available = screen->availableGeometry();
  // The frame counts: a window manager's title bar and borders must fit too.
  const QSize frameExtra = frameGeometry().size() - geometry().size();
  const QSize room = available.size() - frameExtra;
  if (width() > room.width() || height() > room.height())
    resize(size().boundedTo(room));
  QRect frame = frameGeometry();
  if (!available.contains(frame)) {
    frame.moveRight(qMin(frame.right(), available.right()));
    frame.moveBottom(qMin(frame.bottom(), available.bottom()));
    frame.moveLeft(qMax(frame.left(), available.left()));
    frame.moveTop(qMax(frame.top(), available.top()));
    move(frame.topLeft());
  }
}

void DovMainWindow::showEvent(QShowEvent* event)
{
  if (!m_idleTimer.isActive())
    m_idleTimer.start(kIdleIntervalMs, Qt::CoarseTimer, this);
  QMainWindow::showEvent(event);
  keepOnScreen();
  m_notYetShown = false;
  // The view's own start-page rule ran before the window could hide its
  // panels; now it can.
  if (m_view)
    m_view->syncStartPagePanels();
  onIdleTimer();
}

void DovMainWindow::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_idleTimer.timerId()) {
    onIdleTimer();
    return;
  }
  QMainWindow::timerEvent(event);
}

void DovMainWindow::closeEvent(QCloseEvent* event)
{
  m_closing = true;
  if (isStartPageShown() && !m_notYetShown)
    restoreNormalLayout();
  DocumentController* controller = DovApp::activeDocumentController();
  if (controller && !controller->closeDocument(true)) {
    // The window stays: the layout restore must work again, so panels
    // hidden for the start page or full screen can come back.
    m_closing = false;
    event->ignore();
    return;
  }
  // The layout saved is the user's normal one, not the arrangement of a
  // special situation (closing the document may just have shown the start
  // page, which hid the panels).
  if (isFullScreen())
    toggleFullScreen(false);
  if (!normalLayout.isEmpty() &&
      (isStartPageShown() || m_canvasMaximized || !m_mainView->isDefaultViewShown()))
    restoreFullState(normalLayout);
  if (m_canvasMaximized)
    restoreToolBarText();
  saveWindowState();
  sendLayoutStats();
  m_stateSaved = true;
  m_docks.clear();
  event->accept();
  QMainWindow::closeEvent(event);
}

namespace {
// The local files a drag carries, in order; URLs that name none are skipped.
QStringList droppedLocalFiles(const QMimeData* data)
{
  QStringList files;
  if (!data)
    return files;
  for (const QUrl& url : data->urls()) {
    QString path = QDir::toNativeSeparators(url.toLocalFile());
    // sftp:// and smb:// from a file manager name a file on a mounted share.
    if (path.isEmpty())
      path = QVEXLinuxUtils::lookupGvfsUri(url);
    if (!path.isEmpty())
      files << path;
  }
  return files;
}
} // namespace

void DovMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
  // Refused while a dialog is up, a drop is still being handled or a
  // comparison is loaded.
  const bool comparing = m_diffManager && m_diffManager->hasComparison();
  if (QApplication::activeModalWidget() || !m_droppedFiles.isEmpty() || comparing ||
      !event->mimeData()->hasFormat(QStringLiteral("text/uri-list")) ||
      droppedLocalFiles(event->mimeData()).isEmpty())
    return;
  event->acceptProposedAction();
}

void DovMainWindow::dropEvent(QDropEvent* event)
{
  m_droppedFiles = droppedLocalFiles(event->mimeData());
  // The files are opened once the drop has returned: a box the open shows
  // must not run inside the drag and drop machinery.
  QTimer::singleShot(1, this, &DovMainWindow::handleSavedDroppedFiles);
  event->acceptProposedAction();
}

void DovMainWindow::handleSavedDroppedFiles()
{
  const QStringList files = std::exchange(m_droppedFiles, {});
  if (!files.isEmpty())
    emit filesDropped(files);
}

void DovMainWindow::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Escape) {
    toggleFullScreen(false);
    toggleMaximizedCanvas(false, false);
    if (DovCanvas* canvas = currentCanvas())
      canvas->setDragMode(0);
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Find) || event->matches(QKeySequence::FindNext) ||
      event->matches(QKeySequence::FindPrevious)) {
    event->accept();
    openWorkspaceSearch();
  }
  // Space steps to the next bookmark, Ctrl+Space to the previous one; the
  // key goes on to the base handler either way.
  if (event->key() == Qt::Key_Space) {
    QVEXBookmarkNavigator* navigator = bookmarkNavigator();
    if (navigator && navigator->isVisible()) {
      if (event->modifiers() & Qt::ControlModifier)
        navigator->onPrev();
      else
        navigator->onNext();
    }
  }
  if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
    event->accept();
    QVEXHelpAssistant::instance()->showHelp(
        QStringList{QStringLiteral("VEX_KEYWORD"), QStringLiteral("dov_index")});
    return;
  }
  QVEXMainWindow::keyPressEvent(event);
}
