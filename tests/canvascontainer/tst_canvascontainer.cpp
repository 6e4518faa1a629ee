// Component managers, the component container, placement and snapping, move
// arrows, drag target and resize handles, over a fake item delegate in real
// scenes offscreen.

#include "fakeitemdelegate.h"

#include "dovbreakpointitem.h"
#include "dovcomponentcontaineritem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovdragtargetitem.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovitemplacement.h"
#include "dovmovearrows.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovresizeitem.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtoplevellinkcomponentmanager.h"
#include "dovtoplevelnodecomponentmanager.h"
#include "graphicsitemcontainer.h"

#include <seams/seamstest.h>
#include <vexuicore/settingsmanager.h>

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QPointer>
#include <QtTest>

using NodeManager = DovTopLevelNodeComponentManager;

namespace {

// One canvas: the scene goes first, so the items unregister from a live
// delegate.
struct Canvas
{
  // Members are destroyed in reverse order, so this has to stay declared above the scene. The
  // delegate's own scene pointer is left null in these tests, which means findConnectTarget only
  // logs its query and returns null, and hasMouseGrabber answers false.
  FakeItemDelegate delegate;
  QGraphicsScene scene;

  // Fills the record first and then has the item build itself from what the delegate serves at
  // that moment. Ports and properties meant for the first build must therefore be set before this
  // call. The scene takes ownership of the returned item.
  DovTopLevelGraphicsItem* addNode(DovObjectID id, const QPointF& scenePos, const QSizeF& size,
                                   int kind = DovObjProps::Transformer)
  {
    // A record the test prepared earlier, for instance with PropSizePolicy, is reused and keeps
    // that property. The kind is set explicitly below because record would ignore it for a record
    // that already exists.
    DovCanvasObjectInfo& r = delegate.record(id);
    r.setObjectType(kind);
    r.setTitle(QStringLiteral("Node %1").arg(id));
    // The record's y axis runs opposite to the scene's: scene point (40, 60) is stored as (40,
    // -60).
    r.setPosition(QPointF(scenePos.x(), -scenePos.y()));
    r.setSize(size);
    // A hand-drawn banner needs no theme picture.
    r.setImageName(QStringLiteral("ManualDrawOval"));
    auto* item = new DovTopLevelGraphicsItem(&delegate, id);
    item->objectModified(DovObjProps::ModBuildAll);
    scene.addItem(item);
    return item;
  }

  // Writes only the record and the child list; no item is made here. The port appears when its
  // node is built afterwards, or when layoutComponents is given the new id list.
  void addPort(DovObjectID node, DovObjectID id, int portType)
  {
    DovCanvasObjectInfo& r = delegate.record(id);
    r.setObjectType(DovObjProps::FeaturePort);
    r.setOwnerId(node);
    r.setTitle(QStringLiteral("Port %1").arg(id));
    r.setProperty(DovObjProps::PropPortType, portType);
    delegate.children[node].append(id);
  }
};

// Returns the ids in the container's order, so a comparison with a list checks the order as well
// as the membership.
QList<DovObjectID> componentIds(DovTopLevelGraphicsItem* item)
{
  QList<DovObjectID> ids;
  for (DovComponentGraphicsItem* component : item->componentContainer()->components())
    ids << component->objectId();
  return ids;
}

// Hands the event straight to the given item, without the scene's search for the item under the
// pointer or its mouse grabber. The position therefore need not lie on the item, and a move can be
// sent without a press before it.
void sendMouse(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(scenePos);
  event.setPos(item->mapFromScene(scenePos));
  event.setButton(Qt::LeftButton);
  // As in real Qt events, a release names the left button as its cause but no longer lists it
  // among the buttons held.
  event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
  // Each event gives its own position as the button-down point, so a move or release does not
  // carry the place of the press. An item under test has to remember that from the press event.
  event.setButtonDownScenePos(Qt::LeftButton, scenePos);
  event.setModifiers(modifiers);
  scene.sendEvent(item, &event);
}

// Turns the grid off so that a changed target can only come from a guide. The gravity of 25 is the
// limit the tests probe: offsets of 10, 20 and -24 snap, while 30 does not.
DovItemPlacement::Settings guidesOnly()
{
  DovItemPlacement::Settings s;
  s.gridSnaps = false;
  s.guidesSnap = true;
  s.guidesShown = true;
  s.guideSensitivity = 2000;
  s.guideGravity = 25;
  return s;
}

// A port-like component with a fixed 20 by 20 square, so the test does not
// depend on theme pictures.
class SquarePort : public DovComponentGraphicsItem
{
public:
  SquarePort(DovObjectID id, DovTopLevelGraphicsItem* owner) : DovComponentGraphicsItem(id, owner) {}
  void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
  bool startEditing(bool, bool, DovSuperDocOperation*) override { return false; }
  bool activate() override { return false; }

protected:
  // The rectangle starts at the item's origin, so a port placed at (380, 40) has its centre at
  // (390, 50) in its parent's coordinates.
  QRectF calculateBoundingRect() const override { return QRectF(0, 0, 20, 20); }
};

} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the slots ending in
// _data, which supply rows to the test of the same name. A helper declared among these slots would
// be run as a test too, which is why the helpers above are free functions.
class TestCanvasContainer : public QObject
{
  Q_OBJECT

private slots:
  // Runs before each data row, not just once per test function, and cleanup follows each row in
  // the same way.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void gridSnapping_data();
  void gridSnapping();
  void gridSnappingFollowsAxisFlags();
  void guideSnapping_data();
  void guideSnapping();
  void guideHoldsAnItemAlreadyOnAGuide();
  void guidesOfMovingItemsAndDisabledGuidesDoNotSnap();
  void sharedGuideMakesOneLine();
  void placementUsesUserSettings_data();
  void placementUsesUserSettings();
  void columnArrangement_data();
  void columnArrangement();
  void portPositions_data();
  void portPositions();
  void portsSitOnTheirNodeEdges();
  void containerKeepsOneComponentPerRelatedId();
  void connectionManagerChoosesComponentsAndFollowsVisibility();
  void moveArrowBounds_data();
  void moveArrowBounds();
  void auxiliaryItemsAreMadeOnFirstNeed();
  void resizeZones_data();
  void resizeZones();
  void resizeDragRespectsMinimumAndReportsOnce();
  void resizeMeasuresTheBoxNotItsStems();
  void boxFollowsTheComponentsHungUnderTheContainer();
  void outlineFollowsTheBoxWhetherPaintedOrNot();
  void guidesFollowResizesMadeBeforeTheFirstDrag_data();
  void guidesFollowResizesMadeBeforeTheFirstDrag();
  void dragTargetMarksAndConnectsMatchingPort();
  void dragTargetSides();
};

void TestCanvasContainer::gridSnapping_data()
{
  QTest::addColumn<double>("target");
  QTest::addColumn<double>("rectX");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("step");
  QTest::addColumn<double>("expected");

  // Gravity is 40 throughout; the rectangle is the item's current place.
  QTest::newRow("near edge pulled onto the grid") << 130.0 << 17.0 << 100.0 << 150.0 << 150.0;
  // The near edge at 95 is 55 from the line at 150, and the far edge at 195 is 45 from it. Both
  // exceed the gravity of 40.
  QTest::newRow("beyond gravity stays") << 95.0 << 17.0 << 100.0 << 150.0 << 95.0;
  // The near edge is 20 off its line at 150 and the far edge, at 270, is 30 off the line at 300.
  // Both are within gravity, and the item stays on the line it already holds.
  QTest::newRow("item on a grid line holds") << 170.0 << 150.0 << 100.0 << 150.0 << 150.0;
  // At 195 the near edge has moved 45 from its line and is released. The far edge at 295 is 5
  // short of 300, so the item lands at 300 - 100 = 200.
  QTest::newRow("item off its grid line: far edge snaps") << 195.0 << 150.0 << 100.0 << 150.0 << 200.0;
  // The far edge starts on 150 and is moved to 170, 20 away, so it is held and the near edge
  // returns to 50. The near edge itself is 70 from the line at 0.
  QTest::newRow("far edge on a grid line holds") << 70.0 << 50.0 << 100.0 << 150.0 << 50.0;
  QTest::newRow("far edge nearer than near edge") << 30.0 << 17.0 << 100.0 << 150.0 << 50.0;
  QTest::newRow("negative coordinates") << -140.0 << -7.0 << 100.0 << 150.0 << -150.0;
  // This row and the two after it cover steps below 1, for which the target must come back
  // unchanged; a step of 0 would otherwise end up as a divisor.
  QTest::newRow("grid step 0 does not snap") << 130.0 << 17.0 << 100.0 << 0.0 << 130.0;
  QTest::newRow("grid step 0.5 does not snap") << 130.3 << 17.0 << 100.0 << 0.5 << 130.3;
  QTest::newRow("negative grid step does not snap") << 130.0 << 17.0 << 100.0 << -150.0 << 130.0;
}

void TestCanvasContainer::gridSnapping()
{
  QFETCH(double, target);
  QFETCH(double, rectX);
  QFETCH(double, width);
  QFETCH(double, step);
  QFETCH(double, expected);

  QPointF point(target, 7);
  // snapToGrid changes the point in place. Only the x axis is asked for, so y must stay at 7
  // although a grid line at 0 is well within gravity.
  DovItemPlacement::snapToGrid(point, QRectF(rectX, 3, width, 50), DovItemPlacement::AxisX, step, step, 40);
  QCOMPARE(point.x(), expected);
  QCOMPARE(point.y(), 7.0);
}

void TestCanvasContainer::gridSnappingFollowsAxisFlags()
{
  const QRectF rect(17, 17, 100, 100);
  QPointF onlyY(130, 130);
  // On y the near edge at 130 is pulled to 150, while the same value on x stays because its axis
  // is not asked for. The far edge at 230 is 70 from the line at 300, out of reach.
  DovItemPlacement::snapToGrid(onlyY, rect, DovItemPlacement::AxisY, 150, 150, 40);
  QCOMPARE(onlyY, QPointF(130, 150));

  QPointF both(130, 130);
  DovItemPlacement::snapToGrid(both, rect, DovItemPlacement::BothAxes, 150, 0.5, 40);
  QCOMPARE(both, QPointF(150, 130)); // the vertical step below 1 leaves y alone
}

void TestCanvasContainer::guideSnapping_data()
{
  QTest::addColumn<double>("offset");
  QTest::addColumn<double>("expectedOffset");
  QTest::addColumn<int>("lineCount");

  // Gravity is 25 and works to both sides of the guide, so 10 and -24 are pulled to offset 0. At
  // 30 the target stays where it was put and no line is returned.
  QTest::newRow("within gravity, right of the guide") << 10.0 << 0.0 << 1;
  QTest::newRow("within gravity, left of the guide") << -24.0 << 0.0 << 1;
  QTest::newRow("beyond gravity") << 30.0 << 30.0 << 0;
}

void TestCanvasContainer::guideSnapping()
{
  QFETCH(double, offset);
  QFETCH(double, expectedOffset);
  QFETCH(int, lineCount);

  Canvas canvas;
  DovTopLevelGraphicsItem* guide = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* dragged = canvas.addNode(2, QPointF(700, 500), QSizeF(520, 120));
  // A node offers four guides, one for each edge.
  QCOMPARE(guide->snapGuides().size(), 4);
  const double left = guide->sceneBoundingRect().left();
  const QRectF rect = dragged->sceneBoundingRect();

  // Only x is brought near a guide. The y value stays at the dragged node's own place, hundreds of
  // units below the guide node, so although both axes are asked for, just the vertical guide at
  // the left edge can match.
  QPointF target(left + offset, rect.y());
  const QList<QLineF> lines = DovItemPlacement::snapToGuides(dragged, target, rect, nullptr,
                                                             DovItemPlacement::BothAxes, guidesOnly());
  QCOMPARE(target, QPointF(left + expectedOffset, rect.y()));
  QCOMPARE(lines.size(), lineCount);
  // The list is empty when nothing snapped, so first may be called only in this branch. Equal x
  // values at both ends show that the line is vertical and stands on the guide.
  if (lineCount) {
    QCOMPARE(lines.first().x1(), left);
    QCOMPARE(lines.first().x2(), left);
  }
}

void TestCanvasContainer::guideHoldsAnItemAlreadyOnAGuide()
{
  Canvas canvas;
  DovTopLevelGraphicsItem* guide = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* dragged = canvas.addNode(2, QPointF(0, 500), QSizeF(520, 120));
  const QRectF rect = dragged->sceneBoundingRect();
  // The case depends on this precondition: the dragged node's left edge must already lie on the
  // guide's left edge before it is moved.
  QCOMPARE(rect.left(), guide->sceneBoundingRect().left());

  // Moving 20 away stays within the gravity of 25, so the item is held at its guide. Moving 30
  // away, below, lets it go, and the target keeps its full offset.
  QPointF near(rect.x() + 20, rect.y());
  DovItemPlacement::snapToGuides(dragged, near, rect, nullptr, DovItemPlacement::BothAxes, guidesOnly());
  QCOMPARE(near.x(), rect.x());

  QPointF away(rect.x() + 30, rect.y());
  DovItemPlacement::snapToGuides(dragged, away, rect, nullptr, DovItemPlacement::BothAxes, guidesOnly());
  QCOMPARE(away.x(), rect.x() + 30);
}

void TestCanvasContainer::guidesOfMovingItemsAndDisabledGuidesDoNotSnap()
{
  Canvas canvas;
  DovTopLevelGraphicsItem* guide = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* dragged = canvas.addNode(2, QPointF(700, 500), QSizeF(520, 120));
  const QRectF rect = dragged->sceneBoundingRect();
  const double left = guide->sceneBoundingRect().left();

  // Guides of items in the moving set are left out, since those nodes travel with the drag and
  // would be snapped to their own moving edges. With both nodes in the set no guide is left.
  QSet<DovTopLevelGraphicsItem*> moving{guide, dragged};
  QPointF target(left + 10, rect.y());
  QVERIFY(
      DovItemPlacement::snapToGuides(dragged, target, rect, &moving, DovItemPlacement::BothAxes, guidesOnly())
          .isEmpty());
  // The target is passed by reference and used again by the calls below, so each check also
  // guarantees that the next call starts from the same offset of 10.
  QCOMPARE(target.x(), left + 10);

  DovItemPlacement::Settings shownOnly = guidesOnly();
  // guidesShown stays true here: showing guides alone must neither move the target nor return
  // lines.
  shownOnly.guidesSnap = false;
  QVERIFY(
      DovItemPlacement::snapToGuides(dragged, target, rect, nullptr, DovItemPlacement::BothAxes, shownOnly)
          .isEmpty());
  QCOMPARE(target.x(), left + 10);

  // Only the axes asked for snap: y alone leaves the x guide unused.
  QVERIFY(
      DovItemPlacement::snapToGuides(dragged, target, rect, nullptr, DovItemPlacement::AxisY, guidesOnly())
          .isEmpty());
  QCOMPARE(target.x(), left + 10);
}

void TestCanvasContainer::sharedGuideMakesOneLine()
{
  Canvas canvas;
  DovTopLevelGraphicsItem* upper = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* lower = canvas.addNode(2, QPointF(0, 300), QSizeF(400, 100));
  DovTopLevelGraphicsItem* dragged = canvas.addNode(3, QPointF(900, 700), QSizeF(520, 120));
  const QRectF rect = dragged->sceneBoundingRect();
  const double left = upper->sceneBoundingRect().left();

  // Both upper and lower have a left-edge guide at this x. The target is 12 away from the two of
  // them, and the result must be a single joined line rather than one line per node.
  QPointF target(left + 12, rect.y());
  const QList<QLineF> lines = DovItemPlacement::snapToGuides(dragged, target, rect, nullptr,
                                                             DovItemPlacement::BothAxes, guidesOnly());
  QCOMPARE(target.x(), left);
  QCOMPARE(lines.size(), 1);
  const QLineF line = lines.first();
  QCOMPARE(line.x1(), left);
  // From the upper guide's start to the dragged item's bottom, across the
  // lower guide.
  QCOMPARE(std::min(line.y1(), line.y2()), upper->sceneBoundingRect().top() - 100);
  QCOMPARE(std::max(line.y1(), line.y2()), rect.y() + rect.height());
  // Guards the check above: the lower node's guide ends 100 below that node. If it reached past
  // the dragged item's bottom, the joined line could end there instead. By the requested sizes
  // that is 300 + 100 + 100 = 500 against 700 + 120 = 820.
  QVERIFY(lower->sceneBoundingRect().bottom() + 100 < rect.y() + rect.height());
}

void TestCanvasContainer::placementUsesUserSettings_data()
{
  QTest::addColumn<bool>("gridShow");
  QTest::addColumn<int>("gridSize");
  QTest::addColumn<bool>("guideEnable");
  QTest::addColumn<double>("offset");
  QTest::addColumn<double>("expectedOffset");
  QTest::addColumn<int>("lineCount");

  // The dragged item's near edge is aimed 10 right of the guide item's left
  // edge, which lies on the grid line at 0.
  QTest::newRow("guides snap by default") << false << 150 << true << 10.0 << 0.0 << 1;
  // With grid and guide snapping both off, the target keeps its offset of 10.
  QTest::newRow("guides shown only: free") << false << 150 << false << 10.0 << 10.0 << 0;
  // The grid alone pulls offset 10 back to the line at 0. The position equals the one a guide
  // would give, but a grid snap draws no guide line, hence the count of 0.
  QTest::newRow("grid and guides agree") << true << 150 << false << 10.0 << 0.0 << 0;
  // The nearest line to 130 is 150, 20 away, so the result is an offset of 150.
  QTest::newRow("grid pulls the near edge") << true << 150 << false << 130.0 << 150.0 << 0;
  // A stored step below 1 (a damaged settings file) reads as the default step.
  QTest::newRow("grid step 0 reads as the default, with guides") << true << 0 << true << 10.0 << 0.0 << 1;
  // A step of 0 taken literally would not snap and would leave the offset at 10, as the grid rows
  // above show. Since a grid has a line at 0 whatever its step, the expected 0 does not depend on
  // the value of the default.
  QTest::newRow("grid step 0 reads as the default, without guides") << true << 0 << false << 10.0 << 0.0 << 0;
}

void TestCanvasContainer::placementUsesUserSettings()
{
  QFETCH(bool, gridShow);
  QFETCH(int, gridSize);
  QFETCH(bool, guideEnable);
  QFETCH(double, offset);
  QFETCH(double, expectedOffset);
  QFETCH(int, lineCount);

  // placeAmongItems gets no settings as an argument, so these values must be stored before it is
  // called. They are written to a shared instance, and each row sets all four keys rather than
  // relying on what an earlier row stored.
  auto* settings = ui::core::SettingsManager::instance();
  settings->setValue(QStringLiteral("GridShow"), gridShow, ui::core::kSwitch);
  settings->setValue(QStringLiteral("GridSizeH"), gridSize, ui::core::kValue);
  settings->setValue(QStringLiteral("GridSizeV"), gridSize, ui::core::kValue);
  settings->setValue(QStringLiteral("GuideEnable"), guideEnable, ui::core::kSwitch);

  Canvas canvas;
  DovTopLevelGraphicsItem* guide = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  // The start at (617, 517) is off the 150 grid, so the rule that an item already on a line holds
  // to it does not come into play.
  DovTopLevelGraphicsItem* dragged = canvas.addNode(2, QPointF(617, 517), QSizeF(520, 120));
  const double left = guide->sceneBoundingRect().left();
  // The expected offsets double as scene coordinates on the grid, which is right only while the
  // guide node's left edge is exactly at 0.
  QCOMPARE(left, 0.0);
  const QRectF rect = dragged->sceneBoundingRect();

  QPointF target(left + offset, rect.y());
  // PlaceX limits the placement to the x axis. Unlike snapToGuides, which returns plain lines,
  // this call leaves line items in the scene, and the dragged node keeps them until
  // clearGuideLines.
  dragged->placeAmongItems(target, rect, nullptr, DovTopLevelGraphicsItem::PlaceX);
  QCOMPARE(target.x(), left + expectedOffset);
  QCOMPARE(dragged->guideLines().size(), lineCount);
  for (QGraphicsLineItem* line : dragged->guideLines()) {
    QCOMPARE(line->scene(), &canvas.scene);
    QCOMPARE(line->pen().color(), DovGUITheme::instance()->guideHighlightColor());
  }

  // The release clears the lines.
  dragged->clearGuideLines();
  QVERIFY(dragged->guideLines().isEmpty());
}

void TestCanvasContainer::columnArrangement_data()
{
  QTest::addColumn<int>("columns");
  QTest::addColumn<int>("alignment");
  QTest::addColumn<double>("shift");
  QTest::addColumn<QList<QRectF>>("rects");
  QTest::addColumn<QList<int>>("columnOf");
  QTest::addColumn<QList<QPointF>>("expected");
  QTest::addColumn<double>("lowest");

  // Main component 300 wide and 40 high; margin 10, spacings 5 and 20.
  const QRectF small(0, 0, 100, 20);
  const QRectF tall(0, 0, 100, 30);
  // With alignment 0 a component sits at the right of its column: 300 - 10 - 100 = 190. The first
  // starts at 40 + 10 = 50 and the second at 50 + 20 + 5 = 75. The lowest bottom is 75 + 30 = 105.
  QTest::newRow("one column stacks downwards")
      << 1 << 0 << 0.0 << QList<QRectF>{small, tall} << QList<int>{0, 0}
      << QList<QPointF>{{190, 50}, {190, 75}} << 105.0;
  // Two columns share 300 - 2 * 10 - 20 = 260, so each is 130 wide. The first spans 10 to 140, and
  // right alignment gives x = 140 - 100 = 40.
  QTest::newRow("first of two columns")
      << 2 << 0 << 0.0 << QList<QRectF>{small} << QList<int>{0} << QList<QPointF>{{40, 50}} << 70.0;
  // The column has 130 - 100 = 30 to spare. Half of it goes to the left of the component, so x =
  // 10 + 15 = 25.
  QTest::newRow("centred halves the slack") << 2 << int(Qt::AlignHCenter) << 0.0 << QList<QRectF>{small}
                                            << QList<int>{0} << QList<QPointF>{{25, 50}} << 70.0;
  // The second column runs from 10 + 130 + 20 = 160 to 290, which puts its component at 190. Each
  // column keeps its own height, so the third component goes below the first one at y = 75.
  QTest::newRow("second column starts right of the first")
      << 2 << 0 << 0.0 << QList<QRectF>{small, small, small} << QList<int>{0, 1, 0}
      << QList<QPointF>{{40, 50}, {190, 50}, {40, 75}} << 95.0;
  // Zero columns would leave nothing to divide the width by. Both this row and the negative one
  // must give the one-column position of 190.
  QTest::newRow("column count 0 counts as 1")
      << 0 << 0 << 0.0 << QList<QRectF>{small} << QList<int>{0} << QList<QPointF>{{190, 50}} << 70.0;
  QTest::newRow("negative column count counts as 1")
      << -3 << 0 << 0.0 << QList<QRectF>{small} << QList<int>{0} << QList<QPointF>{{190, 50}} << 70.0;
  // The shift of 73 is added to the finished x positions: 40 becomes 113 and 190 becomes 263. It
  // does not narrow the columns and is not added again for the second one.
  QTest::newRow("decoration bar shifts once")
      << 2 << 0 << 73.0 << QList<QRectF>{small, small} << QList<int>{0, 1}
      << QList<QPointF>{{113, 50}, {263, 50}} << 70.0;
  // With no component placed the lowest bottom is 0, not the 50 at which a first component would
  // start.
  QTest::newRow("nothing to arrange")
      << 1 << 0 << 0.0 << QList<QRectF>{} << QList<int>{} << QList<QPointF>{} << 0.0;
}

void TestCanvasContainer::columnArrangement()
{
  QFETCH(int, columns);
  QFETCH(int, alignment);
  QFETCH(double, shift);
  QFETCH(QList<QRectF>, rects);
  QFETCH(QList<int>, columnOf);
  QFETCH(QList<QPointF>, expected);
  QFETCH(double, lowest);

  NodeManager::ColumnLayout layout;
  layout.alignment = alignment;
  layout.mainWidth = 300;
  layout.mainHeight = 40;
  layout.margin = 10;
  layout.verticalSpacing = 5;
  layout.horizontalSpacing = 20;
  layout.columns = columns;
  layout.decorationShift = shift;
  // The arranger remembers how far each column is filled, so the components must be placed in
  // order, from top to bottom, and a new arranger is needed for each row.
  NodeManager::ColumnArranger arranger(layout);
  QList<QPointF> positions;
  for (int i = 0; i < rects.size(); ++i)
    positions << arranger.place(rects.at(i), columnOf.at(i));
  QCOMPARE(positions, expected);
  QCOMPARE(arranger.lowestBottom(), lowest);
}

void TestCanvasContainer::portPositions_data()
{
  QTest::addColumn<QRectF>("anchor");
  QTest::addColumn<int>("portType");
  QTest::addColumn<QPointF>("expected");

  // The overlap is 60. An input port goes that far in from the left edge, and an output port as
  // far in from the right edge: 200 - 60 = 140. Both stand at half the anchor's height, 20.
  QTest::newRow("input on the left edge") << QRectF(0, 0, 200, 40) << 1 << QPointF(60, 20);
  QTest::newRow("output on the right edge") << QRectF(0, 0, 200, 40) << 2 << QPointF(140, 20);
  // The anchor's own origin counts: its right edge is -50 + 300 = 250, less 60 is 190, and its
  // middle is 10 + 30 = 40.
  QTest::newRow("offset anchor") << QRectF(-50, 10, 300, 60) << 2 << QPointF(190, 40);
}

void TestCanvasContainer::portPositions()
{
  QFETCH(QRectF, anchor);
  QFETCH(int, portType);
  QFETCH(QPointF, expected);
  QCOMPARE(NodeManager::portPosition(anchor, portType, 60), expected);
}

void TestCanvasContainer::portsSitOnTheirNodeEdges()
{
  Canvas canvas;
  // The ports are listed before the node is added, so the node's first build already contains
  // them.
  canvas.addPort(1, 2, DovObjProps::InputPort);
  canvas.addPort(1, 3, DovObjProps::OutputPort);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(40, 60), QSizeF(400, 100));
  QCOMPARE(componentIds(node), (QList<DovObjectID>{1, 2, 3}));

  DovGraphicsItem* anchor = canvas.delegate.itemForObject(1);
  QVERIFY(anchor);
  const QRectF anchorRect = anchor->boundingRect();
  QVERIFY(anchorRect.width() > 0);
  const double overlap = DovGUITheme::instance()->portOverlap(anchor->objectInfo());
  for (DovObjectID id : {DovObjectID(2), DovObjectID(3)}) {
    DovGraphicsItem* port = canvas.delegate.itemForObject(id);
    QVERIFY(port);
    const int type = id == 2 ? 1 : 2;
    // portPosition works in the anchor's coordinates, while a port's pos is in those of its
    // parent. Both are mapped into the node before they are compared, so the check holds whichever
    // item the ports hang under.
    const QPointF expected = node->mapFromItem(anchor, NodeManager::portPosition(anchorRect, type, overlap));
    QCOMPARE(node->mapFromItem(port->parentItem(), port->pos()), expected);
    QVERIFY(port->isVisible());
  }

  // A port the document hides is hidden by the next arrangement.
  canvas.delegate.record(3).setVisible(false);
  // The delegate hands out copies, so the changed record reaches the port only when it is told to
  // read again. Arranging the components afterwards applies the visibility; the order of these two
  // calls matters.
  canvas.delegate.itemForObject(3)->objectModified(DovObjProps::ModGeneral);
  NodeManager::instance()->arrangeComponents(node);
  QVERIFY(!canvas.delegate.itemForObject(3)->isVisible());
}

void TestCanvasContainer::containerKeepsOneComponentPerRelatedId()
{
  Canvas canvas;
  canvas.addPort(1, 2, DovObjProps::InputPort);
  canvas.addPort(1, 3, DovObjProps::OutputPort);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovComponentContainerItem* container = node->componentContainer();
  DovComponentGraphicsItem* main = container->mainComponent();
  // A QPointer turns null when its object is destroyed. That lets the checks below tell a deleted
  // component from one that was merely dropped from the list.
  QPointer<DovComponentGraphicsItem> two = container->components().at(1);
  QPointer<DovComponentGraphicsItem> three = container->components().at(2);

  // Port 2 goes, port 4 comes, port 3 stays the same item.
  canvas.addPort(1, 4, DovObjProps::InputPort);
  // Record 2 still exists after this. The component goes because its id is no longer in the list
  // given to layoutComponents.
  canvas.delegate.children[1] = {3, 4};
  container->layoutComponents(canvas.delegate.objectAndChildIDs(1));
  QCOMPARE(componentIds(node), (QList<DovObjectID>{1, 3, 4}));
  QVERIFY(two.isNull());
  // The same address shows that port 3 was kept and not rebuilt, so state held by the item
  // survives a change among its neighbours.
  QCOMPARE(container->components().at(1), three.data());
  QCOMPARE(container->mainComponent(), main);
  QPointer<DovComponentGraphicsItem> four = container->components().at(2);
  QCOMPARE(four->parentItem(), static_cast<QGraphicsItem*>(container->freeContainer()));

  // Reordering keeps the items; a repeated id still gives one component.
  container->layoutComponents({1, 4, 4, 3});
  QCOMPARE(componentIds(node), (QList<DovObjectID>{1, 4, 3}));
  QCOMPARE(container->components().at(1), four.data());
  QCOMPARE(container->components().at(2), three.data());

  // The same list again changes nothing.
  const QList<DovComponentGraphicsItem*> before = container->components();
  // Pointers are compared here, not ids, so replacing a component by an equal new one would fail
  // the check.
  container->layoutComponents({1, 4, 3});
  QCOMPARE(container->components(), before);

  // Dropping every child leaves the main component alone.
  container->layoutComponents({1});
  QCOMPARE(componentIds(node), (QList<DovObjectID>{1}));
  QVERIFY(three.isNull());
  QVERIFY(four.isNull());
}

// Covers the choice of manager by object kind, the components a connection is given, and a
// breakpoint hidden and shown again. The item is built by hand rather than through addNode, which
// would write a node's position, size and image into the record.
void TestCanvasContainer::connectionManagerChoosesComponentsAndFollowsVisibility()
{
  Canvas canvas;
  DovCanvasObjectInfo& link = canvas.delegate.record(20);
  link.setObjectType(DovObjProps::FeatureLink);
  // Both references stay usable to the end of the test, because adding a record does not move
  // those already there.
  DovCanvasObjectInfo& breakpoint = canvas.delegate.record(21);
  breakpoint.setObjectType(DovObjProps::Breakpoint);
  canvas.delegate.children[20] = {21};
  auto* item = new DovTopLevelGraphicsItem(&canvas.delegate, 20);
  item->objectModified(DovObjProps::ModBuildAll);
  canvas.scene.addItem(item);

  QCOMPARE(item->componentManager(), DovTopLevelLinkComponentManager::instance());
  QCOMPARE(componentIds(item), (QList<DovObjectID>{20, 21}));
  DovComponentGraphicsItem* glyph = item->componentContainer()->components().at(1);
  QVERIFY(qobject_cast<DovBreakpointItem*>(glyph));
  // The breakpoint kind must yield a breakpoint item for the child only; the main component, which
  // has the connection's own id, is of another class.
  QVERIFY(!qobject_cast<DovBreakpointItem*>(item->componentContainer()->mainComponent()));
  QVERIFY(!DovTopLevelLinkComponentManager::instance()->createHighlightItem(item));

  breakpoint.setVisible(false);
  // As with the ports, the glyph has to read its record again before the arrangement can act on
  // the new visibility. Both directions are tried, so a glyph that was hidden once must also come
  // back.
  glyph->objectModified(DovObjProps::ModGeneral);
  DovTopLevelLinkComponentManager::instance()->arrangeComponents(item);
  QVERIFY(!glyph->isVisible());
  breakpoint.setVisible(true);
  glyph->objectModified(DovObjProps::ModGeneral);
  DovTopLevelLinkComponentManager::instance()->arrangeComponents(item);
  QVERIFY(glyph->isVisible());

  // Kinds outside both masks get no manager.
  QVERIFY(!DovTopLevelComponentManager::forObjectType(0));
  QVERIFY(!DovTopLevelComponentManager::forObjectType(0x80));
  QCOMPARE(DovTopLevelComponentManager::forObjectType(0x10), NodeManager::instance());
}

void TestCanvasContainer::moveArrowBounds_data()
{
  QTest::addColumn<int>("axis");
  QTest::addColumn<QRectF>("expected");

  // The arrows reach 80 beyond the node on both sides, and half the line width of 5 is added at
  // each tip. That gives x = -80 - 2.5 = -82.5 and a width of 200 + 160 + 5 = 365. The height
  // stays that of the node.
  QTest::newRow("horizontal") << 1 << QRectF(-82.5, 0, 365, 80);
  // The same sum on the other axis: y = -82.5 and a height of 80 + 160 + 5 = 245.
  QTest::newRow("vertical") << 2 << QRectF(0, -82.5, 200, 245);
}

void TestCanvasContainer::moveArrowBounds()
{
  QFETCH(int, axis);
  QFETCH(QRectF, expected);
  const QRectF node(0, 0, 200, 80);
  QCOMPARE(DovMoveArrows::arrowBounds(axis, node, 80, 5), expected);
  // The shafts end at the item's edges and the tips at the arrow length.
  const QRectF path = DovMoveArrows::arrowPath(axis, node, 80, 30).boundingRect();
  // The path has no allowance for line width, so it runs exactly from -80 to 280, or from -80 to
  // 160 for the vertical pair. Across its direction it reaches 30 to either side of the node's
  // middle: 40 - 30 = 10 for the horizontal arrows and 100 - 30 = 70 for the vertical ones.
  if (axis == 1)
    QCOMPARE(path, QRectF(-80, 10, 360, 60));
  else
    QCOMPARE(path, QRectF(70, -80, 60, 240));
}

void TestCanvasContainer::resizeZones_data()
{
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("where");
  QTest::addColumn<int>("zone");
  QTest::addColumn<int>("cursor");

  // Marks rows where no cursor may be set; the test takes a negative value as that case.
  const int none = -1;
  // Zones are sums of edge bits: 1 top, 2 bottom, 4 left, 8 right. The top-right corner is 1 + 8 =
  // 9 and the top-left one 1 + 4 = 5. The mode is a sum too: 2 allows a change of width, 4 of
  // height, and 6 of both.
  QTest::newRow("top-right corner") << 6 << "top-right" << 9 << int(Qt::SizeBDiagCursor);
  QTest::newRow("top-left corner") << 6 << "top-left" << 5 << int(Qt::SizeFDiagCursor);
  QTest::newRow("top band") << 6 << "top" << 1 << int(Qt::SizeVerCursor);
  QTest::newRow("right band") << 6 << "right" << 8 << int(Qt::SizeHorCursor);
  QTest::newRow("inside the node") << 6 << "centre" << 0 << none;
  // The point lies where a top band would be, but a node that can only change its width has none,
  // so the zone is 0.
  QTest::newRow("width only: no top band") << 2 << "top" << 0 << none;
  QTest::newRow("width only: left band") << 2 << "left" << 4 << int(Qt::SizeHorCursor);
  QTest::newRow("height only: bottom band") << 4 << "bottom" << 2 << int(Qt::SizeVerCursor);
}

void TestCanvasContainer::resizeZones()
{
  QFETCH(int, mode);
  QFETCH(QString, where);
  QFETCH(int, zone);
  QFETCH(int, cursor);

  Canvas canvas;
  // Set before addNode, which reuses this record and leaves the size policy alone.
  canvas.delegate.record(1).setProperty(DovObjProps::PropSizePolicy, mode);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovResizeItem* handles = node->resizeItem();
  QVERIFY(handles);
  QVERIFY(handles->isVisible());
  QCOMPARE(handles->objectName(), QStringLiteral("Resize+1"));
  handles->updateGeometry();

  DovComponentContainerItem* container = node->componentContainer();
  const QRectF r = handles->mapRectFromItem(container, container->contentBounds());
  // The bands lie outside the box, 15 deep, so they do not cover the node's content. They are
  // checked only for a mode that allows a change of height.
  if (mode & 4)
    QCOMPARE(handles->handleRect(DovResizeItem::TopBand), QRectF(r.x(), r.y() - 15, r.width(), 15));
  // The corner square is 25 wide and reaches 10 into the box and 15 out of it on each axis. It
  // therefore covers the end of each band, and a point there must count as the corner.
  if (mode == 6)
    QCOMPARE(handles->handleRect(DovResizeItem::TopRightCorner), QRectF(r.right() - 10, r.y() - 15, 25, 25));

  const QHash<QString, QPointF> points{{"top-right", QPointF(r.right() + 5, r.top() - 10)},
                                       {"top-left", QPointF(r.left() - 10, r.top() - 10)},
                                       {"top", QPointF(r.center().x(), r.top() - 5)},
                                       {"bottom", QPointF(r.center().x(), r.bottom() + 5)},
                                       {"left", QPointF(r.left() - 5, r.center().y())},
                                       {"right", QPointF(r.right() + 5, r.center().y())},
                                       {"centre", r.center()}};
  const QPointF point = points.value(where);
  QCOMPARE(handles->zoneAt(point), zone);
  // Clears any cursor left from before, so that hasCursor below reports only what updateCursor did
  // for this point.
  handles->unsetCursor();
  handles->updateCursor(point);
  if (cursor < 0)
    QVERIFY(!handles->hasCursor());
  else
    QCOMPARE(int(handles->cursor().shape()), cursor);
}

void TestCanvasContainer::auxiliaryItemsAreMadeOnFirstNeed()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropSizePolicy, 6);
  canvas.delegate.record(2).setProperty(DovObjProps::PropSizePolicy, 6);
  DovTopLevelGraphicsItem* near = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* far = canvas.addNode(2, QPointF(2000, 0), QSizeF(400, 100));
  // addItem moves both nodes out of the canvas's plain scene into this one, whose own mouse
  // handling is under test. Declared after the canvas, it is destroyed first, along with the nodes
  // it then owns, while the delegate still exists.
  DovGraphicsScene scene(&canvas.delegate, nullptr);
  scene.addItem(near);
  scene.addItem(far);
  // Counts only resize handles and drag arrows among the direct children; the node's container and
  // its outline are not included.
  auto childrenOf = [](QGraphicsItem* item) {
    int handles = 0;
    for (QGraphicsItem* child : item->childItems())
      handles += dynamic_cast<DovResizeItem*>(child) || dynamic_cast<DovDragTargetItem*>(child) ? 1 : 0;
    return handles;
  };
  QCOMPARE(childrenOf(near), 0);
  // resizeItemMade and hasResizeHandles ask without creating anything. resizeItem makes the
  // handles on demand, so it must not be called before this check.
  QVERIFY(!near->resizeItemMade());
  QVERIFY(near->hasResizeHandles());

  // The pointer just outside the right edge, over where the band will be.
  const QRectF r = near->sceneBoundingRect();
  QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
  // The point is 5 outside the node, where no item lies yet. The handles have to be made from the
  // node's bounds, as there is nothing under the pointer to react. No button is held, so this is a
  // hover and not a drag.
  move.setScenePos(QPointF(r.right() + 5, r.center().y()));
  move.setButtons(Qt::NoButton);
  // Sent to the scene rather than to an item, because the scene is what watches the pointer and
  // decides which node needs handles.
  QCoreApplication::sendEvent(&scene, &move);
  QVERIFY(near->resizeItemMade());
  QVERIFY(near->resizeItem()->isVisible());
  QCOMPARE(near->resizeItem()->zoneAt(near->resizeItem()->mapFromScene(move.scenePos())),
           int(DovResizeItem::RightZone));
  QVERIFY(!far->resizeItemMade());

  // Selecting a node makes its handles too; the drag arrow waits for a drag.
  far->setSelected(true);
  QVERIFY(far->resizeItemMade());
  // Just the handles so far. The next line asks for the drag arrow, which makes it, hidden, so
  // this count has to come first.
  QCOMPARE(childrenOf(far), 1);
  QVERIFY(far->dragTarget());
  QVERIFY(!far->dragTarget()->isVisible());
  // Its outline and handles are kept with the drag's state: selected again,
  // it shows the same ones, and it goes with them.
  QGraphicsItem* outline = far->highlightItem();
  DovResizeItem* handles = far->resizeItem();
  QVERIFY(outline && handles);
  // Taken after the arrow exists, so the second selection is compared with the full set. Selecting
  // again must add no child of any sort.
  const int auxiliaries = childrenOf(far);
  const int children = int(far->childItems().size());
  far->setSelected(false);
  far->setSelected(true);
  QCOMPARE(far->highlightItem(), outline);
  QCOMPARE(far->resizeItem(), handles);
  QCOMPARE(childrenOf(far), auxiliaries);
  QCOMPARE(int(far->childItems().size()), children);
  QVERIFY(outline->isVisible());
  QCOMPARE(outline->topLevelItem(), static_cast<QGraphicsItem*>(far));
  // Deleted while still selected: the scene must drop the node from its selection, and the outline
  // and handles, being its children, go with it.
  delete far;
  QCOMPARE(int(scene.selectedItems().size()), 0);

  // A node of fixed size never gets handles.
  canvas.delegate.record(3).setProperty(DovObjProps::PropSizePolicy, int(DovObjProps::SizeFixed));
  DovTopLevelGraphicsItem* fixed = canvas.addNode(3, QPointF(0, 500), QSizeF(400, 100));
  scene.addItem(fixed);
  QVERIFY(!fixed->hasResizeHandles());
  QVERIFY(!fixed->resizeItem());
}

void TestCanvasContainer::resizeDragRespectsMinimumAndReportsOnce()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropSizePolicy, 6);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(500, 160));
  DovResizeItem* handles = node->resizeItem();
  DovComponentContainerItem* container = node->componentContainer();
  handles->updateGeometry();
  const QSizeF minimum = container->minimumSize();
  QRectF before = container->sceneBoundingRect();
  // Without this room the later drag of the left edge would have nothing to shrink, and its check
  // against the minimum would prove little.
  QVERIFY2(before.width() > minimum.width() + 50, "the node starts wider than its minimum");

  // Right edge 40 further: the object grows by 40 and reports its geometry once.
  canvas.delegate.updates.clear();
  // The press is 5 outside the edge and the pointer ends 40 outside it. The width grows by 40 and
  // not by the 35 travelled, so the edge goes to the pointer itself.
  QPointF right(before.right() + 5, before.center().y());
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMousePress, right);
  QCOMPARE(handles->activeZone(), int(DovResizeItem::RightZone));
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseMove, QPointF(before.right() + 40, right.y()));
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseRelease,
            QPointF(before.right() + 40, right.y()));
  QCOMPARE(handles->activeZone(), 0);
  QRectF after = container->sceneBoundingRect();
  QCOMPARE(after.width(), before.width() + 40);
  QCOMPARE(after.left(), before.left());
  // One report for the entire press, move and release. The list was cleared before the press, so
  // reports from building the node do not count.
  QCOMPARE(canvas.delegate.updateCount(1, DovObjProps::ModResized), 1);

  // The left edge dragged past the minimum stops at it and keeps the right edge.
  before = after;
  // The handles are brought into line with the box as resized, otherwise the next press could miss
  // the band.
  handles->updateGeometry();
  QPointF left(before.left() - 5, before.center().y());
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMousePress, left);
  QCOMPARE(handles->activeZone(), int(DovResizeItem::LeftZone));
  // The pointer goes to 10 short of the right edge, which would leave a width of 10. The width
  // must stop at the minimum, with the right edge in place to within 1 for rounding.
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseMove, QPointF(before.right() - 10, left.y()));
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseRelease, QPointF(before.right() - 10, left.y()));
  after = container->sceneBoundingRect();
  QCOMPARE(after.width(), minimum.width());
  QVERIFY(qAbs(after.right() - before.right()) < 1.0);

  // The top edge dragged below the minimum height keeps the top in place.
  before = after;
  handles->updateGeometry();
  QPointF top(before.center().x(), before.top() - 5);
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMousePress, top);
  QCOMPARE(handles->activeZone(), int(DovResizeItem::TopZone));
  // The pointer passes the bottom edge by 50. The height must shrink but not below the minimum,
  // and the top must stay where it was. This is checked before the release, so the limit has to
  // hold during the drag as well.
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseMove, QPointF(top.x(), before.bottom() + 50));
  after = container->sceneBoundingRect();
  QCOMPARE(after.top(), before.top());
  QVERIFY(after.height() >= minimum.height());
  QVERIFY(after.height() < before.height());
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseRelease, QPointF(top.x(), before.bottom() + 50));
  QVERIFY(node->guideLines().isEmpty());
}

// A connected port's stem reaches out of the node's box, and the container's
// bounds take it in (for culling): a resize measures the drawn box alone, so
// a drag of either edge changes the width by the drag and nothing more.
void TestCanvasContainer::resizeMeasuresTheBoxNotItsStems()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropSizePolicy, 6);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(500, 160));
  DovComponentContainerItem* container = node->componentContainer();
  // A stem of 30 to the left of the box.
  auto* stem = new QGraphicsRectItem(container->contentBounds().left() - 30, 40, 30, 2, container);
  // Measured anew at each call, in scene coordinates. The check that follows confirms that the
  // container's full bounds reach further left than the box, without which the stem would test
  // nothing.
  auto box = [container] { return container->mapRectToScene(container->contentBounds()); };
  QVERIFY(container->sceneBoundingRect().left() < box().left());
  DovResizeItem* handles = node->resizeItem();
  handles->updateGeometry();

  // The right edge goes first and the left second. The stem is on the left, so the second round is
  // the one where it could be mistaken for the edge being dragged.
  for (const int zone : {int(DovResizeItem::RightZone), int(DovResizeItem::LeftZone)}) {
    const QRectF before = box();
    const bool right = zone == int(DovResizeItem::RightZone);
    // The dragged edge follows the pointer.
    const QPointF press(right ? before.right() + 5 : before.left() - 5, before.center().y());
    const QPointF release(right ? before.right() + 40 : before.left() - 40, press.y());
    sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMousePress, press);
    QCOMPARE(handles->activeZone(), zone);
    sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseMove, release);
    sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseRelease, release);
    const QRectF after = box();
    // If the stem were counted, the width would change by up to 30 more than the drag.
    QCOMPARE(after.width(), before.width() + 40);
    // The edge opposite the dragged one must stay put, with less than 1 allowed for rounding.
    QVERIFY(qAbs((right ? after.left() - before.left() : after.right() - before.right())) < 1.0);
    // Lines the handles up with the new box before the next round presses on the other edge.
    handles->updateGeometry();
  }
  delete stem;
}

// The components that are not clipped (ports) hang under the container
// itself: one that comes or goes counts in the box at once, as it did under a
// sub-container of its own.
void TestCanvasContainer::boxFollowsTheComponentsHungUnderTheContainer()
{
  Canvas canvas;
  canvas.addPort(1, 2, DovObjProps::InputPort);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovComponentContainerItem* container = node->componentContainer();
  const QRectF before = container->contentBounds();
  QVERIFY(!before.isEmpty());

  // A component far out to the right of the box, as a port hung there.
  auto* far = new SquarePort(9, node);
  far->setParentItem(container->freeContainer());
  far->setPos(before.right() + 200, before.top());
  const QRectF farRect = container->mapRectFromItem(far, far->boundingRect());
  // Confirms that the component really is outside the old box, so that the next check can pass
  // only if the box has grown.
  QVERIFY(!before.intersects(farRect));
  QVERIFY(container->contentBounds().contains(farRect));
  QVERIFY(container->sceneBoundingRect().contains(container->mapRectToScene(farRect)));

  // Hidden, it does not count; gone, the box is what it was.
  far->hide();
  // No layout call comes between hiding and measuring: the bounds have to be current at once,
  // without waiting for an arrangement.
  QCOMPARE(container->contentBounds(), before);
  far->show();
  QVERIFY(container->contentBounds().contains(farRect));
  delete far;
  QCOMPARE(container->contentBounds(), before);

  // A port added by the document hangs there too.
  canvas.addPort(1, 3, DovObjProps::OutputPort);
  container->layoutComponents(canvas.delegate.objectAndChildIDs(1));
  DovComponentGraphicsItem* port = container->components().last();
  QCOMPARE(port->objectId(), DovObjectID(3));
  // Unclipped components have the container itself as their parent, the place where the square was
  // put by hand above.
  QCOMPARE(port->parentItem(), static_cast<QGraphicsItem*>(container));
}

// A node's outline is measured from its clipping container whether a paint
// made the container's clip path or not, and follows a resize either way;
// the kept clip path follows the bounds and the corner radius, the outline
// the node's margins.
void TestCanvasContainer::outlineFollowsTheBoxWhetherPaintedOrNot()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropSizePolicy, 6);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(node->mainComponent());
  QVERIFY(main);
  GraphicsItemContainer* clipping = node->componentContainer()->clippingContainer();
  QVERIFY(clipping && clipping->clips());
  // Must be read before the first call of shape, which makes the clip path. Reading it afterwards
  // would leave the unpainted case untested.
  const QRectF measured = main->outlinePath().boundingRect();
  // The clip path as a paint makes and keeps it.
  QVERIFY(!clipping->shape().isEmpty());
  QCOMPARE(main->outlinePath().boundingRect(), measured);

  // Wider now: the kept clip path is stale, the outline is not.
  node->componentContainer()->resizeTo(QSizeF(600, 100));
  const QRectF wider = main->outlinePath().boundingRect();
  // The width asked for grows by 200; the check accepts anything over 150, and prints the actual
  // width when it fails.
  QVERIFY2(wider.width() > measured.width() + 150, qPrintable(QString::number(wider.width())));
  QCOMPARE(wider.left(), measured.left());
  // Asking for the shape after the resize must rebuild the kept path, or its width would still be
  // the old one.
  QCOMPARE(clipping->shape().boundingRect().width(), clipping->boundingRect().width());
  QCOMPARE(main->outlinePath().boundingRect(), wider);

  // The clipping container has the radius of the node's kind, and another
  // corner radius makes the kept path again.
  const double radius = clipping->cornerRadius();
  QCOMPARE(radius, canvas.delegate.theme()->borderRadius(DovObjProps::Transformer));
  QVERIFY(radius > 1);
  // A point 1 in from both edges tells the two radii apart. With radius 0 the corner is square and
  // contains it. With radius 20 the arc's centre is 19 away on each axis, about 26.9 in a straight
  // line, so the point lies outside.
  const QPointF corner = clipping->boundingRect().topLeft() + QPointF(1, 1);
  clipping->setCornerRadius(0);
  QVERIFY(clipping->shape().contains(corner));
  clipping->setCornerRadius(20);
  QVERIFY(!clipping->shape().contains(corner));
  QCOMPARE(clipping->shapeBounds(), clipping->boundingRect());
  // Restores the radius of the node's kind, so that the margin checks below vary one thing only.
  clipping->setCornerRadius(radius);

  // Other margins move the outline's edge by the difference; the usual ones
  // bring it back.
  QCOMPARE(main->margins(), QMarginsF(10, 12, 10, 12));
  main->setMargins(QMarginsF(25, 12, 10, 12));
  QCOMPARE(main->margins(), QMarginsF(25, 12, 10, 12));
  // The left margin grows from 10 to 25, which moves the outline's left edge outwards by 15. The
  // right margin is unchanged, and so is the right edge.
  QCOMPARE(main->outlinePath().boundingRect().left(), wider.left() - 15);
  QCOMPARE(main->outlinePath().boundingRect().right(), wider.right());
  main->setMargins(QMarginsF(10, 12, 10, 12));
  QCOMPARE(main->outlinePath().boundingRect(), wider);
}

void TestCanvasContainer::guidesFollowResizesMadeBeforeTheFirstDrag_data()
{
  QTest::addColumn<bool>("askedBeforeTheResize");
  QTest::newRow("guides first asked for after the resize") << false;
  QTest::newRow("guides asked for before the resize") << true;
}

// A node's guides stand at its edges as they are when a drag comes near,
// whether they were asked for before its last resize or not.
void TestCanvasContainer::guidesFollowResizesMadeBeforeTheFirstDrag()
{
  QFETCH(bool, askedBeforeTheResize);
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropSizePolicy, 6);
  DovTopLevelGraphicsItem* guide = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* dragged = canvas.addNode(2, QPointF(1500, 500), QSizeF(300, 120));
  const double oldRight = guide->sceneBoundingRect().right();
  // Asking once here gives the node a chance to keep its guides from before the resize. The other
  // row leaves that out, so the two rows cover kept guides and guides made late.
  if (askedBeforeTheResize)
    QCOMPARE(guide->snapGuides().size(), 4);

  // Resized by its handles, as a user does: the right edge 200 further out.
  DovResizeItem* handles = guide->resizeItem();
  handles->updateGeometry();
  const QPointF press(oldRight + 5, guide->sceneBoundingRect().center().y());
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMousePress, press);
  QCOMPARE(handles->activeZone(), int(DovResizeItem::RightZone));
  // The press is 5 outside the edge, so the pointer ends 205 outside it. The check after the
  // release asks only for more than 150, and newRight holds the edge as it really is.
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseMove, press + QPointF(200, 0));
  sendMouse(canvas.scene, handles, QEvent::GraphicsSceneMouseRelease, press + QPointF(200, 0));
  const double newRight = guide->sceneBoundingRect().right();
  QVERIFY2(newRight > oldRight + 150, qPrintable(QString::number(newRight)));

  // The dragged node's left edge 10 right of the new right edge snaps to it,
  // and one 10 right of the old edge does not snap to that.
  const QRectF rect = dragged->sceneBoundingRect();
  // The target is 10 beyond the new edge and within the gravity of 25, so it must come back to
  // that edge exactly.
  QPointF target(newRight + 10, rect.y());
  QList<QLineF> lines = DovItemPlacement::snapToGuides(dragged, target, rect, nullptr,
                                                       DovItemPlacement::BothAxes, guidesOnly());
  QCOMPARE(target.x(), newRight);
  QCOMPARE(lines.size(), 1);
  QCOMPARE(guide->snapGuides().size(), 4);
  // A guide left behind at the old edge would pull this target back by 10. The new edge is some
  // 195 away, too far to have any effect, so the target must stay.
  target = QPointF(oldRight + 10, rect.y());
  DovItemPlacement::snapToGuides(dragged, target, rect, nullptr, DovItemPlacement::BothAxes, guidesOnly());
  QCOMPARE(target.x(), oldRight + 10);
}

// Follows a connection from drag to drop: the arrow is shown, a port is brought under it, a move
// marks the port, and the release reports the pair and clears the marks.
void TestCanvasContainer::dragTargetMarksAndConnectsMatchingPort()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropHasOutputSide, true);
  canvas.delegate.record(1).setProperty(DovObjProps::PropHasInputSide, true);
  DovTopLevelGraphicsItem* dragged = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovTopLevelGraphicsItem* other = canvas.addNode(10, QPointF(-900, 0), QSizeF(400, 100));
  // Port 11 is not entered among the children of node 10, so the node makes no component for it.
  // The record is filled before the SquarePort is built by hand on the next lines.
  DovCanvasObjectInfo& portRecord = canvas.delegate.record(11);
  portRecord.setObjectType(DovObjProps::FeaturePort);
  portRecord.setOwnerId(10);
  portRecord.setProperty(DovObjProps::PropPortType, DovObjProps::OutputPort);
  auto* port = new SquarePort(11, other);
  port->setPos(380, 40);
  DovDragTargetItem* target = dragged->dragTarget();
  QVERIFY(target);
  QCOMPARE(target->objectName(), QStringLiteral("DragTarget+1"));
  QVERIFY(!target->isVisible());

  // Show the arrow as the node's drag does, then bring the other node's
  // output port under its centre.
  QGraphicsSceneMouseEvent probe(QEvent::GraphicsSceneMouseMove);
  target->updatePosition(&probe);
  QVERIFY(target->isVisible());
  // Moves the whole node by the difference of the two centres; the port goes along and ends with
  // its centre on the arrow's.
  other->moveBy(target->sceneBoundingRect().center().x() - port->sceneBoundingRect().center().x(),
                target->sceneBoundingRect().center().y() - port->sceneBoundingRect().center().y());

  // The pointer is at (10, 10), away from the port. The candidate must therefore be found by the
  // place of the arrow and not by that of the pointer.
  sendMouse(canvas.scene, target, QEvent::GraphicsSceneMouseMove, QPointF(10, 10));
  QCOMPARE(target->candidate(), port);
  // value returns -1 for an index outside the list, so an empty stack fails the comparison instead
  // of reading out of bounds.
  QCOMPARE(port->highlightStack().value(port->highlightStack().size() - 1, -1),
           int(DovComponentGraphicsItem::DragConnect));
  QVERIFY(target->isWaitingToConnect());
  QVERIFY(target->hasCandidateNear(0));

  sendMouse(canvas.scene, target, QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
  QVERIFY(!target->isVisible());
  QCOMPARE(canvas.delegate.connections.size(), 1);
  // The order matters: connectObjects gets the dragged item first and the port second.
  QCOMPARE(canvas.delegate.connections.first().first, dragged->objectId());
  QCOMPARE(canvas.delegate.connections.first().second, port->objectId());
  // The stack may still hold other highlights, so the check only demands that the connect mark is
  // no longer on top.
  QVERIFY(port->highlightStack().isEmpty() ||
          port->highlightStack().last() != int(DovComponentGraphicsItem::DragConnect));
  QVERIFY(!target->candidate());
}

void TestCanvasContainer::dragTargetSides()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropHasOutputSide, true);
  canvas.delegate.record(1).setProperty(DovObjProps::PropHasInputSide, true);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QPointF(0, 0), QSizeF(400, 100));
  DovDragTargetItem* target = node->dragTarget();
  const QRectF r = node->boundingRect();

  QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
  target->updatePosition(&event);
  // With no modifier the arrow stands on the input side, 40 left of the node and 17 below its top.
  // Alt moves it to the output side, 45 right of the node at the same height.
  QCOMPARE(target->pos(), QPointF(r.left() - 40, r.top() + 17));

  event.setModifiers(Qt::AltModifier);
  target->updatePosition(&event);
  QCOMPARE(target->pos(), QPointF(r.right() + 45, r.top() + 17));

  // Shift alone hides the arrow, and Shift with Alt shows it again, so the two keys have to be
  // read together and not one after the other.
  event.setModifiers(Qt::ShiftModifier);
  target->updatePosition(&event);
  QVERIFY(!target->isVisible());

  event.setModifiers(Qt::ShiftModifier | Qt::AltModifier);
  target->updatePosition(&event);
  QVERIFY(target->isVisible());

  // Without an input side the arrow always stands on the output side.
  canvas.delegate.record(1).setProperty(DovObjProps::PropHasInputSide, false);
  // The main component has to read its record again, otherwise the arrow would still see the input
  // side.
  node->componentContainer()->mainComponent()->objectModified(DovObjProps::ModGeneral);
  event.setModifiers(Qt::NoModifier);
  target->updatePosition(&event);
  QCOMPARE(target->pos(), QPointF(r.right() + 45, r.top() + 17));
  // On the output side the arrow looks for ports of type 1, the input ports, since a connection
  // joins an output to an input.
  QCOMPARE(target->portTypeMask(), 1);
}

// Supplies main with an application object and runs the test class. As the class is declared in a
// .cpp file, moc's output has to be included after it; without that the slots' meta-object code
// would be missing at link time.
QTEST_MAIN(TestCanvasContainer)
#include "tst_canvascontainer.moc"
