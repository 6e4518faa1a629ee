// Zoom Extents shows the whole of a workspace too large for the least zoom a
// user picks (a generated workspace of rows of transformers), in the running
// program, on every path to it: the tool bar's button (the View category's
// Zoom Extents), Control+Backspace on the canvas, and the first show of the
// workspace saved after a Zoom Extents.

#include "benchworkspaces.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovtoplevelgraphicsitem.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvexzoomcontrol.h"
#include "sampleprogram.h"

#include "dovnodes.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Rows of 100 transformers, 700 apart: 30 rows need about 5 % in a window
// of 1400 x 900.
constexpr int kTransformers = 3000;

// The union of the items of every node of the document; empty when a node
// has no item.
QRectF nodesExtent(DovCanvas* canvas, QString& missing)
{
  QRectF united;
  for (DovNode* node : mainDoc()->allNodes()) {
    DovGraphicsItem* item = canvas->sceneController()->itemForObject(node->id());
    DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
    if (!top) {
      missing = node->name();
      return QRectF();
    }
    united = united.united(top->sceneBoundingRect());
  }
  return united;
}

} // namespace

class TestZoomExtents : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // Starts the program on the file, shown at a size of a real screen, and
  // waits for the canvas's load.
  static void open(DovApp& app, const QString& file)
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::activeDocumentController()->openFile(file, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    window->resize(1400, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(canvas());
    VERIFY_LOADED(canvas()->sceneController());
  }

  static void waitForAnimations(DovCanvas* view)
  {
    QVERIFY(QTest::qWaitFor([view] { return !view->isAnimating(); }, 20000));
    QCoreApplication::processEvents();
  }

  // Every node in view, the whole content too, below the least zoom a
  // user picks and not below 1 %.
  static void verifyWholeWorkspaceShown(DovCanvas* view)
  {
    QString missing;
    const QRectF nodes = nodesExtent(view, missing);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 has no item").arg(missing)));
    const QRectF visible = view->visibleSceneRect();
    QVERIFY2(visible.contains(nodes),
             qPrintable(QStringLiteral("nodes (%1, %2) %3 x %4, view (%5, %6) %7 x %8")
                            .arg(nodes.x())
                            .arg(nodes.y())
                            .arg(nodes.width())
                            .arg(nodes.height())
                            .arg(visible.x())
                            .arg(visible.y())
                            .arg(visible.width())
                            .arg(visible.height())));
    QVERIFY(visible.contains(contentBoundingRect(view->scene())));
    QVERIFY(view->document()->zoomScale() < DovCanvas::kMinimumZoomLevel);
    QVERIFY(view->document()->zoomScale() >= 1);
    // The tool bar's zoom control reads the zoom as it is.
    auto* control = DovApp::mainWindow()->findChild<QVEXZoomControl*>(QStringLiteral("ZoomLevelControl"));
    QVERIFY(control);
    QTRY_COMPARE(control->value(), view->zoomLevel());
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void wholeWorkspaceInView_data()
  {
    QTest::addColumn<QString>("path");
    QTest::newRow("tool bar") << "tool bar";
    QTest::newRow("Control+Backspace") << "key";
    QTest::newRow("first show after a save") << "first show";
  }
  void wholeWorkspaceInView()
  {
    QFETCH(QString, path);
    const QString generated = benchws::workspaceFile(QStringLiteral("rows"), kTransformers);
    const QString file = m_dir.filePath(QStringLiteral("rows.vxw"));
    QFile::remove(file);
    QVERIFY(QFile::copy(generated, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (path == "first show") {
      // Zoomed to its extents and saved in one run, opened in the next.
      {
        DovApp app;
        open(app, file);
        if (QTest::currentTestFailed())
          return;
        QTest::keyClick(canvas()->view()->viewport(), Qt::Key_Backspace, Qt::ControlModifier);
        waitForAnimations(canvas());
        QVERIFY(mainDoc()->zoomScale() < DovCanvas::kMinimumZoomLevel);
        QVERIFY(DovApp::activeDocumentController()->saveContentTo(file));
        DovApp::activeDocumentController()->closeDocument(false);
      }
      DovApp app;
      open(app, file);
      if (QTest::currentTestFailed())
        return;
      QCoreApplication::processEvents();
      verifyWholeWorkspaceShown(canvas());
      return;
    }

    DovApp app;
    open(app, file);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    DovCanvas* view = canvas();
    // Somewhere in the middle at the zoom it was saved with.
    view->view()->centerOn(contentBoundingRect(view->scene()).center());
    QVERIFY(!view->visibleSceneRect().contains(contentBoundingRect(view->scene())));
    if (path == "tool bar") {
      QAction* button = nullptr;
      for (QAction* action : window->mainToolBar()->actions())
        if (action->objectName() == QLatin1String("ViewZoomExtents"))
          button = action;
      QVERIFY(button);
      QWidget* widget = window->mainToolBar()->widgetForAction(button);
      QVERIFY(widget && widget->isVisible());
      QTest::mouseClick(widget, Qt::LeftButton);
    } else {
      QTest::keyClick(view->view()->viewport(), Qt::Key_Backspace, Qt::ControlModifier);
    }
    waitForAnimations(view);
    verifyWholeWorkspaceShown(view);
    if (const QString folder = qEnvironmentVariable("VEX_REPAINT_SHOTS"); !folder.isEmpty())
      window->grab().save(QStringLiteral("%1/extents-%2.png").arg(folder, path));
  }
};

QTEST_MAIN(TestZoomExtents)
#include "tst_zoomextents.moc"
