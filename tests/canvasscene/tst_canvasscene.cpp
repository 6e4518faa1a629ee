// The canvas scene controller over a real model document and its canvas
// notifier: the scene follows the document, the delegate answers the items,
// and the graphics scene brackets gestures.

#include "canvasnotifierdelegate.h"
#include "dovblankcanvasgraphicsitem.h"
#include "dovbreakpointitem.h"
#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovcanvasobjectinfo.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include "seams/seamstest.h"
#include "vexuicore/settingsmanager.h"

#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A model delegate that gives every document the canvas notifier.
// A workspace whose main document reports to a real canvas notifier, shown
// on a real canvas.
struct CanvasFixture
{
  // Declared before the builder, and so destroyed after it: the builder's super document is given
  // a pointer to this delegate and must not outlive it.
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  std::unique_ptr<DovCanvas> canvas;

  // The order matters: the delegate has to be in place before clear(), because it is the main
  // document made by clear() that gets the canvas notifier. Without the clear() the fixture would
  // keep the main document made before the delegate was set.
  CanvasFixture()
  {
    builder.superDoc()->setDelegate(&modelDelegate);
    // A fresh main document, now made with the canvas notifier.
    builder.superDoc()->clear();
  }
  // The canvas shows the builder's document, so it goes first, while the document and its notifier
  // still stand.
  ~CanvasFixture() { canvas.reset(); }

  // Asked anew on every call, not kept, since clear() replaces the main document.
  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovDocCanvasNotifier* notifier() const { return qobject_cast<DovDocCanvasNotifier*>(doc()->appNotifier()); }

  // Tests may fill the document before or after this call: what is there already is built into the
  // scene when the canvas attaches, what comes later arrives through the notifier. controller(),
  // scene() and the item helpers below go through the canvas, so they may be used only after
  // show().
  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(900, 700);
    canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
  }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  DovGraphicsScene* scene() const { return controller()->scene(); }

  // scene()->items() lists children as well as top-level items, so the cast picks the type and the
  // parent check drops a top-level item nested in another. The blank canvas hint is not counted:
  // the list is empty while the hint is shown.
  QList<DovTopLevelGraphicsItem*> topLevelItems() const
  {
    QList<DovTopLevelGraphicsItem*> items;
    for (QGraphicsItem* item : scene()->items())
      if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item); top && !top->parentItem())
        items.append(top);
    return items;
  }
  // The displayed top-level objects of the document.
  QSet<DovObjectID> shownObjects() const
  {
    QSet<DovObjectID> ids;
    for (qulonglong id : notifier()->objectIDsInOrder(DovObjProps::CanvasMask))
      if (notifier()->isObjectDisplayed(id))
        ids.insert(id);
    return ids;
  }
  QSet<DovObjectID> itemObjects() const
  {
    QSet<DovObjectID> ids;
    for (DovTopLevelGraphicsItem* top : topLevelItems())
      ids.insert(top->objectId());
    return ids;
  }
  // Gives the top-level item, whereas the controller's itemForObject() also finds the item of a
  // part, such as a port.
  DovTopLevelGraphicsItem* topFor(DovObjectID id) const
  {
    return DovGraphicsItem::topLevelItemFor(controller(), id);
  }
  // Lets the notifier deliver its batch.
  static void deliver()
  {
    for (int i = 0; i < 3; ++i)
      QCoreApplication::processEvents();
  }
};

// A port as the connection search sees it: a fixed square with a record
// of its kind and port type.
class FakePortItem : public DovGraphicsItem
{
public:
  // Only the id, the kind and the port type are filled in; the kind is matched against a search's
  // mask, the port type against the wanted direction.
  FakePortItem(DovGraphicsItemDelegate* delegate, DovObjectID id, int kind, int portType)
      : DovGraphicsItem(delegate)
  {
    m_info.setObjectId(id);
    m_info.setObjectType(kind);
    m_info.setProperty(DovObjProps::PropPortType, portType);
  }
  DovObjectID objectId() const override { return m_info.objectId(); }
  void objectModified(int) override {}
  // Hands out the item's own member, so the record lives as long as the item and a caller must not
  // delete it. The cast is needed because the interface asks for a mutable record from a const
  // method.
  DovObjProps* objectInfo() const override { return const_cast<DovCanvasObjectInfo*>(&m_info); }
  // The fake port belongs to no node, so there is no top-level item and no main component to give.
  DovTopLevelGraphicsItem* topLevelItem() const override { return nullptr; }
  DovGraphicsItem* mainComponent() const override { return nullptr; }
  bool startEditing(bool, bool, DovSuperDocOperation*) override { return false; }
  bool activate() override { return false; }
  bool isHovered() const override { return false; }
  QPointF anchorPoint(qreal) const override { return {}; }
  void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
  // Centred on the item's origin, so pos() is the middle of the port: the port at (30, 0) covers x
  // from 25 to 35.
  QRectF calculateBoundingRect() const override { return QRectF(-5, -5, 10, 10); }

private:
  DovCanvasObjectInfo m_info;
};

// An operation that changes nothing itself; the layout chains its recorded
// moves to it, so undoing it undoes them.
class HostOperation : public DovSuperDocOperation
{
public:
  using DovSuperDocOperation::DovSuperDocOperation;
  // The operation has no change of its own to redo: it only runs the operations chained to it, and
  // undo() takes the same ones back.
  void redo() override { doExtraOperations(); }
  void undo() override { undoExtraOperations(); }
  // Answers false even while nothing is chained, as is the case when the layout test executes it
  // before the layout has run.
  bool isNoOp() const override { return false; }
};

} // namespace

// Each test that needs a canvas builds its own CanvasFixture on the stack, so no document or scene
// carries over to the next one. The settings manager and the theme are shared instances and do
// carry over, so the grid tests write settings again at their end. Model state is checked at once;
// scene state is mostly polled with the QTRY macros, because it follows only when the notifier's
// batch is delivered from the event loop.
class TestCanvasScene : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void blankHintFollowsEmptiness();
  void sceneFollowsAddRemoveModify();
  void undoOfAnAddRemovesItsItem();
  void breakpointGlyphSitsOnItsConnection();
  void selectionRequestsSelectItems();
  void portItemAt_data();
  void portItemAt();
  void attributeDragOpensCollapsedTarget();
  void relatedObjectIds();
  void fetchObjectInfoFailureDeletesRecord();
  void grabbedGestureIsOneBracket();
  void clearSceneForgetsToolBarsAndSurvivesThemeChange();
  void layoutRulesAndQueue();
  void placementRuleStacksAColumn();
  void layoutMovesJoinTheHandedOperation();
  void gridLinesLieOnGridMultiples_data();
  void gridLinesLieOnGridMultiples();
  void storedGridStepBelowOneReadsAsDefault();
};

void TestCanvasScene::blankHintFollowsEmptiness()
{
  CanvasFixture f;
  f.show();
  QVERIFY(f.controller()->notifier());
  QVERIFY(f.topLevelItems().isEmpty());
  QVERIFY(f.controller()->isBlankCanvasHintShown());
  // The hint is no content.
  QVERIFY(contentBoundingRect(f.scene()).isEmpty());

  const DovObjectID id = f.builder.transformer("Renamer", "Renamer_1", {100, 100});
  QVERIFY(id);
  // Exactly one id is expected: the new node has its item and nothing else counts as an object of
  // the canvas.
  QTRY_COMPARE(f.itemObjects(), QSet<DovObjectID>{id});
  QTRY_VERIFY(!f.controller()->isBlankCanvasHintShown());

  // Destroying the object is enough to take it out of the document; no operation is involved, and
  // the notifier still reports the removal to the scene.
  delete f.doc()->objectWithID(id);
  QTRY_VERIFY(f.topLevelItems().isEmpty());
  QTRY_VERIFY(f.controller()->isBlankCanvasHintShown());
}

void TestCanvasScene::sceneFollowsAddRemoveModify()
{
  CanvasFixture f;
  const DovObjectID reader = f.builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1");
  const DovObjectID renamer = f.builder.transformer("Renamer", "Renamer_1", {300, 0});
  const DovObjectID link = f.builder.link(reader, "out:roads", renamer, "in:Input");
  QVERIFY(reader && renamer && link);
  f.show();
  // Built from the document when attached: one item per shown object.
  QCOMPARE(f.itemObjects(), f.shownObjects());
  // The connection is an object of its own with a top-level item of its own, beside those of the
  // two nodes.
  QVERIFY(f.itemObjects().contains(link));

  // Added later: the scene follows the delivery.
  const DovObjectID writer = f.builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {600, 0});
  QVERIFY(writer);
  QTRY_VERIFY(f.itemObjects().contains(writer));
  QCOMPARE(f.itemObjects(), f.shownObjects());

  // Modified: the item moves with its object (document y grows upwards).
  DovTopLevelGraphicsItem* item = f.topFor(renamer);
  QVERIFY(item);
  const QPointF before = item->scenePos();
  // From (300, 0) to (400, 50) in the document is 100 to the right and 50 up, which in the scene,
  // where y grows downwards, is an offset of (100, -50). The item is looked up again at each poll,
  // so the check does not rest on the pointer taken before the move.
  static_cast<DovNode*>(f.doc()->objectWithID(renamer))->setPosition(QPointF(400, 50));
  QTRY_COMPARE(f.topFor(renamer)->scenePos(), before + QPointF(100, -50));

  // A hidden object loses its item at its next move; shown again, it is back.
  QSignalSpy selection(f.controller(), &DovCanvasSceneController::selectionChanged);
  auto* node = static_cast<DovNode*>(f.doc()->objectWithID(writer));
  // The move after setHidden() is what makes the scene look at the object again, both for hiding
  // and for showing. The two positions differ from each other and from the first one, so each call
  // is a real change.
  node->setHidden(true);
  node->setPosition(QPointF(650, 0));
  QTRY_VERIFY(!f.itemObjects().contains(writer));
  // Taking an item away is announced as a change of the selection, even though this test has
  // selected nothing.
  QVERIFY(selection.count() >= 1);
  node->setHidden(false);
  node->setPosition(QPointF(700, 0));
  QTRY_VERIFY(f.itemObjects().contains(writer));

  // Removed: the node's item and its connection's item go.
  delete f.doc()->objectWithID(renamer);
  QTRY_VERIFY(!f.itemObjects().contains(renamer));
  // Can be checked without polling: the connection's item goes in the same delivery as the node's
  // item, which the line before has waited for.
  QVERIFY(!f.itemObjects().contains(link));
  QCOMPARE(f.itemObjects(), f.shownObjects());
  QVERIFY(!f.controller()->itemForObject(renamer));
}

// A connection's breakpoint glyph stands on the connection, between its
// two nodes, not at the origin of the connection's container.
void TestCanvasScene::breakpointGlyphSitsOnItsConnection()
{
  CanvasFixture f;
  const DovObjectID reader = f.builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1", {600, -300});
  // Both nodes stand at the same height and well away from the origin. A glyph left at scene x 0
  // would lie left of the reader, which starts near x 600, and so fail the check that it is
  // between the nodes.
  const DovObjectID writer =
      f.builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {1400, -300});
  // A port is addressed by direction and name. The writer's input port bears the name given to the
  // writer, "out", hence "in:out", while the transformer's port elsewhere is "in:Input".
  const DovObjectID link = f.builder.link(reader, "out:roads", writer, "in:out");
  QVERIFY(link);
  f.builder.breakpoint(link, {{"NAME", "Stop here"}});
  f.show();
  f.deliver();
  f.canvas->grabViewport(); // paints, which places the glyph
  DovBreakpointItem* glyph = nullptr;
  // The cast is assigned in the condition, so after a loop without a match the pointer holds the
  // last failed cast, which is null, and the check below catches it.
  for (QGraphicsItem* item : f.scene()->items())
    if ((glyph = dynamic_cast<DovBreakpointItem*>(item)))
      break;
  QVERIFY(glyph);
  QVERIFY(glyph->isVisible());
  const QPointF centre = glyph->sceneBoundingRect().center();
  const QRectF from = f.topFor(reader)->sceneBoundingRect();
  const QRectF to = f.topFor(writer)->sceneBoundingRect();
  QVERIFY2(centre.x() > from.right() && centre.x() < to.left(),
           qPrintable(QString("glyph at %1,%2").arg(centre.x()).arg(centre.y())));
  // The nodes are level with each other, so a connection between them may leave their centre line
  // by less than one node height.
  QVERIFY(qAbs(centre.y() - from.center().y()) < from.height());
}

void TestCanvasScene::undoOfAnAddRemovesItsItem()
{
  CanvasFixture f;
  const DovObjectID reader = f.builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1");
  const DovObjectID writer = f.builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {400, 0});
  f.show();
  auto* readerNode = static_cast<DovNetworkNode*>(f.doc()->objectWithID(reader));
  auto* writerNode = static_cast<DovNetworkNode*>(f.doc()->objectWithID(writer));
  DovGraphicsItem* out = f.controller()->itemForObject(readerNode->outputs().value(0)->id());
  DovGraphicsItem* in = f.controller()->itemForObject(writerNode->inputs().value(0)->id());
  QVERIFY(out && in);

  // Connecting the two ports (input first) makes one undoable connection
  // from the output port to the input port.
  const QSet<DovObjectID> before = f.itemObjects();
  // The input is handed over first on purpose: the controller has to sort out the direction
  // itself, which the check of fromPort() confirms.
  f.controller()->connectObjects(in, out);
  QCOMPARE(f.doc()->featureLinks().size(), 1);
  DovFeatLink* link = f.doc()->featureLinks().first();
  QCOMPARE(link->fromPort()->id(), readerNode->outputs().value(0)->id());
  // Copied before the undo, because the connection leaves the document there and its pointer may
  // no longer be used. The redo has to bring the connection back under the same id.
  const DovObjectID linkId = link->id();
  QTRY_VERIFY(f.itemObjects().contains(linkId));
  QCOMPARE(f.controller()->portConnectionIds(readerNode->outputs().value(0)->id()),
           QList<DovObjectID>{linkId});

  // The document changes within the call, so the connection is checked at once; the scene has its
  // earlier set of items only after the next delivery.
  f.builder.superDoc()->operationStack->undoLast();
  QVERIFY(f.doc()->featureLinks().isEmpty());
  QTRY_COMPARE(f.itemObjects(), before);
  QVERIFY(!f.controller()->itemForObject(linkId));

  f.builder.superDoc()->operationStack->redoLast();
  QTRY_VERIFY(f.itemObjects().contains(linkId));
}

void TestCanvasScene::selectionRequestsSelectItems()
{
  CanvasFixture f;
  const DovObjectID a = f.builder.transformer("Renamer", "Renamer_1", {0, 0});
  const DovObjectID b = f.builder.transformer("Renamer", "Renamer_2", {300, 0});
  const DovObjectID c = f.builder.transformer("Renamer", "Renamer_3", {600, 0});
  f.show();
  // The request goes through the notifier, not the scene, so it is polled for. Once the first item
  // is selected the others can be checked directly, as one request is applied as a whole.
  f.notifier()->selectObjects({a, c}, 1);
  QTRY_VERIFY(f.topFor(a)->isSelected());
  QVERIFY(f.topFor(c)->isSelected());
  QVERIFY(!f.topFor(b)->isSelected());

  // A new request replaces the selection; an id without an item clears it.
  f.notifier()->selectObject(b, 1);
  QTRY_VERIFY(f.topFor(b)->isSelected());
  QVERIFY(!f.topFor(a)->isSelected());
  f.notifier()->selectObject(987654, 1);
  QTRY_VERIFY(f.scene()->selectedItems().isEmpty());
}

void TestCanvasScene::portItemAt_data()
{
  // Input ports 1 at (0, 0) and 2 at (30, 0), output port 3 at (0, 20),
  // attribute input port 4 at (0, -20); gravity 100 searches the square of
  // side 100 around the point.
  QTest::addColumn<QPointF>("point");
  // The port type is 1 for an input and 2 for an output, and the mask is 1024 for the feature
  // ports and 2048 for the attribute port, as in the table of ports in the test.
  QTest::addColumn<int>("portType");
  QTest::addColumn<int>("mask");
  QTest::addColumn<int>("expected"); // port id, 0 for none
  QTest::newRow("on port 1") << QPointF(0, 0) << 1 << 1024 << 1;
  // Both input ports lie in the square from x -30 to 70; port 2 is 10 away and port 1 is 20 away,
  // so the nearer one wins.
  QTest::newRow("nearer port 2") << QPointF(20, 0) << 1 << 1024 << 2;
  // Each port is 15 away, so the distance does not decide; port 2 has the higher z value and is
  // taken.
  QTest::newRow("equal distance: the upper one") << QPointF(15, 0) << 1 << 1024 << 2;
  // The square reaches from x -100 to 0 and port 1 covers -5 to 5, so they overlap although the
  // square's edge only runs through the port's middle.
  QTest::newRow("edge of the square") << QPointF(-50, 0) << 1 << 1024 << 1;
  // The square reaches from x -120 to -20 and stops short of port 1, whose left edge is at -5.
  QTest::newRow("outside the square") << QPointF(-70, 0) << 1 << 1024 << 0;
  // Port 1 lies right under the point but is an input, so the search passes over it and takes the
  // output 20 away.
  QTest::newRow("output wanted") << QPointF(0, 0) << 2 << 1024 << 3;
  QTest::newRow("attribute port wanted") << QPointF(0, 0) << 1 << 2048 << 4;
  // Port 4 has the wanted kind but is an input, and port 3 is an output of the other kind. Both
  // conditions must hold for one port, so nothing is found.
  QTest::newRow("no attribute output") << QPointF(0, 0) << 2 << 2048 << 0;
  QTest::newRow("far away") << QPointF(400, 400) << 1 << 1024 << 0;
}

void TestCanvasScene::portItemAt()
{
  QFETCH(QPointF, point);
  QFETCH(int, portType);
  QFETCH(int, mask);
  QFETCH(int, expected);
  CanvasFixture f;
  // The document stays empty, so the fake ports added below are the only ports the search can
  // meet.
  f.show();
  struct Port
  {
    DovObjectID id;
    int kind;
    int type;
    QPointF pos;
  };
  const QList<Port> ports = {
      {1, 1024, 1, {0, 0}}, {2, 1024, 1, {30, 0}}, {3, 1024, 2, {0, 20}}, {4, 2048, 1, {0, -20}}};
  QHash<DovObjectID, FakePortItem*> items;
  for (const Port& p : ports) {
    auto* item = new FakePortItem(f.controller(), p.id, p.kind, p.type);
    item->setPos(p.pos);
    // Later ports stand above earlier ones.
    item->setZValue(double(p.id));
    f.scene()->addItem(item);
    items.insert(p.id, item);
  }
  // The rows are worked out for a gravity of 100, that is 50 to each side of the point. With
  // another value the edge and outside rows would mean something else, so it is checked before the
  // search.
  QCOMPARE(DovGUITheme::instance()->portConnectionGravity(), 100.0);
  DovGraphicsItem* target = f.controller()->findConnectTarget(point, portType, mask);
  QCOMPARE(target, expected ? static_cast<DovGraphicsItem*>(items.value(DovObjectID(expected))) : nullptr);
  // Deleting a graphics item takes it out of its scene, so this has to happen while the fixture,
  // and with it the scene, is still alive.
  qDeleteAll(items);
}

// Dragging an attribute connection over a collapsed port (its attribute
// list folded) expands it, as one undoable step; a feature connection
// leaves it closed.
void TestCanvasScene::attributeDragOpensCollapsedTarget()
{
  CanvasFixture f;
  const DovObjectID writer = f.builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {0, 0});
  auto* node = static_cast<DovNetworkNode*>(f.doc()->objectWithID(writer));
  DovFeatPort* port = node->inputs().value(0);
  QVERIFY(port);
  // Folded directly in the model before the canvas exists, so the item is built folded. The
  // history count is read later, so this step has no part in the comparison.
  port->setCollapsed(true);
  f.show();
  CanvasFixture::deliver();
  DovGraphicsItem* portItem = f.controller()->itemForObject(port->id());
  QVERIFY(portItem);
  const QPointF at = portItem->sceneBoundingRect().center();
  DovSuperDocOperationStack* stack = f.builder.superDoc()->operationStack;
  const int entries = stack->count();
  // The feature search comes first because it must leave the port folded; after the attribute
  // search the port is open and that could no longer be seen. The point is the centre of the
  // folded port, so both searches start from the same place.
  QCOMPARE(f.controller()->findConnectTarget(at, 1, DovObjProps::FeaturePort), portItem);
  QVERIFY(port->isCollapsed());
  f.controller()->findConnectTarget(at, 1, DovObjProps::AttributePort);
  QVERIFY(!port->isCollapsed());
  // Exactly one more entry: the search itself changes the document here, and a single undo folds
  // the port again.
  QCOMPARE(stack->count(), entries + 1);
  stack->undoLast();
  QVERIFY(port->isCollapsed());
}

void TestCanvasScene::relatedObjectIds()
{
  CanvasFixture f;
  const DovObjectID writer = f.builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {0, 0});
  f.show();
  const DovObjectID portId =
      static_cast<DovNetworkNode*>(f.doc()->objectWithID(writer))->inputs().value(0)->id();
  // The object asked for leads the list and its parts follow, so a caller may rely on the first id
  // being its own.
  const QList<DovObjectID> ids = f.controller()->objectAndChildIDs(writer);
  QVERIFY(!ids.isEmpty());
  QCOMPARE(ids.first(), writer);
  QVERIFY(ids.contains(portId));
  // Id 0 stands for no object: it gives an empty list and type 0, not a failure.
  QVERIFY(f.controller()->objectAndChildIDs(0).isEmpty());
  QCOMPARE(f.controller()->objectType(0), 0);
  QCOMPARE(f.controller()->objectType(writer), int(DovObjProps::RecordNode));
  // The id of a node is no port, so there are no connections to report.
  QVERIFY(f.controller()->portConnectionIds(writer).isEmpty());

  // Detached, the delegate knows nothing.
  f.controller()->setNotifier(nullptr);
  QVERIFY(f.controller()->objectAndChildIDs(writer).isEmpty());
  QVERIFY(f.topLevelItems().isEmpty());
}

void TestCanvasScene::fetchObjectInfoFailureDeletesRecord()
{
  CanvasFixture f;
  const DovObjectID writer = f.builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {0, 0});
  f.show();
  DovCanvasObjectInfo* info = nullptr;
  // The pointer is passed by reference. Handed in as null, it comes back pointing to a filled
  // record that the caller owns.
  QVERIFY(f.controller()->fetchObjectInfo(writer, info));
  QVERIFY(info);
  QCOMPARE(info->objectId(), writer);
  QCOMPARE(info->objectType(), int(DovObjProps::RecordNode));

  // The object is gone: the caller's record is deleted and its pointer nulled.
  delete f.doc()->objectWithID(writer);
  // Asked right after the deletion, with no delivery in between: the answer comes from the
  // document, not from an item that may still be in the scene. As the record is deleted on
  // failure, a caller may pass only null or a record made with new, and must keep no second
  // pointer to it.
  QVERIFY(!f.controller()->fetchObjectInfo(writer, info));
  QVERIFY(!info);
  // Without a notifier, likewise.
  info = new DovCanvasObjectInfo;
  f.controller()->setNotifier(nullptr);
  QVERIFY(!f.controller()->fetchObjectInfo(writer, info));
  QVERIFY(!info);
}

void TestCanvasScene::grabbedGestureIsOneBracket()
{
  CanvasFixture f;
  const DovObjectID id = f.builder.transformer("Renamer", "Renamer_1", {0, 0});
  f.show();
  DovTopLevelGraphicsItem* item = f.topFor(id);
  QVERIFY(item);
  QGraphicsView* view = f.scene()->views().value(0);
  QVERIFY(view);
  // Brings the node into the viewport, so that the mapped point below is one the view can receive
  // a click on.
  view->centerOn(item);
  QSignalSpy started(f.controller(), &DovCanvasSceneController::updatesStarted);
  QSignalSpy done(f.controller(), &DovCanvasSceneController::updatesDone);
  QSignalSpy editing(f.scene(), &DovGraphicsScene::doneEditing);

  const QPoint onItem = view->mapFromScene(item->sceneBoundingRect().center());
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onItem);
  // The press is handled within the call, so the counts can be compared without polling. The
  // bracket opens on the press and stays open until the release, which keeps all changes of a drag
  // in one run.
  QCOMPARE(started.count(), 1);
  QCOMPARE(done.count(), 0);
  QVERIFY(f.scene()->isEditBracketOpen());
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onItem);
  QCOMPARE(started.count(), 1);
  QCOMPARE(done.count(), 1);
  QCOMPARE(editing.count(), 1);
  // The notifier's bracket is closed again.
  QCOMPARE(f.notifier()->updateDepth(), 0);

  // A press on the empty canvas opens no bracket.
  const QPoint empty = view->mapFromScene(item->sceneBoundingRect().bottomRight() + QPointF(300, 300));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
  QCOMPARE(started.count(), 1);
  QCOMPARE(done.count(), 1);

  // A double click (press, release, double click, release): the press's
  // run, then one of its own; one doneEditing. The double click opens the
  // transformer's parameters, which the user cancels.
  platform::seams::DialogScript::push("editparms", 1);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onItem);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onItem);
  // The spies count on from the first gesture: 1 bracket before, 2 more now, makes 3, while
  // doneEditing rises by only one, from 1 to 2.
  QCOMPARE(started.count(), 3);
  QCOMPARE(done.count(), 3);
  QCOMPARE(editing.count(), 2);
  QVERIFY(!f.scene()->isEditBracketOpen());
  QCOMPARE(f.notifier()->updateDepth(), 0);
}

void TestCanvasScene::clearSceneForgetsToolBarsAndSurvivesThemeChange()
{
  CanvasFixture f;
  const DovObjectID id = f.builder.transformer("Renamer", "Renamer_1", {0, 0});
  f.show();
  // Bare proxies are enough here: the test is about how the controller creates, reuses and forgets
  // tool bars, not about what they hold.
  DovGraphicsToolbarProxy::setBuildFunctionForTests(
      [](const DovGraphicsToolbarProxy::Builder&, DovGraphicsItem*) { return new DovGraphicsToolbarProxy; });
  DovTopLevelGraphicsItem* item = f.topFor(id);
  QVERIFY(item);
  QGraphicsProxyWidget* toolBar = f.controller()->createPopupToolBar(item);
  QVERIFY(toolBar);
  QCOMPARE(toolBar->scene(), f.scene());
  // One tool bar for each item: a second request returns the first one instead of adding another
  // to the scene.
  QCOMPARE(f.controller()->createPopupToolBar(item), toolBar);

  // Deletes the tool bar along with the items, so neither toolBar nor item may be used from here
  // on; the checks below ask the controller by count and by object id.
  f.controller()->clearScene();
  // The tool bar went with the scene's items and is forgotten.
  QCOMPARE(f.controller()->popupToolBarCount(), 0);
  QVERIFY(!f.controller()->popupToolBarForObject(id));
  QVERIFY(f.scene()->items().isEmpty());
  // The hint survives, out of the scene.
  QVERIFY(f.controller()->blankCanvasHint());
  QVERIFY(!f.controller()->blankCanvasHint()->scene());

  // Sent while the scene is empty and the hint stands outside it, so the controller's handler has
  // to manage without items and still set the background.
  emit DovGUITheme::instance()->themeChanged();
  QCOMPARE(f.scene()->backgroundBrush().color(), DovGUITheme::instance()->canvasColor());
  QCOMPARE(f.scene()->backgroundBrush().style(), Qt::SolidPattern);
  // Detaching after all this is safe as well.
  f.controller()->setNotifier(nullptr);
  // Lets events still waiting from the steps above run while the canvas and the document exist, so
  // that a late one would show up in this test.
  QCoreApplication::processEvents();
}

void TestCanvasScene::layoutRulesAndQueue()
{
  CanvasFixture f;
  const DovObjectID a = f.builder.transformer("Renamer", "Renamer_1", {0, 0});
  f.show();
  DovCanvasLayout* layout = f.canvas->canvasLayout();
  QVERIFY(layout);
  const QVariant rightOfA = QVariant::fromValue(DovLayout::PlacementParm(DovLayout::RightOf, a));
  // The first argument picks the kind of rule: 0 placement, 1 alignment, 2 rename, 3 collision.
  // The second carries the parameters of the first two kinds and may be empty for the others.
  DovLayout::Rule* placement = layout->addRule(0, rightOfA);
  QVERIFY(placement);
  // Same key, same rule (the clearing flag is no part of the key).
  QCOMPARE(layout->addRule(0, rightOfA), placement);
  QCOMPARE(
      layout->addRule(0, QVariant::fromValue(DovLayout::ClearingPlacementParm(DovLayout::RightOf, a, true))),
      placement);
  // The relation is part of the key: Below the same node is a different rule from RightOf it.
  QVERIFY(layout->addRule(0, QVariant::fromValue(DovLayout::PlacementParm(DovLayout::Below, a))) !=
          placement);
  // Alignment rules are never shared.
  const QVariant column =
      QVariant::fromValue(DovLayout::AlignmentParm(DovLayout::LeftColumn, DovLayout::LeftMargin));
  QVERIFY(layout->addRule(1, column) != layout->addRule(1, column));
  // There is a single rename rule and a single collision rule in a layout, so addRule() returns
  // the existing one and makes nothing new.
  QCOMPARE(layout->addRule(2, {}), layout->renameRule());
  QCOMPARE(layout->addRule(3, {}), layout->collisionRule());
  // A kind the layout does not know gives null, which addObject() accepts and ignores.
  QVERIFY(!layout->addRule(5, {}));

  // An invalid id or a missing rule queues nothing, so callers may pass on what they have without
  // checking it first.
  layout->addObject(DovObject::INVALID_ID, placement);
  layout->addObject(a, nullptr);
  QVERIFY(layout->pendingWork().isEmpty());
  QVERIFY(!layout->hasRule(a));
  layout->addObject(a, placement);
  QCOMPARE(layout->pendingWork().size(), 1);
  QVERIFY(layout->hasRule(a));
  // A run consumes the queue and the rules.
  layout->executeLayout();
  QVERIFY(layout->pendingWork().isEmpty());
  QVERIFY(!layout->hasRule(a));
}

void TestCanvasScene::placementRuleStacksAColumn()
{
  CanvasFixture f;
  const DovObjectID ref = f.builder.transformer("Renamer", "Reference", {0, 0});
  QList<DovObjectID> placed;
  // The nodes start far from the reference and 500 apart, at x 2000, 2500 and 3000, so only the
  // rule can bring them into one column beside it.
  for (int i = 0; i < 3; ++i)
    placed << f.builder.transformer("Renamer", QStringLiteral("Placed_%1").arg(i), {2000 + 500.0 * i, -2000});
  f.show();
  // With an empty rectangle the expected edges would collapse into the reference's position and
  // the comparison would say nothing about its size.
  QVERIFY2(!f.topFor(ref)->boundingRect().isEmpty(), "the reference node has an area");
  DovCanvasLayout* layout = f.canvas->canvasLayout();
  DovLayout::Rule* rule =
      layout->addRule(0, QVariant::fromValue(DovLayout::PlacementParm(DovLayout::RightOf, ref)));
  // One rule is shared by all three, and the order in which the objects are added is the order in
  // which they are stacked.
  for (DovObjectID id : placed)
    layout->addObject(id, rule);
  const int entries = f.builder.superDoc()->operationStack->count();
  layout->executeLayout();
  CanvasFixture::deliver();

  const double H = DovGUITheme::instance()->layoutHorizontalSpace();
  const double V = DovGUITheme::instance()->layoutVerticalSpace();
  const QRectF r = f.topFor(ref)->sceneBoundingRect();
  // The edges are sums of floating-point numbers, so they are compared with a small tolerance.
  auto near = [](double a, double b) { return qAbs(a - b) < 1e-6; };
  QRectF previous;
  for (int i = 0; i < 3; ++i) {
    const QRectF rect = f.topFor(placed[i])->sceneBoundingRect();
    // Every node's left edge is one horizontal space right of the reference. The first top is
    // level with the reference's top, and each later one is a vertical space below the node
    // before: with heights of 40 and a space of 10, say, the tops would be 0, 50 and 100 below it.
    QVERIFY2(near(rect.left(), r.right() + H), qPrintable(QString::number(rect.left())));
    QVERIFY2(near(rect.top(), i == 0 ? r.top() : previous.bottom() + V),
             qPrintable(QString::number(rect.top())));
    previous = rect;
  }
  // The model follows the items, and no history entry was made.
  QVERIFY(static_cast<DovNode*>(f.doc()->objectWithID(placed[0]))->position() != QPointF(2000, -2000));
  QCOMPARE(f.builder.superDoc()->operationStack->count(), entries);
}

void TestCanvasScene::layoutMovesJoinTheHandedOperation()
{
  CanvasFixture f;
  const DovObjectID moved = f.builder.transformer("Renamer", "Moved", {1500, 1500});
  f.show();
  const QPointF start = static_cast<DovNode*>(f.doc()->objectWithID(moved))->position();
  // Not deleted here: executing it puts it on the history stack, where undoLast() finds it later.
  auto* host = new HostOperation(f.builder.superDoc());
  host->execute(QStringLiteral("Insert"));
  DovCanvasLayout* layout = f.canvas->canvasLayout();
  // Has to come before executeLayout(), which chains its moves to this operation. Without one, the
  // layout makes no history entry and there would be nothing to undo.
  layout->setOperation(host);
  // A wanted model position: every object of the rule goes there.
  layout->addObject(moved, layout->addRule(0, QVariant(QPointF(500, 400))));
  layout->executeLayout();
  CanvasFixture::deliver();
  const QPointF placed = static_cast<DovNode*>(f.doc()->objectWithID(moved))->position();
  QVERIFY(placed != start);
  QCOMPARE(f.topFor(moved)->sceneBoundingRect().topLeft(), QPointF(500, -400));

  // A single undo is enough: the move belongs to the host operation and goes back with it. The
  // position is read from the document, so no delivery is needed.
  f.builder.superDoc()->operationStack->undoLast();
  QCOMPARE(static_cast<DovNode*>(f.doc()->objectWithID(moved))->position(), start);
}

void TestCanvasScene::gridLinesLieOnGridMultiples_data()
{
  QTest::addColumn<int>("step");
  QTest::addColumn<QList<int>>("columns"); // scene x of the vertical lines
  QTest::addColumn<QList<int>>("rows");    // scene y of the horizontal lines
  // The drawn part covers x from -200 to 200 and y from -120 to 180. Of the multiples of 150, the
  // columns -150, 0 and 150 fall inside, but only the rows 0 and 150, as -150 lies above the top
  // edge.
  QTest::newRow("150") << 150 << QList<int>{-150, 0, 150} << QList<int>{0, 150};
}

void TestCanvasScene::storedGridStepBelowOneReadsAsDefault()
{
  // A step below 1 would draw line after line without end: a damaged
  // settings file's step reads as the default.
  auto* settings = ui::core::SettingsManager::instance();
  // Zero and a negative step are both tried, since neither would ever carry the drawing past the
  // far edge.
  for (int step : {0, -5}) {
    settings->setValue(ui::core::kValue, QStringLiteral("GridSizeH"), step);
    settings->setValue(ui::core::kValue, QStringLiteral("GridSizeV"), step);
    QCOMPARE(DovGUITheme::instance()->gridSizeH(),
             DovGUITheme::defaultNumberSetting(QStringLiteral("GridSizeH")));
    QCOMPARE(DovGUITheme::instance()->gridSizeV(),
             DovGUITheme::defaultNumberSetting(QStringLiteral("GridSizeV")));
    // Comparing with the default alone would also pass if the default itself were below 1.
    QVERIFY(DovGUITheme::instance()->gridSizeH() >= 1);
  }
  // The settings manager is shared by the whole program, so a usable step is left behind for the
  // tests that follow.
  settings->setValue(ui::core::kValue, QStringLiteral("GridSizeH"), 150);
  settings->setValue(ui::core::kValue, QStringLiteral("GridSizeV"), 150);
}

void TestCanvasScene::gridLinesLieOnGridMultiples()
{
  QFETCH(int, step);
  QFETCH(QList<int>, columns);
  QFETCH(QList<int>, rows);
  CanvasFixture f;
  f.show();
  auto* settings = ui::core::SettingsManager::instance();
  settings->setValue(ui::core::kSwitch, QStringLiteral("GridShow"), true);
  settings->setValue(ui::core::kValue, QStringLiteral("GridSizeH"), step);
  settings->setValue(ui::core::kValue, QStringLiteral("GridSizeV"), step);
  settings->setValue(ui::core::kValue, QStringLiteral("GridColor"), QColor(Qt::red));
  // Makes sure the colour has reached the theme before pixels are judged by it.
  QCOMPARE(DovGUITheme::instance()->gridColor(), QColor(Qt::red));
  // White gives a plain ground on which only the grid is red. It is set after the settings, as a
  // theme change puts the canvas colour back.
  f.scene()->setBackgroundBrush(Qt::white);
  // The document is empty, so the hint would be shown and could paint over the sampled pixels.
  f.controller()->setBlankCanvasHintVisible(false);

  // The exposed rectangle (-200, -120, 400, 300) drawn one to one.
  const QRectF exposed(-200, -120, 400, 300);
  // As large as the exposed rectangle, so nothing is scaled and a scene point is found at pixel (x
  // + 200, y + 120): the column at -150 is at pixel 50, the row at 150 at pixel 270.
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  f.scene()->render(&painter, QRectF(0, 0, 400, 300), exposed);
  // The painter has to let go of the image before its pixels are read.
  painter.end();

  auto isGrid = [&image](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::red); };
  for (int sceneX = -199; sceneX < 200; ++sceneX) {
    // Sample a row away from every horizontal line.
    const bool expected = columns.contains(sceneX);
    // Pixel row 50 is scene y -70, between the grid rows -150 and 0. On a grid row every pixel
    // would be red and no column could be told apart.
    QCOMPARE(isGrid(sceneX + 200, 50), expected);
  }
  for (int sceneY = -119; sceneY < 180; ++sceneY) {
    const bool expected = rows.contains(sceneY);
    // Pixel column 100 is scene x -100, between the grid columns -150 and 0, for the same reason.
    QCOMPARE(isGrid(100, sceneY + 120), expected);
  }
  // Switched off again because the setting outlives this fixture, and a later canvas would
  // otherwise draw the grid.
  settings->setValue(ui::core::kSwitch, QStringLiteral("GridShow"), false);
}

QTEST_MAIN(TestCanvasScene)
#include "tst_canvasscene.moc"
