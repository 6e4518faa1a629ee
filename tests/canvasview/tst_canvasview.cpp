// The canvas widget and its graphics view, driven as a user drives them: clicks,
// bands, modifier toggling, the wheel, keys and drags on the viewport of a
// canvas that shows a model document through the real notifier, scene
// controller and canvas items.

#include "dovblankcanvasgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstexthintitem.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "seams/folders.h"
#include "seams/seamstest.h"

#include <qvexext/qvexthemesettings.h>
#include <qvexlog/qvexlogmanager.h>

#include <QApplication>
#include <QDataStream>
#include <QGraphicsSceneContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>
#include <memory>

namespace {

// Hands every new document of the model the program's canvas notifier.
class CanvasDelegate : public RecordingDelegate
{
  Q_OBJECT
public:
  using RecordingDelegate::RecordingDelegate;
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

// Lets the notifier's 0 ms delivery timer fire.
void runEventLoopPass()
{
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A workspace and a shown, active canvas over its main document:
//   reader -> Renamer_1 -> writer in a row, Renamer_2 further down.
struct CanvasFixture
{
  DovModelBuilder builder;
  DovSuperDoc* sd = nullptr;
  std::unique_ptr<DovCanvas> canvas;
  DovObjectID reader = 0, renamer = 0, writer = 0, spare = 0, link1 = 0, link2 = 0;

  explicit CanvasFixture(bool withObjects = true)
  {
    DovModelBuilder::ensureCatalogue();
    sd = builder.superDoc();
    sd->setDelegate(new CanvasDelegate(sd));
    sd->clear();
    if (withObjects) {
      reader = builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1", {0, 0});
      renamer = builder.transformer("Renamer", "Renamer_1", {400, 0});
      writer = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {800, 0});
      spare = builder.transformer("Renamer", "Renamer_2", {400, -300}, {{"NEW_NAME", "renamed"}});
      link1 = builder.link(reader, "out:roads", renamer, "in:Input");
      link2 = builder.link(renamer, "out:Output", writer, "in:out");
      // Nodes drawn at a known size.
      for (DovObjectID id : {reader, renamer, writer, spare})
        sd->mainDocument()->nodeWithID(id)->setSize(QSizeF(160, 60), true);
    }
    sd->operationStack->reset();
    runEventLoopPass();
    canvas = std::make_unique<DovCanvas>(sd->mainDocument());
    canvas->resize(1000, 700);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    QVERIFY(QTest::qWaitForWindowActive(canvas.get()));
    canvas->setFocus();
    runEventLoopPass();
    // One scene unit to one pixel, whatever the theme's default scale: the
    // row of nodes spans most of the view, and the view can scroll.
    canvas->setZoomLevel(true, oneToOneLevel());
    view()->centerOn(QPointF(400, 100));
    runEventLoopPass();
  }

  static int oneToOneLevel()
  {
    return qBound(10, qRound(100 / QVEXThemeSettings::instance()->defaultZoomScale()), 400);
  }
  DovDoc* doc() const { return sd->mainDocument(); }
  DovGraphicsView* view() const { return canvas->view(); }
  QWidget* viewport() const { return view()->viewport(); }
  DovSuperDocOperationStack* stack() const { return sd->operationStack; }
  DovTopLevelGraphicsItem* item(DovObjectID id) const
  {
    return DovGraphicsItem::topLevelItemFor(canvas->itemDelegate(), id);
  }
  // The item a click on the object selects: its selectable item.
  QGraphicsItem* selectable(DovObjectID id) const
  {
    return canvas->itemDelegate()->selectableItemForObject(id);
  }
  QPoint centreOf(DovObjectID id) const
  {
    QGraphicsItem* graphicsItem = selectable(id);
    return view()->mapFromScene(graphicsItem->sceneBoundingRect().center());
  }
  // The whole area an object's item takes on the scene, its children (ports,
  // banners, buttons) included.
  QRectF extentOf(DovObjectID id) const
  {
    DovTopLevelGraphicsItem* top = item(id);
    return top ? top->mapRectToScene(top->boundingRect() | top->childrenBoundingRect()) : QRectF();
  }
  // A band over the middle of a connection, in the gap between the two nodes
  // it joins and shorter than the connection: it touches the connection only.
  QRectF bandAcross(DovObjectID link, DovObjectID fromNode, DovObjectID toNode) const
  {
    const double left = extentOf(fromNode).right();
    const double right = extentOf(toNode).left();
    const double quarter = (right - left) / 4;
    const double middle = selectable(link)->sceneBoundingRect().center().y();
    return QRectF(QPointF(left + quarter, middle - 20), QPointF(right - quarter, middle + 20));
  }
  bool isSelected(DovObjectID id) const { return selectable(id) && selectable(id)->isSelected(); }
  QSet<DovObjectID> selectedIds() const
  {
    QSet<DovObjectID> ids;
    for (QGraphicsItem* selected : canvas->scene()->selectedItems())
      if (auto* graphicsItem = qobject_cast<DovGraphicsItem*>(selected->toGraphicsObject()))
        ids.insert(graphicsItem->objectId());
    return ids;
  }

  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
  {
    QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(viewport(), &event);
  }
  void click(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) const
  {
    mouse(QEvent::MouseButtonPress, pos, button, button, modifiers);
    mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
  }
  // A press, moves in steps and a release: a drag as a hand makes it.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
            Qt::MouseButton button = Qt::LeftButton) const
  {
    mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
    for (int step = 1; step <= 5; ++step)
      mouse(QEvent::MouseMove, from + (to - from) * step / 5, Qt::NoButton, button, modifiers);
    mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
  }
  void wheel(int delta, Qt::KeyboardModifiers modifiers) const
  {
    const QPoint pos = viewport()->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &event);
  }
  void waitForAnimations() const { QTRY_VERIFY_WITH_TIMEOUT(!canvas->isAnimating(), 5000); }
};

QByteArray galleryPayload(const QList<QPair<qint32, QString>>& entries)
{
  QByteArray data;
  QDataStream stream(&data, QIODevice::WriteOnly);
  stream << entries;
  return data;
}

} // namespace

class TestCanvasView : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void canvasBindsToItsDocument();
  void clickSelectsAndReportsOncePerGesture();
  void rightButtonNeverSelects();
  void rubberBandSelectsWhatItTouches();
  void modifierClickToggles_data();
  void modifierClickToggles();
  void modifierBandTogglesAgainstPressSelection();
  void wheelZoomsWithinLimits_data();
  void wheelZoomsWithinLimits();
  void zoomLevelsAreClamped();
  void dragModesMapToViewModes();
  void zoomInModeClickZoomsOneStep();
  void middleDoubleClickZoomsTo100();
  void controlBackspaceZoomsToExtents();
  void zoomToSelectionsLeavesVisibleSelectionAlone();
  void zoomToExtentsOfAnEmptyCanvasUsesTheMargins();
  void zoomToExtentsShowsAWorkspaceTooLargeForTheLeastZoom();
  void scrollToObjectBringsItIntoView();
  void escapeClearsSelectionButStaysUnaccepted();
  void movingANodeIsOneUndoableEntry_data();
  void movingANodeIsOneUndoableEntry();
  void movedNodeKeepsItsPlaceThroughSaveAndLoad();
  void gestureThatChangesNothingLeavesNoTrace_data();
  void gestureThatChangesNothingLeavesNoTrace();
  void arrowKeysFollowConnections();
  void arrowKeyWithoutFocusSelectsNearestToCentre();
  void arrowKeyUpSearchesGeometrically();
  void shiftArrowAddsToSelection();
  void blankHintFollowsEmptiness();
  void hintTextsOfferNoMenuAndTakePresses();
  void lockingMakesItemsImmovable();
  void galleryDropsAreRefusedWhileLocked();
  void viewportChangesAreReportedOnce();
  void viewPositionSurvivesShowingAndResizing();
};

void TestCanvasView::canvasBindsToItsDocument()
{
  CanvasFixture f;
  auto* notifier = qobject_cast<DovDocCanvasNotifier*>(f.doc()->appNotifier());
  QVERIFY(notifier);
  QCOMPARE(notifier->canvases(), QList<DovCanvas*>{f.canvas.get()});
  QCOMPARE(f.canvas->objectName(), f.doc()->title());
  QCOMPARE(f.view()->objectName(), QStringLiteral("GraphicsView_") + f.doc()->title());
  QVERIFY(f.item(f.renamer));
  QVERIFY(!f.canvas->isBlankCanvasHintShown());
  QCOMPARE(DovCanvas::sceneMargins(), QMarginsF(600, 200, 600, 200));

  // Detaching leaves the list; showing again binds again.
  f.canvas->hide();
  f.canvas->detachFromDocument();
  QVERIFY(notifier->canvases().isEmpty());
  f.canvas->show();
  QCOMPARE(notifier->canvases(), QList<DovCanvas*>{f.canvas.get()});
  QVERIFY(f.item(f.renamer));

  // The viewport's top-left corner is kept in the document (y up).
  f.view()->centerOn(QPointF(1500, 900));
  runEventLoopPass();
  const QPointF topLeft = f.view()->mapToScene(QPoint(0, 0));
  QCOMPARE(f.doc()->viewPosition(), QPointF(topLeft.x(), -topLeft.y()));
}

void TestCanvasView::clickSelectsAndReportsOncePerGesture()
{
  CanvasFixture f;
  QSignalSpy done(f.canvas.get(), &DovCanvas::selectionDone);
  QSignalSpy same(f.canvas.get(), &DovCanvas::nonDistinctSelection);

  f.click(f.centreOf(f.link1));
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link1});
  QCOMPARE(done.count(), 1);
  QCOMPARE(same.count(), 0);

  // The only selected object again: nothing changed.
  f.click(f.centreOf(f.link1));
  QCOMPARE(done.count(), 1);
  QCOMPARE(same.count(), 1);

  f.click(f.centreOf(f.link2));
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link2});
  QCOMPARE(done.count(), 2);

  // Empty canvas clears the selection.
  f.click(f.view()->mapFromScene(QPointF(1200, 500)));
  QVERIFY(f.selectedIds().isEmpty());
  QCOMPARE(done.count(), 3);
  QCOMPARE(same.count(), 1);
  QVERIFY(!f.canvas->isMousePressed());
}

void TestCanvasView::rightButtonNeverSelects()
{
  CanvasFixture f;
  QSignalSpy done(f.canvas.get(), &DovCanvas::selectionDone);
  QSignalSpy same(f.canvas.get(), &DovCanvas::nonDistinctSelection);
  f.mouse(QEvent::MouseButtonPress, f.centreOf(f.link1), Qt::RightButton, Qt::RightButton);
  QVERIFY(!f.canvas->isMousePressed());
  f.mouse(QEvent::MouseButtonRelease, f.centreOf(f.link1), Qt::RightButton, Qt::NoButton);
  QVERIFY(f.selectedIds().isEmpty());
  QCOMPARE(done.count(), 0);
  QCOMPARE(same.count(), 0);
}

void TestCanvasView::rubberBandSelectsWhatItTouches()
{
  CanvasFixture f;
  QSignalSpy done(f.canvas.get(), &DovCanvas::selectionDone);
  // A band across the middle of the first connection touches only it.
  const QRectF band = f.bandAcross(f.link1, f.reader, f.renamer);
  QVERIFY2(band.width() > 20, "the nodes leave a gap for the connection");
  QVERIFY(band.intersects(f.selectable(f.link1)->sceneBoundingRect()));
  const QPoint from = f.view()->mapFromScene(band.topLeft());
  const QPoint to = f.view()->mapFromScene(band.bottomRight());
  f.drag(from, to);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link1});
  QCOMPARE(done.count(), 1);

  // With Alt only what lies wholly inside counts: the connection is longer.
  f.click(f.view()->mapFromScene(QPointF(1200, 500)));
  f.drag(from, to, Qt::AltModifier);
  QVERIFY(f.selectedIds().isEmpty());
}

void TestCanvasView::modifierClickToggles_data()
{
  QTest::addColumn<int>("modifier");
  QTest::newRow("shift") << int(Qt::ShiftModifier);
  QTest::newRow("control") << int(Qt::ControlModifier);
}

void TestCanvasView::modifierClickToggles()
{
  QFETCH(int, modifier);
  const auto modifiers = Qt::KeyboardModifiers(modifier);
  CanvasFixture f;
  QSignalSpy done(f.canvas.get(), &DovCanvas::selectionDone);
  f.click(f.centreOf(f.link1));
  f.click(f.centreOf(f.link2), modifiers);
  QCOMPARE(f.selectedIds(), (QSet<DovObjectID>{f.link1, f.link2}));
  f.click(f.centreOf(f.link1), modifiers);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link2});
  QCOMPARE(done.count(), 3);
}

void TestCanvasView::modifierBandTogglesAgainstPressSelection()
{
  CanvasFixture f;
  // Both connections selected; a Shift band over the first deselects it and
  // keeps the second; another one selects it again.
  f.click(f.centreOf(f.link1));
  f.click(f.centreOf(f.link2), Qt::ShiftModifier);
  QCOMPARE(f.selectedIds(), (QSet<DovObjectID>{f.link1, f.link2}));
  const QRectF band = f.bandAcross(f.link1, f.reader, f.renamer);
  QVERIFY2(band.width() > 20, "the nodes leave a gap for the connection");
  const QPoint from = f.view()->mapFromScene(band.topLeft());
  const QPoint to = f.view()->mapFromScene(band.bottomRight());
  f.drag(from, to, Qt::ShiftModifier);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link2});
  f.drag(from, to, Qt::ControlModifier);
  QCOMPARE(f.selectedIds(), (QSet<DovObjectID>{f.link1, f.link2}));
}

void TestCanvasView::wheelZoomsWithinLimits_data()
{
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("delta");
  QTest::addColumn<int>("notches");
  QTest::addColumn<int>("expected");
  QTest::newRow("in one notch") << 100 << 120 << 1 << 110;
  QTest::newRow("out one notch") << 100 << -120 << 1 << 90;
  QTest::newRow("half notch") << 100 << 60 << 1 << 105;
  QTest::newRow("below a step") << 100 << 11 << 1 << 100;
  QTest::newRow("in to the top") << 300 << 120 << 10 << 400;
  QTest::newRow("out to the bottom") << 20 << -120 << 20 << 10;
}

void TestCanvasView::wheelZoomsWithinLimits()
{
  QFETCH(int, start);
  QFETCH(int, delta);
  QFETCH(int, notches);
  QFETCH(int, expected);
  CanvasFixture f;
  f.canvas->setZoomLevel(true, start);
  QSignalSpy zoomed(f.canvas.get(), &DovCanvas::zoomChanged);
  for (int i = 0; i < notches; ++i)
    f.wheel(delta, Qt::ControlModifier);
  QCOMPARE(f.canvas->zoomLevel(), expected);
  QCOMPARE(f.doc()->zoomScale(), expected);
  QCOMPARE(zoomed.count(), notches);
  QCOMPARE(zoomed.last().first().toInt(), expected);

  // Without Control the wheel scrolls and leaves the zoom alone.
  const int before = f.view()->verticalScrollBar()->value();
  f.wheel(-120, Qt::NoModifier);
  QCOMPARE(f.canvas->zoomLevel(), expected);
  QVERIFY(f.view()->verticalScrollBar()->value() != before ||
          f.view()->verticalScrollBar()->value() == f.view()->verticalScrollBar()->maximum());
}

void TestCanvasView::zoomLevelsAreClamped()
{
  CanvasFixture f;
  QSignalSpy zoomed(f.canvas.get(), &DovCanvas::zoomChanged);
  f.canvas->setZoomLevel(true, 5);
  QCOMPARE(f.canvas->zoomLevel(), 10);
  QCOMPARE(f.doc()->zoomScale(), 10);
  f.canvas->setZoomLevel(true, 1000);
  QCOMPARE(f.canvas->zoomLevel(), 400);
  QCOMPARE(zoomed.count(), 2);
  QCOMPARE(zoomed.at(0).first().toInt(), 10);
  QCOMPARE(zoomed.at(1).first().toInt(), 400);
  // The property writes through setZoomLevel(true, value).
  f.canvas->setProperty("zoomLevel", 150);
  QCOMPARE(f.canvas->zoomLevel(), 150);
  QCOMPARE(zoomed.count(), 3);
  f.canvas->setZoomLevel(false, 200);
  QCOMPARE(f.canvas->zoomLevel(), 200);
  QCOMPARE(f.doc()->zoomScale(), 200);
  QCOMPARE(zoomed.count(), 3);
  // Every level reads back as it was set, whatever the theme's default scale.
  QList<int> lost;
  for (int level = 10; level <= 400; ++level) {
    f.canvas->setZoomLevel(false, level);
    if (f.canvas->zoomLevel() != level)
      lost << level;
  }
  QCOMPARE(lost, QList<int>());
  f.canvas->setZoomLevel(false, 200);
  // The transform carries the theme's default scale.
  QCOMPARE(f.view()->transform().m11(), 2.0 * QVEXThemeSettings::instance()->defaultZoomScale());

  // Zooming in grows the view's scene rectangle to the content and margins.
  f.canvas->setZoomLevel(true, 300);
  const QRectF content = contentBoundingRect(f.canvas->scene()).marginsAdded(DovCanvas::sceneMargins());
  QVERIFY(f.view()->sceneRect().contains(content));
}

void TestCanvasView::dragModesMapToViewModes()
{
  CanvasFixture f;
  QSignalSpy changed(f.canvas.get(), &DovCanvas::dragModeChanged);
  const QList<QPair<int, int>> table{{DovCanvas::DragPan, DovGraphicsView::PanMode},
                                     {DovCanvas::DragZoomIn, DovGraphicsView::ZoomInMode},
                                     {DovCanvas::DragZoomOut, DovGraphicsView::ZoomOutMode},
                                     {DovCanvas::DragSelect, DovGraphicsView::SelectMode}};
  for (const auto& [mode, viewMode] : table) {
    f.canvas->setDragMode(mode);
    QCOMPARE(f.view()->viewMode(), viewMode);
    QCOMPARE(f.canvas->dragMode(), mode);
    QCOMPARE(f.view()->isInteractive(), viewMode == DovGraphicsView::SelectMode);
  }
  // A number outside the drag modes is refused with a warning: the mode
  // stays and nothing is emitted.
  f.canvas->setDragMode(DovCanvas::DragZoomIn);
  for (int bad : {-1, 4, 7}) {
    const QByteArray warning = "DovCanvas::setDragMode: " + QByteArray::number(bad) +
                               " is not a drag mode; the mode is left as it is";
    QTest::ignoreMessage(QtWarningMsg, warning.constData());
    f.canvas->setDragMode(bad);
    QCOMPARE(f.view()->viewMode(), int(DovGraphicsView::ZoomInMode));
    QCOMPARE(f.canvas->dragMode(), int(DovCanvas::DragZoomIn));
  }
  QCOMPARE(changed.count(), 5);
  QCOMPARE(changed.last().first().value<DovCanvas::DragMode>(), DovCanvas::DragZoomIn);

  // A sticky pan mode ends with a right click, without a menu.
  f.canvas->setDragMode(DovCanvas::DragPan);
  const QPoint menuPos = f.viewport()->rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Mouse, menuPos, f.viewport()->mapToGlobal(menuPos));
  QApplication::sendEvent(f.viewport(), &menu);
  QCOMPARE(f.view()->viewMode(), int(DovGraphicsView::SelectMode));

  // A middle-button pan in SelectMode falls back when released.
  const QPoint centre = f.viewport()->rect().center();
  f.mouse(QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
  QCOMPARE(f.view()->viewMode(), int(DovGraphicsView::PanMode));
  f.mouse(QEvent::MouseButtonRelease, centre, Qt::MiddleButton, Qt::NoButton);
  QCOMPARE(f.view()->viewMode(), int(DovGraphicsView::SelectMode));
}

void TestCanvasView::zoomInModeClickZoomsOneStep()
{
  CanvasFixture f;
  f.canvas->setZoomLevel(true, 100);
  f.canvas->setDragMode(DovCanvas::DragZoomIn);
  const QPoint centre = f.viewport()->rect().center();
  f.click(centre);
  QCOMPARE(f.canvas->zoomLevel(), 110);
  // A drag under 20 pixels is still a click; a sticky mode stays.
  f.drag(centre, centre + QPoint(10, 9));
  QCOMPARE(f.doc()->zoomScale(), 121);
  QCOMPARE(f.canvas->zoomLevel(), 121);
  QCOMPARE(f.view()->viewMode(), int(DovGraphicsView::ZoomInMode));

  // A larger drag zooms into the dragged rectangle.
  QSignalSpy zoomed(f.canvas.get(), &DovCanvas::zoomChanged);
  f.drag(centre - QPoint(100, 100), centre + QPoint(100, 100));
  QCOMPARE(zoomed.count(), 1);
  QVERIFY(f.canvas->zoomLevel() > 300);

  f.canvas->setDragMode(DovCanvas::DragZoomOut);
  const int before = f.canvas->zoomLevel();
  f.click(centre);
  QCOMPARE(f.canvas->zoomLevel(), before * 90 / 100);
}

void TestCanvasView::middleDoubleClickZoomsTo100()
{
  CanvasFixture f;
  f.canvas->setZoomLevel(true, 250);
  const QPoint centre = f.viewport()->rect().center();
  f.mouse(QEvent::MouseButtonDblClick, centre, Qt::MiddleButton, Qt::MiddleButton);
  QCOMPARE(f.canvas->zoomLevel(), 100);
}

void TestCanvasView::controlBackspaceZoomsToExtents()
{
  CanvasFixture f;
  // From far in and far away: the zoom comes down until all of it fits.
  f.canvas->setZoomLevel(true, 400);
  f.view()->centerOn(QPointF(3000, 3000));
  QTest::keyClick(f.view(), Qt::Key_Backspace, Qt::ControlModifier);
  f.waitForAnimations();
  const QRectF content = contentBoundingRect(f.canvas->scene());
  QVERIFY(!content.isEmpty());
  auto allInView = [&f, &content]() {
    QVERIFY2(f.canvas->visibleSceneRect().contains(content), "the whole network is in view");
    for (DovObjectID id : {f.reader, f.renamer, f.writer, f.spare}) {
      QVERIFY(!f.extentOf(id).isEmpty());
      QVERIFY2(f.canvas->visibleSceneRect().contains(f.extentOf(id)),
               qPrintable(f.doc()->nodeWithID(id)->name() + QStringLiteral(" is in view")));
    }
  };
  allInView();
  if (QTest::currentTestFailed())
    return;
  QVERIFY(f.canvas->zoomLevel() < 400);
  QCOMPARE(f.doc()->zoomScale(), f.canvas->zoomLevel());
  // The scene rectangle is the content grown by the margins.
  QCOMPARE(f.canvas->scene()->sceneRect(), content.marginsAdded(DovCanvas::sceneMargins()));

  // From far out it zooms in no further than 100 %.
  f.canvas->setZoomLevel(true, 10);
  QTest::keyClick(f.view(), Qt::Key_Backspace, Qt::ControlModifier);
  f.waitForAnimations();
  allInView();
  if (QTest::currentTestFailed())
    return;
  QVERIFY(f.canvas->zoomLevel() > 10);
  QVERIFY(f.canvas->zoomLevel() <= 100);

  // Control+0 goes back to 100 %.
  f.canvas->setZoomLevel(true, 250);
  QTest::keyClick(f.view(), Qt::Key_0, Qt::ControlModifier);
  QCOMPARE(f.canvas->zoomLevel(), 100);
}

void TestCanvasView::zoomToSelectionsLeavesVisibleSelectionAlone()
{
  CanvasFixture f;
  f.canvas->selectObject(f.link1);
  const QTransform before = f.view()->transform();
  f.canvas->zoomToSelections();
  QVERIFY(!f.canvas->isAnimating());
  QCOMPARE(f.view()->transform(), before);

  // Out of view, it is brought in at no more than 50 %... or the current level.
  f.view()->centerOn(QPointF(5000, 5000));
  f.canvas->zoomToSelections();
  f.waitForAnimations();
  QVERIFY(f.canvas->visibleSceneRect().contains(f.selectable(f.link1)->sceneBoundingRect()));
}

void TestCanvasView::zoomToExtentsOfAnEmptyCanvasUsesTheMargins()
{
  CanvasFixture f(false);
  f.canvas->zoomToExtents();
  QCOMPARE(f.canvas->scene()->sceneRect(), QRectF(-600, -200, 1200, 400));
  // The last queued step fits the view's scene rectangle around it.
  f.waitForAnimations();
  QVERIFY(f.view()->sceneRect().contains(QRectF(-600, -200, 1200, 400)));
}

// A workspace spread wider than the view shows at 10 %: Ctrl+Backspace
// still shows all of it, below the least zoom a user picks; the next zoom
// step starts from there and stops at 10 % again.
void TestCanvasView::zoomToExtentsShowsAWorkspaceTooLargeForTheLeastZoom()
{
  CanvasFixture f;
  const DovObjectID far = f.builder.transformer("Renamer", "Far", {120000, 60000});
  f.doc()->nodeWithID(far)->setSize(QSizeF(160, 60), true);
  runEventLoopPass();
  QTest::keyClick(f.view(), Qt::Key_Backspace, Qt::ControlModifier);
  f.waitForAnimations();
  const QRectF content = contentBoundingRect(f.canvas->scene());
  QVERIFY2(f.canvas->visibleSceneRect().contains(content), "the whole workspace is in view");
  for (DovObjectID id : {f.reader, far})
    QVERIFY(f.canvas->visibleSceneRect().contains(f.extentOf(id)));
  QVERIFY(f.doc()->zoomScale() < DovCanvas::kMinimumZoomLevel);
  QVERIFY(f.doc()->zoomScale() >= 1);
  f.canvas->setZoomLevel(true, f.doc()->zoomScale() + 1);
  QCOMPARE(f.canvas->zoomLevel(), DovCanvas::kMinimumZoomLevel);
}

void TestCanvasView::scrollToObjectBringsItIntoView()
{
  CanvasFixture f;
  const QRectF target = f.selectable(f.link2)->sceneBoundingRect();
  f.view()->centerOn(QPointF(-3000, -3000));
  QVERIFY(!f.canvas->visibleSceneRect().intersects(target));
  f.canvas->scrollToObject(f.link2, true);
  QVERIFY(f.canvas->isAnimating());
  f.waitForAnimations();
  QVERIFY(f.canvas->visibleSceneRect().intersects(target));

  // Without animation it scrolls at once; an unknown id does nothing.
  f.view()->centerOn(QPointF(-3000, -3000));
  f.canvas->scrollToObject(f.link1, false);
  QVERIFY(!f.canvas->isAnimating());
  QVERIFY(f.canvas->visibleSceneRect().contains(f.selectable(f.link1)->sceneBoundingRect()));
  const QRectF before = f.canvas->visibleSceneRect();
  f.canvas->scrollToObject(987654, true);
  QVERIFY(!f.canvas->isAnimating());
  QCOMPARE(f.canvas->visibleSceneRect(), before);
}

void TestCanvasView::escapeClearsSelectionButStaysUnaccepted()
{
  CanvasFixture f;
  f.canvas->selectObjects({f.renamer, f.spare});
  QCOMPARE(f.selectedIds().size(), 2);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f.canvas.get(), &escape);
  QVERIFY(f.selectedIds().isEmpty());
  QVERIFY(!escape.isAccepted());
}

void TestCanvasView::movingANodeIsOneUndoableEntry_data()
{
  QTest::addColumn<int>("zoom"); // 0: one scene unit to one pixel
  QTest::newRow("one to one") << 0;
  QTest::newRow("100 %") << 100;
}

void TestCanvasView::movingANodeIsOneUndoableEntry()
{
  QFETCH(int, zoom);
  CanvasFixture f;
  if (zoom) {
    f.canvas->setZoomLevel(true, zoom);
    f.view()->centerOn(QPointF(400, 100));
    runEventLoopPass();
  }
  QVERIFY2(!f.extentOf(f.spare).isEmpty(), "the node item has an area to grab");
  QVERIFY(!f.stack()->isModified());
  DovNode* node = f.doc()->nodeWithID(f.spare);
  const QPointF before = node->position();
  const QPointF itemBefore = f.item(f.spare)->scenePos();
  const int entries = f.stack()->count();

  const QPoint from = f.centreOf(f.spare);
  const QPoint to = from + QPoint(150, 120);
  const QPointF grab = f.view()->mapToScene(from) - itemBefore;
  f.drag(from, to);
  runEventLoopPass();
  // The grabbed point stayed under the pointer (give or take a guide's pull).
  const QPointF underPointer = f.view()->mapToScene(to) - f.item(f.spare)->scenePos();
  QVERIFY2((underPointer - grab).manhattanLength() < 30,
           qPrintable(QStringLiteral("grabbed at (%1, %2) of the node, released over (%3, %4)")
                          .arg(grab.x())
                          .arg(grab.y())
                          .arg(underPointer.x())
                          .arg(underPointer.y())));
  QCOMPARE(f.stack()->count(), entries + 1);
  QCOMPARE(f.stack()->text(f.stack()->count() - 1), QStringLiteral("Move 1 Object(s)"));
  QVERIFY(f.stack()->isModified());
  // The node went where the mouse took it (document y grows upwards).
  const QPointF sceneDelta = f.view()->mapToScene(to) - f.view()->mapToScene(from);
  const QPointF after = node->position();
  QVERIFY2(qAbs(after.x() - before.x() - sceneDelta.x()) < 25 &&
               qAbs(after.y() - before.y() + sceneDelta.y()) < 25,
           qPrintable(QStringLiteral("moved by (%1, %2), dragged by (%3, %4)")
                          .arg(after.x() - before.x())
                          .arg(after.y() - before.y())
                          .arg(sceneDelta.x())
                          .arg(-sceneDelta.y())));
  QCOMPARE(f.item(f.spare)->scenePos(), itemBefore + QPointF(after.x() - before.x(), before.y() - after.y()));
  // The other nodes stayed.
  QCOMPARE(f.doc()->nodeWithID(f.renamer)->position(), QPointF(400, 0));

  f.stack()->undoLast();
  runEventLoopPass();
  QCOMPARE(node->position(), before);
  QCOMPARE(f.item(f.spare)->scenePos(), itemBefore);
  QVERIFY(!f.stack()->isModified());
  f.stack()->redoLast();
  runEventLoopPass();
  QCOMPARE(node->position(), after);
}

void TestCanvasView::movedNodeKeepsItsPlaceThroughSaveAndLoad()
{
  CanvasFixture f;
  const QPoint from = f.centreOf(f.spare);
  f.drag(from, from + QPoint(-130, 90));
  runEventLoopPass();
  const QPointF moved = f.doc()->nodeWithID(f.spare)->position();
  QVERIFY(moved != QPointF(400, -300));

  const QString path = platform::seams::Folders::tempFolder() + QStringLiteral("/moved.vxw");
  WorkspaceSaver saver(f.sd, path, false, false, QString());
  QVERIFY2(saver.saveAll(true, true), qPrintable(saver.errorText()));

  auto* delegate = new RecordingDelegate;
  auto loaded = std::make_unique<DovSuperDoc>(delegate);
  delegate->setParent(loaded.get());
  WorkspaceLoader loader(loaded.get(), path);
  QVERIFY2(loader.loadFile(true, true, 0), qPrintable(loader.errorText()));
  DovNode* found = nullptr;
  for (DovObject* object : loaded->mainDocument()->getAllObjects())
    if (object->name() == QLatin1String("Renamer_2"))
      found = dynamic_cast<DovNode*>(object);
  QVERIFY(found);
  QCOMPARE(found->position(), moved);
  // The nodes that were not moved are where they were.
  for (DovObject* object : loaded->mainDocument()->getAllObjects())
    if (object->name() == QLatin1String("Renamer_1"))
      QCOMPARE(dynamic_cast<DovNode*>(object)->position(), QPointF(400, 0));
}

void TestCanvasView::gestureThatChangesNothingLeavesNoTrace_data()
{
  QTest::addColumn<QList<QPoint>>("path"); // viewport offsets from the node's centre
  QTest::newRow("click") << QList<QPoint>{};
  QTest::newRow("move without displacement") << QList<QPoint>{{0, 0}, {0, 0}};
}

void TestCanvasView::gestureThatChangesNothingLeavesNoTrace()
{
  QFETCH(QList<QPoint>, path);
  CanvasFixture f;
  const QPointF before = f.doc()->nodeWithID(f.renamer)->position();
  const int entries = f.stack()->count();
  const QPoint centre = f.centreOf(f.renamer);
  // The node's centre holds its parameter button (a parameter is missing):
  // the click opens the parameters, which the user cancels.
  platform::seams::DialogScript::push("editparms", 1);
  f.mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
  for (const QPoint& offset : path)
    f.mouse(QEvent::MouseMove, centre + offset, Qt::NoButton, Qt::LeftButton);
  f.mouse(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
  runEventLoopPass();
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.renamer});
  // Renamer_2 stands straight below, its edges on the same x: their guides
  // must hold the node where it is, not pull it.
  QCOMPARE(f.doc()->nodeWithID(f.renamer)->position(), before);
  QCOMPARE(f.stack()->count(), entries);
  QVERIFY(!f.stack()->isModified());
}

void TestCanvasView::arrowKeysFollowConnections()
{
  CanvasFixture f;
  // Right on a node: the connection of its first output port; Right on a
  // connection: the node of its target port; Left walks back.
  f.click(f.centreOf(f.reader));
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.reader});
  QVERIFY(f.canvas->scene()->focusItem());
  QTest::keyClick(f.view(), Qt::Key_Right);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link1});
  QTest::keyClick(f.view(), Qt::Key_Right);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.renamer});
  auto* focus = qobject_cast<DovGraphicsItem*>(f.canvas->scene()->focusItem()->toGraphicsObject());
  QVERIFY(focus);
  QCOMPARE(focus->topLevelItem(), f.item(f.renamer));
  QTest::keyClick(f.view(), Qt::Key_Right);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link2});
  QTest::keyClick(f.view(), Qt::Key_Right);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.writer});
  QTest::keyClick(f.view(), Qt::Key_Left);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link2});
  QTest::keyClick(f.view(), Qt::Key_Left);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.renamer});
  QTest::keyClick(f.view(), Qt::Key_Left);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link1});
  QTest::keyClick(f.view(), Qt::Key_Left);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.reader});
}

void TestCanvasView::arrowKeyWithoutFocusSelectsNearestToCentre()
{
  CanvasFixture f;
  // The middle of the first connection at the centre of the view, the nodes
  // on either side of it further away.
  f.view()->centerOn(f.selectable(f.link1)->sceneBoundingRect().center());
  f.canvas->scene()->setFocusItem(nullptr);
  QTest::keyClick(f.view(), Qt::Key_Down);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link1});
  QVERIFY(f.canvas->scene()->focusItem());
}

void TestCanvasView::arrowKeyUpSearchesGeometrically()
{
  CanvasFixture f;
  // Up from Renamer_2 (below the row): the nearest object in the upward
  // quarter, Renamer_1 straight above.
  QVERIFY(!f.item(f.renamer)->sceneBoundingRect().isEmpty());
  f.canvas->selectObject(f.spare);
  f.item(f.spare)->mainComponent()->setFocus();
  QTest::keyClick(f.view(), Qt::Key_Up);
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.renamer});
  // Nothing lies further up: the selection stays.
  f.canvas->selectObject(f.link1);
  f.selectable(f.link1)->setFocus();
  const QSet<DovObjectID> before = f.selectedIds();
  QTest::keyClick(f.view(), Qt::Key_Up);
  QVERIFY(f.selectedIds() == before || f.selectedIds() == QSet<DovObjectID>{f.renamer});
}

void TestCanvasView::shiftArrowAddsToSelection()
{
  CanvasFixture f;
  f.click(f.centreOf(f.link1));
  QTest::keyClick(f.view(), Qt::Key_Right, Qt::ShiftModifier);
  QCOMPARE(f.selectedIds(), (QSet<DovObjectID>{f.link1, f.renamer}));
}

void TestCanvasView::blankHintFollowsEmptiness()
{
  CanvasFixture f(false);
  QVERIFY(f.canvas->isBlankCanvasHintShown());
  auto* hint = f.canvas->sceneController()->blankCanvasHint();
  QVERIFY(hint);
  // Centred on the visible area, at a constant size whatever the zoom.
  QVERIFY(hint->flags() & QGraphicsItem::ItemIgnoresTransformations);
  QCOMPARE(hint->textItems().size(), 4);
  QCOMPARE(hint->textItems().first()->toPlainText(), QStringLiteral("Drop files here"));
  f.canvas->setZoomLevel(true, 200);
  runEventLoopPass();
  QCOMPARE(hint->pos(), f.canvas->viewportCenterInScene());

  // Locking hides it at once; unlocking an empty canvas shows it again.
  f.canvas->setLocked(true);
  QVERIFY(!f.canvas->isBlankCanvasHintShown());
  f.canvas->setLocked(false);
  QVERIFY(f.canvas->isBlankCanvasHintShown());

  // The first object makes it fade out and disappear.
  const DovObjectID id = f.builder.transformer("Renamer", "Renamer_9", {0, 0});
  runEventLoopPass();
  QVERIFY(f.item(id));
  QTRY_VERIFY_WITH_TIMEOUT(!f.canvas->isBlankCanvasHintShown(), 2000);
  QVERIFY(!hint->isVisible());

  // Unlocking a canvas with objects does not bring it back.
  f.canvas->setLocked(true);
  f.canvas->setLocked(false);
  QVERIFY(!f.canvas->isBlankCanvasHintShown());
}

void TestCanvasView::hintTextsOfferNoMenuAndTakePresses()
{
  CanvasFixture f(false);
  DovGraphicsTextHintItem* link = f.canvas->sceneController()->blankCanvasHint()->tutorialLink();
  // The link is drawn in the theme's link colour.
  const QColor linkColour = f.canvas->itemDelegate()->theme()->blankCanvasHintStyle().linkColor;
  bool anchorFound = false;
  for (QTextBlock block = link->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor()) {
        anchorFound = true;
        QCOMPARE(it.fragment().charFormat().foreground().color().rgb(), linkColour.rgb());
      }
  QVERIFY(anchorFound);
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  QVERIFY(link->textInteractionFlags() == Qt::LinksAccessibleByMouse);
  // A right click on a hint text opens nothing: the scene's menu request
  // stops at the text.
  QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
  event.setScenePos(link->sceneBoundingRect().center());
  event.setAccepted(true);
  QApplication::sendEvent(f.canvas->scene(), &event);
  QVERIFY(event.isAccepted());
}

void TestCanvasView::lockingMakesItemsImmovable()
{
  CanvasFixture f;
  QVERIFY(f.item(f.spare)->flags() & QGraphicsItem::ItemIsMovable);
  f.canvas->setLocked(true);
  QVERIFY(f.canvas->isLocked());
  QVERIFY(!(f.item(f.spare)->flags() & QGraphicsItem::ItemIsMovable));

  // Selecting still works on a locked canvas.
  f.click(f.centreOf(f.link1));
  QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.link1});

  QVERIFY(!f.item(f.spare)->sceneBoundingRect().isEmpty());
  const QPointF before = f.doc()->nodeWithID(f.spare)->position();
  const int entries = f.stack()->count();
  const QPoint from = f.centreOf(f.spare);
  f.drag(from, from + QPoint(150, 120));
  runEventLoopPass();
  QCOMPARE(f.doc()->nodeWithID(f.spare)->position(), before);
  QCOMPARE(f.stack()->count(), entries);

  f.canvas->toggleLocked();
  QVERIFY(!f.canvas->isLocked());
  QVERIFY(f.item(f.spare)->flags() & QGraphicsItem::ItemIsMovable);
  f.drag(f.centreOf(f.spare), f.centreOf(f.spare) + QPoint(150, 120));
  runEventLoopPass();
  QCOMPARE(f.stack()->count(), entries + 1);
  QVERIFY(f.doc()->nodeWithID(f.spare)->position() != before);
}

void TestCanvasView::galleryDropsAreRefusedWhileLocked()
{
  CanvasFixture f;
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("Transformer Gallery Drag and Drop Item"),
                galleryPayload({{1, QStringLiteral("Renamer")}, {2, QStringLiteral("MyCustom")}}));
  const QPoint pos = f.canvas->rect().center();
  {
    QDragEnterEvent enter(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &enter);
    QVERIFY(enter.isAccepted());
  }
  f.canvas->setLocked(true);
  {
    QDragEnterEvent enter(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }
  f.canvas->setLocked(false);
  // Another format is refused.
  auto* text = new QMimeData;
  text->setText(QStringLiteral("Renamer"));
  {
    QDragEnterEvent enter(pos, Qt::CopyAction, text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &enter);
    QVERIFY(!enter.isAccepted());
  }
  delete mime;
  delete text;
}

void TestCanvasView::viewportChangesAreReportedOnce()
{
  CanvasFixture f;
  QSignalSpy changed(f.canvas.get(), &DovCanvas::viewportChanged);
  f.view()->horizontalScrollBar()->setValue(f.view()->horizontalScrollBar()->value() + 40);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.last().first().toRectF(), f.view()->visibleSceneRect());
  // A repaint without a change reports nothing.
  f.viewport()->repaint();
  QCOMPARE(changed.count(), 1);
}

// A document opens at its view position (the document point at the view's
// top-left corner) and keeps it while the window is shown and resized,
// even where the view is larger than everything on the canvas; only the
// user's scrolling changes it.
void TestCanvasView::viewPositionSurvivesShowingAndResizing()
{
  CanvasFixture f;
  f.canvas.reset();
  f.doc()->setViewPosition(QPointF(-60, 120));
  DovCanvas canvas(f.doc());
  canvas.resize(200, 100);
  canvas.show();
  QVERIFY(QTest::qWaitForWindowExposed(&canvas));
  runEventLoopPass();
  QCOMPARE(canvas.view()->mapToScene(QPoint(0, 0)), QPointF(-60, -120));
  canvas.resize(3000, 2000);
  runEventLoopPass();
  QCOMPARE(canvas.view()->mapToScene(QPoint(0, 0)), QPointF(-60, -120));
  QCOMPARE(f.doc()->viewPosition(), QPointF(-60, 120));

  canvas.view()->horizontalScrollBar()->setValue(canvas.view()->horizontalScrollBar()->value() + 40);
  runEventLoopPass();
  const QPointF topLeft = canvas.view()->mapToScene(QPoint(0, 0));
  QVERIFY(topLeft.x() > -60);
  QCOMPARE(f.doc()->viewPosition(), QPointF(topLeft.x(), -topLeft.y()));
}

QTEST_MAIN(TestCanvasView)
#include "tst_canvasview.moc"
