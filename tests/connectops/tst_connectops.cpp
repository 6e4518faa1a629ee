// Connection operations over a model document (quick connect, reconnect,
// reverse, bend points, the connect commands) as redo/undo/redo round trips
// on the document's dump, and the canvas gestures that make them, driven
// with the mouse on a real canvas offscreen.

#include "canvasnotifierdelegate.h"
#include "connectobjectsaction.h"
#include "connectsingletransformeraction.h"
#include "connecttransformersaction.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovdragtargetitem.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovportcanvasitem.h"
#include "dovreverseoperation.h"
#include "dovtoplevelgraphicsitem.h"
#include "insertjunctionaction.h"
#include "linkaddpointaction.h"
#include "linkreconnectoperation.h"
#include "linkremoveextrapointsaction.h"
#include "linkremovepointaction.h"
#include "loadwait.h"
#include "quickconnectoperation.h"
#include "transformerdynamicportconnectionopertion.h"

#include "dovcanvasobjectinfo.h"
#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/text.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Fills the three components as given, with no range check. The style test relies on that when it
// passes 300 to get an invalid colour.
ui::core::Colour<int> rgb(int r, int g, int b)
{
  ui::core::Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  return c;
}

// A workspace whose main document reports to a canvas notifier; shown on a
// real canvas when a test asks for it.
struct Workspace
{
  // Declared before builder, so it is destroyed after it: the super document holds a pointer to
  // this delegate for as long as the builder lives.
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  // Null until show() runs. controller(), view(), viewport() and the item helpers built on them
  // dereference it unchecked, so a test must call show() before using them.
  std::unique_ptr<DovCanvas> canvas;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    // The delegate is set before clear(), so the clearing already runs with the notifier in place.
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
  }
  // The canvas was built on the main document, so it has to go while the builder and the delegate
  // are still there.
  ~Workspace() { canvas.reset(); }

  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return builder.superDoc()->operationStack; }
  QString dump() const { return dovDump(static_cast<const DovDoc&>(*doc())); }
  // Text of the entry with the highest index, or an empty string when there are no entries. Tests
  // read it right after an operation or a finished round trip, when that entry is the one just
  // made.
  QString lastText() const { return stack()->count() ? stack()->text(stack()->count() - 1) : QString(); }

  // The cast gives null when the id does not name a network node. out() and in() use the result
  // unchecked, so they need the id of a node that exists.
  DovNetworkNode* node(DovObjectID id) const { return dynamic_cast<DovNetworkNode*>(doc()->nodeWithID(id)); }
  // value() gives null for an index past the end instead of failing, so a test that depends on the
  // port should verify it or know the node's ports.
  DovFeatPort* out(DovObjectID id, int i = 0) const { return node(id)->outputs().value(i); }
  DovFeatPort* in(DovObjectID id, int i = 0) const { return node(id)->inputs().value(i); }
  // Null once the connection is gone. Tests use this both to reach a connection and to prove that
  // an operation has removed it.
  DovFeatLink* link(DovObjectID id) const { return dynamic_cast<DovFeatLink*>(doc()->linkWithID(id)); }

  // Call this after the model is built if the items are needed at once; objects added later need a
  // settle() before their items are looked up. A failed check in here leaves show() only, not the
  // test that called it.
  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1400, 900);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(controller());
    QTest::qWait(50);
  }
  // Runs the event loop for 80 ms so that work the canvas has put off, such as making or updating
  // items after a model change, can happen before the next lookup.
  void settle() const { QTest::qWait(80); }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  DovGraphicsView* view() const { return canvas->view(); }
  QWidget* viewport() const { return canvas->view()->viewport(); }
  DovGraphicsItem* item(DovObjectID id) const { return controller()->itemForObject(id); }
  QPoint viewPoint(QPointF scenePoint) const { return view()->mapFromScene(scenePoint); }
  // Centre of the item's bounding rectangle in viewport pixels, the coordinates the mouse helpers
  // expect. The object must already have an item on the canvas.
  QPoint centreOf(DovObjectID id) const { return viewPoint(item(id)->sceneBoundingRect().center()); }
  // Simulates a real drag in viewport coordinates. The moves go in ten equal steps, so from (100,
  // 100) to (200, 50) the fifth is at (150, 75) and the tenth is exactly the end point, where the
  // button is released.
  void drag(QPoint from, QPoint to) const
  {
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i)
      QTest::mouseMove(viewport(), from + (to - from) * i / 10);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
    settle();
  }
};

struct Workspace;
void checkRoundTrip(Workspace& w, const QString& before, const QString& after);
// A failed comparison inside checkRoundTrip returns from that function only, so the macro looks at
// the test's state and returns from the test itself. Each argument is evaluated once, before the
// call, so passing w.dump() as the last one captures the state before the first undo.
#define ROUND_TRIP(w, before, after)                                                                         \
  do {                                                                                                       \
    checkRoundTrip(w, before, after);                                                                        \
    if (QTest::currentTestFailed())                                                                          \
      return;                                                                                                \
  } while (0)

// Undo gives back the dump from before, redo the one from after, with the
// same ids and keys, twice over.
void checkRoundTrip(Workspace& w, const QString& before, const QString& after)
{
  // The second round starts from a redone state, so it also catches an operation that can be
  // undone once but loses track of its objects when it is redone. The operation under test must be
  // the newest entry, and it ends up applied again.
  for (int round = 0; round < 2; ++round) {
    w.stack()->undoLast();
    COMPARE_DUMP(w.dump(), before);
    w.stack()->redoLast();
    COMPARE_DUMP(w.dump(), after);
  }
}

// A reader feeding nothing, two writers and a Junction between.
struct Graph : Workspace
{
  // These initialisers run after the Workspace constructor, so the document has been cleared by
  // then, and in the order they are written. The tests count on the builder leaving no history
  // entries: the first operation after this setup is expected to bring the count to 1.
  DovObjectID reader = builder.reader("CSV", "roads", {{"id", "int"}, {"name", "char(20)"}}, "CSV_1");
  DovObjectID writer = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {900, 0});
  DovObjectID writer2 = builder.writer("PACKSTORE", "other", {{"id", "int"}}, "PACKSTORE_1", {900, 250});
  DovObjectID junction = builder.transformer("Junction", "Middle", {450, 0});
};

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for each data row of one.
// Every test builds its own Graph, so only process-wide state such as the settings can carry over
// from one test to the next.
class TestConnectOps : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // Set again for each test because quickConnectExpandsFeatureTypesOnce turns it on and leaves
    // it on. With it off, a connection does not add the expansion steps that test counts.
    DovSettingsMgr::setPopupAttrs(false);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Quick connect.
  void quickConnectMakesOneConnectionUnderOneId();
  void quickConnectRefusals_data();
  void quickConnectRefusals();
  void quickConnectAppliesOnlyCompleteStyles();
  void quickConnectExpandsFeatureTypesOnce();
  void quickConnectToDynamicInputCreatesPort();
  void quickConnectOutlivesItsDroppedDynamicStep();
  void quickConnectNamedEnds();
  void quickConnectAttributePorts();

  // Reconnect and reverse.
  void reconnectMovesTheMatchingEnd();
  void reconnectThatCannotMoveRemovesTheConnection_data();
  void reconnectThatCannotMoveRemovesTheConnection();
  void reconnectOntoSamePortChangesNothing();
  void reverseRunsAnOperationBackwards();

  // Bend point actions.
  void vertexActions();

  // Connect and junction actions.
  void connectObjectsActionTexts();
  void junctionOnTransformerOutputs();
  void loggersOnConnections();

  // Gestures on a real canvas.
  void dragPortToPortConnects();
  void dragConnectionEndReconnects();
  void doubleClickOnConnectionInsertsVertex();
  void dropNodeOnPortConnects();
  void lockedCanvasNeverConnects();
};

void TestConnectOps::quickConnectMakesOneConnectionUnderOneId()
{
  Graph w;
  const QString before = w.dump();
  // The input first: the connection still runs from the output.
  (new QuickConnectOperation(w.doc(), w.in(w.writer), w.out(w.reader)))->execute("Connect Port");
  // The ends were passed input first, so this and the two port checks show that the operation
  // sorts them by direction, not by argument order.
  QCOMPARE(w.doc()->featureLinks().size(), 1);
  DovFeatLink* link = w.doc()->featureLinks().first();
  QCOMPARE(link->fromPort(), w.out(w.reader));
  QCOMPARE(link->toPort(), w.in(w.writer));
  QCOMPARE(w.stack()->count(), 1);
  // Taken before the round trip and kept, because the repeated connect below is compared with it
  // as well.
  const QString after = w.dump();
  ROUND_TRIP(w, before, after);

  // The same pair again changes nothing and leaves no entry.
  (new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.writer)))->execute("Connect Port");
  QCOMPARE(w.stack()->count(), 1);
  COMPARE_DUMP(w.dump(), after);
}

void TestConnectOps::quickConnectRefusals_data()
{
  QTest::addColumn<int>("pair");
  QTest::newRow("two outputs") << 0;
  QTest::newRow("two inputs") << 1;
  QTest::newRow("into an upstream node") << 2;
  QTest::newRow("feature port to attribute port") << 3;
}

// Every row starts from the chain reader, Junction, writer and then picks two ports that must not
// be joined. A refused connect must leave neither a change in the model nor a history entry.
void TestConnectOps::quickConnectRefusals()
{
  QFETCH(int, pair);
  Graph w;
  w.builder.link(w.reader, "out:roads", w.junction, "in:Input");
  w.builder.link(w.junction, "out:Output", w.writer, "in:out");
  DovPort* a = nullptr;
  DovPort* b = nullptr;
  switch (pair) {
  case 0:
    a = w.out(w.reader);
    b = w.out(w.junction);
    break;
  case 1:
    a = w.in(w.writer);
    b = w.in(w.junction);
    break;
  case 2:
    // The Junction's output back into... the reader has no input: use a
    // second Junction fed by the first, and connect it back.
    {
      // The chain becomes Previous, Middle, Next. Joining Next's output to Previous's input would
      // close it into a loop, although the pair is a proper output and input.
      const DovObjectID next = w.builder.transformer("Junction", "Next", {600, 200});
      w.builder.link(w.junction, "out:Output", next, "in:Input");
      const DovObjectID previous = w.builder.transformer("Junction", "Previous", {200, 200});
      w.builder.link(previous, "out:Output", w.junction, "in:Input");
      a = w.out(next);
      b = w.in(previous);
    }
    break;
  default: {
    // Both ports run in the right direction here, from an output to the input side of the writer.
    // Only their kinds differ: one carries features, the other belongs to a single attribute.
    DovFeatureType* ft = w.in(w.writer)->featureType();
    DovAttribute* attribute = ft->attributes().value(0);
    attribute->setExposed(true);
    a = w.out(w.reader);
    b = attribute->port();
  } break;
  }
  QVERIFY(a && b);
  const QString before = w.dump();
  // The snapshot and the entry count are taken after the setup, so the comparison covers the
  // refused connect alone.
  const int entries = w.stack()->count();
  (new QuickConnectOperation(w.doc(), a, b))->execute("Connect Port");
  COMPARE_DUMP(w.dump(), before);
  QCOMPARE(w.stack()->count(), entries);
}

void TestConnectOps::quickConnectAppliesOnlyCompleteStyles()
{
  Graph w;
  LinkStyleAndIndex record;
  // The pen is turned into names: width 6 gives "Thick" and Qt::DashLine gives "DashLine". The
  // checks below pin both, since a record with a missing width name is not applied.
  record.style = linkStyleFromPen("Highlight", rgb(200, 10, 10), 6, Qt::DashLine);
  QCOMPARE(record.style.penStyleName, QStringLiteral("DashLine"));
  QCOMPARE(record.style.penWidthName, QStringLiteral("Thick"));
  (new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.writer), record, {}))->execute("Connect");
  DovFeatLink* styled = w.doc()->featureLinks().value(0);
  QVERIFY(styled);
  QCOMPARE(styled->linkStyleName(), QStringLiteral("Highlight"));
  QCOMPARE(styled->colour(), rgb(200, 10, 10));
  QCOMPARE(linkStyleAndIndexOf(styled).style.penStyleName, QStringLiteral("DashLine"));

  // An invalid colour or a missing width name keeps the model's look.
  LinkStyleAndIndex broken = record;
  // A component of 300 lies outside 0 to 255. The rest of the record is still complete, so the
  // check on the style name shows that the whole style is dropped, not just the colour.
  broken.style.colour = rgb(300, 0, 0);
  (new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.writer2), broken, {}))->execute("Connect");
  // Looked up through the writer's port, because the document now holds more than one connection
  // and its list would not tell which one is new.
  DovFeatLink* plain = dynamic_cast<DovFeatLink*>(w.in(w.writer2)->connections().value(0));
  QVERIFY(plain);
  QVERIFY(plain->linkStyleName().isEmpty());
  QCOMPARE(plain->penStyle(), 0);
  // Starts again from the good record, so that the missing width name is the only defect in this
  // case.
  broken = record;
  broken.style.penWidthName.clear();
  (new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.junction), broken, {}))->execute("Connect");
  DovFeatLink* plain2 = dynamic_cast<DovFeatLink*>(w.in(w.junction)->connections().value(0));
  QVERIFY(plain2);
  QVERIFY(plain2->linkStyleName().isEmpty());
}

void TestConnectOps::quickConnectExpandsFeatureTypesOnce()
{
  // Has to be on before the connection is made, as init() has turned it off. It makes a new
  // connection expand the feature types at its ends.
  DovSettingsMgr::setPopupAttrs(true);
  Graph w;
  DovFeatureType* source = w.out(w.reader)->featureType();
  DovFeatureType* destination = w.in(w.writer)->featureType();
  // Both ends start collapsed, and the snapshot below records that, so undo has to collapse them
  // again as well as remove the connection.
  source->setCollapsed(true);
  destination->setCollapsed(true);
  const QString before = w.dump();
  auto* op = new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.writer));
  // The history owns the operation once it is executed. The guard turns null if the operation is
  // deleted, so it is checked before op is used again after the round trip.
  const QPointer<DovSuperDocOperation> guard(op);
  op->execute("Connect Port");
  QVERIFY(!source->isCollapsed());
  QVERIFY(!destination->isCollapsed());
  // One extra step for each end that was collapsed. They belong to the connection's own entry, so
  // a single undo takes back all three changes.
  QCOMPARE(op->extraOperationCount(), 2);
  const QString after = w.dump();
  ROUND_TRIP(w, before, after);
  // Redos replay the two expansions; they are not chained again.
  QVERIFY(guard);
  QCOMPARE(op->extraOperationCount(), 2);

  // An already expanded feature type stays expanded through undo.
  Graph v;
  // Only the destination is collapsed this time. Undo must collapse that one again and leave the
  // source alone, so expansion has to be undone per feature type, not for both ends regardless.
  v.out(v.reader)->featureType()->setCollapsed(false);
  v.in(v.writer)->featureType()->setCollapsed(true);
  const QString vBefore = v.dump();
  (new QuickConnectOperation(v.doc(), v.out(v.reader), v.in(v.writer)))->execute("Connect Port");
  v.stack()->undoLast();
  COMPARE_DUMP(v.dump(), vBefore);
  QVERIFY(!v.out(v.reader)->featureType()->isCollapsed());
}

// Connecting to the dynamic input does not attach to it. The operation adds an input named after
// the source's feature type and runs the connection there, leaving the dynamic input free for the
// next one.
void TestConnectOps::quickConnectToDynamicInputCreatesPort()
{
  Graph w;
  const DovObjectID querier = w.builder.transformer("InlineQuerier", "Query", {450, 300});
  auto* transformer = dynamic_cast<DovTransformerNode*>(w.node(querier));
  QVERIFY(transformer);
  DovFeatPort* dynamicInput = w.in(querier);
  QVERIFY(dynamicInput && dynamicInput->featureType()->isDynamicInput());
  // Counted with the dynamic input included; each connection made to it below adds exactly one
  // more.
  const int inputsBefore = transformer->inputs().size();
  const QString before = w.dump();

  auto* op = new QuickConnectOperation(w.doc(), w.out(w.reader), dynamicInput);
  op->execute("Connect Port");
  // One entry: the new port is a step of the connection's own entry.
  QCOMPARE(w.stack()->count(), 1);
  QCOMPARE(transformer->inputs().size(), inputsBefore + 1);
  DovFeatureType* created = transformer->featureType("roads", DovObjProps::InputPort);
  QVERIFY(created);
  // op may still be read after execute() because its entry is on the stack, as the count above
  // confirms.
  DovFeatLink* link = w.link(op->linkId());
  QVERIFY(link);
  QCOMPARE(link->toPort(), created->port());
  QVERIFY(dynamicInput->connections().isEmpty());
  // Creating the port also writes the parameter: its value begins with the encoded table name and
  // a comma. Undo therefore has to restore the parameter along with the port, which the round trip
  // covers.
  const QString table = transformer->parameterValue("TABLE_DEF", 0);
  QVERIFY2(table.startsWith(ui::core::vexParsableTextEncode("roads") + ","), qPrintable(table));
  const QString after = w.dump();
  ROUND_TRIP(w, before, after);

  // A second feature type of the same name gets a distinct port.
  const DovObjectID other = w.builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_2", {0, 400});
  (new QuickConnectOperation(w.doc(), w.out(other), w.in(querier)))->execute("Connect Port");
  QCOMPARE(transformer->inputs().size(), inputsBefore + 2);
  QVERIFY(transformer->featureType("roads_2", DovObjProps::InputPort));
  QVERIFY(transformer->parameterValue("TABLE_DEF", 0).contains(",roads_2,"));
}

void TestConnectOps::quickConnectOutlivesItsDroppedDynamicStep()
{
  Graph w;
  const DovObjectID querier = w.builder.transformer("InlineQuerier", "Query", {450, 300});
  // Run directly, outside the history: the dynamic step becomes an entry
  // of its own, which the history then drops.
  QuickConnectOperation op(w.doc(), w.out(w.reader), w.in(querier));
  // Calling doIt() directly keeps op itself off the stack and owned by this function, while the
  // step that makes the dynamic port still lands there.
  op.doIt(w.doc());
  QVERIFY(op.dynamicPortOperation());
  QVERIFY(w.link(op.linkId()));
  // Drops the entries and with them the port step. The operation must notice this and return null
  // afterwards rather than keep a pointer to a deleted step.
  w.stack()->reset();
  QVERIFY(!op.dynamicPortOperation());
  // Undo without the step removes the connection and touches nothing else.
  op.undoIt(w.doc());
  QVERIFY(!w.link(op.linkId()));
}

void TestConnectOps::quickConnectNamedEnds()
{
  Graph w;
  const QString before = w.dump();
  // A destination named on a node that has no such input connects nothing.
  (new QuickConnectOperation(w.doc(), w.out(w.reader), "Missing", w.node(w.junction), {}, {}))
      ->execute("Connect");
  COMPARE_DUMP(w.dump(), before);
  // This form takes the destination as a port name plus the node that has it. The snapshot from
  // the top is still valid, as the attempt with the unknown name changed nothing.
  auto* named = new QuickConnectOperation(w.doc(), w.out(w.reader), "Input", w.node(w.junction), {}, {});
  named->execute("Connect");
  QCOMPARE(w.in(w.junction)->connections().size(), 1);
  ROUND_TRIP(w, before, w.dump());
  // The source named on the node.
  (new QuickConnectOperation(w.doc(), "Output", w.node(w.junction), w.in(w.writer), {}))->execute("Connect");
  QCOMPARE(w.in(w.writer)->connections().size(), 1);
}

void TestConnectOps::quickConnectAttributePorts()
{
  Graph w;
  DovAttribute* from = w.out(w.reader)->featureType()->attribute("id");
  DovAttribute* to = w.in(w.writer)->featureType()->attribute("id");
  // The attributes are exposed before the snapshot, so undo is expected to remove the connection
  // and leave both ports exposed.
  from->setExposed(true);
  to->setExposed(true);
  const QString before = w.dump();
  // The ends are given destination first again; the connection must still run from the reader's
  // attribute.
  auto* op = new QuickConnectOperation(w.doc(), to->port(), from->port());
  op->execute("Attribute Connections: Connect");
  // The cast also checks the kind of connection made: two attribute ports give an attribute
  // connection, not a feature connection.
  auto* link = dynamic_cast<DovAttLink*>(w.doc()->linkWithID(op->linkId()));
  QVERIFY(link);
  QCOMPARE(link->fromPort(), from->port());
  ROUND_TRIP(w, before, w.dump());
}

// The kind of port passed decides which end moves: an input replaces the destination, an output
// replaces the source. The other end, the connection's id and its attribute connections stay as
// they were.
void TestConnectOps::reconnectMovesTheMatchingEnd()
{
  Graph w;
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer, "in:out");
  // Gives the connection something to carry along, so that the test notices if a move is done by
  // removing it and making a bare new one.
  w.link(linkId)->addAttributeLinks({{"id", "id"}});
  const auto attributes = w.link(linkId)->attributeConnections();
  QCOMPARE(attributes.size(), 1);
  const QString before = w.dump();

  // The destination end onto another input.
  (new LinkReconnectOperation(w.doc(), linkId, w.in(w.writer2)->id()))->execute("Reconnect Link");
  QCOMPARE(w.lastText(), QStringLiteral("Reconnect Link"));
  QCOMPARE(w.link(linkId)->toPort(), w.in(w.writer2));
  QCOMPARE(w.link(linkId)->fromPort(), w.out(w.reader));
  QCOMPARE(w.link(linkId)->attributeConnections(), attributes);
  const QString moved = w.dump();
  ROUND_TRIP(w, before, moved);

  // The source end onto an output.
  w.builder.link(w.reader, "out:roads", w.junction, "in:Input");
  // A fresh snapshot is needed because the builder has just added a connection outside the
  // history.
  const QString before2 = w.dump();
  (new LinkReconnectOperation(w.doc(), linkId, w.out(w.junction)->id()))->execute("Reconnect Link");
  QCOMPARE(w.link(linkId)->fromPort(), w.out(w.junction));
  QCOMPARE(w.link(linkId)->toPort(), w.in(w.writer2));
  ROUND_TRIP(w, before2, w.dump());
}

void TestConnectOps::reconnectThatCannotMoveRemovesTheConnection_data()
{
  QTest::addColumn<int>("target");
  QTest::newRow("a cycle") << 0;
  QTest::newRow("a node instead of a port") << 1;
  QTest::newRow("no object") << 2;
}

// A target that cannot be used does not leave the connection in place: it is removed, as one entry
// that can be undone. Each row gives a different reason why the move fails.
void TestConnectOps::reconnectThatCannotMoveRemovesTheConnection()
{
  QFETCH(int, target);
  Graph w;
  w.builder.link(w.reader, "out:roads", w.junction, "in:Input");
  const DovObjectID next = w.builder.transformer("Junction", "Next", {700, 200});
  const DovObjectID linkId = w.builder.link(w.junction, "out:Output", next, "in:Input");
  DovObjectID port = 0;
  // An output port moves the source end, so with target 0 the connection would run from Next's
  // output into Next's own input.
  if (target == 0)
    port = w.out(next)->id(); // Next's output feeding the Junction: a cycle
  else if (target == 1)
    port = w.writer;
  else
    port = 987654;
  const QString before = w.dump();
  auto* op = new LinkReconnectOperation(w.doc(), linkId, port);
  op->execute("Reconnect Link");
  QVERIFY(!w.link(linkId));
  QCOMPARE(w.lastText(), QStringLiteral("Reconnect Link"));
  ROUND_TRIP(w, before, w.dump());
  // The round trip ends with the removal applied. One more undo shows that the connection comes
  // back under its old id, not just with an equal dump.
  w.stack()->undoLast();
  QVERIFY(w.link(linkId));
}

void TestConnectOps::reconnectOntoSamePortChangesNothing()
{
  Graph w;
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer, "in:out");
  const QString before = w.dump();
  auto* op = new LinkReconnectOperation(w.doc(), linkId, w.in(w.writer)->id());
  // Asked before execute(), because no entry is made for it afterwards and so nothing in the
  // history keeps op.
  QVERIFY(op->isNoOp());
  op->execute("Reconnect Link");
  QCOMPARE(w.stack()->count(), 0);
  COMPARE_DUMP(w.dump(), before);
}

// The reverse operation wraps another one and swaps its directions: doing it undoes the wrapped
// connect, and undoing it makes the connection again. Both stay in the history as separate
// entries.
void TestConnectOps::reverseRunsAnOperationBackwards()
{
  Graph w;
  const QString empty = w.dump();
  auto* connect = new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.writer));
  connect->execute("Connect Port");
  // Kept apart so the connection can still be looked up after the reverse has removed it.
  const DovObjectID linkId = connect->linkId();
  const QString connected = w.dump();

  (new DovReverseOperation(w.builder.superDoc(), connect))->execute("Undo Automatic Connection(s)");
  QCOMPARE(w.stack()->count(), 2);
  QVERIFY(!w.link(linkId));
  COMPARE_DUMP(w.dump(), empty);
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), connected);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), empty);
  // Further back in the history the connect itself is undone.
  w.stack()->undoLast();
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), empty);

  // Once the history has dropped the wrapped operation, the reverse does nothing.
  w.stack()->redoLast();
  auto* orphan = new QuickConnectOperation(w.doc(), w.out(w.reader), w.in(w.writer2));
  DovReverseOperation reverse(w.builder.superDoc(), orphan);
  // Stands in for the history deleting the operation. It was never executed, so the test owns it
  // and may delete it here.
  delete orphan;
  const QString now = w.dump();
  reverse.redo();
  reverse.undo();
  COMPARE_DUMP(w.dump(), now);
}

void TestConnectOps::vertexActions()
{
  Graph w;
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer, "in:out");
  w.show();
  DovGraphicsItem* linkItem = w.item(linkId);
  QVERIFY(linkItem);

  // Hidden for a negative index or the point (0, 0).
  QVERIFY(!LinkAddPointAction(w.canvas.get(), linkId, -1, {5, 5}, nullptr).isVisible());
  QVERIFY(!LinkAddPointAction(w.canvas.get(), linkId, 0, {0, 0}, nullptr).isVisible());
  // The connection has no vertices yet, so neither action that removes them has anything to offer.
  QVERIFY(!LinkRemovePointAction(w.canvas.get(), linkItem->objectInfo(), 0, nullptr).isVisible());
  QVERIFY(!LinkRemoveExtraPointsAction(w.canvas.get(), linkItem->objectInfo(), nullptr).isVisible());

  const QString straight = w.dump();
  // The index is the place in the list of points where the new vertex goes. Adding (300, -40) at 0
  // and then (600, -40) at 1 gives them in that order, which the list comparison below checks.
  LinkAddPointAction add(w.canvas.get(), linkId, 0, {300, -40}, nullptr);
  QVERIFY(add.isVisible());
  QCOMPARE(add.text(), QStringLiteral("&Insert Vertex on Connection"));
  add.trigger();
  const QString oneBend = w.dump();
  ROUND_TRIP(w, straight, oneBend);
  LinkAddPointAction(w.canvas.get(), linkId, 1, {600, -40}, nullptr).trigger();
  QCOMPARE(w.link(linkId)->points(), (QList<QPointF>{{300, -40}, {600, -40}}));
  QCOMPARE(w.lastText(), QStringLiteral("Insert Vertex on Connection"));
  const QString bent = w.dump();
  ROUND_TRIP(w, oneBend, bent);
  // The remove actions take their information from the canvas item, so the item needs time to
  // follow the model. It is also looked up again each time rather than reusing linkItem.
  w.settle();

  // Index 0 names the first vertex, (300, -40), so only (600, -40) is left.
  LinkRemovePointAction remove(w.canvas.get(), w.item(linkId)->objectInfo(), 0, nullptr);
  QVERIFY(remove.isVisible());
  remove.trigger();
  QCOMPARE(w.link(linkId)->points(), (QList<QPointF>{{600, -40}}));
  QCOMPARE(w.lastText(), QStringLiteral("Remove Vertex from Connection"));
  ROUND_TRIP(w, bent, w.dump());
  w.settle();

  LinkRemoveExtraPointsAction clear(w.canvas.get(), w.item(linkId)->objectInfo(), nullptr);
  QVERIFY(clear.isVisible());
  const QString lastBend = w.dump();
  clear.trigger();
  QVERIFY(w.link(linkId)->points().isEmpty());
  QCOMPARE(w.lastText(), QStringLiteral("Remove Extra Vertices on Connection"));
  ROUND_TRIP(w, lastBend, w.dump());
  // With the last vertex gone the dump equals the one from before any was added, so bending and
  // straightening leave no trace in the model.
  COMPARE_DUMP(w.dump(), straight);
}

void TestConnectOps::connectObjectsActionTexts()
{
  Graph w;
  w.show();
  // Two ports: one quick connect, "Connect Port".
  ConnectObjectsAction ports(w.canvas.get(), w.item(w.out(w.reader)->id())->objectInfo(),
                             w.item(w.in(w.junction)->id())->objectInfo(), nullptr);
  QCOMPARE(ports.objectName(), QStringLiteral("ConnectObjects"));
  QVERIFY(!ports.parent());
  ports.trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Connect Port"));
  QCOMPARE(w.in(w.junction)->connections().size(), 1);

  // Two transformers: the automatic insertion, "Connect Transformer".
  const DovObjectID logger = w.builder.transformer("Logger", "Log", {900, 800});
  // The canvas is already shown, so the new transformer's item has to appear before its
  // information can be read.
  w.settle();
  const QString withLogger = w.dump();
  ConnectObjectsAction nodes(w.canvas.get(), w.item(logger)->objectInfo(), w.item(w.junction)->objectInfo(),
                             nullptr);
  nodes.trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Connect Transformer"));
  QCOMPARE(w.in(logger)->connections().size(), 1);
  // The Logger was passed first and the Junction second, yet the connection runs from the
  // Junction's output to the Logger's input.
  QCOMPARE(w.in(logger)->connections().first()->fromPort(), w.out(w.junction));
  ROUND_TRIP(w, withLogger, w.dump());
}

// One new Junction collects all outputs of the transformer. The action takes the transformer's id
// and finds the ports itself.
void TestConnectOps::junctionOnTransformerOutputs()
{
  Graph w;
  const DovObjectID tester = w.builder.transformer("Tester", "Test", {0, 400});
  QCOMPARE(w.node(tester)->outputs().size(), 2);
  w.show();
  // Given the id of one output port, the Logger form of the action is not offered at all.
  ConnectSingleTransformerAction logger("Logger", w.canvas.get(), {w.out(tester)->id()}, nullptr);
  QVERIFY(!logger.isVisible());
  ConnectSingleTransformerAction junction("Junction", w.canvas.get(), {tester}, nullptr);
  QVERIFY(junction.isVisible());
  QCOMPARE(junction.shortcut(), QKeySequence("Ctrl+Alt+J"));
  const QString before = w.dump();
  const int nodes = w.doc()->getNodes(DovObjProps::Transformer).size();
  junction.trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Connect Junction"));
  QCOMPARE(w.doc()->getNodes(DovObjProps::Transformer).size(), nodes + 1);
  QCOMPARE(w.out(tester, 0)->connections().size(), 1);
  QCOMPARE(w.out(tester, 1)->connections().size(), 1);
  // Both connections end at the same input, which, together with the node count, shows that the
  // two outputs share one Junction.
  QCOMPARE(w.out(tester, 0)->connections().first()->toPort(),
           w.out(tester, 1)->connections().first()->toPort());
  ROUND_TRIP(w, before, w.dump());

  // Insert Junction on a connection: one entry with the fixed text.
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer, "in:out");
  w.settle();
  const QString linked = w.dump();
  InsertJunctionAction insert(w.canvas.get(), QPointF(), linkId, nullptr);
  QCOMPARE(insert.text(), QStringLiteral("Insert &Junction"));
  insert.trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Insert Junction on port"));
  // Inserting the Junction replaces the connection, so its id is gone and the action no longer has
  // a target. Undo has to bring it back with the same id for the dumps to match.
  QVERIFY(!w.link(linkId));
  QCOMPARE(insert.target(), DovObject::INVALID_ID);
  ROUND_TRIP(w, linked, w.dump());
}

void TestConnectOps::loggersOnConnections()
{
  Graph w;
  // Both connections leave the same output on purpose: their order at that port is part of what
  // undo must restore.
  const DovObjectID first = w.builder.link(w.reader, "out:roads", w.writer, "in:out");
  const DovObjectID second = w.builder.link(w.reader, "out:roads", w.writer2, "in:other");
  w.show();
  ConnectTransformersAction action("Logger", w.canvas.get(), {first, second}, QPointF(), nullptr);
  // The text is plural because two connections were passed.
  QCOMPARE(action.text(), QStringLiteral("Insert &Loggers"));
  const QString before = w.dump();
  action.trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Insert Loggers on Connection"));
  QVERIFY(!w.link(first) && !w.link(second));
  // Undo restores both connections with their ids and in their order at the
  // shared source port.
  ROUND_TRIP(w, before, w.dump());

  // An output without an Inspector offers to connect one.
  ConnectTransformersAction inspectors("Inspector", w.canvas.get(), {w.reader}, QPointF(), nullptr);
  QCOMPARE(inspectors.text(), QStringLiteral("Connect &Inspector"));
}

void TestConnectOps::dragPortToPortConnects()
{
  Graph w;
  w.show();
  const DovObjectID from = w.out(w.reader)->id();
  const DovObjectID to = w.in(w.junction)->id();
  const QString before = w.dump();
  w.drag(w.centreOf(from), w.centreOf(to));
  QCOMPARE(w.lastText(), QStringLiteral("Connect Port"));
  QCOMPARE(w.in(w.junction)->connections().size(), 1);
  // Compared by id, taken before the drag, so the check does not depend on a port pointer.
  QCOMPARE(w.in(w.junction)->connections().first()->fromPort()->id(), from);
  ROUND_TRIP(w, before, w.dump());
  // The round trip has just removed and restored the connection, and its item is made some time
  // later, so this polls until it is there.
  QTRY_VERIFY(w.item(w.in(w.junction)->connections().first()->id()));
}

void TestConnectOps::dragConnectionEndReconnects()
{
  Graph w;
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer, "in:out");
  w.show();
  auto* linkItem = dynamic_cast<DovLinkComponentGraphicsItem*>(w.item(linkId));
  QVERIFY(linkItem);
  const QString before = w.dump();
  // What the connection item asks when its end is let go over a port.
  w.controller()->reconnectLink(linkItem, w.in(w.writer2)->id());
  QCOMPARE(w.lastText(), QStringLiteral("Reconnect Link"));
  // The builder's connection is not in the history, so the move is the only entry.
  QCOMPARE(w.stack()->count(), 1);
  QVERIFY(w.link(linkId));
  QCOMPARE(w.link(linkId)->toPort(), w.in(w.writer2));
  ROUND_TRIP(w, before, w.dump());
}

void TestConnectOps::doubleClickOnConnectionInsertsVertex()
{
  Graph w;
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer2, "in:other");
  w.show();
  auto* linkItem = dynamic_cast<DovLinkComponentGraphicsItem*>(w.item(linkId));
  QVERIFY(linkItem);
  // The point comes in the item's own coordinates and is mapped to the scene, which is what
  // viewPoint() takes.
  const QPointF clicked = linkItem->mapToScene(linkItem->anchorPoint(0.75));
  const QString before = w.dump();
  QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, w.viewPoint(clicked));
  w.settle();
  QCOMPARE(w.lastText(), QStringLiteral("Insert Vertex on Connection"));
  QCOMPARE(w.link(linkId)->points().size(), 1);
  // The vertex lies where the connection was clicked (document y is up).
  const QPointF vertex = w.link(linkId)->points().first();
  // The signs of y are opposite, so the two are added: a click at scene y 120 should give a vertex
  // at -120, and the sum is 0. The margin of 3 allows for the click being rounded to whole pixels.
  QVERIFY2(qAbs(vertex.x() - clicked.x()) < 3 && qAbs(vertex.y() + clicked.y()) < 3,
           qPrintable(QString("%1,%2").arg(vertex.x()).arg(vertex.y())));
  // A double click also delivers ordinary presses and releases; none of them may add an entry of
  // its own.
  QCOMPARE(w.stack()->count(), 1);
  ROUND_TRIP(w, before, w.dump());
}

void TestConnectOps::dropNodeOnPortConnects()
{
  Graph w;
  w.show();
  // The node is passed as its top-level item and the port as its own item. The node's matching
  // input is found by the operation, and the entry is named for a transformer, not for a port.
  DovTopLevelGraphicsItem* node = DovGraphicsItem::topLevelItemFor(w.controller(), w.junction);
  DovGraphicsItem* port = w.item(w.out(w.reader)->id());
  QVERIFY(node && port);
  const QString before = w.dump();
  // What the arrow beside a dragged node asks when it is let go over a port.
  w.controller()->connectObjects(node, port);
  QCOMPARE(w.lastText(), QStringLiteral("Connect Transformer"));
  QCOMPARE(w.in(w.junction)->connections().size(), 1);
  QCOMPARE(w.in(w.junction)->connections().first()->fromPort(), w.out(w.reader));
  ROUND_TRIP(w, before, w.dump());
}

// Tries the gestures first and then the calls behind them, since a lock enforced only in the mouse
// handling would still let the controller or an action change the model.
void TestConnectOps::lockedCanvasNeverConnects()
{
  Graph w;
  // Built before the lock, so there is a connection to bend and to reconnect.
  const DovObjectID linkId = w.builder.link(w.reader, "out:roads", w.writer2, "in:other");
  w.show();
  w.canvas->setLocked(true);
  const QString before = w.dump();
  w.drag(w.centreOf(w.out(w.reader)->id()), w.centreOf(w.in(w.junction)->id()));
  auto* linkItem = dynamic_cast<DovLinkComponentGraphicsItem*>(w.item(linkId));
  QTest::mouseDClick(w.viewport(), Qt::LeftButton, {},
                     w.viewPoint(linkItem->mapToScene(linkItem->anchorPoint(0.75))));
  w.settle();
  // Paths that do not go through the items: the delegate and the actions.
  w.controller()->connectObjects(w.item(w.out(w.reader)->id()), w.item(w.in(w.junction)->id()));
  w.controller()->reconnectLink(linkItem, w.in(w.writer2)->id());
  w.controller()->insertLinkVertex(linkItem, 0, QPointF(300, -40));
  // Calls the handler directly, because triggering a disabled action does nothing and would not
  // show whether the handler respects the lock itself.
  ConnectObjectsAction(w.canvas.get(), w.item(w.out(w.reader)->id())->objectInfo(),
                       w.item(w.in(w.writer2)->id())->objectInfo(), nullptr)
      .onTriggered();
  QCOMPARE(w.stack()->count(), 0);
  COMPARE_DUMP(w.dump(), before);

  w.canvas->setLocked(false);
  // The same call as under the lock now makes an entry, which proves that the lock stopped it and
  // not unsuitable arguments.
  w.controller()->connectObjects(w.item(w.out(w.reader)->id()), w.item(w.in(w.junction)->id()));
  QCOMPARE(w.stack()->count(), 1);
}

// Provides main() with an application object, which the canvas widgets need. The generated moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestConnectOps)
#include "tst_connectops.moc"
