// What the canvas shows after a change equals a fresh paint of the scene:
// on the running program with the sample open, Edit > Align, a node's
// disclosure button, a bookmark's collapse, View > Collapse All and
// scrolling afterwards leave no pixels of what was there before; a pop-up
// bar that goes leaves neither its picture nor its buttons' hover behind,
// and does not come back when its entries change.

#include "dovabstractcanvasbutton.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicstextitem.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphicsview.h"
#include "dovnodecollapsebutton.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovtoplevelgraphicsitem.h"
#include "sampleprogram.h"

#include "dovnodes.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

namespace {

DovNode* named(const QString& name)
{
  for (DovNode* node : mainDoc()->allNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

DovTopLevelGraphicsItem* itemOf(DovObjectID id)
{
  return DovGraphicsItem::topLevelItemFor(canvas()->sceneController(), id);
}

QAction* entry(QMenu* menu, const QString& id)
{
  for (QAction* action : menu->actions()) {
    if (action->objectName() == id)
      return action;
    if (action->menu())
      if (QAction* inner = entry(action->menu(), id))
        return inner;
  }
  return nullptr;
}

// A menu entry taken as the user takes it: the window's poll first.
bool trigger(QMenu* menu, const QString& id)
{
  QAction* action = entry(menu, id);
  if (!action)
    return false;
  QMetaObject::invokeMethod(action, "updateState");
  if (!action->isEnabled())
    return false;
  action->trigger();
  return true;
}

// The viewport as the screen shows it: the window's backing store, which
// holds what every earlier repaint left, not a new paint.
QImage shown(DovGraphicsView* view)
{
  QWidget* window = view->window();
  const QImage whole = view->screen()->grabWindow(window->winId()).toImage();
  const QRect rect(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
  return whole.copy(rect).convertToFormat(QImage::Format_RGB32);
}

// The viewport painted from scratch, on the same screen: pattern brushes
// line up with the screen's pixels as in any other paint.
QImage fresh(DovGraphicsView* view)
{
  view->viewport()->repaint();
  return shown(view);
}

// Where the two pictures differ, for the failure message.
QString differences(const QImage& a, const QImage& b)
{
  if (a.size() != b.size())
    return QStringLiteral("sizes differ");
  QRect box;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        box |= QRect(x, y, 1, 1);
        ++count;
      }
  return QStringLiteral("%1 pixels differ within (%2, %3) %4 x %5")
      .arg(count)
      .arg(box.x())
      .arg(box.y())
      .arg(box.width())
      .arg(box.height());
}

} // namespace

class TestCanvasRepaint : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // Lets the repaints the change asked for reach the screen, then holds
  // the screen against a fresh paint.
  void checkShownIsFresh(const char* step)
  {
    DovGraphicsView* view = canvas()->view();
    const QImage onScreen = settledScreen();
    const QImage painted = fresh(view);
    // Set VEX_REPAINT_SHOTS to a folder to keep the pictures.
    const QString folder = qEnvironmentVariable("VEX_REPAINT_SHOTS");
    const QString name = QStringLiteral("%1/%2-%3").arg(folder, QTest::currentDataTag(), step);
    if (!folder.isEmpty())
      onScreen.save(name + "-shown.png");
    if (onScreen == painted)
      return;
    if (!folder.isEmpty())
      painted.save(name + "-fresh.png");
    QFAIL(qPrintable(QStringLiteral("%1: %2").arg(step, differences(onScreen, painted))));
  }

  // Changes reach the canvas through the notifier's zero-delay batch and
  // then the view's update: the screen is taken once it stands still.
  QImage settledScreen()
  {
    DovGraphicsView* view = canvas()->view();
    QImage onScreen = shown(view);
    for (int pass = 0; pass < 40; ++pass) {
      QTest::qWait(50);
      const QImage now = shown(view);
      if (now == onScreen && pass >= 3)
        break;
      onScreen = now;
    }
    return onScreen;
  }

  // The part of the viewport over `sceneRect`, from a picture of it.
  QImage partOf(const QImage& picture, const QRectF& sceneRect)
  {
    const QRect area = canvas()->view()->mapFromScene(sceneRect).boundingRect().adjusted(-3, -3, 3, 3);
    return picture.copy(area);
  }

  void clickOn(const QPointF& scenePos)
  {
    DovGraphicsView* view = canvas()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(scenePos));
  }

  void clickEmptyCanvas() { clickOn(canvas()->scene()->itemsBoundingRect().bottomRight() + QPointF(-5, 60)); }

  // The disclosure button on the node's banner.
  DovNodeCollapseButton* collapseButton(DovObjectID id)
  {
    QList<QGraphicsItem*> below{itemOf(id)};
    while (!below.isEmpty()) {
      QGraphicsItem* item = below.takeFirst();
      if (!item)
        continue;
      if (auto* button = dynamic_cast<DovNodeCollapseButton*>(item); button && button->isVisible())
        return button;
      below << item->childItems();
    }
    return nullptr;
  }

  // Collapses a node or a bookmark with a click on its button.
  void collapseWithButton(DovNode* node)
  {
    QVERIFY(node && !node->isCollapsed());
    DovNodeCollapseButton* button = collapseButton(node->id());
    QVERIFY(button);
    clickOn(button->sceneBoundingRect().center());
    QTRY_VERIFY(node->isCollapsed());
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Each change, as a user makes it, repaints everything it changed: the
  // old place of a moved node and its outline, a connection hidden by a
  // collapse, the body of a bookmark folded to its header, also once the
  // view has been scrolled.
  void changesLeaveNothingBehind_data()
  {
    QTest::addColumn<QString>("change");
    QTest::newRow("align left") << "align";
    QTest::newRow("node collapsed by its button") << "node button";
    QTest::newRow("bookmark collapsed by its button") << "bookmark button";
    QTest::newRow("collapse all bookmarks") << "collapse all bookmarks";
    QTest::newRow("collapse all attributes") << "collapse all attributes";
    QTest::newRow("another node selected") << "select another";
    QTest::newRow("selected node deleted") << "delete selected";
  }
  void changesLeaveNothingBehind()
  {
    QFETCH(QString, change);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    canvas()->setZoomLevel(true, 100, false);
    canvas()->view()->centerOn(canvas()->scene()->itemsBoundingRect().center());
    checkShownIsFresh("opened");
    DovMainWindow* window = DovApp::mainWindow();
    DovBookmarkNode* bookmark = mainDoc()->bookmarks().value(0);
    QVERIFY(bookmark);

    if (change == "align") {
      DovNode* clipper = named("Clipper");
      DovNode* zoneFilter = named("ZoneFilter_1");
      QVERIFY(clipper && zoneFilter);
      clickOn(itemOf(clipper->id())->sceneBoundingRect().center());
      QTest::mouseClick(
          canvas()->view()->viewport(), Qt::LeftButton, Qt::ControlModifier,
          canvas()->view()->mapFromScene(itemOf(zoneFilter->id())->sceneBoundingRect().center()));
      QCOMPARE(canvas()->selectedObjects().size(), 2);
      checkShownIsFresh("selected");
      const QPointF before = itemOf(zoneFilter->id())->pos();
      QVERIFY(trigger(window->editMenu(), QStringLiteral("ToolsAlignLeft")));
      QTRY_VERIFY(itemOf(zoneFilter->id())->pos() != before || itemOf(clipper->id())->pos() != before);
      checkShownIsFresh("aligned");
    } else if (change == "node button") {
      // Its attribute's connection from the reader goes out of sight.
      collapseWithButton(named("roads"));
      if (QTest::currentTestFailed())
        return;
      checkShownIsFresh("collapsed");
    } else if (change == "bookmark button") {
      collapseWithButton(bookmark);
      if (QTest::currentTestFailed())
        return;
      checkShownIsFresh("collapsed");
      clickEmptyCanvas();
      checkShownIsFresh("deselected");
    } else if (change == "select another" || change == "delete selected") {
      // The pop-up bar of the node selected first goes from the screen with
      // its selection or with the node.
      DovNode* logger = named("Logger");
      QVERIFY(logger);
      clickOn(itemOf(logger->id())->sceneBoundingRect().center());
      QGraphicsProxyWidget* bar = canvas()->sceneController()->popupToolBarFor(itemOf(logger->id()));
      QVERIFY(bar);
      QTRY_VERIFY(bar->isVisible());
      checkShownIsFresh("selected");
      if (change == "select another") {
        DovNode* clipper = named("Clipper");
        QVERIFY(clipper);
        clickOn(itemOf(clipper->id())->sceneBoundingRect().center());
        QTRY_VERIFY(itemOf(clipper->id())->isSelected());
        checkShownIsFresh("selected another");
      } else {
        QTest::keyClick(canvas()->view()->viewport(), Qt::Key_Delete);
        QTRY_VERIFY(!named("Logger"));
        checkShownIsFresh("deleted");
      }
    } else {
      const bool bookmarks = change == "collapse all bookmarks";
      QVERIFY(trigger(window->viewMenu(),
                      bookmarks ? QStringLiteral("CollapseBookmark") : QStringLiteral("CollapseNode")));
      if (bookmarks)
        QTRY_VERIFY(bookmark->isCollapsed());
      else
        QTRY_VERIFY(named("roads")->isCollapsed());
      checkShownIsFresh("collapsed");
    }

    // Scrolled by a little and back: what comes into sight and what the
    // view copies along stays right.
    QScrollBar* bar = canvas()->view()->verticalScrollBar();
    const int value = bar->value();
    bar->setValue(value + 37);
    checkShownIsFresh("scrolled");
    bar->setValue(value);
    checkShownIsFresh("scrolled back");
  }
  // A pop-up bar that goes while the pointer rests on one of its buttons
  // (the node deleted with the Delete key, or deselected) takes the
  // button's hover with it: the marks of what "Run To This" would run go
  // from the canvas, and the bar that comes back with an undo shows no
  // button hovered.
  void barGoingUnderThePointerLeavesNoHover_data()
  {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("node deleted, then undone") << true;
    QTest::newRow("node deselected by the keyboard") << false;
  }
  void barGoingUnderThePointerLeavesNoHover()
  {
    QFETCH(bool, deleted);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    canvas()->setZoomLevel(true, 100, false);
    DovGraphicsView* view = canvas()->view();
    view->centerOn(canvas()->scene()->itemsBoundingRect().center());
    DovNode* logger = named("Logger");
    DovNode* attributes = named("AttributeManager");
    QVERIFY(logger && attributes);
    // Far from the Logger: only a run mark changes its picture.
    const QRectF upstream = itemOf(attributes->id())->sceneBoundingRect().adjusted(-8, -8, 8, 8);
    const QImage before = settledScreen();

    clickOn(itemOf(logger->id())->sceneBoundingRect().center());
    QPointer<DovGraphicsToolbarProxy> bar = qobject_cast<DovGraphicsToolbarProxy*>(
        canvas()->sceneController()->popupToolBarFor(itemOf(logger->id())));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    const QRectF barArea = bar->sceneBoundingRect();
    const QImage barAtFirst = partOf(settledScreen(), barArea);

    QAction* runTo = nullptr;
    for (QAction* action : bar->actions())
      if (action->text() == QLatin1String("Run To This"))
        runTo = action;
    QVERIFY(runTo);
    const QPointer<QWidget> button = bar->toolBar()->widgetForAction(runTo);
    QVERIFY(button);
    const QPoint onButton =
        view->mapFromScene(bar->mapToScene(QPointF(button->geometry().center()) + QPointF(0.5, 0.5)));
    QTest::mouseMove(view->viewport(), onButton);
    QTRY_VERIFY(button->underMouse());
    QVERIFY2(partOf(settledScreen(), upstream) != partOf(before, upstream), "no run marks while hovered");

    if (deleted) {
      QTest::keyClick(view->viewport(), Qt::Key_Delete);
      QTRY_VERIFY(!named("Logger"));
    } else {
      // The selection walks to the connection into the Logger: its bar
      // holds no run button.
      QTest::keyClick(view->viewport(), Qt::Key_Left);
      QTRY_VERIFY(!bar->isVisible());
    }
    QCOMPARE(partOf(fresh(view), upstream), partOf(before, upstream));
    QVERIFY(!button || !button->underMouse());

    if (deleted) {
      QTest::mouseMove(
          view->viewport(),
          view->mapFromScene(canvas()->scene()->itemsBoundingRect().bottomRight() + QPointF(-5, 60)));
      QTest::keyClick(view->viewport(), Qt::Key_Z, Qt::ControlModifier);
      QTRY_VERIFY(named("Logger"));
      QTRY_VERIFY((bar = qobject_cast<DovGraphicsToolbarProxy*>(
                       canvas()->sceneController()->popupToolBarFor(itemOf(named("Logger")->id())))));
      QTRY_VERIFY(bar->isVisible());
      QCOMPARE(partOf(settledScreen(), barArea), barAtFirst);
    }
    clickEmptyCanvas();
    QCOMPARE(settledScreen(), before);
  }

  // A bar hidden with its selection stays hidden when its entries change
  // later (an undo here, a run alike): it does not stand over a node that
  // is no longer selected.
  void barStaysGoneWhenItsEntriesChange()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    canvas()->setZoomLevel(true, 100, false);
    DovGraphicsView* view = canvas()->view();
    view->centerOn(canvas()->scene()->itemsBoundingRect().center());
    DovNode* logger = named("Logger");
    QVERIFY(logger);
    const QImage before = settledScreen();

    clickOn(itemOf(logger->id())->sceneBoundingRect().center());
    const QPointer<DovGraphicsToolbarProxy> bar = qobject_cast<DovGraphicsToolbarProxy*>(
        canvas()->sceneController()->popupToolBarFor(itemOf(logger->id())));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    // Disabled with the bar's own button: its entry changes with the node.
    QAction* enable = nullptr;
    for (QAction* action : bar->actions())
      if (action->text().startsWith(QLatin1String("Disable")))
        enable = action;
    QVERIFY(enable);
    QWidget* button = bar->toolBar()->widgetForAction(enable);
    QVERIFY(button);
    clickOn(bar->mapToScene(QPointF(button->geometry().center()) + QPointF(0.5, 0.5)));
    QTRY_VERIFY(!logger->isEnabled());
    QTRY_VERIFY(enable->text().startsWith(QLatin1String("Enable")));

    clickEmptyCanvas();
    QTRY_VERIFY(!bar || !bar->isVisible());
    QTest::keyClick(view->viewport(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(logger->isEnabled());
    QTRY_VERIFY(!bar || enable->text().startsWith(QLatin1String("Disable")));
    QVERIFY2(!bar || !bar->isVisible(), "the deselected node's bar came back");
    QCOMPARE(settledScreen(), before);
  }

  // A selected bookmark's pop-up tool bar stands above it, clear of its
  // title; the one of a bookmark just made with Ctrl+B stands above the new
  // bookmark, not over another one.
  void popupToolBarStandsAboveItsBookmark()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    canvas()->setZoomLevel(true, 100, false);
    DovBookmarkNode* sources = mainDoc()->bookmarks().value(0);
    QVERIFY(sources);
    DovGraphicsView* view = canvas()->view();
    view->centerOn(itemOf(sources->id()));

    auto check = [&](DovObjectID id) {
      DovTopLevelGraphicsItem* top = itemOf(id);
      QVERIFY(top);
      QGraphicsProxyWidget* bar = canvas()->sceneController()->popupToolBarFor(top);
      QVERIFY(bar);
      QTRY_VERIFY(bar->isVisible());
      auto* main = dynamic_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
      QVERIFY(main && main->titleItem());
      const QRectF title = main->titleItem()->sceneBoundingRect();
      const QRectF box = main->sceneBoundingRect();
      const QRectF barRect = bar->sceneBoundingRect();
      // Left edges lined up, the bar's bottom above the bookmark's top.
      QCOMPARE(barRect.left(), top->pos().x());
      QVERIFY2(
          barRect.bottom() <= box.top(),
          qPrintable(QStringLiteral("bar bottom %1, bookmark top %2").arg(barRect.bottom()).arg(box.top())));
      QVERIFY(!barRect.intersects(title));
      for (DovBookmarkNode* other : mainDoc()->bookmarks())
        if (other->id() != id)
          QVERIFY2(!barRect.intersects(itemOf(other->id())->sceneBoundingRect()), "over another bookmark");
    };

    clickOn(itemOf(sources->id())->sceneBoundingRect().topLeft() + QPointF(60, 15));
    QCOMPARE(canvas()->selectedObjects().size(), 1);
    check(sources->id());
    if (QTest::currentTestFailed())
      return;

    // A bookmark around the AttributeManager, just right of the sources.
    DovNode* attributes = named("AttributeManager");
    QVERIFY(attributes);
    clickOn(itemOf(attributes->id())->sceneBoundingRect().center());
    QTest::keyClick(view->viewport(), Qt::Key_B, Qt::ControlModifier);
    QTRY_COMPARE(mainDoc()->bookmarks().size(), 2);
    DovBookmarkNode* made = nullptr;
    for (DovBookmarkNode* bookmark : mainDoc()->bookmarks())
      if (bookmark != sources)
        made = bookmark;
    QVERIFY(made);
    QTRY_VERIFY(itemOf(made->id()) && itemOf(made->id())->isSelected());
    QTest::qWait(100);
    check(made->id());
    if (const QString folder = qEnvironmentVariable("VEX_REPAINT_SHOTS"); !folder.isEmpty())
      shown(view).save(folder + "/new-bookmark.png");
  }
};

QTEST_MAIN(TestCanvasRepaint)
#include "tst_canvasrepaint.moc"
