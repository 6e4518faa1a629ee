// The history dock and the overview dock of the running program, and the
// pictures taken for them: the workspace thumbnail on save and the
// screenshot of each history entry.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovblankcanvasgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovenabledisableobjectoperation.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovhistoryview.h"
#include "dovmainwindow.h"
#include "dovoverview.h"
#include "dovsuperdocoperationdescriptiondelegate.h"
#include "dovsuperdocoperationtimedelegate.h"
#include "dovsuperdocoperationview.h"
#include "dovsuperdocview.h"
#include "formatrelativetime.h"
#include "sampleprogram.h"

#include "dovdumpcompare.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovoperation.h"
#include "dovoperationmodel.h"
#include "dovoperationproxymodel.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexstartpage.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The model's dump without the history's own lines.
QString dump() { return dovDumpWithoutHistory(*superDoc()); }

DovObjectID idOf(const QString& name)
{
  for (DovObject* object : mainDoc()->getAllObjects())
    if (object->name() == name)
      return object->id();
  return 0;
}

void disable(const QString& name)
{
  (new DovEnableDisableObjectOperation(mainDoc(), idOf(name), false))->execute("Disable Objects", false);
}

// Stands in for a document view: announces the canvas to show.
class CanvasSource : public QObject
{
  Q_OBJECT
signals:
  void currentCanvasChanged(DovCanvas* canvas);
};

} // namespace

class TestHistoryView : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(idOf("Logger") && idOf("Clipper"));
  }

  static QModelIndex row(DovSuperDocOperationView* list, int r, int column)
  {
    return list->model()->index(r, column);
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setShowStartPage(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void relativeTime_data()
  {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("in the future") << qint64(-30) << "Just now";
    QTest::newRow("10 s") << qint64(10) << "Just now";
    QTest::newRow("11 s") << qint64(11) << "About 10 seconds ago";
    QTest::newRow("19 s") << qint64(19) << "About 10 seconds ago";
    QTest::newRow("59 s") << qint64(59) << "About 50 seconds ago";
    QTest::newRow("60 s") << qint64(60) << "1 minute ago";
    QTest::newRow("119 s") << qint64(119) << "1 minute ago";
    QTest::newRow("120 s") << qint64(120) << "2 minutes ago";
    QTest::newRow("3599 s") << qint64(3599) << "59 minutes ago";
    QTest::newRow("3600 s") << qint64(3600) << "1 hour ago";
    QTest::newRow("7199 s") << qint64(7199) << "1 hour ago";
    QTest::newRow("7200 s") << qint64(7200) << "2 hours ago";
    QTest::newRow("86399 s") << qint64(86399) << "23 hours ago";
    QTest::newRow("86400 s") << qint64(86400) << "Yesterday";
    QTest::newRow("172799 s") << qint64(172799) << "Yesterday";
    QTest::newRow("172800 s") << qint64(172800) << "2 days ago";
  }
  void relativeTime()
  {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0, 0));
    QCOMPARE(formatRelativeTime(now, now.addSecs(-seconds)), text);
  }

  // Elapsed time, not calendar days.
  void relativeTimeAcrossMidnight()
  {
    const QDateTime made(QDate(2026, 3, 4), QTime(23, 59, 0));
    const QDateTime seen(QDate(2026, 3, 5), QTime(0, 5, 0));
    QCOMPARE(formatRelativeTime(seen, made), QString("6 minutes ago"));
  }

  // The dock lists the history with the current entry bold and its
  // screenshot beside it; double-clicking an older row, Jump to, and Clear
  // History work from the dock.
  void historyDock()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    window->showDockWidget(DovMainWindow::kDockUndoView);
    DovHistoryView* view = window->historyView();
    QVERIFY(view);
    QCOMPARE(view->operationStack(), history());
    DovSuperDocOperationView* list = view->list();
    QVERIFY(list);

    const QString start = dump();
    disable("Logger");
    const QString afterFirst = dump();
    disable("Clipper");
    const QString afterSecond = dump();
    QCOMPARE(list->model()->rowCount(), 2);

    // The state pictures of the graph column are there to draw: done and
    // current here.
    QStringList pictures;
    for (int r = 0; r < 2; ++r)
      for (const QString& name : list->model()->index(r, 0).data(Qt::UserRole).toStringList()) {
        pictures << name;
        QVERIFY2(!QVEXResourceManager::getResource(":/images/" + name + ".svg").isEmpty(), qPrintable(name));
      }
    QCOMPARE(pictures, (QStringList{"history_done", "history_current"}));

    // Only the current (last) entry is bold, in the time and description columns.
    auto* time = qobject_cast<DovSuperDocOperationTimeDelegate*>(list->itemDelegateForColumn(1));
    auto* description =
        qobject_cast<DovSuperDocOperationDescriptionDelegate*>(list->itemDelegateForColumn(2));
    QVERIFY(time && description);
    for (int r = 0; r < 2; ++r) {
      QStyleOptionViewItem option;
      description->initStyleOption(&option, row(list, r, 2));
      QCOMPARE(option.text, QString("Disable Objects"));
      QCOMPARE(option.font.bold(), r == 1);
      QStyleOptionViewItem timeOption;
      time->initStyleOption(&timeOption, row(list, r, 1));
      QCOMPARE(timeOption.text, QString("Just now"));
      QCOMPARE(timeOption.font.bold(), r == 1);
    }

    // Each entry got a screenshot of the canvas, at most 640 x 480; the
    // label shows the one of the list's current row.
    for (int r = 0; r < 2; ++r) {
      const auto* item = dynamic_cast<const DovSuperDocOperationScreenshotItem*>(history()->item(r));
      QVERIFY(item);
      QTRY_VERIFY(!item->screenshot.isNull());
      QVERIFY(item->screenshot.width() <= 640 && item->screenshot.height() <= 480);
    }
    // With no click the list's current row is the current entry, and the
    // label shows its screenshot once taken, scaled down to fit its pane.
    auto shotOf = [](int r) {
      return dynamic_cast<const DovSuperDocOperationScreenshotItem*>(history()->item(r))->screenshot;
    };
    QCOMPARE(list->currentIndex().row(), 1);
    QTRY_COMPARE(view->screenshot().cacheKey(), shotOf(1).cacheKey());
    const QSize room = view->screenshotLabel()->size();
    const QSize shown = view->screenshotLabel()->pixmap().size();
    QVERIFY2(!shown.isEmpty() && shown.width() <= room.width() && shown.height() <= room.height(),
             qPrintable(QString("%1x%2 in %3x%4")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(room.width())
                            .arg(room.height())));
    QVERIFY(shown.width() == room.width() || shown.height() == room.height() || shown == shotOf(1).size());
    // The panes share the width.
    const QList<int> panes = view->splitter()->sizes();
    QVERIFY(qAbs(panes.value(0) - panes.value(1)) <= 1);
    QSignalSpy shots(list, &DovSuperDocOperationView::updateScreenshot);
    list->setCurrentIndex(row(list, 0, 2));
    QCOMPARE(shots.count(), 1);
    QCOMPARE(view->screenshot().cacheKey(), shotOf(0).cacheKey());

    // Double-clicking the older row brings the document to that state.
    // Both rows are told to repaint in every column: the bold moves.
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    const QRect first = list->visualRect(row(list, 0, 2));
    // A user's double click: a press and release, then the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(history()->currentIndex(), 1);
    QCOMPARE(dump(), afterFirst);
    auto repainted = [&](int r) {
      for (const QList<QVariant>& args : std::as_const(changed)) {
        const auto from = args.at(0).value<QModelIndex>();
        const auto to = args.at(1).value<QModelIndex>();
        if (from.row() <= r && r <= to.row() && from.column() <= 1 && to.column() >= 2)
          return true;
      }
      return false;
    };
    QVERIFY(repainted(0) && repainted(1));

    // The context menu: Jump to, separator, Undo, Redo, separator, Clear History.
    QStringList entries;
    for (QAction* action : view->actions())
      entries << (action->isSeparator() ? QString("-") : action->text());
    QCOMPARE(entries, (QStringList{"Jump to", "-", "&Undo", "&Redo", "-", "Clear History"}));
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);

    // Jump to with the newer row selected redoes to it; with nothing
    // selected it does nothing.
    list->selectionModel()->select(row(list, 1, 2), QItemSelectionModel::ClearAndSelect);
    view->jumpToAction()->trigger();
    QCOMPARE(dump(), afterSecond);
    list->selectionModel()->clearSelection();
    view->jumpToAction()->trigger();
    QCOMPARE(history()->currentIndex(), 2);

    // The same stack again keeps the list.
    view->setOperationStack(history());
    QCOMPARE(view->list(), list);

    // Clear History empties the list and follows the stack's undo state.
    view->clearHistoryAction()->trigger();
    QCOMPARE(history()->count(), 0);
    QCOMPARE(list->model()->rowCount(), 0);
    QVERIFY(!view->jumpToAction()->isEnabled());
    QVERIFY(!view->clearHistoryAction()->isEnabled());
    QVERIFY(view->screenshot().isNull());
    Q_UNUSED(start);
  }

  // An entry's screenshot shows the canvas as the entry left it: the
  // changes reach the canvas before the picture is taken.
  void screenshotShowsTheEntrysState()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QVERIFY(canvas);
    auto shot = [canvas] {
      return canvas->grabViewport()
          .scaled(QSize(640, 480), Qt::KeepAspectRatio, Qt::SmoothTransformation)
          .toImage();
    };
    QTest::qWait(100);
    const QImage before = shot();
    disable("Logger");
    // Taken once the entry's changes have reached the canvas.
    const DovSuperDocOperationScreenshotItem* item = nullptr;
    QTRY_VERIFY((item = dynamic_cast<const DovSuperDocOperationScreenshotItem*>(history()->item(0))) &&
                !item->screenshot.isNull());
    const QImage recorded = item->screenshot.toImage();
    QTest::qWait(100);
    const QImage after = shot();
    QVERIFY(after != before);
    QVERIFY(recorded == after);
  }

  void dockArea_data()
  {
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("orientation");
    QTest::newRow("left") << int(Qt::LeftDockWidgetArea) << int(Qt::Vertical);
    QTest::newRow("right") << int(Qt::RightDockWidgetArea) << int(Qt::Vertical);
    QTest::newRow("top") << int(Qt::TopDockWidgetArea) << int(Qt::Horizontal);
    QTest::newRow("bottom") << int(Qt::BottomDockWidgetArea) << int(Qt::Horizontal);
  }
  void dockArea()
  {
    QFETCH(int, area);
    QFETCH(int, orientation);
    DovHistoryView view;
    view.splitter()->setOrientation(orientation == Qt::Vertical ? Qt::Horizontal : Qt::Vertical);
    view.onDockLocationChanged(Qt::DockWidgetArea(area));
    QCOMPARE(int(view.splitter()->orientation()), orientation);
    // Any other value changes nothing.
    view.onDockLocationChanged(Qt::NoDockWidgetArea);
    QCOMPARE(int(view.splitter()->orientation()), orientation);
  }

  // The splitter's state is kept; a damaged one reads as the default.
  void splitterState()
  {
    {
      DovHistoryView view;
      view.splitter()->setOrientation(Qt::Vertical);
    }
    {
      DovHistoryView view;
      QCOMPARE(view.splitter()->orientation(), Qt::Vertical);
    }
    {
      std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
      settings->setValue("Window States/HistorySplitterState", QByteArray("\x00\x00\x00\xff garbage", 12));
    }
    DovHistoryView view;
    QCOMPARE(view.splitter()->orientation(), Qt::Horizontal);
    QCOMPARE(view.splitter()->count(), 2);
  }

  // The overview shows the canvas's scene at most at 12 %, moves the
  // canvas where it is clicked or dragged, and follows the current canvas.
  void overview()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    window->showDockWidget(DovMainWindow::kDockOverview);
    DovOverview* overview = window->overview();
    QVERIFY(overview);
    overview->resize(300, 200);
    QCOMPARE(overview->canvas(), canvas());
    QCOMPARE(overview->scene(), canvas()->scene());

    // A small scene is shown at 12 %; a large one fits.
    overview->updateSceneRect(QRectF(0, 0, 100, 100));
    overview->setSceneRect(QRectF(0, 0, 100, 100));
    overview->updateSceneRect(QRectF(0, 0, 100, 100));
    QCOMPARE(overview->transform().m11(), 0.12);
    overview->setSceneRect(QRectF(0, 0, 30000, 20000));
    overview->updateSceneRect(QRectF(0, 0, 30000, 20000));
    QVERIFY(overview->transform().m11() < 0.12);

    // A click near the top-left corner puts the rectangle flush with it.
    QSignalSpy moved(overview, &DovOverview::viewportMoved);
    const QPoint corner = overview->mapFromScene(QPointF(10, 10));
    QTest::mouseClick(overview->viewport(), Qt::LeftButton, {}, corner);
    QCOMPARE(moved.count(), 1);
    const QRectF rect = moved.last().first().toRectF();
    QCOMPARE(rect.topLeft(), QPointF(0, 0));

    // Moving without a button does nothing; with one it keeps moving.
    QTest::mouseMove(overview->viewport(), overview->mapFromScene(QPointF(15000, 10000)));
    QCOMPARE(moved.count(), 1);
    QMouseEvent drag(QEvent::MouseMove, overview->mapFromScene(QPointF(15000, 10000)),
                     overview->viewport()->mapToGlobal(overview->mapFromScene(QPointF(15000, 10000))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview->viewport(), &drag);
    QCOMPARE(moved.count(), 2);
    QVERIFY(qAbs(moved.last().first().toRectF().center().x() - 15000) < 200);

    // F1 asks for the overview's help topic.
    QVEXHelpAssistant::instance()->clearRequests();
    QTest::keyClick(overview, Qt::Key_F1);
    bool asked = false;
    for (const QStringList& request : QVEXHelpAssistant::instance()->requests())
      asked = asked || request.contains("dov_overview_window");
    QVERIFY(asked);

    // The start page shows an empty scene; back on the canvas, its scene.
    QGraphicsScene* canvasScene = canvas()->scene();
    window->tabWidget()->showStartPage(true);
    QVERIFY(!overview->canvas());
    QVERIFY(overview->scene() && overview->scene() != canvasScene);
    QVERIFY(overview->scene()->items().isEmpty());
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QCOMPARE(overview->canvas(), canvas());
    QCOMPARE(overview->scene(), canvas()->scene());
  }

  // A canvas destroyed without notice leaves the overview empty, not
  // pointing at it.
  void overviewOutlivesCanvas()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    CanvasSource source;
    DovOverview overview(&source, nullptr);
    auto* extra = new DovCanvas(mainDoc());
    emit source.currentCanvasChanged(extra);
    QCOMPARE(overview.canvas(), extra);
    QCOMPARE(overview.scene(), extra->scene());
    delete extra;
    QVERIFY(!overview.canvas());
    QVERIFY(overview.scene());
    overview.resize(200, 100);
    QTest::mouseClick(overview.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!overview.grab().isNull());
  }

  // Saving stores a thumbnail of at most 400 x 400 with the scene's aspect.
  void thumbnailOnSave()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString path = m_dir.filePath("saved.vxw");
    QVERIFY(DovApp::activeDocumentController()->saveContentTo(path));
    const QString url = superDoc()->thumbnail();
    QVERIFY(url.startsWith(QVEXStartPage::kImageUrlPrefix));
    QImage image;
    QVERIFY(image.loadFromData(
        QByteArray::fromBase64(url.mid(QVEXStartPage::kImageUrlPrefix.size()).toLatin1()), "PNG"));
    QVERIFY(image.width() <= 400 && image.height() <= 400);
    QVERIFY(image.width() == 400 || image.height() == 400);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("A0_PREVIEW_IMAGE"));
  }

  void thumbnailSize_data()
  {
    QTest::addColumn<QSizeF>("scene");
    QTest::addColumn<QSize>("image");
    QTest::newRow("wide") << QSizeF(1000, 500) << QSize(400, 200);
    QTest::newRow("tall") << QSizeF(300, 600) << QSize(200, 400);
  }
  void thumbnailSize()
  {
    QFETCH(QSizeF, scene);
    QFETCH(QSize, image);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    canvas()->scene()->setSceneRect(QRectF(QPointF(-50, -50), scene));
    const QString file = m_dir.filePath("thumb.png");
    DovApp::mainWindow()->tabWidget()->captureThumbnail(file);
    QCOMPARE(QImage(file).size(), image);
  }

  // An empty workspace stores the prefix alone and an empty picture file.
  void thumbnailOfEmptyWorkspace()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    DovSuperDocView* view = window->tabWidget();
    QVERIFY(superDoc() && superDoc()->primaryDocument());
    if (!view->canvasOf(superDoc()->primaryDocument()))
      view->showDocument(superDoc()->primaryDocument());
    QVERIFY(view->canvasOf(superDoc()->primaryDocument()));
    const QString file = m_dir.filePath("empty.png");
    QFile stale(file);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    view->captureThumbnail(file);
    QCOMPARE(superDoc()->thumbnail(), QVEXStartPage::kImageUrlPrefix);
    QCOMPARE(QFileInfo(file).size(), qint64(0));
  }

  // The empty canvas's hint passes through the scene before the first node
  // comes: the rectangle a save draws holds the node, not the hint's place.
  void thumbnailShowsTheContentOnly()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DovSuperDocView* view = window->tabWidget();
    if (!view->canvasOf(superDoc()->primaryDocument()))
      view->showDocument(superDoc()->primaryDocument());
    DovCanvas* canvas = view->canvasOf(superDoc()->primaryDocument());
    QVERIFY(canvas);
    view->setActiveDocument(superDoc()->primaryDocument());
    DovBlankCanvasGraphicsItem* hint = canvas->sceneController()->blankCanvasHint();
    QVERIFY(hint && hint->scene() == canvas->scene());
    const QRectF hintRect = hint->sceneBoundingRect();
    QTRY_VERIFY(canvas->scene()->sceneRect().contains(hintRect));

    // The first content to come sets the rectangle on its own.
    const QRectF first(5000, 5000, 200, 100);
    canvas->sceneController()->scene()->growSceneRectTo(first);
    QCOMPARE(canvas->scene()->sceneRect(), first);

    // So does what a File > Open loads, whatever passed through the scene
    // while it came.
    const QString workspace = m_dir.filePath("opened.vxw");
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    DovApp::activeDocumentController()->openFile(workspace, -1);
    QTRY_VERIFY(idOf("Logger"));
    DovCanvas* opened = DovApp::mainWindow()->currentCanvas();
    QVERIFY(opened);
    VERIFY_LOADED(opened->sceneController());
    QRectF content;
    for (DovObject* object : mainDoc()->getAllObjects())
      if (DovGraphicsItem* item = opened->sceneController()->itemForObject(object->id()))
        content |= item->sceneBoundingRect();
    QCOMPARE(opened->scene()->sceneRect(), content.marginsAdded(DovCanvas::sceneMargins()));
  }

  // An entry made while the start page is current gets no screenshot.
  void noScreenshotFromStartPage()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovApp::mainWindow()->tabWidget()->showStartPage(true);
    disable("Logger");
    const auto* item = dynamic_cast<const DovSuperDocOperationScreenshotItem*>(history()->item(0));
    QVERIFY(item);
    QVERIFY(item->screenshot.isNull());
  }
};

QTEST_MAIN(TestHistoryView)
#include "tst_historyview.moc"
