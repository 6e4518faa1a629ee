// The main window as the user meets it: the menu bar and its entries, the
// tool bar and its categories, action states polled by the idle step, the
// start page, full screen and maximized canvas situations, the trackers of
// the current canvas, pausing and stopping the engine, the frame title, the
// window layout kept across restarts, the zoom control, and the answers of
// entries whose work is not built yet.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvastracker.h"
#include "dovfileactions.h"
#include "dovmainview.h"
#include "dovmainwindow.h"
#include "dovnewuserdialog.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovtranswndmgr.h"
#include "dovviewactions.h"
#include "loadwait.h"
#include "qdovstatusbar.h"

#include "ads/DockManager.h"
#include "dovgraphicsview.h"
#include "dovmodeldump.h"
#include "dovoperation.h"
#include "dovplatform.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexlayoutmenu.h"
#include "qvexext/qvexstartpage.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvexzoomcontrol.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <csignal>

#include <sys/file.h>
#include <unistd.h>

using platform::seams::DialogScript;

namespace {

// Copies a fixture workspace (the sample by default), opens it and shows
// its canvas.
void openSample(const QTemporaryDir& dir, QString* path = nullptr, const QString& fixture = "sample.vxw")
{
  const QString target = dir.filePath("plan.vxw");
  QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/" + fixture, target);
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(target, -1);
  DovApp::mainWindow()->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
  if (path)
    *path = target;
}

QStringList entryNames(QMenu* menu)
{
  QStringList names;
  for (QAction* action : menu->actions())
    names << (action->isSeparator() ? QStringLiteral("-")
              : action->menu()      ? action->menu()->objectName()
                                    : action->objectName());
  return names;
}

QAction* findAction(QWidget* widget, const QString& id)
{
  for (QAction* action : widget->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

// Opens a menu of the menu bar with a click, as the user does.
void openMenu(QMenuBar* bar, QMenu* menu)
{
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
}

void showActive(QWidget* window)
{
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
}

bool dockOpen(DovMainWindow* window, const QString& name) { return !window->dockWindow(name)->isClosed(); }

// Clicks an entry of a menu of the menu bar.
void clickMenuEntry(QMenuBar* bar, QMenu* menu, const QString& id)
{
  openMenu(bar, menu);
  QAction* entry = findAction(menu, id);
  QVERIFY2(entry && entry->isEnabled(), qPrintable(id));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

// One notch of the wheel with Control held, over the middle of the view.
void wheelZoom(DovGraphicsView* view, int notches)
{
  const QPointF centre = view->viewport()->rect().center();
  for (int i = 0; i < qAbs(notches); ++i) {
    QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), QPoint(),
                      QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
  }
}

QPointF viewCentreInScene(DovGraphicsView* view)
{
  return view->mapToScene(view->viewport()->rect().center());
}

} // namespace

class TestMainWindow : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The File menu lists its commands in order; the ETL-tool option leaves
  // out the commands that would replace the document.
  void fileMenuEntries_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("workspace") << QStringList{"vexdovel"}
                               << QStringList{"FileNew",
                                              "FileOpen",
                                              "FileGenerate",
                                              "FileTemplate",
                                              "RecentMenu",
                                              "FileClose",
                                              "-",
                                              "FileSave",
                                              "FileSaveAs",
                                              "FileSaveAsTemplate",
                                              "-",
                                              "FileExportCustomTransformer",
                                              "FileExportCustomFormat",
                                              "-",
                                              "FileServerPublish",
                                              "FileServerRepublish",
                                              "FileServerDownload",
                                              "-",
                                              "FilePrintPreview",
                                              "-",
                                              "FileSendTo",
                                              "-",
                                              "FileExit"};
    QTest::newRow("etl tool") << QStringList{"vexdovel", "--EDITING-ETL-TOOL"}
                              << QStringList{"FileSave",
                                             "-",
                                             "FileExportCustomTransformer",
                                             "FileExportCustomFormat",
                                             "-",
                                             "FileServerPublish",
                                             "FileServerRepublish",
                                             "FileServerDownload",
                                             "-",
                                             "FilePrintPreview",
                                             "-",
                                             "FileExit"};
  }
  void fileMenuEntries()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, entries);
    DovApp app;
    app.commandLineInfo().parse(arguments);
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    QCOMPARE(window->menuBar()->objectName(), QString("DovelMenuBar"));
    QCOMPARE(entryNames(window->fileMenu()), entries);
    // Texts, keys and tips as the user sees them.
    auto* save = findAction(window->fileMenu(), "FileSave");
    QCOMPARE(save->text(), QString("&Save"));
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(save->toolTip(),
             QString("Save (%1)").arg(save->shortcut().toString(QKeySequence::PortableText)));
    auto* exit = findAction(window->fileMenu(), "FileExit");
    QCOMPARE(exit->shortcut(), QKeySequence("Ctrl+Q"));
    QVERIFY(!findAction(window->fileMenu(), "FileSendTo") ||
            !findAction(window->fileMenu(), "FileSendTo")->isVisible());
    // Menus without entries yet stay off the bar; the kept ones are there.
    QVERIFY(window->fileMenu()->menuAction()->isVisible());
    QVERIFY(window->viewMenu()->menuAction()->isVisible());
    QVERIFY(window->helpMenu()->menuAction()->isVisible());
    QCOMPARE(window->keptMenus().size(), 12);
  }

  // File > Open through the menu: the filter lists the program's files in
  // both cases, a chosen workspace opens, a cancelled dialog changes nothing.
  void openFromTheFileMenu()
  {
    QTemporaryDir dir;
    const QString target = dir.filePath("other.vxw");
    QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", target);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    QCOMPARE(DovFileOpenAction::openFilter(),
             QString("VEX Dovel Files (*.vxw *.vds *.vxt *.vxwt *.vxtj *.vpkg "
                     "*.VXW *.VDS *.VXT *.VXWT *.VXTJ *.VPKG);;All Files (*)"));

    DialogScript::push("openfile", QString());
    openMenu(window->menuBar(), window->fileMenu());
    QAction* open = findAction(window->fileMenu(), "FileOpen");
    QVERIFY(open->isEnabled());
    QTest::mouseClick(window->fileMenu(), Qt::LeftButton, {},
                      window->fileMenu()->actionGeometry(open).center());
    QVERIFY(DovApp::activeDocument()->filePath.isEmpty());

    DialogScript::push("openfile", target);
    openMenu(window->menuBar(), window->fileMenu());
    QTest::mouseClick(window->fileMenu(), Qt::LeftButton, {},
                      window->fileMenu()->actionGeometry(open).center());
    QTRY_COMPARE(DovApp::activeDocument()->filePath, target);
    const auto records = DialogScript::records();
    QCOMPARE(records.last().texts.value(0), QString("Open"));
    QCOMPARE(records.last().texts.value(2), DovFileOpenAction::openFilter());
  }

  // The filter conversion's corner cases.
  void pipeFilter_data()
  {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("filter");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("single part") << QString("Files") << QString();
    QTest::newRow("all files") << QString("All Files (*)|*") << QString("All Files (*)");
    QTest::newRow("underscore and note") << QString("Comma_Separated (text)|*.Csv;*.tXt")
                                         << QString("Comma Separated (*.csv *.txt *.CSV *.TXT)");
    QTest::newRow("star dot star") << QString("Any|*.*") << QString("Any (*)");
  }
  void pipeFilter()
  {
    QFETCH(QString, spec);
    QFETCH(QString, filter);
    QCOMPARE(pipeFilterToQtFilter(spec), filter);
  }

  // Polled states: the idle step refreshes shortcut and tool-bar actions
  // whose menus never opened; opening a menu refreshes its entries.
  void polledActionStates_data()
  {
    QTest::addColumn<int>("situation"); // 0 start page, 1 workspace, 2 modified workspace
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("zoomExtents");
    QTest::newRow("start page") << 0 << false << false << false << true << false;
    QTest::newRow("workspace") << 1 << false << true << true << true << true;
    QTest::newRow("modified") << 2 << true << true << true << true << true;
  }
  void polledActionStates()
  {
    QFETCH(int, situation);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    if (situation >= 1)
      openSample(dir);
    if (situation == 2)
      DovApp::activeDocumentController()->setModified();
    QCOMPARE(window->tabWidget()->isStartPageCurrent(), situation == 0);
    QSignalSpy ticks(window, &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(1000));
    QMenu* file = window->fileMenu();
    QFETCH(bool, save);
    QFETCH(bool, zoomExtents);
    // Save has a shortcut and sits on the tool bar: polled without its menu.
    QCOMPARE(findAction(file, "FileSave")->isEnabled(), save);
    QCOMPARE(findAction(window->mainToolBar(), "ViewZoomExtents")->isEnabled(), zoomExtents);
    QVERIFY(
        window->shortcutActions().contains(qobject_cast<QVEXAction*>(findAction(file, "FilePrintPreview"))));
    QVERIFY(!window->shortcutActions().contains(qobject_cast<QVEXAction*>(findAction(file, "FileClose"))));
    // Opening the menu refreshes the entries without a shortcut too.
    openMenu(window->menuBar(), file);
    QFETCH(bool, saveAs);
    QFETCH(bool, print);
    QFETCH(bool, close);
    QCOMPARE(findAction(file, "FileSaveAs")->isEnabled(), saveAs);
    QCOMPARE(findAction(file, "FilePrintPreview")->isEnabled(), print);
    QCOMPARE(findAction(file, "FileClose")->isEnabled(), close);
    QVERIFY(!findAction(file, "FileExportCustomTransformer")->isEnabled());
    QVERIFY(!findAction(file, "FileServerRepublish")->isEnabled());
    file->hide();
    // A run in progress disables Open and Close and enables Stop.
    window->onTranslationStarted();
    QVERIFY(ticks.wait(1000));
    QVERIFY(findAction(window->mainToolBar(), "FileStop")->isEnabled());
    QVERIFY(!findAction(file, "FileOpen")->isEnabled());
    window->onTranslationFinished();
    QVERIFY(ticks.wait(1000));
    QVERIFY(!findAction(window->mainToolBar(), "FileStop")->isEnabled());
  }

  // Ctrl+S saves a modified workspace through the polled Save action.
  void saveShortcut()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    DovApp::activeDocumentController()->setModified();
    QSignalSpy ticks(window, &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(1000));
    QVERIFY(window->windowTitle().startsWith('*'));
    QTest::keySequence(window, QKeySequence::Save);
    QTRY_VERIFY(!DovApp::activeDocument()->operationStack->isModified());
    QVERIFY(!window->windowTitle().startsWith('*'));
  }

  // View > Windows: the dock entries, then the window switches; an entry
  // opens its dock; saved layouts are offered under View.
  void viewWindowsAndLayouts()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    QStringList expected;
    for (ads::CDockWidget* dock : window->dockWindows())
      if (dock->objectName() != "visual preview feature info") // the preview's own window, no entry
        expected << "menu_" + dock->objectName();
    expected << "-"
             << "ViewWindowBrelkBrowser"
             << "ViewWindowsStartTab"
             << "ViewWindowsStatusBar"
             << "ViewToolbar"
             << "-"
             << "resetWindows";
    QCOMPARE(entryNames(window->windowsMenu()), expected);
    QCOMPARE(entryNames(window->viewMenu()),
             (QStringList{"WindowsMenu", "LayoutMenu", "-", "ExpandAllMenu", "CollapseAllMenu",
                          "ShowInputPortsAction", "-", "ViewAnnotations", "ViewSummaryAnnotations", "-",
                          "GridGuides", "-", "ViewMaximizeCanvas", "ViewFullScreen"}));

    auto* overview =
        qobject_cast<DovViewDockWidgetAction*>(findAction(window->windowsMenu(), "menu_overview"));
    QVERIFY(overview);
    QCOMPARE(overview->toolTip(), QString("Show/hide Overview window"));
    QVERIFY(!dockOpen(window, "overview"));
    overview->trigger();
    QVERIFY(dockOpen(window, "overview"));
    overview->updateState();
    QVERIFY(overview->isChecked());
    // Every dock holds its panel: opened, none is an empty frame.
    for (ads::CDockWidget* dock : window->dockWindows()) {
      dock->toggleView(true);
      QWidget* panel = dock->widget();
      QVERIFY2(panel, qPrintable(dock->objectName()));
      QVERIFY2(!panel->findChildren<QWidget*>().isEmpty(), qPrintable(dock->objectName()));
    }
    // The status bar entry hides the status bar.
    auto* statusEntry = findAction(window->windowsMenu(), "ViewWindowsStatusBar");
    QVERIFY(statusEntry->isChecked());
    statusEntry->trigger();
    QVERIFY(window->statusBar()->isHidden());
    statusEntry->trigger();
    QVERIFY(!window->statusBar()->isHidden());

    // Save the arrangement as a layout, change it, apply the layout again.
    auto* layouts = window->viewMenu()->findChild<QVEXLayoutMenu*>("LayoutMenu");
    QVERIFY(layouts);
    DialogScript::push("text", QString("Review"));
    layouts->rebuild();
    findAction(layouts, "saveLayout")->trigger();
    window->dockWindow("overview")->toggleView(false);
    layouts->rebuild();
    QAction* apply = findAction(layouts, "applyLayout:Review");
    QVERIFY(apply);
    apply->trigger();
    QVERIFY(dockOpen(window, "overview"));
  }

  // Help lists the help topics, the essentials, the shortcuts, the links
  // and About; the training entry opens the training site.
  void helpMenu()
  {
    DovSettingsMgr::setShowCheckUpdates(false);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    const QStringList names = entryNames(window->helpMenu());
    QCOMPARE(names.mid(4),
             (QStringList{"-", "GettingStarted", "help_dov_keyboard_shortcuts", "-", "knowledgeBase",
                          "HelpTrainingResources", "HelpContactTellmarkSupport", "-", "HelpAboutVEXDovel"}));
    QAction* keys = findAction(window->helpMenu(), "help_dov_keyboard_shortcuts");
    QCOMPARE(keys->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+/"), QKeySequence("?")}));
    QCOMPARE(findAction(window->helpMenu(), "HelpAboutVEXDovel")->text(), QString("&About VEX Dovel"));
    // The training, the knowledge base and the support center are pages of
    // the help that this installation has; none goes on line.
    platform::seams::Launcher::record(true);
    const QList<std::pair<QString, QString>> pages{{"HelpTrainingResources", "training_resources"},
                                                   {"knowledgeBase", "knowledge_base"},
                                                   {"HelpContactTellmarkSupport", "support_center"}};
    for (const auto& [id, topic] : pages) {
      QVEXHelpAssistant::instance()->clearRequests();
      QMenu* menu = window->helpMenu();
      QAction* entry = findAction(menu, id);
      QVERIFY2(entry, qPrintable(id));
      // Chosen from the open menu, as a user does.
      QTest::mouseClick(window->menuBar(), Qt::LeftButton, {},
                        window->menuBar()->actionGeometry(menu->menuAction()).center());
      QTRY_VERIFY(menu->isVisible());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
      QTRY_COMPARE(QVEXHelpAssistant::instance()->requests(), (QList<QStringList>{{"VEX_KEYWORD", topic}}));
      QVERIFY2(QVEXHelpAssistant::instance()->hasKeyword(topic), qPrintable(topic));
    }
    for (const auto& launch : platform::seams::Launcher::records())
      QVERIFY2(launch.via != QLatin1String("openUrl"), qPrintable(launch.program));
  }

  // At start-up the essentials dialog stands 50 pixels right of the main
  // window's left edge at the height it takes over the window, clear of the
  // menu bar; a later request only brings it forward where it is.
  void essentialsBesideTheWindow()
  {
    DovSettingsMgr::setHideTour(false);
    DialogScript::setMode(DialogScript::Interactive);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    QPointer<DovNewUserDialog> dialog = DovNewUserDialog::current();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Dovel Essentials"));
    QCOMPARE(dialog->x(), window->x() + 50);
    const QRect bar(window->menuBar()->mapToGlobal(QPoint(0, 0)), window->menuBar()->size());
    QVERIFY2(dialog->frameGeometry().top() > bar.bottom(),
             qPrintable(QString("dialog top %1, menu bar bottom %2")
                            .arg(dialog->frameGeometry().top())
                            .arg(bar.bottom())));
    const QPoint placed = dialog->pos();
    DovNewUserDialog::showDialog(window, QPoint(0, 0));
    QCOMPARE(DovNewUserDialog::current(), dialog.data());
    QCOMPARE(dialog->pos(), placed);
    dialog->close();
    QTRY_VERIFY(!dialog);
  }

  // Tools > Purge Temporary Files removes what earlier runs left in this
  // instance's run store and the stores other instances left when they
  // ended, keeps a folder a live engine holds and a running instance's
  // store, and says so in the log, which it shows.
  void purgeTemporaryFiles()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    const QString own = DovApp::translationRunner()->runFolder();
    QVERIFY(QFileInfo(own).isDir());
    const QString oldRun = own + "/vextmp_old";
    const QString liveRun = own + "/vextmp_live";
    // A store of an instance that has ended, and one of a running instance.
    const QString other = QFileInfo(own).dir().filePath("dovrun_4194321_abcdef");
    const QString running =
        QFileInfo(own).dir().filePath(QStringLiteral("dovrun_%1_abcdef").arg(::getppid()));
    QVERIFY(QDir().mkpath(oldRun) && QDir().mkpath(liveRun) && QDir().mkpath(other + "/vextmp_x"));
    QVERIFY(QDir().mkpath(running + "/vextmp_y"));
    const auto cleanRunning = qScopeGuard([running] { QDir(running).removeRecursively(); });
    QFile leftover(own + "/dov-param_abcdef");
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // A live engine holds its run folder's lock file.
    QFile lock(liveRun + ".lock");
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    // The log window is closed, as it is before any run.
    window->setLogWindowVisible(false);
    QTRY_VERIFY(!dockOpen(window, DovMainWindow::kDockTranslationLog));

    QAction* purge = findAction(window->toolsMenu(), "ToolsPurgeTemporaryFiles");
    QVERIFY(purge);
    QCOMPARE(purge->text(), QString("Purge &Temporary Files"));
    QCOMPARE(purge->statusTip(), QString("Purge undeleted temporary Dovel-related files"));
    clickMenuEntry(window->menuBar(), window->toolsMenu(), "ToolsPurgeTemporaryFiles");
    QTRY_VERIFY(window->logWidget()->lines().contains("Purged temporary files."));
    QTRY_VERIFY(dockOpen(window, DovMainWindow::kDockTranslationLog));
    QVERIFY(window->logWidget()->isVisible());
    QVERIFY(!QFileInfo::exists(oldRun));
    QVERIFY(!QFileInfo::exists(other));
    QVERIFY(!leftover.exists());
    QVERIFY(QFileInfo(liveRun).isDir());
    QVERIFY(QFileInfo(running + "/vextmp_y").isDir());
    QVERIFY(QFileInfo(own).isDir());
    ::flock(lock.handle(), LOCK_UN);
  }

  void helpMenuWithUpdateCheck()
  {
    DovSettingsMgr::setShowCheckUpdates(true);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QStringList names = entryNames(DovApp::mainWindow()->helpMenu());
    QCOMPARE(names.mid(names.size() - 4),
             (QStringList{"-", "HelpCheckForUpdates", "-", "HelpAboutVEXDovel"}));
    // The page says how this installation is updated.
    platform::seams::Launcher::record(true);
    QVEXHelpAssistant::instance()->clearRequests();
    findAction(DovApp::mainWindow()->helpMenu(), "HelpCheckForUpdates")->trigger();
    QCOMPARE(QVEXHelpAssistant::instance()->requests(),
             (QList<QStringList>{{"VEX_KEYWORD", "check_for_updates"}}));
    QVERIFY(QVEXHelpAssistant::instance()->hasKeyword("check_for_updates"));
  }

  // The pointer modes: the checked one clicked again returns the canvas to
  // selection, with the texts and tips of each mode.
  void pointerModesReturnToSelection()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    auto* select = window->findChild<QAction*>("ViewActionMode");
    auto* pan = window->findChild<QAction*>("ViewPanMode");
    auto* zoomIn = window->findChild<QAction*>("ViewZoomInMode");
    auto* extents = window->findChild<QAction*>("ViewZoomExtents");
    QVERIFY(select && pan && zoomIn && extents);
    QCOMPARE(select->text(), QString("Selection Mode"));
    QCOMPARE(select->iconText(), QString("Select"));
    QCOMPARE(select->toolTip(), QString("Selection Cursor"));
    QCOMPARE(pan->statusTip(), QString("Change cursor to Pan mode to drag the canvas"));
    QCOMPARE(zoomIn->text(), QString("Zoom In Mode"));
    QCOMPARE(extents->iconText(), QString("Extents"));
    QCOMPARE(extents->statusTip(), QString("Set the zoom such that the whole workspace is visible"));
    QCOMPARE(window->zoomLevelAction()->text(), QString("Zoom Control"));

    // A click on the tool bar's button, or on its entry where the bar has
    // no room for it.
    QToolButton* panButton = nullptr;
    for (QToolButton* button : window->findChildren<QToolButton*>())
      if (button->defaultAction() == pan && button->isVisible())
        panButton = button;
    auto clickPan = [&] {
      if (panButton)
        QTest::mouseClick(panButton, Qt::LeftButton);
      else
        pan->trigger();
    };
    clickPan();
    QCOMPARE(canvas->dragMode(), 1);
    QVERIFY(pan->isChecked());
    clickPan();
    QCOMPARE(canvas->dragMode(), 0);
    QVERIFY(!pan->isChecked());
    QTRY_VERIFY(select->isChecked());
  }

  // The tool bar: categories from the menus, the default buttons in order,
  // an arrangement saved by an older version is taken over once.
  void toolBar()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    QCOMPARE(window->mainToolBar()->objectName(), QString("VEXDovelToolbar"));
    QCOMPARE(window->mainToolBar()->windowTitle(), QString("VEX Dovel Toolbar"));
    QCOMPARE(window->toolBarManager()->categories(),
             (QStringList{"File", "Run", "Edit", "View", "Insert", "Readers", "Writers", "Transformers",
                          "Tools"}));
    QStringList fileIds;
    for (QAction* action : window->toolBarManager()->actions("File"))
      fileIds << action->objectName();
    QVERIFY(fileIds.contains("FileTemplate")); // offered
    QVERIFY(!fileIds.contains("FileClose"));   // never on a tool bar
    const QStringList layout = window->toolBarManager()->toolBarLayout();
    QCOMPARE(layout.mid(0, 3), (QStringList{"FileNew", "FileOpen", "FileSave"}));
    QVERIFY(layout.contains("FileStop"));
    QVERIFY(layout.contains("ViewZoomLevel"));
    QVERIFY(!window->zoomLevelAction()->isEnabled());
  }

  // Every tool bar button shows a picture of its own, from the icon theme or
  // the drawn set: none is a letter square, no two are the same.
  void toolBarPicturesDiffer()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QToolBar* bar = DovApp::mainWindow()->mainToolBar();
    QList<QPair<QString, QImage>> pictures;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(action)))
        continue;
      const QIcon icon = action->icon();
      const QString id = action->objectName();
      QVERIFY2(!icon.isNull(), qPrintable(id));
      if (const auto key = QVEXResourceManager::keyOf(icon))
        QVERIFY2(QVEXResourceManager::iconSource(*key) != QVEXResourceManager::IconSource::Letters,
                 qPrintable(id));
      else
        QVERIFY2(!icon.name().isEmpty(), qPrintable(id)); // taken from the theme by name
      pictures << qMakePair(id,
                            icon.pixmap(QSize(24, 24), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    QVERIFY(pictures.size() >= 8);
    for (int a = 0; a < pictures.size(); ++a) {
      for (int b = a + 1; b < pictures.size(); ++b)
        QVERIFY2(pictures[a].second != pictures[b].second,
                 qPrintable(pictures[a].first + QStringLiteral(" = ") + pictures[b].first));
    }
  }

  // Icons draw their pictures on first paint: the tool bar and a menu
  // opened right after start-up look exactly as with icons drawn whole
  // beforehand, enabled entries and disabled ones alike.
  void picturesShowAtOnce()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openMenu(window->menuBar(), window->fileMenu());
    QToolBar* bar = window->mainToolBar();
    QMenu* menu = window->fileMenu();
    const QImage barShown = bar->grab().toImage();
    const QImage menuShown = menu->grab().toImage();
    int drawnWhole = 0;
    for (QAction* action : bar->actions() + menu->actions()) {
      const QIcon icon = action->icon();
      if (icon.isNull() || !QVEXResourceManager::keyOf(icon))
        continue;
      QIcon whole;
      for (int size : {16, 24, 32, 48, 64})
        whole.addPixmap(icon.pixmap(QSize(size, size), 1.0));
      action->setIcon(whole);
      ++drawnWhole;
    }
    QVERIFY(drawnWhole > 10);
    QCoreApplication::processEvents();
    QCOMPARE(bar->grab().toImage(), barShown);
    QCOMPARE(menu->grab().toImage(), menuShown);
    menu->close();
  }

  void toolBarTakesOverOlderArrangement()
  {
    ui::core::SettingsManager::instance()->setValue(ui::core::kValue, "Toolbar2016Plus",
                                                    QStringList{"FileOpen", "", "FileStop"});
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      QCOMPARE(DovApp::mainWindow()->toolBarManager()->toolBarLayout(),
               (QStringList{"FileOpen", "", "FileStop"}));
    }
    QCOMPARE(ui::core::SettingsManager::instance()->value(ui::core::kValue, "Toolbar2023Plus").toStringList(),
             (QStringList{"FileOpen", "", "FileStop"}));
  }

  // The start page hides the docked panels; leaving it brings them back.
  void startPageHidesAndRestoresPanels()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    QVERIFY(window->isStartPageShown());
    // At start-up too the start page shows without the docked panels.
    QVERIFY(!dockOpen(window, "navigator"));
    openSample(dir);
    QVERIFY(!window->isStartPageShown());
    QVERIFY(dockOpen(window, "navigator"));
    // The navigator shares its tabs with the gallery and is the one shown.
    QVERIFY(dockOpen(window, "transformer gallery"));
    QVERIFY(window->dockWindow("navigator")->isCurrentTab());
    QVERIFY(window->maximizeCanvasAction()->isEnabled());
    window->dockWindow("overview")->toggleView(true);
    // Ctrl+H shows the start page.
    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(window->isStartPageShown());
    QVERIFY(!dockOpen(window, "navigator"));
    QVERIFY(!dockOpen(window, "overview"));
    QVERIFY(!window->maximizeCanvasAction()->isEnabled());
    QVERIFY(!window->fullScreenAction()->isEnabled());
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    QVERIFY(dockOpen(window, "navigator"));
    QVERIFY(dockOpen(window, "overview"));
    QVERIFY(window->dockWindow("navigator")->isCurrentTab());
    QVERIFY(window->fullScreenAction()->isEnabled());
  }

  // Full screen hides status bar, tool bar and docked panels, and gives
  // them back when left; it leaves a maximized canvas first.
  void fullScreenToggle()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    window->fullScreenAction()->trigger();
    QVERIFY(window->isFullScreen());
    QVERIFY(window->statusBar()->isHidden());
    QVERIFY(!window->isToolBarVisible());
    QVERIFY(!dockOpen(window, "navigator"));
    QVERIFY(window->fullScreenAction()->isChecked());
    window->fullScreenAction()->trigger();
    QVERIFY(!window->isFullScreen());
    QVERIFY(!window->statusBar()->isHidden());
    QVERIFY(window->isToolBarVisible());
    QVERIFY(dockOpen(window, "navigator"));

    // Maximized canvas: docked panels hidden, the action on the tool bar.
    window->maximizeCanvasAction()->trigger();
    QVERIFY(window->isCanvasMaximized());
    QVERIFY(!dockOpen(window, "navigator"));
    QVERIFY(window->mainToolBar()->actions().contains(window->maximizeCanvasAction()));
    // Full screen from there: the canvas is un-maximized first.
    window->toggleFullScreen(true);
    QVERIFY(!window->isCanvasMaximized());
    // The default tool bar holds the button already: it stays, once.
    QCOMPARE(window->mainToolBar()->actions().count(window->maximizeCanvasAction()), 1);
    QVERIFY(!dockOpen(window, "navigator"));
    window->toggleFullScreen(false);
    QVERIFY(dockOpen(window, "navigator"));
    QVERIFY(!window->isCanvasMaximized());
  }

  // Compare mode's custom view replaces the document view and gives it back.
  void customCentralView()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    auto* custom = new QLabel("compare", window);
    window->showCustomView(custom);
    QCOMPARE(window->mainView()->stack()->currentWidget(), custom);
    QVERIFY(!dockOpen(window, "navigator"));
    QVERIFY(!window->maximizeCanvasAction()->isEnabled());
    window->mainView()->onShowDefaultView();
    window->onCustomViewClosed();
    QVERIFY(window->mainView()->isDefaultViewShown());
    QCOMPARE(window->mainView()->stack()->indexOf(custom), -1);
    QVERIFY(dockOpen(window, "navigator"));
    // The navigator shares its tabs with the gallery and is the one shown.
    QVERIFY(dockOpen(window, "transformer gallery"));
    QVERIFY(window->dockWindow("navigator")->isCurrentTab());
    QVERIFY(window->maximizeCanvasAction()->isEnabled());
  }

  // Trackers follow their source: the window's current canvas, a view's,
  // a fixed canvas, or nothing.
  void trackers()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    DovDocTracker onWindow(window, nullptr);
    DovDocTracker onView(window->tabWidget(), nullptr);
    DovDocTracker onOther(new QObject(&onWindow), nullptr);
    QVERIFY(!onWindow.currentCanvas());
    QSignalSpy windowSpy(&onWindow, &DovCanvasTracker::currentCanvasChanged);
    openSample(dir);
    QVERIFY(!windowSpy.isEmpty());
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    QCOMPARE(onWindow.currentCanvas(), canvas);
    QCOMPARE(onWindow.currentDocument(), DovApp::activeDocument()->primaryDocument());
    QCOMPARE(onView.currentCanvas(), canvas);
    QCOMPARE(onView.superDocView(), window->tabWidget());
    QVERIFY(!onOther.currentCanvas() && !onOther.currentDocument());
    DovDocTracker onCanvas(canvas, nullptr);
    QSignalSpy canvasSpy(&onCanvas, &DovCanvasTracker::currentCanvasChanged);
    window->tabWidget()->showStartPage(true);
    QVERIFY(!onWindow.currentCanvas());
    QCOMPARE(onCanvas.currentCanvas(), canvas);
    QVERIFY(canvasSpy.isEmpty());
    // Switching to the view already in use emits nothing.
    QSignalSpy viewChanges(window, &DovMainWindow::superDocViewChanged);
    window->setCurrentSuperDocView(window->tabWidget());
    QVERIFY(viewChanges.isEmpty());
  }

  // Pause, resume and stop act on the engine process and report each outcome.
  void pauseResumeStop()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    // Nothing runs: nothing to pause or resume.
    QVERIFY(!window->pauseTranslation());
    QVERIFY(!window->resumeTranslation());
    // An engine that only waits, started by the runner from the install folder.
    QTemporaryDir install;
    QFile program(install.filePath("vexworker"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexec sleep 30\n");
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString home = platform::seams::Folders::installFolder();
    platform::seams::Folders::setInstallFolder(install.path() + "/");
    DovTransWndMgr* runner = DovApp::translationRunner();
    runner->startTranslation({}, {}, DovTransWndMgr::BatchDeployRun, false, true, false);
    platform::seams::Folders::setInstallFolder(home);
    QTRY_VERIFY(window->isTranslationRunning());
    const qint64 engine = runner->processId();
    QVERIFY(engine > 0);
    QVERIFY(!window->resumeTranslation());
    QVERIFY(window->pauseTranslation());
    QVERIFY(window->isTranslationPaused());
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation paused"));
    QVERIFY(!window->dovStatusBar()->isBusyIndicatorOn());
    QVERIFY(!window->pauseTranslation());
    QVERIFY(window->resumeTranslation());
    QVERIFY(!window->isTranslationPaused());
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation resumed"));
    QVERIFY(window->pauseTranslation());
    // Stop while paused kills the suspended process.
    window->stopTranslation();
    QCOMPARE(runner->processId(), 0);
    QVERIFY(::kill(pid_t(engine), 0) != 0);
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation Aborted"));
    QVERIFY(!window->isTranslationPaused());
    QVERIFY(!window->isTranslationRunning());

    // A signal that cannot be delivered (no engine process): paused stays
    // false, busy stays on.
    window->onTranslationStarted();
    QVERIFY(!window->pauseTranslation());
    QVERIFY(!window->isTranslationPaused());
    QVERIFY(window->dovStatusBar()->isBusyIndicatorOn());
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Failed to pause translation"));
    window->onTranslationFinished();
  }

  // The title names the workspace and its file, marks unsaved edits and a run.
  void frameTitle()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    // A new workspace's title is "Untitled" once, not "Untitled (Untitled)".
    QVERIFY(window->frameTitle().startsWith("Untitled - "));
    QVERIFY(!window->frameTitle().contains("(Untitled)"));
    openSample(dir);
    QVERIFY(window->frameTitle().contains(" (plan.vxw) - "));
    QVERIFY(!window->frameTitle().startsWith('*'));
    DovApp::activeDocumentController()->setModified();
    window->updateFrameTitle();
    QVERIFY(window->windowTitle().startsWith('*'));
    window->onTranslationStarted();
    QVERIFY(window->windowTitle().startsWith("(Running) *"));
    window->onTranslationFinished();
    QVERIFY(window->windowTitle().startsWith('*'));
  }

  // Open Recent shows a path as it is, "&" and markup and all, and opens
  // it; its tool tip shows the path as written and reads no picture it names.
  void recentFileShownAsWritten_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("ampersand") << "a&b.vxw";
    QTest::newRow("markup") << "<img src=tall.png>.vxw";
  }
  void recentFileShownAsWritten()
  {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The picture the markup names, where a relative address would be read.
    QImage tall(8, 600, QImage::Format_ARGB32);
    tall.fill(Qt::red);
    QVERIFY(tall.save(dir.filePath("tall.png")));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto back = qScopeGuard([cwd] { QDir::setCurrent(cwd); });
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::addRecentFile(path);
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openMenu(window->menuBar(), window->fileMenu());
    QMenu* recent = window->recentMenu();
    QTest::mouseClick(window->fileMenu(), Qt::LeftButton, {},
                      window->fileMenu()->actionGeometry(recent->menuAction()).center());
    QTRY_VERIFY(recent->isVisible());
    QAction* entry = recent->actions().value(0);
    QVERIFY(entry);
    // The shown text is the text without its mnemonic marks.
    QCOMPARE(entry->iconText(), "1 " + QDir::toNativeSeparators(path));
    QToolTip::showText(recent->mapToGlobal(recent->actionGeometry(entry).center()), entry->toolTip(), recent);
    QTRY_VERIFY(QToolTip::isVisible());
    QLabel* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible())
        tip = qobject_cast<QLabel*>(top);
    QVERIFY(tip);
    QVERIFY2(tip->sizeHint().height() < 400, qPrintable(QString::number(tip->sizeHint().height())));
    QTextDocument shown;
    shown.setHtml(entry->toolTip());
    QCOMPARE(Qt::mightBeRichText(entry->toolTip()) ? shown.toPlainText() : entry->toolTip(), path);
    QToolTip::hideText();
    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(entry).center());
    QTRY_COMPARE(DovApp::activeDocument()->filePath, path);
    QVERIFY(window->frameTitle().contains("(" + name + ")"));
  }

  // The window's size hint is the largest dialog size, within 1632 x 918
  // in the test environment.
  // The description panel's page takes the theme's page colour.
  void descriptionPageFollowsTheTheme_data()
  {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("page");
    QTest::newRow("dark") << "DarkMode" << QColor(30, 32, 36);
    QTest::newRow("default") << "Default" << QColor(255, 255, 255);
  }
  void descriptionPageFollowsTheTheme()
  {
    QFETCH(QString, theme);
    QFETCH(QColor, page);
    QVEXThemeSettings::instance()->setThemeName(theme);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QTextBrowser* browser = DovApp::mainWindow()->descriptionBrowser();
    QVERIFY(browser);
    QCOMPARE(browser->palette().color(QPalette::Base), page);
  }

  void sizeHintIsTheLargestDialogSize()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    const QSize available = window->screen()->availableGeometry().size();
    QCOMPARE(window->sizeHint(), available * 0.9);
    ui::core::SettingsManager::instance()->testEnvironment = true;
    QVERIFY(window->sizeHint().width() <= 1632 && window->sizeHint().height() <= 918);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }

  // The inspection's log sources follow the data viewer's level, errors
  // only past warnings; the program's own stay at 4. The Windows menu's
  // panel entries each get a mnemonic of their own.
  void logLevelsAndPanelEntries_data()
  {
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("level");
    QTest::newRow("2 as it is") << 2 << 2;
    QTest::newRow("3 as it is") << 3 << 3;
    QTest::newRow("5 becomes 7") << 5 << 7;
  }
  void logLevelsAndPanelEntries()
  {
    QFETCH(int, setting);
    QFETCH(int, level);
    ui::core::SettingsManager::instance()->setValue(ui::core::kValue, "Lookrin/Level", setting);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QVEXLogManager* logs = QVEXLogManager::instance();
    for (const char* source : {"vexobj", "lk", "render"})
      QCOMPARE(logs->logLevel(source), level);
    QCOMPARE(logs->logLevel("dov"), 4);

    QSet<QChar> mnemonics;
    for (QAction* entry : DovApp::mainWindow()->windowsMenu()->actions()) {
      if (!entry->objectName().startsWith("menu_"))
        continue;
      // An entry whose letters are all taken keeps its text as it is.
      const QString text = entry->text().replace("&&", "");
      const qsizetype at = text.indexOf('&');
      if (at < 0 || at + 1 >= text.size())
        continue;
      const QChar mnemonic = text.at(at + 1).toLower();
      QVERIFY2(!mnemonics.contains(mnemonic), qPrintable(text));
      mnemonics.insert(mnemonic);
    }
    QVERIFY(mnemonics.size() >= 8);
  }

  void titleOverride()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", "--TITLE-OVERRIDE", "Exactly This"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    QCOMPARE(window->windowTitle(), QString("Exactly This"));
    window->onTranslationStarted();
    QCOMPARE(window->windowTitle(), QString("(Running) Exactly This"));
    window->onTranslationFinished();
  }

  // A refused quit leaves the window able to restore its layout: panels
  // hidden for the start page come back when the user leaves it.
  void refusedQuitRestoresPanelsAfterStartPage()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    DovApp::activeDocumentController()->setModified();
    window->tabWidget()->showStartPage(true);
    QVERIFY(!dockOpen(window, "navigator"));
    DialogScript::push("messagebox", int(QMessageBox::Cancel));
    QVERIFY(!window->close());
    QVERIFY(!window->isClosing());
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    QVERIFY(dockOpen(window, "navigator"));
  }

  // Docks, tool bar and geometry come back after a restart over the same settings.
  void layoutSurvivesRestart()
  {
    QTemporaryDir dir;
    QRect geometry;
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      DovMainWindow* window = DovApp::mainWindow();
      showActive(window);
      openSample(dir);
      // A size that fits the screen: the window keeps within it.
      const QSize room = window->screen()->availableGeometry().size() - QSize(80, 80);
      window->setGeometry(QRect(40, 50, qMin(1000, room.width()), qMin(700, room.height())));
      QTest::qWait(50);
      geometry = window->geometry();
      window->dockWindow("overview")->toggleView(true);
      window->dockWindow("transformer gallery")->toggleView(false);
      window->dovToolBarManager()->storeUserLayout({"FileOpen", "", "FileStop"});
      QVERIFY(window->close());
    }
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    // The start page shows without the panels; the workspace brings back
    // the ones the user left open.
    QVERIFY(window->isStartPageShown());
    QVERIFY(!dockOpen(window, "overview"));
    openSample(dir);
    QVERIFY(dockOpen(window, "overview"));
    QVERIFY(!dockOpen(window, "transformer gallery"));
    QCOMPARE(window->toolBarManager()->toolBarLayout(), (QStringList{"FileOpen", "", "FileStop"}));
    QCOMPARE(window->size(), geometry.size());
  }

  // The zoom control reads the canvas's zoom after every change, whatever
  // made it: the wheel, zoom to extents or the zoom tool.
  void zoomControlFollowsTheView_data()
  {
    QTest::addColumn<QString>("change");
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("zoom to extents") << "extents";
    QTest::newRow("zoom tool, click") << "tool click";
    QTest::newRow("zoom tool, drag") << "tool drag";
  }
  void zoomControlFollowsTheView()
  {
    QFETCH(QString, change);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir, nullptr, "small.vxw");
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    QVEXZoomControl* control = window->zoomLevelAction()->zoomControl();
    QVERIFY(control && control->isVisible());
    auto* readOut = control->findChild<QLabel*>("zoomLabel");
    DovGraphicsView* view = canvas->view();
    if (change == "extents") {
      // Far out first, with the slider: the whole workspace fits closer.
      control->slider()->setValue(10);
      QCOMPARE(canvas->zoomLevel(), 10);
    }
    const int start = canvas->zoomLevel();

    if (change == "wheel") {
      wheelZoom(view, -1);
    } else if (change == "extents") {
      QAction* extents = findAction(window->mainToolBar(), "ViewZoomExtents");
      QTRY_VERIFY(extents->isEnabled()); // the idle step enables it
      QTest::mouseClick(window->mainToolBar()->widgetForAction(extents), Qt::LeftButton);
      QTRY_VERIFY(!canvas->isAnimating());
    } else {
      QWidget* tool =
          window->mainToolBar()->widgetForAction(findAction(window->mainToolBar(), "ViewZoomInMode"));
      QTest::mouseClick(tool, Qt::LeftButton);
      const QPoint centre = view->viewport()->rect().center();
      if (change == "tool click") {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
      } else {
        // Half the view's width and height: about twice the zoom.
        const QPoint half(view->viewport()->width() / 4, view->viewport()->height() / 4);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre - half);
        QTest::mouseMove(view->viewport(), centre);
        QTest::mouseMove(view->viewport(), centre + half);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre + half);
      }
    }
    const int level = canvas->zoomLevel();
    QVERIFY2(level != start && level < 400, qPrintable(QString::number(level)));
    QCOMPARE(control->value(), level);
    QCOMPARE(readOut->text(), QString::number(level) + "%");
  }

  // The zoom box reads the current canvas's zoom after each step a user
  // takes: a workspace opened (its main canvas keeps the zoom it was saved
  // at), a wheel zoom, a switch to another canvas tab that has its own zoom
  // and back, and another workspace opened over it.
  void zoomBoxFollowsTheCurrentCanvas()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    QVEXZoomControl* control = window->zoomLevelAction()->zoomControl();
    QVERIFY(control);
    auto* readOut = control->findChild<QLabel*>("zoomLabel");
    auto shows = [&](const char* step) {
      DovCanvas* canvas = window->currentCanvas();
      if (!canvas)
        return QString("%1: no canvas").arg(step);
      const QString expected = QString::number(canvas->zoomLevel()) + '%';
      if (control->value() != canvas->zoomLevel() || readOut->text() != expected)
        return QString("%1: the box reads %2, the canvas is at %3").arg(step, readOut->text(), expected);
      return QString();
    };
    // The example's main canvas was saved at 70%, its custom transformer's
    // tab at 100%.
    const QString path = dir.filePath("example.vxw");
    QVERIFY(QFile::copy(qEnvironmentVariable("VEX_SOURCE_DIR") + "/examples/sample.vxw", path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(window->currentCanvas());
    VERIFY_LOADED(window->currentCanvas()->sceneController());
    QCOMPARE(window->currentCanvas()->zoomLevel(), 70);
    QString fault = shows("opened");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    wheelZoom(window->currentCanvas()->view(), -2);
    const int mainZoom = window->currentCanvas()->zoomLevel();
    QVERIFY(mainZoom < 70);
    fault = shows("wheel");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    DovSuperDocView* tabs = window->tabWidget();
    int other = -1;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i).contains("ZoneFilter"))
        other = i;
    QVERIFY(other >= 0);
    const int main = tabs->currentIndex();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(other).center());
    QTRY_COMPARE(tabs->currentIndex(), other);
    QCOMPARE(window->currentCanvas()->zoomLevel(), 100);
    fault = shows("other tab");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    wheelZoom(window->currentCanvas()->view(), 1);
    fault = shows("other tab zoomed");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(main).center());
    QTRY_COMPARE(tabs->currentIndex(), main);
    QCOMPARE(window->currentCanvas()->zoomLevel(), mainZoom);
    fault = shows("back to the main tab");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    QTemporaryDir second;
    openSample(second, nullptr, "small.vxw");
    QTRY_VERIFY(window->currentCanvas() && window->currentCanvas()->document());
    fault = shows("another workspace");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // "+" steps from the zoom the view shows to the next stop, around what is
  // in the middle of the view: the workspace stays in sight.
  void zoomInStepsFromTheCurrentZoom()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir, nullptr, "small.vxw");
    DovCanvas* canvas = window->currentCanvas();
    DovGraphicsView* view = canvas->view();
    QVEXZoomControl* control = window->zoomLevelAction()->zoomControl();
    QVERIFY(control);
    auto* plus = control->findChild<QToolButton*>("zoomInButton");
    auto* readOut = control->findChild<QLabel*>("zoomLabel");
    QCOMPARE(canvas->zoomLevel(), 100);
    // The workspace's items come once the canvas has been laid out.
    QTRY_VERIFY(!canvas->scene()->itemsBoundingRect().isEmpty());
    QVERIFY(canvas->visibleSceneRect().intersects(canvas->scene()->itemsBoundingRect()));
    wheelZoom(view, -3);
    QCOMPARE(canvas->zoomLevel(), 72);
    QCOMPARE(readOut->text(), QString("72%"));

    for (int expected : {75, 100, 150}) {
      const QPointF centre = viewCentreInScene(view);
      QTest::mouseClick(plus, Qt::LeftButton);
      QCOMPARE(canvas->zoomLevel(), expected);
      QCOMPARE(readOut->text(), QString::number(expected) + "%");
      // Within two pixels of the middle: the scroll bars count whole pixels.
      const QPoint moved = view->mapFromScene(centre) - view->viewport()->rect().center();
      QVERIFY2(moved.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(moved.x()).arg(moved.y())));
      QVERIFY(canvas->visibleSceneRect().intersects(canvas->scene()->itemsBoundingRect()));
    }
  }

  // File > Generate Workspace opens the generation wizard; cancelled,
  // nothing asks to save and the open workspace stays, edits and all.
  void generateWorkspaceChangesNothing()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    QString path;
    openSample(dir, &path, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    doc->primaryDocument()->setParameterValue("TITLE", "Edited, not saved", false);
    DovApp::activeDocumentController()->setModified();
    const QString before = dovDump(*doc);
    const int tabs = window->tabWidget()->count();

    DialogScript::push("dialog", 0);
    clickMenuEntry(window->menuBar(), window->fileMenu(), "FileGenerate");
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QString("dialog"));
    QCOMPARE(records.first().title, QString("Generate Workspace"));
    QCOMPARE(dovDump(*doc), before);
    QCOMPARE(doc->filePath, path);
    QVERIFY(doc->operationStack->isModified());
    QCOMPARE(window->tabWidget()->count(), tabs);
  }

  // Pictures of the window with its File, View and Help menus open and of
  // its zoom control after zooming, written only when VEX_MAINWINDOW_SHOTS
  // names a folder (for looking at the result).
  void menuPictures()
  {
    const QString folder = qEnvironmentVariable("VEX_MAINWINDOW_SHOTS");
    if (folder.isEmpty())
      QSKIP("VEX_MAINWINDOW_SHOTS not set");
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1400, 900);
    showActive(window);
    openSample(dir);
    QTest::qWait(300);
    for (QMenu* menu : {window->fileMenu(), window->viewMenu(), window->helpMenu()}) {
      openMenu(window->menuBar(), menu);
      QTest::qWait(100);
      QPixmap shot = window->grab();
      QPainter painter(&shot);
      painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
      painter.end();
      QVERIFY(shot.save(folder + "/" + menu->objectName() + ".png"));
      menu->hide();
    }
    // The zoom control after the wheel zoomed out and "+" stepped in.
    QTemporaryDir other;
    openSample(other, nullptr, "small.vxw");
    QTRY_VERIFY(!window->currentCanvas()->scene()->itemsBoundingRect().isEmpty());
    wheelZoom(window->currentCanvas()->view(), -3);
    QTest::mouseClick(window->zoomLevelAction()->zoomControl()->findChild<QToolButton*>("zoomInButton"),
                      Qt::LeftButton);
    QTest::qWait(300);
    QVERIFY(window->grab().save(folder + "/ZoomControl.png"));
  }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
