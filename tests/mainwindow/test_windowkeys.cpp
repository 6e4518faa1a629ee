// The main window's own keys and window commands, driven as the user does
// on the sample workspace: Escape out of full screen and the maximized
// canvas, F10 onto the menu bar, Find into the navigator, the size grip of
// a floating dialog, Reset Windows, and the connection style key redrawing
// the canvas at once.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovdiffmanager.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovviewactions.h"

#include "ads/DockManager.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovplatform.h"
#include "dovsuperdoc.h"
#include "qvexext/qvextoolbar.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGraphicsScene>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>

using platform::seams::DialogScript;

namespace {

void openSample(const QTemporaryDir& dir)
{
  const QString target = dir.filePath("sample.vxw");
  QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", target));
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(target, -1);
  DovApp::mainWindow()->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
}

void showActive(QWidget* window)
{
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
}

bool dockOpen(DovMainWindow* window, const QString& name) { return !window->dockWindow(name)->isClosed(); }

// Keys go where the user's keys go: to the widget with the focus.
QWidget* focused(QWidget* fallback)
{
  QWidget* widget = QApplication::focusWidget();
  return widget ? widget : fallback;
}

QImage canvasPicture(DovCanvas* canvas)
{
  QCoreApplication::processEvents();
  return canvas->view()->viewport()->grab().toImage();
}

QAction* findAction(QWidget* widget, const QString& id)
{
  for (QAction* action : widget->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

} // namespace

class TestWindowKeys : public QObject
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

  // F11 and Shift+F11 enter full screen and the maximized canvas; Escape
  // leaves either and gives the docks back; with neither on it still
  // returns the canvas to selection.
  void escapeLeavesFullScreenAndMaximizedCanvas()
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
    canvas->view()->setFocus();
    QVERIFY(dockOpen(window, "navigator"));

    // F11 on every desktop, also one whose standard full-screen key is
    // unbound, and the menu's tool tip names the key.
    QVERIFY(window->fullScreenAction()->shortcuts().contains(QKeySequence(Qt::Key_F11)));
    QVERIFY2(window->fullScreenAction()->toolTip().contains("F11"),
             qPrintable(window->fullScreenAction()->toolTip()));
    QTest::keyClick(focused(window), Qt::Key_F11);
    QTRY_VERIFY(window->isFullScreen());
    QVERIFY(!dockOpen(window, "navigator"));
    QTest::keyClick(focused(window), Qt::Key_Escape);
    QTRY_VERIFY(!window->isFullScreen());
    QVERIFY(dockOpen(window, "navigator"));
    QVERIFY(!window->statusBar()->isHidden());
    QVERIFY(!window->fullScreenAction()->isChecked());

    QTest::keyClick(focused(window), Qt::Key_F11, Qt::ShiftModifier);
    QVERIFY(window->isCanvasMaximized());
    QVERIFY(!dockOpen(window, "navigator"));
    QTest::keyClick(focused(window), Qt::Key_Escape);
    QVERIFY(!window->isCanvasMaximized());
    QVERIFY(dockOpen(window, "navigator"));
    QVERIFY(!window->maximizeCanvasAction()->isChecked());

    canvas->setDragMode(1);
    QTest::keyClick(focused(window), Qt::Key_Escape);
    QCOMPARE(canvas->dragMode(), 0);
    QVERIFY(!window->isFullScreen());
    QVERIFY(!window->isCanvasMaximized());
  }

  // F10 puts the keyboard on the menu bar when no run is being debugged,
  // also with the feature inspector shown.
  void f10FocusesTheMenuBar_data()
  {
    QTest::addColumn<bool>("inspectorShown");
    QTest::addColumn<bool>("debugging");
    QTest::newRow("plain") << false << false;
    QTest::newRow("inspector shown, no run") << true << false;
    QTest::newRow("debugging, inspector hidden") << false << true;
  }
  void f10FocusesTheMenuBar()
  {
    QFETCH(bool, inspectorShown);
    QFETCH(bool, debugging);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    window->currentCanvas()->view()->setFocus();
    if (inspectorShown)
      window->showFeatureInspector();
    window->setDebugging(debugging);
    QVERIFY(!window->menuBar()->hasFocus());
    QAction* f10 = findAction(window, "F10");
    QVERIFY(f10);
    QSignalSpy triggered(f10, &QAction::triggered);
    QTest::keyClick(focused(window), Qt::Key_F10);
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(window->menuBar()->hasFocus());
    // Escape hands the keyboard back to the canvas.
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!window->menuBar()->hasFocus());
    window->setDebugging(false);
  }

  // Find, Find Next and Find Previous bring the navigator back even when
  // the user closed it.
  void findShowsTheNavigator_data()
  {
    QTest::addColumn<int>("key");
    QTest::newRow("find") << int(QKeySequence::Find);
    QTest::newRow("find next") << int(QKeySequence::FindNext);
    QTest::newRow("find previous") << int(QKeySequence::FindPrevious);
  }
  void findShowsTheNavigator()
  {
    QFETCH(int, key);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    window->dockWindow("navigator")->toggleView(false);
    window->currentCanvas()->view()->setFocus();
    QTest::keySequence(focused(window), QKeySequence::StandardKey(key));
    QTRY_VERIFY(dockOpen(window, "navigator"));
  }

  // A dialog in a dock window gets a size grip when the dock floats and
  // loses it when docked again.
  void sizeGripFollowsFloating()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    auto* dialog = new QDialog;
    dialog->setWindowTitle("Probe");
    ads::CDockWidget* dock = window->addDockWindow(dialog, "probe", ads::RightDockWidgetArea, false);
    QVERIFY(!dialog->isSizeGripEnabled());
    dock->setFloating(true);
    QVERIFY(dialog->isSizeGripEnabled());
    dock->setFloating(false);
    QVERIFY(!dialog->isSizeGripEnabled());
    window->removeDockWindow(dock);
  }

  // Reset Windows gives back the docks, the tool bar as kept in the
  // settings and the default perspective; on the start page it is off.
  void resetWindows()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    QAction* reset = findAction(window->windowsMenu(), "resetWindows");
    QVERIFY(reset);
    emit window->windowsMenu()->aboutToShow();
    QVERIFY(window->isStartPageShown());
    QVERIFY(!reset->isEnabled());

    openSample(dir);
    emit window->windowsMenu()->aboutToShow();
    QVERIFY(reset->isEnabled());
    const QStringList defaultBar = window->toolBarManager()->toolBarLayout();
    window->toolBarManager()->setToolBarLayout({dovconst::kActFileOpen});
    window->dockWindow("navigator")->toggleView(false);
    window->dockWindow("overview")->toggleView(true);
    window->toggleMaximizedCanvas(true, false);

    reset->trigger();
    QVERIFY(!window->isCanvasMaximized());
    QCOMPARE(window->toolBarManager()->toolBarLayout(), defaultBar);
    QVERIFY(dockOpen(window, "navigator"));
    QVERIFY(!dockOpen(window, "overview"));
    QVERIFY(window->dockManager()->perspectiveNames().contains(QVEXMainWindow::kPerspectiveDefault));
    QVERIFY(!ui::core::SettingsManager::instance()->hasValue(DovToolBarManager::kSettingsKey));

    // A bar the user arranged (kept in the settings) is the one that comes
    // back; without one, as above, the default bar.
    const QStringList arranged{dovconst::kActFileNew, QString(), dovconst::kActFileOpen};
    ui::core::SettingsManager::instance()->setValue(ui::core::kValue, DovToolBarManager::kSettingsKey,
                                                    arranged);
    window->toolBarManager()->setToolBarLayout(defaultBar);
    reset->trigger();
    QCOMPARE(window->toolBarManager()->toolBarLayout(), arranged);

    // While two workspaces are compared the comparison owns the layout.
    const QString left = dir.filePath("left.vxw");
    const QString right = dir.filePath("right.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", left));
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", right));
    QSignalSpy complete(window->diffManager(), &DovDiffManager::diffComplete);
    window->diffManager()->compareFiles(left, right);
    QVERIFY(complete.wait(20000));
    QVERIFY(window->isCompareActive());
    emit window->windowsMenu()->aboutToShow();
    QVERIFY(!reset->isEnabled());
    window->diffManager()->closeDiff();
    QVERIFY(!window->isCompareActive());
    emit window->windowsMenu()->aboutToShow();
    QVERIFY(reset->isEnabled());
  }

  // Ctrl+Shift+C steps the connection style, keeps it in the settings and
  // draws the canvas's connections in it at once; the third step is back
  // at the first routes.
  void connectionStyleRedrawsTheCanvas()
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
    // The canvas sizes its nodes once shown.
    QTest::qWait(300);
    canvas->zoomToExtents();
    // A fixed scene area keeps the view where it is while connections take
    // other routes.
    const QRectF area = canvas->scene()->itemsBoundingRect().adjusted(-2000, -2000, 2000, 2000);
    canvas->scene()->setSceneRect(area);
    canvas->view()->setFocus();
    QTest::qWait(100);
    DovLinkComponentGraphicsItem* link = nullptr;
    for (QGraphicsItem* item : canvas->scene()->items())
      if ((link = dynamic_cast<DovLinkComponentGraphicsItem*>(item)))
        break;
    QVERIFY(link);

    // Every connection's bounds cover its route in each style, so the scene
    // repaints and hit-tests all of it (the bounds were once kept from the
    // style they were first measured in).
    const auto boundsHoldRoutes = [canvas]() {
      for (QGraphicsItem* item : canvas->scene()->items())
        if (auto* each = dynamic_cast<DovLinkComponentGraphicsItem*>(item)) {
          // An attribute connection folded away draws nothing.
          const QRectF route = each->shape().boundingRect();
          if (!route.isEmpty() && !each->boundingRect().contains(route))
            return false;
        }
      return true;
    };
    QVERIFY(boundsHoldRoutes());

    const int first = DovSettingsMgr::getConnectionStyle();
    const QImage before = canvasPicture(canvas);
    const QPainterPath shapeBefore = link->shape();
    QTest::keyClick(focused(window), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(DovSettingsMgr::getConnectionStyle(), (first + 1) % 3);
    QCOMPARE(DovApp::connectionStyle(), (first + 1) % 3);
    QVERIFY(link->shape() != shapeBefore);
    QVERIFY(boundsHoldRoutes());
    QVERIFY(canvasPicture(canvas) != before);

    QTest::keyClick(focused(window), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(boundsHoldRoutes());
    QTest::keyClick(focused(window), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(boundsHoldRoutes());
    QCOMPARE(DovSettingsMgr::getConnectionStyle(), first);
    QCOMPARE(link->shape(), shapeBefore);
  }

  // Ctrl+Y redoes beside the desktop's own redo key; Ctrl++ (and Ctrl+=,
  // the same key without Shift) and Ctrl+- step the zoom as the tool bar's
  // "+" and "-" do.
  void undoRedoAndZoomKeys()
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
    canvas->view()->setFocus();
    DovSuperDocOperationStack* stack = DovApp::activeDocument()->operationStack;
    DovMainDoc* main = DovApp::activeDocument()->mainDocument();
    const int transformers = int(main->transformerNodes().size());
    QVERIFY(transformers > 0);
    canvas->scene()->clearSelection();
    canvas->selectObject(main->transformerNodes().first()->id());
    QTest::keyClick(focused(window), Qt::Key_Delete);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(int(main->transformerNodes().size()), transformers - 1);
    QTest::keyClick(focused(window), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(int(main->transformerNodes().size()), transformers);
    QTest::keyClick(focused(window), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(int(main->transformerNodes().size()), transformers - 1);
    QTest::keyClick(focused(window), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(focused(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(stack->currentIndex(), 1);

    canvas->setZoomLevel(100);
    QTest::keyClick(focused(window), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(canvas->zoomLevel(), 150);
    QTest::keyClick(focused(window), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(canvas->zoomLevel(), 100);
    QTest::keyClick(focused(window), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(canvas->zoomLevel(), 75);
    QTest::keyClick(focused(window), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(canvas->zoomLevel(), 100);
  }

  // Quitting with unsaved changes from full screen or a maximized canvas
  // and answering Cancel leaves the window as it was, edits and all.
  void refusedQuitKeepsTheSituation_data()
  {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("full screen") << true;
    QTest::newRow("maximized canvas") << false;
  }
  void refusedQuitKeepsTheSituation()
  {
    QFETCH(bool, fullScreen);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    DovApp::activeDocumentController()->setModified();
    fullScreen ? window->toggleFullScreen(true) : window->toggleMaximizedCanvas(true, false);
    QVERIFY(fullScreen ? window->isFullScreen() : window->isCanvasMaximized());
    DialogScript::push("messagebox", int(QMessageBox::Cancel));
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(fullScreen ? window->isFullScreen() : window->isCanvasMaximized());
    QVERIFY(DovApp::activeDocument()->operationStack->isModified());
    QVERIFY(!dockOpen(window, "navigator"));
    fullScreen ? window->toggleFullScreen(false) : window->toggleMaximizedCanvas(false, false);
    QVERIFY(dockOpen(window, "navigator"));
  }

  // Every panel opened at once from View > Windows: the window stays within
  // the screen, the panels of one side share its tabs, and none is squeezed
  // below a usable width.
  void everyPanelOpenKeepsTheWindowOnTheScreen()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    const QRect available = window->screen()->availableGeometry();
    emit window->windowsMenu()->aboutToShow();
    for (QAction* entry : window->windowsMenu()->actions())
      if (entry->objectName().startsWith("menu_") && entry->isEnabled() && !entry->isChecked())
        entry->trigger();
    QCoreApplication::processEvents();
    for (const char* name : {"navigator", "translation log", "undo view", "overview", "parameter editor",
                             "feature inspector", "lk display view"})
      QVERIFY2(dockOpen(window, name), name);
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    const QList<QDockWidget*> bottomTabs =
        window->dockManager()->tabifiedDockWidgets(window->dockWindow("translation log"));
    QVERIFY(bottomTabs.contains(window->dockWindow("undo view")));
    QVERIFY(bottomTabs.contains(window->dockWindow("lk display view")));
    QVERIFY(window->dockManager()
                ->tabifiedDockWidgets(window->dockWindow("parameter editor"))
                .contains(window->dockWindow("feature inspector")));
    for (ads::CDockWidget* dock : window->dockManager()->dockWidgets())
      if (dock->isVisible() && !dock->isFloating())
        QVERIFY2(dock->width() >= 160, qPrintable(dock->objectName()));
    // Shared tabs show whole titles and scroll when the row is too long.
    for (QTabBar* bar : window->dockManager()->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
      QCOMPARE(bar->elideMode(), Qt::ElideNone);
    if (qEnvironmentVariableIsSet("WINDOW_SHOTS"))
      window->grab().save(qEnvironmentVariable("WINDOW_SHOTS") + "/every-panel.png");
  }

  // Ctrl+A in a panel, docked or floating, selects the canvas's objects;
  // in the translation log it does not.
  void selectAllFromAPanel()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openSample(dir);
    DovCanvas* canvas = window->currentCanvas();
    ads::CDockWidget* editor = window->dockWindow("parameter editor");
    editor->toggleView(true);
    editor->setFloating(true);
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    // The panel has the focus (a text field in it would take Ctrl+A for
    // its own text).
    QWidget* field = editor->widget();
    field->setFocusPolicy(Qt::StrongFocus);
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QAction* selectAll = findAction(editor, dovconst::kActEditSelectAll);
    QVERIFY(selectAll);
    QTRY_VERIFY(selectAll->isEnabled());
    canvas->scene()->clearSelection();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!canvas->scene()->selectedItems().isEmpty());

    canvas->scene()->clearSelection();
    ads::CDockWidget* log = window->dockWindow("translation log");
    log->toggleView(true);
    QVERIFY(log->findChildren<QAction*>().isEmpty() || !findAction(log, dovconst::kActEditSelectAll));
    QVERIFY(findAction(editor, dovconst::kActEditSelectAll));
  }
};

QTEST_MAIN(TestWindowKeys)
#include "test_windowkeys.moc"
