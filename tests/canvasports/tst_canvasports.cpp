// Several ports on one side of a node divide its edge and make the node tall
// enough for them; the decoration bar comes, changes, moves and goes with the
// node's decoration properties; a node and its ports that go while their
// moves and arrangement are held leave the holds sound.

#include "fakeitemdelegate.h"

#include "dovcomponentcontaineritem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovdecorationbaritem.h"
#include "dovguitheme.h"
#include "dovportcanvasitem.h"
#include "dovthemeimageitem.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtoplevelnodecomponentmanager.h"
#include "graphicsitemcontainer.h"

#include <seams/seamstest.h>

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QtTest>

#include <optional>

using NodeManager = DovTopLevelNodeComponentManager;

namespace {

// The scene goes first, so the items unregister from a live delegate.
struct Canvas
{
  FakeItemDelegate delegate;
  QGraphicsScene scene;

  DovTopLevelGraphicsItem* addNode(DovObjectID id, const QSizeF& size = QSizeF(400, 65))
  {
    DovCanvasObjectInfo& r = delegate.record(id);
    r.setObjectType(DovObjProps::Transformer);
    r.setTitle(QStringLiteral("Node %1").arg(id));
    r.setPosition(QPointF(0, 0));
    r.setSize(size);
    r.setImageName(QStringLiteral("ManualDrawOval"));
    r.setProperty(DovObjProps::PropEnabled, true);
    auto* item = new DovTopLevelGraphicsItem(&delegate, id);
    item->objectModified(DovObjProps::ModBuildAll);
    scene.addItem(item);
    return item;
  }

  void addPort(DovObjectID node, DovObjectID id, int portType, bool withPicture = true)
  {
    DovCanvasObjectInfo& r = delegate.record(id);
    r.setObjectType(DovObjProps::FeaturePort);
    r.setOwnerId(node);
    r.setTitle(QStringLiteral("Port %1").arg(id));
    if (withPicture)
      r.setImageName(portType == DovObjProps::InputPort ? QStringLiteral("port_input_connected")
                                                        : QStringLiteral("port_output_connected"));
    r.setProperty(DovObjProps::PropPortType, portType);
    delegate.children[node].append(id);
  }

  // A port's position in its node's coordinates.
  QPointF portPos(DovTopLevelGraphicsItem* node, DovObjectID id)
  {
    DovGraphicsItem* port = delegate.itemForObject(id);
    return node->mapFromItem(port->parentItem(), port->pos());
  }
};

} // namespace

class TestCanvasPorts : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void sharedEdgePositions_data();
  void sharedEdgePositions();
  void busySideSpreadsPortsAndGrowsTheNode();
  void singlePortsKeepTheMiddleAndTheSize();
  void decorationBarFollowsTheDecorationProperties();
  void decorationBarForwardsItsContextMenu();
  void nodesThatGoWhileHeldLeaveTheHoldsSound();
};

void TestCanvasPorts::sharedEdgePositions_data()
{
  QTest::addColumn<int>("portType");
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("count");
  QTest::addColumn<QPointF>("expected");

  // Anchor (0, 0, 200, 120), overlap 60.
  QTest::newRow("alone: middle") << 1 << 0 << 1 << QPointF(60, 60);
  QTest::newRow("first of two") << 1 << 0 << 2 << QPointF(60, 30);
  QTest::newRow("second of two") << 2 << 1 << 2 << QPointF(140, 90);
  QTest::newRow("middle of three") << 1 << 1 << 3 << QPointF(60, 60);
  QTest::newRow("last of three") << 1 << 2 << 3 << QPointF(60, 100);
  QTest::newRow("count below 1 counts as 1") << 2 << 0 << 0 << QPointF(140, 60);
  QTest::newRow("index beyond the count is the last") << 1 << 5 << 2 << QPointF(60, 90);
}

void TestCanvasPorts::sharedEdgePositions()
{
  QFETCH(int, portType);
  QFETCH(int, index);
  QFETCH(int, count);
  QFETCH(QPointF, expected);
  QCOMPARE(NodeManager::portPosition(QRectF(0, 0, 200, 120), portType, 60, index, count), expected);
}

void TestCanvasPorts::busySideSpreadsPortsAndGrowsTheNode()
{
  Canvas canvas;
  for (DovObjectID id : {2, 3, 4})
    canvas.addPort(1, id, DovObjProps::InputPort);
  canvas.addPort(1, 5, DovObjProps::OutputPort);
  // A port drawn without a picture (an attribute port of a collapsed feature
  // type) takes no share of the edge.
  canvas.addPort(1, 6, DovObjProps::OutputPort, false);
  DovTopLevelGraphicsItem* node = canvas.addNode(1);
  DovComponentGraphicsItem* main = node->componentContainer()->mainComponent();

  const double room = NodeManager::portRoom(main);
  QVERIFY(room > 0);
  const QRectF body = node->mapRectFromItem(main, main->layoutRect());
  QVERIFY2(body.height() >= room - 0.5, qPrintable(QStringLiteral("%1 < %2").arg(body.height()).arg(room)));

  // Three inputs: distinct, top to bottom, evenly spaced, inside the body.
  const QPointF a = canvas.portPos(node, 2), b = canvas.portPos(node, 3), c = canvas.portPos(node, 4);
  QVERIFY(a.y() < b.y() && b.y() < c.y());
  QCOMPARE(b.y() - a.y(), c.y() - b.y());
  QVERIFY(body.top() < a.y() && c.y() < body.bottom());
  QCOMPARE(a.x(), c.x());
  // The single output with a picture stays in the middle of its edge.
  QCOMPARE(canvas.portPos(node, 5).y(), body.center().y());
  QCOMPARE(canvas.portPos(node, 6).y(), body.center().y());

  // Hiding two inputs gives the last one the middle again.
  for (DovObjectID id : {2, 3}) {
    canvas.delegate.record(id).setVisible(false);
    canvas.delegate.itemForObject(id)->objectModified(DovObjProps::ModGeneral);
  }
  NodeManager::instance()->arrangeComponents(node);
  QCOMPARE(canvas.portPos(node, 4).y(), node->mapRectFromItem(main, main->layoutRect()).center().y());
}

void TestCanvasPorts::singlePortsKeepTheMiddleAndTheSize()
{
  Canvas canvas;
  canvas.addPort(1, 2, DovObjProps::InputPort);
  canvas.addPort(1, 3, DovObjProps::OutputPort);
  DovTopLevelGraphicsItem* node = canvas.addNode(1, QSizeF(400, 65));
  DovTopLevelGraphicsItem* bare = canvas.addNode(9, QSizeF(400, 65));
  DovComponentGraphicsItem* main = node->componentContainer()->mainComponent();
  QCOMPARE(NodeManager::portRoom(main), 0.0);
  // As tall as a node without ports.
  const QRectF body = node->mapRectFromItem(main, main->layoutRect());
  DovComponentGraphicsItem* bareMain = bare->componentContainer()->mainComponent();
  QCOMPARE(body.height(), bareMain->layoutRect().height());
  QCOMPARE(canvas.portPos(node, 2).y(), body.center().y());
  QCOMPARE(canvas.portPos(node, 3).y(), body.center().y());
}

void TestCanvasPorts::decorationBarFollowsTheDecorationProperties()
{
  Canvas canvas;
  DovTopLevelGraphicsItem* node = canvas.addNode(1);
  DovComponentContainerItem* container = node->componentContainer();
  QVERIFY(!container->decorationBar());

  // A decoration name without the decoration bit changes nothing.
  DovCanvasObjectInfo& r = canvas.delegate.record(1);
  r.setProperty(DovObjProps::PropDecorationImage, QStringLiteral("decoration_flag"));
  node->objectModified(DovObjProps::ModGeneral);
  QVERIFY(!container->decorationBar());

  node->objectModified(DovObjProps::ModDecoration);
  DovDecorationBarItem* bar = container->decorationBar();
  QVERIFY(bar);
  QCOMPARE(bar->parentItem(), static_cast<QGraphicsItem*>(container->clippingContainer()));
  QCOMPARE(bar->imageItem()->themeImage(), QStringLiteral("decoration_flag"));
  // No picture name: the decoration's "normal" picture.
  QCOMPARE(bar->imageItem()->imageName(), QStringLiteral("normal"));
  QVERIFY(bar->flags() & QGraphicsItem::ItemStacksBehindParent);

  // At the main component's top-right corner, as tall as the components,
  // the bar's width from the theme.
  DovComponentGraphicsItem* main = container->mainComponent();
  const QRectF mainRect = main->mapRectToItem(bar->parentItem(), main->boundingRect());
  QCOMPARE(bar->pos(), QPointF(mainRect.right(), mainRect.top()));
  QCOMPARE(bar->boundingRect().width(),
           DovGUITheme::instance()->decorationBarWidth(DovObjProps::Transformer));
  QCOMPARE(bar->boundingRect().height(), container->componentsRect().height());

  // The picture name alone swaps the picture and keeps the theme image.
  r.setProperty(DovObjProps::PropStateImage, QStringLiteral("star"));
  r.setProperty(DovObjProps::PropDecorationImage, QStringLiteral("decoration_star"));
  node->objectModified(DovObjProps::ModGeneral);
  QCOMPARE(container->decorationBar(), bar);
  QCOMPARE(bar->imageItem()->imageName(), QStringLiteral("star"));
  QCOMPARE(bar->imageItem()->themeImage(), QStringLiteral("decoration_flag"));
  node->objectModified(DovObjProps::ModDecoration);
  QCOMPARE(bar->imageItem()->themeImage(), QStringLiteral("decoration_star"));

  // Standing at the left edge, the bar stays at the origin and the main
  // component moves right by its width.
  r.setProperty(DovObjProps::PropDecorationAtLeft, true);
  node->objectModified(DovObjProps::ModGeneral);
  node->resize();
  QCOMPARE(main->pos().x(), DovGUITheme::instance()->decorationBarWidth(DovObjProps::Transformer));

  // An empty name under the decoration bit removes the bar.
  r.setProperty(DovObjProps::PropDecorationImage, QString());
  node->objectModified(DovObjProps::ModDecoration);
  QVERIFY(!container->decorationBar());
}

void TestCanvasPorts::decorationBarForwardsItsContextMenu()
{
  Canvas canvas;
  canvas.delegate.record(1).setProperty(DovObjProps::PropDecorationImage, QStringLiteral("decoration_flag"));
  DovTopLevelGraphicsItem* node = canvas.addNode(1);
  DovDecorationBarItem* bar = node->componentContainer()->decorationBar();
  QVERIFY(bar);
  QVERIFY(!node->isSelected());

  QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
  event.setScenePos(bar->mapToScene(bar->boundingRect().center()));
  canvas.scene.sendEvent(bar, &event);
  // The main component asked for the node's own menu.
  QCOMPARE(canvas.delegate.calls.filter(QStringLiteral("menu:")), QStringList{QStringLiteral("menu:1")});
}

// The holds know their ports and nodes by plain pointers: one that goes
// while held must take itself out, or the end of the hold reaches freed
// memory (which the sanitizer build reports).
void TestCanvasPorts::nodesThatGoWhileHeldLeaveTheHoldsSound()
{
  Canvas canvas;
  for (DovObjectID id : {2, 3})
    canvas.addPort(1, id, DovObjProps::InputPort);
  for (DovObjectID id : {12, 13, 14})
    canvas.addPort(11, id, DovObjProps::InputPort);
  DovTopLevelGraphicsItem* going = canvas.addNode(1);
  DovTopLevelGraphicsItem* staying = canvas.addNode(11);
  const QPointF firstPort = canvas.portPos(staying, 12);
  {
    std::optional<DovTopLevelGraphicsItem::ArrangementHold> outer(std::in_place, going);
    DovTopLevelGraphicsItem::ArrangementHold held(staying);
    DovTopLevelGraphicsItem::ArrangementHold again(going);
    DovPortCanvasItem::AttachmentHold attachments;
    going->setPos(100, 0);
    staying->setPos(0, 300);
    // Two of the staying node's ports hide; its arrangement waits.
    for (DovObjectID id : {12, 13}) {
      canvas.delegate.record(id).setVisible(false);
      canvas.delegate.itemForObject(id)->objectModified(DovObjProps::ModGeneral);
    }
    staying->resize();
    QVERIFY(staying->holdsArrangement());
    QCOMPARE(canvas.portPos(staying, 12), firstPort);
    // The node goes with its held ports and under two holds, one of which
    // ends before the others, out of the order they began.
    delete going;
    outer.reset();
    QVERIFY(staying->holdsArrangement());
  }
  // The node that stayed was arranged at the end: its last port alone in
  // the middle of its edge.
  QVERIFY(!staying->holdsArrangement());
  DovComponentGraphicsItem* main = staying->componentContainer()->mainComponent();
  QCOMPARE(canvas.portPos(staying, 14).y(), staying->mapRectFromItem(main, main->layoutRect()).center().y());
  // Later holds start from an empty chain.
  {
    DovTopLevelGraphicsItem::ArrangementHold held(staying);
    DovPortCanvasItem::AttachmentHold attachments;
    staying->setPos(0, 0);
  }
  QVERIFY(!staying->holdsArrangement());
}

QTEST_MAIN(TestCanvasPorts)
#include "tst_canvasports.moc"
