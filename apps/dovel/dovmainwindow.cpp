#include "dovmainwindow.h"

#include "qvexext/qvexhelpassistant.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovdiffmanager.h"
#include "dovsuperdocview.h"
#include "qdovstatusbar.h"
#include "qvextgnotifier.h"

#include "dovplatform.h"
#include "qvexext/qvexaction.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexlayoutmenu.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvextoolbarmanager.h"
#include "vexuicore/files.h"

#include "ads/DockManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimerEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
constexpr int kIdleIntervalMs = 200;
const QString kToolbarKey = QStringLiteral("Toolbar2023Plus");

// Placeholder panel for a dock whose content comes with a later part of the
// program: it carries the panel's title so the dock and its menu entry read
// right, and is otherwise empty.
QWidget* makePanel(const QString& title, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(title);
  panel->setWindowTitle(title);
  return panel;
}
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

const QSet<QString>& DovMainWindow::docksDisabledWhileComparing() {
  static const QSet<QString> names{kDockNavigator,           kDockOverview,
                                   kDockFeatureTypeConnections, kDockAttributeConnections,
                                   kDockParameterEditor,     kDockFeatureInspector};
  return names;
}

DovMainWindow::DovMainWindow(vex::v1_1::ISession* session, QWidget* parent)
    : QVEXMainWindow(parent), m_session(session) {
  initApplicationIcon(this, QStringLiteral("vexdovel"));
  // The object name is also the key of the saved geometry.
  setObjectName("DovMainWindow");
  m_view = new DovSuperDocView(nullptr, this);
  m_diffManager = new DovDiffManager(this);
  m_statusBar = new QDovStatusBar(this);
  setStatusBar(m_statusBar);

  ads::CDockManager* manager = createDockManager();
  m_centralDock = new ads::CDockWidget(QStringLiteral("Canvas"), this);
  m_centralDock->setObjectName("Canvas");
  m_centralDock->setWidget(m_view, ads::CDockWidget::AutoScrollArea);
  manager->setCentralWidget(m_centralDock);
  m_centralDock->toggleView(true);
  // The title bar of the central dock would only repeat "Canvas".
  m_centralDock->setTitleBarWidget(new QWidget(m_centralDock));
  m_view->connectController(true);

  connect(this, &DovMainWindow::filesDropped, this, [](const QStringList& paths) {
    DovApp::openFiles(paths);
  }, Qt::QueuedConnection);
  setAcceptDrops(true);

  QVEXLogManager* logs = QVEXLogManager::instance();
  logs->setLogLevel(QString(), 4);
  logs->setLogLevel(QStringLiteral("dov"), 4);

  connect(QVEXTgNotifier::instance(), &QVEXTgNotifier::transformersReloaded, this,
          [] { DovApp::reportLoadErrors(); }, Qt::DirectConnection);
  connect(m_view, &DovSuperDocView::currentCanvasChanged, this, &DovMainWindow::currentCanvasChanged);

  m_log = new QVEXTranslationLog(QStringLiteral("dov_log_window"), this, m_session, nullptr);
  m_log->setWindowTitle(tr("Translation Log"));
  connect(m_log->logFileWidget(), &QVEXLogFileWidget::statusMessage, this,
          &DovMainWindow::updateStatusBar);
  // The program's own messages and the session's appear in the log.
  logs->registerView(QStringLiteral("dov"), logWidget());
  logs->registerView(QStringLiteral("vexobj"), logWidget());

  createActionsAndMenus();
  createPanelsAndDocks();

  loadLayoutsFromSettings();
  restoreWindowState();
  m_toolBarManager->restoreLayout(kToolbarKey);
  showProductInfoInStatusBar();
  resize(1280, 800);
  updateFrameTitle();
}

DovMainWindow::~DovMainWindow() {
  if (!m_stateSaved)
    saveWindowState();
  if (QVEXLogFileWidget* log = logWidget()) {
    QVEXLogManager::instance()->unregisterView(QStringLiteral("dov"), log);
    QVEXLogManager::instance()->unregisterView(QStringLiteral("vexobj"), log);
  }
}

void DovMainWindow::createPanelsAndDocks() {
  const auto left = ads::LeftDockWidgetArea;
  const auto right = ads::RightDockWidgetArea;
  const auto bottom = ads::BottomDockWidgetArea;
  addDockWindow(makePanel(tr("Navigator"), this), kDockNavigator, left, true);
  addDockWindow(makePanel(tr("Transformer Gallery"), this), kDockTransformerGallery, left, true);
  addDockWindow(m_log, kDockTranslationLog, bottom, true)->toggleView(false);
  addDockWindow(makePanel(tr("History"), this), kDockUndoView, bottom, true)->toggleView(false);
  addDockWindow(makePanel(tr("Transformer Description"), this), kDockTransformerDescription, bottom,
                true)->toggleView(false);
  addDockWindow(makePanel(tr("Overview"), this), kDockOverview, bottom, true)->toggleView(false);
  addDockWindow(makePanel(tr("Feature Type Connections"), this), kDockFeatureTypeConnections,
                bottom, true)->toggleView(false);
  addDockWindow(makePanel(tr("Attribute Connections"), this), kDockAttributeConnections, bottom,
                true)->toggleView(false);
  addDockWindow(makePanel(tr("Parameter Editor"), this), kDockParameterEditor, right, true)
      ->toggleView(false);
  addDockWindow(makePanel(tr("Schema Preview"), this), kDockSchemaPreview, right, true)
      ->toggleView(false);
  addDockWindow(makePanel(tr("Feature Inspector"), this), kDockFeatureInspector, right, true)
      ->toggleView(false);
  addDockWindow(makePanel(tr("Visual Preview"), this), kDockLkDisplayView, bottom, true)
      ->toggleView(false);
}

ads::CDockWidget* DovMainWindow::addDockWindow(QWidget* widget, const QString& name,
                                              ads::DockWidgetArea area, bool addWindowsEntry,
                                              const std::optional<QString>& iconText) {
  auto* dock = new ads::CDockWidget(widget->windowTitle(), this);
  dock->setObjectName(name);
  dock->setWidget(widget, ads::CDockWidget::AutoScrollArea);
  dock->installEventFilter(this);
  if (int(area) & 0xf)
    dockManager()->addDockWidgetTab(area, dock);
  else
    dockManager()->addDockWidgetFloating(dock);
  if (addWindowsEntry && m_windowsMenu) {
    auto* entry = new QVEXAction(widget->windowTitle(), QStringLiteral("menu_") + name, this);
    entry->setCheckable(true);
    if (iconText)
      entry->setIconText(*iconText);
    const bool disabledWhileComparing = docksDisabledWhileComparing().contains(name);
    connect(entry, &QAction::toggled, dock, [dock](bool on) { dock->toggleView(on); });
    connect(dock, &ads::CDockWidget::viewToggled, entry, [entry](bool open) {
      entry->setCheckedSilently(open);
    });
    connect(m_windowsMenu, &QMenu::aboutToShow, entry, [this, entry, dock, disabledWhileComparing] {
      entry->setCheckedSilently(!dock->isClosed());
      entry->setEnabled(!(disabledWhileComparing && isCompareActive()));
    });
    m_windowsMenu->insertAction(m_windowsInsertionPoint, entry);
    dock->setToggleViewAction(entry);
  }
  dock->setMinimumSizeHintMode(ads::CDockWidget::MinimumSizeHintFromContent);
  m_docks.append(dock);
  return dock;
}

ads::CDockWidget* DovMainWindow::dockWindow(const QString& name) const {
  for (ads::CDockWidget* dock : m_docks)
    if (dock->objectName() == name)
      return dock;
  return nullptr;
}

void DovMainWindow::showDockWidget(const QString& name) {
  if (ads::CDockWidget* dock = dockWindow(name))
    toggleDockWidget(dock, true, true);
}

void DovMainWindow::setLogWindowVisible(bool visible) {
  if (visible)
    showDockWidget(kDockTranslationLog);
  else if (ads::CDockWidget* dock = dockWindow(kDockTranslationLog))
    dock->toggleView(false);
}

bool DovMainWindow::isVisualPreviewOpen() const {
  ads::CDockWidget* dock = dockWindow(kDockLkDisplayView);
  return dock && !dock->isClosed();
}

bool DovMainWindow::isSchemaPreviewOpen() const {
  ads::CDockWidget* dock = dockWindow(kDockSchemaPreview);
  return dock && !dock->isClosed();
}

void DovMainWindow::toggleDockWidget(ads::CDockWidget* dock, bool show, bool raise) {
  if (!dock)
    return;
  dock->toggleView(show);
  if (show && raise) {
    dock->raise();
    activateWindow();
  }
}

void DovMainWindow::placeDockWidget(ads::CDockWidget* dock, int areas) {
  if (!dock)
    return;
  if (int(areas) & 0xf)
    dockManager()->addDockWidgetTab(ads::DockWidgetArea(int(areas) & 0xf), dock);
  else
    dockManager()->addDockWidgetFloating(dock);
}

void DovMainWindow::removeDockWindow(ads::CDockWidget* dock) {
  if (!dock)
    return;
  dockManager()->removeDockWidget(dock);
  m_docks.removeAll(dock);
  dock->deleteLater();
}

bool DovMainWindow::isStartPageShown() const {
  return m_view && m_view->isStartPageCurrent();
}

void DovMainWindow::hidePanelsForSpecialLayout() {
  if (m_notYetShown)
    return;
  if (normalLayout.isEmpty())
    normalLayout = saveFullState();
  for (ads::CDockWidget* dock : std::as_const(m_docks))
    dock->toggleView(false);
}

void DovMainWindow::hidePanelsForStartPage() {
  if (m_notYetShown)
    return;
  // Floating windows stay: only docked panels make room for the page.
  const QByteArray before = saveFullState();
  bool hidden = false;
  for (ads::CDockWidget* dock : std::as_const(m_docks)) {
    if (dock->isClosed() || dock->isFloating())
      continue;
    dock->toggleView(false);
    hidden = true;
  }
  if (hidden && normalLayout.isEmpty())
    normalLayout = before;
}

void DovMainWindow::restorePanelsAfterStartPage() {
  if (!m_notYetShown) {
    restoreNormalLayout();
    syncLayouts();
  }
}

void DovMainWindow::downloadFromServer(QWidget* parent) {
  Q_UNUSED(parent);
  DovApp::log(tr("Downloading workspaces from a server is not available in this build."), 6);
}

void DovMainWindow::downloadFromServerDataVirtualization(QWidget* parent) {
  Q_UNUSED(parent);
  DovApp::log(tr("Downloading workspaces from a server is not available in this build."), 6);
}

void DovMainWindow::restoreNormalLayout() {
  if (!m_closing && !normalLayout.isEmpty()) {
    restoreFullState(normalLayout);
    normalLayout.clear();
  }
  activateWindow();
  focusCurrentView();
}

QVEXAction* DovMainWindow::makeAction(const QString& id, const QString& text,
                                      const QKeySequence& keys, const QString& tip) {
  auto* action = new QVEXAction(text, id, this);
  if (!keys.isEmpty())
    action->setShortcut(keys);
  if (!tip.isEmpty())
    action->setToolTipAndStatusTip(tip);
  addAction(action);
  return action;
}

void DovMainWindow::createActionsAndMenus() {
  QMenuBar* bar = menuBar();

  // File
  m_fileMenu = bar->addMenu(tr("&File"));
  m_fileMenu->setObjectName("FileMenu");
  QVEXAction* newAction = makeAction(dovconst::kActFileNew, tr("&New"), QKeySequence::New,
                                     tr("Create a new workspace"));
  connect(newAction, &QAction::triggered, this, &DovMainWindow::fileNew);
  QVEXAction* openAction = makeAction(dovconst::kActFileOpen, tr("&Open..."), QKeySequence::Open,
                                      tr("Open an existing workspace"));
  connect(openAction, &QAction::triggered, this, &DovMainWindow::fileOpen);
  m_fileMenu->addAction(newAction);
  m_fileMenu->addAction(openAction);
  m_recentMenu = m_fileMenu->addMenu(tr("Open &Recent"));
  m_recentMenu->setObjectName("RecentMenu");
  connect(m_recentMenu, &QMenu::aboutToShow, this, &DovMainWindow::rebuildRecentMenu);
  rebuildRecentMenu();
  QVEXAction* closeAction = makeAction(dovconst::kActFileClose, tr("&Close"), QKeySequence(),
                                       tr("Close the workspace"));
  connect(closeAction, &QAction::triggered, this, &DovMainWindow::fileClose);
  m_fileMenu->addAction(closeAction);
  m_fileMenu->addSeparator();
  QVEXAction* saveAction = makeAction(dovconst::kActFileSave, tr("&Save"), QKeySequence::Save,
                                      tr("Save the workspace"));
  connect(saveAction, &QAction::triggered, this, &DovMainWindow::fileSave);
  QVEXAction* saveAsAction = makeAction(dovconst::kActFileSaveAs, tr("Save &As..."),
                                        QKeySequence::SaveAs,
                                        tr("Save the workspace under another name"));
  connect(saveAsAction, &QAction::triggered, this, &DovMainWindow::fileSaveAs);
  m_fileMenu->addAction(saveAction);
  m_fileMenu->addAction(saveAsAction);
  m_fileMenu->addSeparator();
  QVEXAction* exitAction = makeAction(dovconst::kActFileExit, tr("E&xit"), QKeySequence::Quit,
                                      tr("Quit the program"));
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  m_fileMenu->addAction(exitAction);

  // View: Windows (dock entries before the insertion point), layouts, bars.
  m_viewMenu = bar->addMenu(tr("&View"));
  m_viewMenu->setObjectName("ViewMenu");
  m_windowsMenu = m_viewMenu->addMenu(tr("&Windows"));
  m_windowsMenu->setObjectName("WindowsMenu");
  m_windowsInsertionPoint = m_windowsMenu->addSeparator();
  auto* statusEntry = new QVEXAction(tr("&Status Bar"), QStringLiteral("menu_status bar"), this);
  statusEntry->setCheckable(true);
  statusEntry->setChecked(true);
  connect(statusEntry, &QAction::toggled, m_statusBar, &QWidget::setVisible);
  m_windowsMenu->addAction(statusEntry);
  auto* layouts = new QVEXLayoutMenu(0, this, QVEXMainWindow::kPrivateLayouts);
  layouts->setTitle(tr("&Layouts"));
  layouts->setObjectName("LayoutMenu");
  layouts->setParent(m_viewMenu, layouts->windowFlags());
  m_viewMenu->addMenu(layouts);
  QVEXAction* resetLayout = makeAction(QStringLiteral("ViewResetLayout"), tr("&Reset Layout"),
                                       QKeySequence(), tr("Return the windows to their first arrangement"));
  connect(resetLayout, &QAction::triggered, this, [this] { resetWindowLayout(); });
  m_viewMenu->addAction(resetLayout);

  // Help
  m_helpMenu = bar->addMenu(tr("&Help"));
  m_helpMenu->setObjectName("HelpMenu");
  QVEXAction* about = makeAction(QStringLiteral("HelpAbout"), tr("&About VEX Dovel..."),
                                 QKeySequence(), tr("Show the program's version"));
  connect(about, &QAction::triggered, this, [] {
    QVEXMessageBox::showInformation(DovApp::dialogParent(), DovApp::applicationDisplayName(),
                                    QStringLiteral("Build %1").arg(ui::core::programBuildNumber()),
                                    DovApp::applicationDisplayName());
  });
  m_helpMenu->addAction(about);

  createToolBar();

  // Ctrl+H brings the start page back.
  auto* startPage = new QAction(this);
  startPage->setObjectName("ShowStartPage");
  startPage->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
  connect(startPage, &QAction::triggered, this, [this] { tabWidget()->showStartPage(true); });
  addAction(startPage);

  for (QAction* action : bar->actions())
    if (QMenu* menu = action->menu())
      collectShortcutActions(menu);
  // Menus refresh their entries as they open.
  for (QMenu* menu : {m_fileMenu, m_viewMenu, m_helpMenu})
    connect(menu, &QMenu::aboutToShow, menu, [menu] {
      for (QAction* action : menu->actions())
        if (auto* vexAction = qobject_cast<QVEXAction*>(action))
          vexAction->updateState();
    });
}

void DovMainWindow::createToolBar() {
  m_toolBar = new QVEXToolBar(tr("Main Toolbar"), this);
  m_toolBar->setObjectName("MainToolBar");
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  m_toolBarManager = new QVEXToolBarManager(this);
  m_toolBarManager->setToolBar(m_toolBar);
  // Categories are the menu titles without "&".
  const QString fileCategory = m_fileMenu->title().remove(QLatin1Char('&'));
  for (const QString& id : {dovconst::kActFileNew, dovconst::kActFileOpen, dovconst::kActFileSave,
                            dovconst::kActFileSaveAs, dovconst::kActFileClose})
    if (auto* action = findChild<QVEXAction*>(id, Qt::FindDirectChildrenOnly))
      m_toolBarManager->addAction(fileCategory, action);
  m_toolBarManager->setToolBarLayout(
      {dovconst::kActFileNew, dovconst::kActFileOpen, dovconst::kActFileSave});
}

void DovMainWindow::collectShortcutActions(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu())
      collectShortcutActions(sub);
    else if (auto* vexAction = qobject_cast<QVEXAction*>(action); vexAction && !action->shortcut().isEmpty())
      m_shortcutActions.insert(vexAction);
  }
}

void DovMainWindow::updateToolBarActions() {
  for (QAction* action : m_toolBar->actions())
    if (auto* vexAction = qobject_cast<QVEXAction*>(action))
      vexAction->updateState();
  for (QVEXAction* action : std::as_const(m_shortcutActions))
    action->updateState();
}

bool DovMainWindow::isToolBarVisible() const { return m_toolBar && m_toolBar->isVisible(); }
void DovMainWindow::setToolBarVisible(bool visible) { m_toolBar->setVisible(visible); }
void DovMainWindow::setMenuBarVisible(bool visible) { menuBar()->setVisible(visible); }
void DovMainWindow::setFileMenuEnabled(bool enabled) { m_fileMenu->setEnabled(enabled); }

void DovMainWindow::rebuildRecentMenu() {
  m_recentMenu->clear();
  QVEXRecentFileManager* recent = DovApp::recentFileManager();
  const int n = recent ? recent->count() : 0;
  for (int i = 1; i <= n; ++i) {
    const QString path = recent->getRecentFile(i);
    if (path.isEmpty())
      continue;
    QAction* entry = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i).arg(path));
    connect(entry, &QAction::triggered, this, [this, path] { openRecentFile(path); });
  }
  m_recentMenu->setEnabled(n > 0);
}

DovSuperDocView* DovMainWindow::tabWidget() const { return m_view; }

DovCanvas* DovMainWindow::currentCanvas() const { return m_view->currentCanvas(); }

QVEXLogFileWidget* DovMainWindow::logWidget() const {
  return m_log ? m_log->logFileWidget() : nullptr;
}

bool DovMainWindow::isCompareActive() const { return false; }

void DovMainWindow::setTranslationRunning(bool running) {
  if (m_translationRunning == running)
    return;
  m_translationRunning = running;
  emit translationStateChanged();
  updateFrameTitle();
}

bool DovMainWindow::canPause() const {
  return m_translationRunning && !m_debugging && !m_translationPaused;
}

bool DovMainWindow::canRun() const {
  if (m_translationRunning)
    return false;
  return !DovApp::isDocumentReady() ||
         DovApp::activeDocument()->documentType() != DovSuperDoc::CustomTransformerType;
}

bool DovMainWindow::canRunOrResume() const {
  return m_translationRunning ? m_translationPaused : canRun();
}

void DovMainWindow::onTranslationStarted() {
  setFileMenuEnabled(false);
  enableBusyIndicator(true);
  setTranslationRunning(true);
  m_translationPaused = false;
  updateFrameTitle();
}

void DovMainWindow::onTranslationFinished() {
  enableBusyIndicator(false);
  setFileMenuEnabled(true);
  setTranslationRunning(false);
  m_translationPaused = false;
  m_debugging = false;
  updateFrameTitle();
}

void DovMainWindow::setStatus(bool busy, const QString& message, bool log, int level) {
  enableBusyIndicator(busy);
  m_statusBar->setLeftMessage(message);
  if (log)
    DovApp::log(message, level);
}

void DovMainWindow::setStatus(const QString& message) { m_statusBar->setLeftMessage(message); }

void DovMainWindow::enableBusyIndicator(bool on) { m_statusBar->enableBusyIndicator(on); }

void DovMainWindow::updateStatusBar(const QString& text) { m_statusBar->setRightMessage(text); }

void DovMainWindow::showProductInfoInStatusBar() {
  m_statusBar->setRightMessage(QStringLiteral("VEX Dovel(R) 2024.0.0.0 - 20240601 - Build %1 - linux-x64 - %2")
                                   .arg(ui::core::programBuildNumber())
                                   .arg(ui::core::vexHome()));
}

void DovMainWindow::logMessage(const QString& message, int level) { DovApp::log(message, level); }

void DovMainWindow::requestTransformerReload() {
  emit QVEXTgNotifier::instance()->transformerReloadRequested();
  emit QVEXTgNotifier::instance()->embeddedTransformersChanged();
}

void DovMainWindow::updateFrameTitle() {
  QString title = DovApp::titleOverride();
  if (title.isEmpty()) {
    QString application = QGuiApplication::applicationDisplayName();
    if (application.isEmpty())
      application = QStringLiteral("VEX Dovel");
    // The display name goes last: the window system adds it to any title
    // that does not already end with it.
    QString name = tr("Untitled");
    if (DovApp::isDocumentReady()) {
      DovSuperDoc* doc = DovApp::activeDocument();
      name = doc->workspaceTitle();
      if (doc->operationStack && doc->operationStack->isModified())
        name += QLatin1Char('*');
    }
    title = QStringLiteral("%1 (%2, build %3) - %4")
                .arg(name, QVEXVersionForTitleBar())
                .arg(ui::core::programBuildNumber())
                .arg(application);
  }
  if (m_translationRunning)
    title = tr("(Running)") + QLatin1Char(' ') + title;
  setWindowTitle(title);
}

void DovMainWindow::logHelpStatusMessage(bool helpAvailable) {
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

void DovMainWindow::refreshDocumentPanels() {
  // The navigator, connection dialogs and inspection panels refresh here as
  // they are added; the title follows the document.
  updateFrameTitle();
}

void DovMainWindow::redrawCurrentCanvas() {
  // Canvases redraw their connections here once documents have canvases.
}

void DovMainWindow::fileNew() {
  DocumentController* controller = DovApp::activeDocumentController();
  if (!controller || !controller->closeDocument(false))
    return;
  tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
  updateFrameTitle();
}

void DovMainWindow::fileOpen() {
  const QString path = QVEXSelectFileToOpen(
      DovApp::dialogParent(), tr("Open"), QString(),
      tr("VEX Dovel Files (*.vxw *.VXW);;VEX Template Files (*.vxwt *.VXWT);;All Files (*)"));
  if (!path.isEmpty())
    openRecentFile(path);
}

void DovMainWindow::openRecentFile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    askRemoveMissingRecentFile(path);
    return;
  }
  DocumentController* controller = DovApp::activeDocumentController();
  if (!controller || !controller->closeDocument(false))
    return;
  controller->openFile(path, -1);
  if (DovApp::isDocumentReady())
    tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
}

void DovMainWindow::fileClose() {
  if (DocumentController* controller = DovApp::activeDocumentController())
    if (controller->closeDocument(false))
      tabWidget()->showStartPage(true);
}

bool DovMainWindow::fileSave() {
  DocumentController* controller = DovApp::activeDocumentController();
  const bool saved = controller && controller->save();
  updateFrameTitle();
  return saved;
}

bool DovMainWindow::fileSaveAs() {
  DocumentController* controller = DovApp::activeDocumentController();
  const bool saved = controller && controller->saveAs();
  updateFrameTitle();
  return saved;
}

void DovMainWindow::onIdleTimer() {
  updateToolBarActions();
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->purgeRemovedDocuments();
  emit idleTick();
  if (m_immediateShutdown)
    QCoreApplication::exit(0);
}

void DovMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  m_notYetShown = false;
  if (!m_idleTimer.isActive())
    m_idleTimer.start(kIdleIntervalMs, Qt::CoarseTimer, this);
  onIdleTimer();
}

void DovMainWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_idleTimer.timerId()) {
    onIdleTimer();
    return;
  }
  QMainWindow::timerEvent(event);
}

void DovMainWindow::closeEvent(QCloseEvent* event) {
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
  saveWindowState();
  sendLayoutStats();
  m_toolBarManager->saveLayout(kToolbarKey);
  m_stateSaved = true;
  m_docks.clear();
  event->accept();
  QMainWindow::closeEvent(event);
}

void DovMainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (DovCanvas* canvas = currentCanvas())
      canvas->setDragMode(0);
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
    event->accept();
    QVEXHelpAssistant::instance()->showHelp(
        QStringList{QStringLiteral("VEX_KEYWORD"), QStringLiteral("dov_index")});
    return;
  }
  QVEXMainWindow::keyPressEvent(event);
}
