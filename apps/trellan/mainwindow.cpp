/*
 * Builds the translation window and decides what each request becomes. init() has to succeed
 * before the window is used, since it creates the log, translator, start page, actions and menus
 * that the other methods reach without null checks. Dropped and recent files go through
 * startFile(), which either runs a workspace with runningFile() or opens a prompt with
 * translating(). The translator's signals then come back to handlers that switch the controls,
 * delete pending files and set lastResult_. saveTempFiles_ decides whether those files and earlier
 * log text are kept.
 */
#include "mainwindow.h"

#include "browsecoordsysaction.h"
#include "browseformatsaction.h"
#include "browsetransformationsaction.h"

#include <qvexext/purgetempfilesaction.h>
#include <qvexext/qvexabout.h>
#include <qvexext/qvexapplication.h>
#include <qvexext/qvexhelpassistant.h>
#include <qvexext/qvexhelpengine.h>
#include <qvexext/qvexmessagebox.h>
#include <qvexext/qvexquerydialog.h>
#include <qvexext/qvexrecentfilemanager.h>
#include <qvexext/qvexstartpage.h>
#include <qvexext/qvexstockactions.h>
#include <qvexext/qvextoolbar.h>
#include <qvexext/recentfileaction.h>
#include <qvexlog/qvexlogfilewidget.h>
#include <qvexlog/qvexlogmanager.h>
#include <qvexlog/qvexstatusbar.h>
#include <qvexpublishedparameterextractor.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <seams/failures.h>
#include <ui/param/model/defaultmanager.h>
#include <ui/param/model/form.h>
#include <vexobj/isession.h>
#include <vexuicore/files.h>
#include <vexuicore/session.h>
#include <vexuicore/text.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>

#include <memory>

namespace {
// The help state last seen by logHelpStatusMessage(); at most one of the two is true. They sit at
// file scope, so they are shared by all windows of the process.
bool helpAvailableLogged = false;
bool helpUnavailableLogged = false;

void logInfo(const QString& text) { QVEXLogManager::instance()->message(4, text); }
void logError(const QString& text) { QVEXLogManager::instance()->message(7, text); }
} // namespace

MainWindow::MainWindow() : QMainWindow(nullptr)
{
  setObjectName(QStringLiteral("VEXTrellanMainWindow"));
  initApplicationIcon(this, QStringLiteral("vextrellan"));
  // Connected in the constructor rather than in init(), so a status that arrives before init() is
  // handled too. The handler needs no widget of this window, as it writes to the log manager.
  connect(QVEXHelpEngine::instance(), &QVEXHelpEngine::helpInitialized, this,
          &MainWindow::logHelpStatusMessage);
}

MainWindow::~MainWindow()
{
  // logWidget_ is null if init() never ran. The widget was registered under two names, so both
  // registrations are withdrawn while it still exists; as a child it is destroyed later, by the
  // base class.
  if (logWidget_) {
    QVEXLogManager::instance()->unregisterView(QString(), logWidget_);
    QVEXLogManager::instance()->unregisterView(QStringLiteral("vexobj"), logWidget_);
  }
  // Created without a parent, so Qt does not delete it. The session, by contrast, is not owned
  // here and is merely forgotten.
  delete recentFileManager_;
  session_ = nullptr;
}

QSize MainWindow::sizeHint() const { return QSize(1100, 725); }

QString MainWindow::quotePath(const QString& path)
{
  if (!path.contains(QLatin1Char(',')) && !path.contains(QLatin1Char('"')) &&
      !path.contains(QLatin1Char(' ')))
    return path;
  QString out = path;
  // The inner quotes are doubled before the outer pair is added; the other way round the outer
  // pair would be doubled as well. The path a "b".tab becomes "a ""b"".tab".
  out.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

// Returns 0 on success and 1 as soon as a step fails, leaving the later steps undone. The order
// matters: the start page takes the recent file manager, setupActions() uses the log widget, the
// stack and the start page, and the menus and tool bar take the finished actions.
int MainWindow::init(vex::v1_1::ISession* session)
{
  session_ = session;
  stack_ = new QStackedWidget(this);
  setWindowTitle(QGuiApplication::applicationDisplayName());
  logWidget_ = new QVEXLogFileWidget(QString(), this, session, 13);
  translator_ = new QVEXTranslator(this);
  translator_->flag2 = true;
  connect(translator_, &QVEXTranslator::promptAccepted, this, &MainWindow::translatorPromptAccepted);
  connect(translator_, &QVEXTranslator::generationAboutToStart, this, &MainWindow::onGenerationAboutToStart);
  connect(translator_, &QVEXTranslator::generationDone, this, &MainWindow::onGenerationDone);
  connect(translator_, &QVEXTranslator::translationAboutToStart, this,
          &MainWindow::onTranslationAboutToStart);
  connect(translator_, &QVEXTranslator::translationDone, this, &MainWindow::onTranslationDone);
  connect(translator_, &QVEXTranslator::fileError, this, &MainWindow::onFileError);
  connect(translator_, &QVEXTranslator::batchFileCreationDone, this, &MainWindow::onBatchFileCreationDone);
  logWidget_->setObjectName(QStringLiteral("VEX Trellan Log Widget"));
  // The log widget is registered under the empty name and under "vexobj"; the destructor has to
  // undo the same two.
  QVEXLogManager::instance()->registerView(QString(), logWidget_);
  QVEXLogManager::instance()->registerView(QStringLiteral("vexobj"), logWidget_);
  if (setupRecentFileManager() != 0)
    return 1;

  startPage_ = new QVEXStartPage(recentFileManager_, this);
  startPage_->setObjectName(QStringLiteral("trellanStartPage"));
  // The action does not exist yet at this point. The lambda reads translateAction_ when the button
  // is clicked, by which time setupActions() has set it. The enabled test keeps the button from
  // starting a run that the action itself would not allow.
  startPage_->addActionButton(tr("Translate"),
                              QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslate), [this] {
                                if (translateAction_->isEnabled())
                                  translateAction_->execute();
                              });
  startPage_->addActionButton(tr("Run"), QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericRun),
                              [this] {
                                if (runFileAction_->isEnabled())
                                  runFileAction_->execute();
                              });
  connect(startPage_, &QVEXStartPage::recentFileSelected, this, &MainWindow::openRecentFile);
  connect(startPage_, &QVEXStartPage::showHelpContent, this,
          [] { QVEXHelpAssistant::instance()->showHelp(QStringLiteral("trellan_welcome"), true); });
  stack_->addWidget(startPage_);
  stack_->addWidget(logWidget_);
  setCentralWidget(stack_);

  auto* status = new QVEXStatusBar(this);
  status->setObjectName(QStringLiteral("VEX Trellan Status Bar"));
  setStatusBar(status);
  QVEXLogManager::instance()->registerView(QStringLiteral("status"), status);

  if (setupDragAndDrop() != 0 || setupActions() != 0)
    return 1;
  setupMenuBar();
  setupToolBars();
  // Comes last because it touches the actions, the start page's buttons and the recent file
  // entries, all of which must exist by now.
  updateMenuToolbarState(false);
  status->show();
  return 0;
}

int MainWindow::setupRecentFileManager()
{
  // "trellan.init": a window that cannot start, for the start-up's tests.
  if (platform::seams::Failures::isOn(QStringLiteral("trellan.init")))
    return 1;
  // The null last argument leaves the manager without an owner, which is why the destructor
  // deletes it.
  recentFileManager_ =
      new QVEXRecentFileManager(0, QStringLiteral("VEX Trellan"), QStringLiteral("RecentFiles/Records/"),
                                QStringLiteral("RecentFiles/MaxRecentFiles"), nullptr);
  return recentFileManager_ ? 0 : 1;
}

// Creates the actions and connects them; setupMenuBar() and setupToolBars() place them afterwards.
// It needs startPage_, stack_ and logWidget_, because it calls showStartPage() and sets icons on
// the log widget's own actions.
int MainWindow::setupActions()
{
  translateAction_ = new TranslateAction(this);
  batchAction_ = new BatchAction(this);
  // A lambda is used because translating() has default arguments, which do not apply when a member
  // function is connected directly to a signal with fewer parameters. The batch and run actions
  // below do it for the same reason.
  connect(translateAction_, &TranslateAction::executed, this,
          [this](TranslationPromptMode m) { translating(m); });
  connect(batchAction_, &BatchAction::executed, this, [this](TranslationPromptMode m) { translating(m); });
  runFileAction_ = new RunFileAction(this);
  connect(runFileAction_, &RunFileAction::executed, this, [this](const QString& f) { runningFile(f); });
  workspaceRunnerAction_ = new WorkspaceRunnerAction(this);
  connect(workspaceRunnerAction_, &WorkspaceRunnerAction::executed, this,
          &MainWindow::runningWorkspaceRunnerFile);
  reRunFileAction_ = new ReRunFileAction(this);
  connect(reRunFileAction_, &ReRunFileAction::executed, this, &MainWindow::reRunFile);

  stopAction_ = new QVEXStopAction(this);
  stopAction_->setToolTip(tr("Stop the translation"));
  stopAction_->setStatusTip(tr("Stop the translation"));
  connect(stopAction_, &QAction::triggered, this, &MainWindow::abort);

  homeAction_ = new QAction(
      QVEXResourceManager::getThemeIcon(QStringLiteral("document-homepage"), qvexres::Icon::kGenericHome),
      tr("Home"), this);
  homeAction_->setObjectName(QStringLiteral("home"));
  // Home and Log share Ctrl+Tab. showStartPage() and hideStartPage() keep exactly one of the two
  // actions enabled, so the shared key is not ambiguous and flips between the pages.
  homeAction_->setShortcuts({QKeySequence(tr("Ctrl+H")), QKeySequence(tr("Ctrl+Tab"))});
  logAction_ = new QAction(
      QVEXResourceManager::getThemeIcon(QStringLiteral("document-log"), qvexres::Icon::kTranslationLogView),
      tr("Log"), this);
  logAction_->setObjectName(QStringLiteral("log"));
  logAction_->setShortcuts({QKeySequence(tr("Ctrl+L")), QKeySequence(tr("Ctrl+Tab"))});
  connect(homeAction_, &QAction::triggered, this, &MainWindow::showStartPage);
  connect(logAction_, &QAction::triggered, this, &MainWindow::hideStartPage);
  // Sets the first page and, with it, the opposite enabled states of the Home and Log actions, so
  // both must have been created before this call.
  showStartPage();

  if (setupExitAction() != 0)
    return 1;
  aboutAction_ = new QVEXAboutAction(this);
  connect(aboutAction_, &QAction::triggered, this, [this] {
    QVEXAbout about(this, true);
    about.exec();
  });
  QSettings user(QSettings::UserScope, QStringLiteral("Tellmark"), QStringLiteral("VEX"));
  // Any case of "true" switches the update check off. A missing value reads as empty text, which
  // leaves it on. When off, checkForUpdatesAction_ stays null, and setupMenuBar() tests for that.
  if (user.value(QStringLiteral("DisableUpdates")).toString().toLower() != QLatin1String("true")) {
    checkForUpdatesAction_ = new QVEXCheckForUpdatesAction(this);
    connect(checkForUpdatesAction_, &QAction::triggered, this, [this] { checkForUpdates(this); });
  }
  saveTempFilesAction_ = new SaveTempFilesAction(this);
  connect(saveTempFilesAction_, &QAction::toggled, this, &MainWindow::setSaveTempFiles);
  logWidget_->copyAction()->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericCopy));
  logWidget_->findAction()->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFind));
  logWidget_->findNextAction()->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFindAgain));
  logWidget_->wordWrapAction()->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kWordwrap));
  logWidget_->saveAction()->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericSave));
  generateAction_ = new GenerateAction(this);
  connect(generateAction_, &GenerateAction::executed, this, &MainWindow::onGenerateActionTriggered);
  browseCoordSysAction_ = new BrowseCoordSysAction(this);
  browseTransformationsAction_ = new BrowseTransformationsAction(this);
  browseFormatsAction_ = new BrowseFormatsAction(this);
  purgeAction_ = new PurgeTempFilesAction(this);
  connect(purgeAction_, &PurgeTempFilesAction::executed, this, &MainWindow::tempFilesPurged);
  optionsAction_ = new OptionsAction(this);
  helpTopic5Action_ = new QVEXHelpAction(5, this);
  helpTopic5Action_->setShortcut(QKeySequence::HelpContents);
  helpTopic5Action_->setShortcutContext(Qt::ApplicationShortcut);
  helpTopic1Action_ = new QVEXHelpAction(1, this);
  trainingAction_ = new QVEXGoToTrainingResourcesAction(this);
  knowledgeBaseAction_ = new QVEXKnowledgeBaseAction(this);
  supportAction_ = new QVEXContactTellmarkSupportAction(this);
  return 0;
}

int MainWindow::setupExitAction()
{
  exitAction_ = new QVEXExitAction(this);
  // connect() returns a handle that converts to false on failure, which turns into the 1 that
  // makes setupActions(), and so init(), fail.
  return connect(exitAction_, &QAction::triggered, this, &MainWindow::cleanup) ? 0 : 1;
}

void MainWindow::cleanup() { close(); }

// Must follow setupActions(), since it adds the actions by pointer. It also creates fileMenu_ and
// exitSeparator_, which updateRecentFileList() relies on later.
void MainWindow::setupMenuBar()
{
  fileMenu_ = menuBar()->addMenu(tr("&File"));
  fileMenu_->setObjectName(QStringLiteral("FileMenu"));
  fileMenu_->addAction(translateAction_);
  fileMenu_->addAction(runFileAction_);
  fileMenu_->addAction(workspaceRunnerAction_);
  fileMenu_->addAction(reRunFileAction_);
  fileMenu_->addAction(stopAction_);
  fileMenu_->addSeparator();
  // Called between the two separators, so that plain appending puts the recent files in their
  // place. Entries added later are inserted before exitSeparator_ instead.
  setupRecentFileAction();
  exitSeparator_ = fileMenu_->addSeparator();
  fileMenu_->addAction(exitAction_);
  // Sends the menu's key events through eventFilter(), which swaps the run entry for the workspace
  // runner entry.
  fileMenu_->installEventFilter(this);

  logMenu_ = menuBar()->addMenu(tr("&Log"));
  logMenu_->addActions(logWidget_->logActions());

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->addAction(homeAction_);
  view->addAction(logAction_);

  toolsMenu_ = menuBar()->addMenu(tr("&Tools"));
  toolsMenu_->setObjectName(QStringLiteral("ToolsMenu"));
  toolsMenu_->addAction(generateAction_);
  toolsMenu_->addAction(batchAction_);
  toolsMenu_->addAction(saveTempFilesAction_);
  toolsMenu_->addAction(purgeAction_);
  toolsMenu_->addAction(browseCoordSysAction_);
  toolsMenu_->addAction(browseTransformationsAction_);
  toolsMenu_->addAction(browseFormatsAction_);
  toolsMenu_->addSeparator();
  toolsMenu_->addAction(optionsAction_);

  helpMenu_ = menuBar()->addMenu(tr("&Help"));
  helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
  helpMenu_->addAction(helpTopic5Action_);
  helpMenu_->addAction(helpTopic1Action_);
  helpMenu_->addSeparator();
  helpMenu_->addAction(supportAction_);
  helpMenu_->addAction(knowledgeBaseAction_);
  helpMenu_->addAction(trainingAction_);
  // Null when updates are disabled in the settings; the separator is then left out too.
  if (checkForUpdatesAction_) {
    helpMenu_->addSeparator();
    helpMenu_->addAction(checkForUpdatesAction_);
  }
  helpMenu_->addSeparator();
  helpMenu_->addAction(aboutAction_);
  connect(helpMenu_, &QMenu::aboutToShow, helpTopic5Action_, &QVEXHelpAction::updateState);
}

void MainWindow::setupToolBars()
{
  toolBar_ = new QVEXToolBar(QStringLiteral("VEX Trellan Toolbar"), this);
  addToolBar(toolBar_);
  toolBar_->addAction(translateAction_);
  toolBar_->addSeparator();
  toolBar_->addAction(runFileAction_);
  toolBar_->addAction(reRunFileAction_);
  toolBar_->addAction(stopAction_);
  toolBar_->addSeparator();
  toolBar_->addAction(generateAction_);
  toolBar_->addSeparator();
  toolBar_->addAction(homeAction_);
  toolBar_->addAction(logAction_);
  toolBar_->addSeparator();
  toolBar_->addAction(logWidget_->saveAction());
  toolBar_->addSeparator();
  toolBar_->addAction(logWidget_->copyAction());
  toolBar_->addAction(logWidget_->findAction());
  toolBar_->addAction(logWidget_->findNextAction());
  toolBar_->addAction(logWidget_->wordWrapAction());
}

int MainWindow::setupDragAndDrop()
{
  setAcceptDrops(true);
  // The queued connection lets dropEvent() return before startFile() runs. startFile() can open a
  // modal dialog, and a direct call would hold up the drop, and the program it came from, until
  // that dialog closed.
  return connect(
             this, &MainWindow::fileDropped, this, [this](const QString& text) { startFile(text); },
             Qt::QueuedConnection)
             ? 0
             : 1;
}

// Returns null if the connection fails, having deleted the action, so callers must test the result
// before adding it to a menu. The chosen file goes to startFile(), like a dropped one.
RecentFileAction* MainWindow::createNewRecentFileAction(uint id)
{
  auto* action = new RecentFileAction(this, recentFileManager_, id);
  if (!connect(action, &RecentFileAction::executed, this, &MainWindow::startFile)) {
    delete action;
    return nullptr;
  }
  return action;
}

int MainWindow::setupRecentFileAction()
{
  // Ids count from 1, while positions in recentFileActions_ count from 0: the action with id 1 is
  // at position 0.
  for (int id = 1; id <= recentFileManager_->numRecentMenuItems(); ++id) {
    RecentFileAction* action = createNewRecentFileAction(uint(id));
    if (!action)
      return 1;
    fileMenu_->addAction(action);
    recentFileActions_.append(action);
  }
  return 0;
}

// Brings the number of menu entries in line with the manager, then refreshes them all. Call it
// after each change to the recent file list. Going from 3 entries to 5 creates ids 4 and 5; going
// from 5 to 3 deletes the last two, so the ids stay 1 to n without gaps.
void MainWindow::updateRecentFileList()
{
  const int n = recentFileManager_->numRecentMenuItems();
  while (recentFileActions_.size() > n) {
    RecentFileAction* last = recentFileActions_.takeLast();
    fileMenu_->removeAction(last);
    delete last;
  }
  while (recentFileActions_.size() < n) {
    RecentFileAction* action = createNewRecentFileAction(uint(recentFileActions_.size() + 1));
    // Ends the loop on failure, as the list would not grow and the condition would stay true
    // forever.
    if (!action)
      break;
    fileMenu_->insertAction(exitSeparator_, action);
    recentFileActions_.append(action);
  }
  for (RecentFileAction* action : std::as_const(recentFileActions_))
    action->refresh();
}

void MainWindow::openRecentFile(int index)
{
  // The start page counts from 1.
  const int at = index - 1;
  // Index 1 picks position 0. An index of 0 or one past the end is ignored, and so is a disabled
  // entry, which is how entries are left during a run.
  if (at >= 0 && at < recentFileActions_.size() && recentFileActions_.at(at)->isEnabled())
    recentFileActions_.at(at)->onTriggered();
}

// Reloads the page each time it is shown, so files added since the last visit appear. The log
// widget's display actions are turned off while the log is hidden; hideStartPage() turns them on
// again.
void MainWindow::showStartPage()
{
  startPage_->load();
  stack_->setCurrentWidget(startPage_);
  homeAction_->setEnabled(false);
  logAction_->setEnabled(true);
  logWidget_->enableDisplayWidgetActions(false);
}

void MainWindow::hideStartPage()
{
  stack_->setCurrentWidget(logWidget_);
  homeAction_->setEnabled(true);
  logAction_->setEnabled(false);
  logWidget_->enableDisplayWidgetActions(true);
}

// Only stores the choice. translating() and onGenerateActionTriggered() copy it to the translator
// when they start, while the handlers of the translator's signals read it directly, so a change
// during a run already affects what they delete.
void MainWindow::setSaveTempFiles(bool newvalue)
{
  saveTempFiles_ = newvalue;
  statusBar()->showMessage(newvalue ? tr("Saving Temporary Files") : tr("Not Saving Temporary Files"), 5000);
}

void MainWindow::setStatusBarMessage(QString message) { statusBar()->showMessage(message, 5000); }

void MainWindow::tempFilesPurged()
{
  logWidget_->updateFont();
  logInfo(tr("Cleared undeleted temporary VEX files from ") + ui::core::tempDir());
}

// Logs changes of state, not each signal. Help that is available from the start is recorded
// silently; a message that it is available appears only after one that it was not. Unavailable,
// unavailable, available therefore gives two log lines.
void MainWindow::logHelpStatusMessage(bool helpAvailable)
{
  if (helpAvailable) {
    if (helpAvailableLogged)
      return;
    if (helpUnavailableLogged)
      logInfo(QVEXHelpStatusMessage(true));
    helpAvailableLogged = true;
    helpUnavailableLogged = false;
  } else {
    if (helpUnavailableLogged)
      return;
    logInfo(QVEXHelpStatusMessage(false));
    helpAvailableLogged = false;
    helpUnavailableLogged = true;
  }
}

// While the File menu has the keyboard, holding Ctrl and Shift together shows the workspace runner
// entry in place of the run entry; releasing either key swaps them back. Returning true keeps
// these key events from the menu, and everything else goes to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == fileMenu_) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->modifiers() & Qt::ControlModifier) && (key->modifiers() & Qt::ShiftModifier)) {
        runFileAction_->setVisible(false);
        workspaceRunnerAction_->setVisible(true);
        return true;
      }
    } else if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control) {
        workspaceRunnerAction_->setVisible(false);
        runFileAction_->setVisible(true);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
  // Leaving the event unaccepted refuses the drag, so no drop follows and no file is started
  // behind an open modal dialog.
  if (QApplication::activeModalWidget())
    return;
  if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) { dropUrls(event->mimeData()->urls()); }

void MainWindow::dropUrls(const QList<QUrl>& urls)
{
  if (urls.isEmpty())
    return;
  QStringList paths;
  for (const QUrl& url : urls) {
    // toLocalFile() is empty for an address that is not a local file, and such entries are
    // dropped.
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    if (!path.isEmpty())
      paths << quotePath(path);
  }
  // Several files travel as one text, with commas between them, which is why quotePath() quotes a
  // path that contains a comma. Dropping /d/a b.tab and /d/c.tab emits "/d/a b.tab",/d/c.tab.
  emit fileDropped(paths.join(QLatin1Char(',')));
  activateWindow();
  raise();
}

// The one place that switches the window between idle and running; the handlers for the start and
// end of a generation or translation call it. Everything is set from the argument, so repeated
// calls do no harm.
void MainWindow::updateMenuToolbarState(bool running)
{
  for (QAction* a : QList<QAction*>{translateAction_, exitAction_, generateAction_, runFileAction_,
                                    batchAction_, reRunFileAction_})
    a->setEnabled(!running);
  for (RecentFileAction* a : std::as_const(recentFileActions_))
    a->setEnabled(!running);
  if (stopAction_->isEnabled() != running)
    stopAction_->setEnabled(running);
  stopAction_->updateState();
  // Set again after updateState(), so that the final state follows running whatever that call did.
  stopAction_->setEnabled(running);
  // The start page starts runs too: its buttons and recent files wait.
  for (QPushButton* button : startPage_->actionButtons())
    button->setEnabled(!running);
  startPage_->recentFileList()->setEnabled(!running);
  setCursor(running ? Qt::WaitCursor : Qt::ArrowCursor);
}

// ---- Runs ------------------------------------------------------------------

bool MainWindow::refuseWhileTranslating()
{
  // Disabling the actions is not enough, because drops and direct calls to startFile() do not pass
  // through them. Each method that hands work to the translator therefore asks here first.
  if (!translator_->isRunning())
    return false;
  statusBar()->showMessage(tr("A translation is running: stop it or wait for it to end first."), 5000);
  return true;
}

void MainWindow::startFile(QString fileName, QString formatName)
{
  if (refuseWhileTranslating())
    return;
  QString copy = fileName;
  // The quotes are removed so that the suffix can be read: "/d/roads.vex" in quotes would
  // otherwise end in vex followed by a quote. The original text is still passed on, for looking up
  // the recent file entry.
  copy.remove(QLatin1Char('"'));
  const QString suffix = QFileInfo(copy).suffix().toLower();
  // Given a format name, even a vex file is taken as source data and goes to the prompt. Without
  // one, /d/roads.VEX is run, since the suffix is in lower case by now, and /d/roads.tab goes to
  // the prompt.
  if (formatName.isEmpty() &&
      (suffix == QLatin1String("vex") || suffix == QLatin1String("vxw") || suffix == QLatin1String("tmp"))) {
    runningFile(copy, fileName);
    return;
  }
  translating(QVEXTranslator::Translate, fileName, formatName);
}

void MainWindow::translating(TranslationPromptMode promptMode, QString defSourceDataset,
                             QString defSourceFormat)
{
  if (refuseWhileTranslating())
    return;
  // Copied at every start, because the translator is not told when the user toggles the option.
  translator_->keepTemporaryFiles = saveTempFiles_;
  translator_->translateWithPrompt(promptMode, true, defSourceFormat, defSourceDataset, {}, QString(),
                                   QString(), this, {}, {});
}

void MainWindow::translatorPromptAccepted(TranslatePrompt* translatePrompt)
{
  const QStringList paths =
      ui::core::pathSplitter(translatePrompt->sourcePrompt()->datasets(), QLatin1Char(' '), QLatin1Char('"'));
  // Every path gets its own quotes before joining, so /d/a.tab and /d/b c.tab are stored as one
  // entry: "/d/a.tab","/d/b c.tab".
  QStringList quoted;
  for (const QString& p : paths)
    quoted << QLatin1Char('"') + p + QLatin1Char('"');
  recentFileManager_->addRecentFile(translatePrompt->sourcePrompt()->format(), quoted.join(QLatin1Char(',')),
                                    {}, true);
  updateRecentFileList();
  logWidget_->clear();
  logWidget_->updateFont();
  // The done signals carry a result but no paths, so the files are noted here. onGenerationDone()
  // removes the parameter file and onTranslationDone() the control file, unless temporary files
  // are being saved.
  if ((translatePrompt->mode == 1 || translatePrompt->mode == 3) && !translatePrompt->flag) {
    pendingControlFile_ = translatePrompt->controlFile();
    pendingParameterFile_ = QDir::toNativeSeparators(translatePrompt->parameterFile());
  }
  hideStartPage();
}

void MainWindow::onGenerationAboutToStart()
{
  updateMenuToolbarState(true);
  // With temporary files saved, earlier log text is kept as well.
  if (!saveTempFiles_)
    logWidget_->clear();
  hideStartPage();
}

void MainWindow::onGenerationDone(QVEXTranslator::Result result)
{
  updateMenuToolbarState(false);
  if (!pendingParameterFile_.isEmpty() && !saveTempFiles_)
    QFile::remove(pendingParameterFile_);
  // Cleared even when the file is kept, so that a later generation cannot delete it.
  pendingParameterFile_.clear();
  // A generation that fails ends the translation it belonged to.
  if (result != QVEXTranslator::Finished)
    lastResult_ = 1;
}

void MainWindow::onTranslationAboutToStart()
{
  // In a translation that begins with a generation, onGenerationDone() has just set the controls
  // to idle; this sets them to running again.
  updateMenuToolbarState(true);
  if (!saveTempFiles_)
    logWidget_->clear();
}

void MainWindow::onTranslationDone(QVEXTranslator::Result result)
{
  updateMenuToolbarState(false);
  // Any other result gets no closing line in the log, yet still counts as 1 in lastResult_ below.
  if (result == QVEXTranslator::Finished || result == QVEXTranslator::Failed ||
      result == QVEXTranslator::Stopped) {
    logInfo(QString());
    if (result == QVEXTranslator::Finished)
      logInfo(tr("Translation finished"));
    else if (result == QVEXTranslator::Failed)
      logError(tr("Translation failed"));
    else
      logInfo(tr("Translation stopped"));
  }
  lastResult_ = result == QVEXTranslator::Finished ? 0 : 1;
  if (!pendingControlFile_.isEmpty() && !saveTempFiles_)
    QFile::remove(pendingControlFile_);
  pendingControlFile_.clear();
}

// Reports to the log only; lastResult_ and the controls are left as they are.
void MainWindow::onBatchFileCreationDone(QVEXTranslator::Result result)
{
  if (result == QVEXTranslator::Finished)
    logInfo(tr("Batch File Created"));
  else if (result == QVEXTranslator::Failed)
    logError(tr("Failed to create the batch file"));
  else if (result == QVEXTranslator::Stopped)
    logInfo(tr("Batch File Creation Stopped"));
}

void MainWindow::onFileError(QVEXTranslator::FileError fileError, QString filepath)
{
  // Set before the message box opens, and for every kind of error, including those that show no
  // message.
  lastResult_ = 1;
  if (fileError == QVEXTranslator::CannotOpen)
    QVEXMessageBox::showError(this, tr("File error"), tr("Unable to open file '%1'").arg(filepath));
  else if (fileError == QVEXTranslator::CannotCreateTemporary)
    QVEXMessageBox::showError(this, tr("File error"),
                              tr("Unable to create temporary file in %1").arg(ui::core::tempDir()));
}

// Runs a workspace after asking for its published parameters. vexFile is the plain path;
// untouchedFilename is the text as it came in, possibly quoted, and is what the recent file list
// is searched with. It defaults to vexFile.
void MainWindow::runningFile(QString vexFile, QString untouchedFilename)
{
  if (refuseWhileTranslating())
    return;
  if (untouchedFilename.isEmpty())
    untouchedFilename = vexFile;
  std::unique_ptr<ui::param::model::Form> form(
      QVEXPublishedParameterExtractor::getParameterModelFromFile(vexFile, false, nullptr));
  if (!form) {
    // A file that is there but cannot be read is not offered for removal
    // as a missing one.
    if (QFileInfo::exists(vexFile) || recentFileManager_->indexOfRecentFile(untouchedFilename) < 0) {
      QVEXMessageBox::showWarning(this, tr("Unable to open %1").arg(vexFile), QString(), QString(),
                                  QGuiApplication::applicationDisplayName(), QString(), false, false,
                                  QString());
    } else if (QVEXMessageBox::showQuestion(this, tr("File %1 does not exist.").arg(vexFile),
                                            tr("Remove it from recent files?"), tr("Opening Translation"))) {
      recentFileManager_->removeRecentFile(untouchedFilename);
      updateRecentFileList();
      startPage_->load();
    }
    lastResult_ = 1;
    return;
  }
  // The defaults are stored under the path with blanks turned into underscores: /d/my run.vex uses
  // /d/my_run.vex. The form and the DefaultManager must be given the same key.
  QString key = vexFile;
  key.replace(QLatin1Char(' '), QLatin1Char('_'));
  form->setDefaultsContext(key);
  // Answers from an earlier run in this window win over the stored defaults.
  if (rememberedValues_.contains(vexFile)) {
    const QStringList pairs = rememberedValues_.value(vexFile);
    QHash<QString, QString> remembered;
    // The list alternates names and values: --SRC, a, --OUT, b is read at i = 0 and i = 2, and
    // mid(2) drops the dashes to give SRC = a and OUT = b. Testing i + 1 keeps a name without a
    // value from reading past the end.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
      remembered.insert(pairs.at(i).mid(2), pairs.at(i + 1));
    form->setValues(remembered);
  } else
    form->setValues(ui::param::model::DefaultManager(key).getValuesForPrimaryDefaultSet());
  if (form->hasVisibleParameters()) {
    // The dialog works on the form through a plain pointer; it is destroyed at the end of this
    // block, before the form.
    QVEXQueryDialog dialog(form.get(), this);
    dialog.setWindowTitle(tr("Translation Parameter Values"));
    dialog.setObjectName(QStringLiteral("runParameters"));
    if (dialog.exec() != QDialog::Accepted)
      return;
  }
  // Nothing has been recorded up to here, so cancelling the dialog leaves the previous file as the
  // one to run again and keeps the recent list and the log.
  lastRunFile_ = vexFile;
  recentFileManager_->addRecentFile(QLatin1Char('"') + vexFile + QLatin1Char('"'));
  updateRecentFileList();
  logWidget_->clear();
  logWidget_->updateFont();
  // The values go to the run as "--NAME value" pairs, which the run uses
  // in place of those the workspace stores; they are remembered as pairs.
  const QHash<QString, QString> answers = form->toDict(false);
  QStringList values;
  // Follows the form's parameter order, as a QHash has none that can be relied on. A parameter
  // without an answer is left out rather than passed as empty.
  for (const QString& name : form->parameterNames())
    if (answers.contains(name))
      values << QStringLiteral("--") + name << answers.value(name);
  rememberedValues_.insert(vexFile, values);
  translator_->run({vexFile, values, {}, QFileInfo(vexFile).canonicalPath()});
  hideStartPage();
}

// Repeats the last run with its remembered values and without asking again. If nothing has been
// run yet, it acts like the run command instead.
void MainWindow::reRunFile()
{
  if (refuseWhileTranslating())
    return;
  if (lastRunFile_.isEmpty()) {
    runFileAction_->execute();
    hideStartPage();
    return;
  }
  logWidget_->clear();
  logWidget_->updateFont();
  translator_->run(
      {lastRunFile_, rememberedValues_.value(lastRunFile_), {}, QFileInfo(lastRunFile_).canonicalPath()});
  hideStartPage();
}

// Runs the file through the session's own runner rather than translator_, so none of the
// translator's signals follow. The call returns the result directly, and the runner is given back
// to the session before any message is shown.
void MainWindow::runningWorkspaceRunnerFile(QString file)
{
  vex::v1_1::ISession* session = ui::core::getSession(false);
  if (!session)
    return;
  vex::v1_1::IWorkspaceRunner* runner = session->createWorkspaceRunner();
  if (!runner)
    return;
  const int result = runner->run(QVEXString(file.toLocal8Bit().constData()), 0);
  session->destroyWorkspaceRunner(runner);
  if (result == 1)
    QVEXMessageBox::showError(
        this, tr("Error"),
        tr("There was a failure in running the workspace '%1'.  Review log for details").arg(file));
}

void MainWindow::onGenerateActionTriggered(QString parameterFile, QString sourceDatasetDirectory)
{
  if (refuseWhileTranslating())
    return;
  // Noted before generate() is called, so the path is in place whenever onGenerationDone() arrives
  // to remove the file.
  pendingParameterFile_ = QDir::toNativeSeparators(parameterFile);
  translator_->keepTemporaryFiles = saveTempFiles_;
  translator_->generate({parameterFile, sourceDatasetDirectory});
}

// Asks the translator to stop and leaves the controls alone; they return to idle in
// onGenerationDone() or onTranslationDone().
void MainWindow::abort()
{
  logInfo(tr("Stopping translation"));
  translator_->abort();
}
