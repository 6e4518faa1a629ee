// Node insertion and the automatic insertion into connections: every insert
// as a redo/undo/redo round trip on the model's dump under the same ids,
// placement at the cursor, in the visible area, between neighbours and in
// bookmarks on a real canvas offscreen, and the pop-up entries that take the
// automatic connections back.

#include "autoinsertoperation.h"
#include "bookmarkinsertoperation.h"
#include "canvasnotifierdelegate.h"
#include "connectsingletransformeroperation.h"
#include "connecttransformeroperation.h"
#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovcanvasscenecontroller.h"
#include "dovdisconnectpopupaction.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicpopmoreaction.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovgraphicsview.h"
#include "dovreconnectpopupaction.h"
#include "dovtoplevelgraphicsitem.h"
#include "duplicateondestinationoperation.h"
#include "loadwait.h"
#include "subdocioinsertoperation.h"
#include "transformerinsertoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "seams/seamstest.h"
#include "transformermgr.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QApplication>
#include <QCursor>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>

namespace {

// A reader R feeding a Renamer A feeding a Renamer B feeding a writer W, and
// a custom transformer "Custom" with a published input carrying two
// attributes; shown on a real canvas when a test asks for it.
struct Workspace
{
  // Declared before the builder because members are destroyed in reverse order: the delegate's
  // address is handed to the super document, so it has to outlive the builder.
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  // Stays null until show() runs, which is how the rows without a canvas are made.
  std::unique_ptr<DovCanvas> canvas;
  // Objects are kept as ids, not pointers. Undo takes nodes and links away and redo brings them
  // back under the same ids, so a fresh lookup by id works after each step where a kept pointer
  // might not.
  DovObjectID reader = 0, a = 0, b = 0, writer = 0, readerToA = 0, aToB = 0, bToWriter = 0;
  DovSubDoc* custom = nullptr;

  // Lays the four nodes out in a row at y 0 with x 0, 500, 1100 and 1700. The bounds in
  // placementOnCanvas rest on these numbers, so moving a node here means adjusting them. The
  // delegate is set before anything is built.
  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    reader = builder.reader("CSV", "roads", {{"name", "string"}}, {}, {0, 0});
    a = builder.transformer("Renamer", "A", {500, 0});
    b = builder.transformer("Renamer", "B", {1100, 0});
    writer = builder.writer("CSV", "out", {{"name", "string"}}, {}, {1700, 0});
    readerToA = builder.link(reader, "out:roads", a, "in:Input");
    aToB = builder.link(a, "out:Output", b, "in:Input");
    bToWriter = builder.link(b, "out:Output", writer, "in:out");
    custom = builder.subDocument("Custom").input("In1").output("Out1").document();
    // Both conditions pass over a missing input or feature type silently. If that happened, the
    // failure would show up later, in customTransformerInputTakesAttributes, which expects exactly
    // alpha=one and beta=2 in this order.
    if (DovSubDocIONode* input = custom->subDocNodes(true, false).value(0))
      if (DovFeatureType* ft = input->featureType()) {
        ft->addAttribute({"alpha", "string", {}, {}})->setValue("one");
        ft->addAttribute({"beta", "integer", {}, {}})->setValue("2");
      }
  }
  // The canvas goes first, while the documents it shows still exist.
  ~Workspace() { canvas.reset(); }

  DovSuperDoc* superDoc() const { return builder.superDoc(); }
  DovMainDoc* doc() const { return superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return superDoc()->operationStack; }
  // Every document, without the history's entries.
  QString dump() const
  {
    // The view's scroll position is no part of an edit.
    QStringList lines =
        dovDump(*superDoc()).replace(QRegularExpression(" view=[^ \n]*"), QString()).split(QLatin1Char('\n'));
    // remove_if keeps the order of the lines that stay, so two dumps of the same documents still
    // join to the same text.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& l) { return l.startsWith(QLatin1String("entry ")); }),
                lines.end());
    return lines.join(QLatin1Char('\n'));
  }
  // Reads the entry just before the current index, which is the latest step as long as nothing has
  // been undone. An empty history gives an empty string.
  QString lastText() const
  {
    return stack()->count() ? stack()->text(stack()->currentIndex() - 1) : QString();
  }
  // Gives null both for an unknown id and for a node that is not a DovNetworkNode. Only the main
  // document is searched; nodes in the custom transformer are fetched through their operation's
  // insertedNode() instead.
  DovNetworkNode* node(DovObjectID id) const { return dynamic_cast<DovNetworkNode*>(doc()->nodeWithID(id)); }
  // QList::value() yields null for an index out of range, so a missing node and a missing port
  // both come back as null. Most callers dereference the result at once and rely on the node being
  // there.
  DovFeatPort* out(DovObjectID id, int i = 0) const
  {
    return node(id) ? node(id)->outputs().value(i) : nullptr;
  }
  DovFeatPort* in(DovObjectID id, int i = 0) const
  {
    return node(id) ? node(id)->inputs().value(i) : nullptr;
  }
  // Collects over every document, so that an input inserted into the custom transformer counts
  // just like a node inserted into the main document.
  QSet<DovObjectID> nodeIds() const
  {
    QSet<DovObjectID> ids;
    for (DovDoc* d : superDoc()->documents())
      for (DovNode* n : d->allNodes())
        ids.insert(n->id());
    return ids;
  }

  // Without an argument the main document is shown. A test that needs an item on the canvas has to
  // pass the document its node goes into. A check that fails in here returns from this function
  // only: the test is recorded as failed, but its caller still runs on.
  void show(DovDoc* shown = nullptr)
  {
    canvas = std::make_unique<DovCanvas>(shown ? shown : doc());
    canvas->resize(1400, 900);
    canvas->show();
    // Qt gives keyboard focus only within the active window, which matters to the test that types
    // a name.
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(canvas->sceneController());
    settle();
  }
  // Runs the event loop for a fixed 80 ms so that queued and shortly delayed work gets done before
  // the model is read. Where there is a condition to wait for, the tests use QTRY_VERIFY instead.
  static void settle() { QTest::qWait(80); }
  QWidget* viewport() const { return canvas->view()->viewport(); }
};

// Fails with the lines that differ (the dumps are long).
bool sameDump(const QString& actual, const QString& expected)
{
  // The verdict comes from the whole text, the report from line membership alone. Lines that
  // merely swap places or repeat make the dumps differ without being listed: "x, y" against "y, x"
  // returns false with an empty report.
  if (actual == expected)
    return true;
  const QStringList a = actual.split(QLatin1Char('\n'));
  const QStringList e = expected.split(QLatin1Char('\n'));
  QStringList report;
  for (const QString& line : a)
    if (!e.contains(line))
      report << QStringLiteral("+ ") + line;
  for (const QString& line : e)
    if (!a.contains(line))
      report << QStringLiteral("- ") + line;
  qWarning().noquote() << report.join(QLatin1Char('\n'));
  return false;
}

using Factory = std::function<DovSuperDocOperation*(Workspace&)>;

// The insert operations of the round-trip table, by row name.
QHash<QString, Factory> factories()
{
  // Captured by value in the lambdas below, since they are called after this function has
  // returned.
  const int newest = ITransformerMgr::NEWEST_VERSION;
  // Each entry builds its operation only when called with a workspace, because the ids and ports
  // it needs exist only then. The keys are the scenario names in roundTrip_data() and must match
  // them to the letter.
  QHash<QString, Factory> f;
  // Model y has the opposite sign of scene y, as placementOnCanvas works out, so -400 puts the
  // node below the row of nodes at y 0.
  f["transformer at a position"] = [newest](Workspace& w) {
    auto* op = new TransformerInsertOperation(w.doc(), "Renamer", false, newest, {});
    op->setConnectMode(0);
    op->setPosition({300, -400});
    return op;
  };
  // The selection can hold ids of different kinds: a link here, a port in the next entry and two
  // nodes in the one after. With a link and mode 2 the link is replaced by two connections through
  // the new node, which connectionsOfInsertions checks in detail.
  f["transformer spliced into a connection"] = [newest](Workspace& w) {
    auto* op = new TransformerInsertOperation(w.doc(), "Tester", false, newest, {w.aToB});
    op->setConnectMode(2);
    return op;
  };
  // The id is that of B's output port, not of B itself. That port already feeds the writer.
  f["transformer connected to a selected port"] = [newest](Workspace& w) {
    auto* op = new TransformerInsertOperation(w.doc(), "Renamer", false, newest, {w.out(w.b)->id()});
    op->setConnectMode(1);
    return op;
  };
  f["transformer between a reader and a writer"] = [newest](Workspace& w) {
    auto* op = new TransformerInsertOperation(w.doc(), "Renamer", false, newest, {w.reader, w.writer});
    op->setConnectMode(2);
    return op;
  };
  f["custom transformer instance"] = [newest](Workspace& w) {
    return new TransformerInsertOperation(w.doc(), "Custom", true, newest, {});
  };
  // The target is a port id here and a link id in the logger entry below; the same operation class
  // takes both.
  f["junction on a port"] = [](Workspace& w) {
    return new ConnectTransformerOperation(w.doc(), "Junction", false, w.out(w.a)->id(), 2, QString());
  };
  f["logger on a connection"] = [](Workspace& w) {
    return new ConnectTransformerOperation(w.doc(), "Logger", false, w.aToB, 1, QString());
  };
  // The ids are in the order reader, A, B, but the operation does not connect them in that order;
  // connectionsOfInsertions checks the order it uses.
  f["junction fed by three outputs"] = [](Workspace& w) {
    return new ConnectSingleTransformerOperation(
        w.doc(), "Junction", false, {w.out(w.reader)->id(), w.out(w.a)->id(), w.out(w.b)->id()}, 1);
  };
  // The two numbers are the width and height of the bookmark, as the size check in
  // bookmarksOfInsertions shows.
  f["bookmark around two nodes"] = [](Workspace& w) {
    auto* op = new BookmarkInsertOperation(w.doc(), {w.a, w.b}, 1200, 400);
    op->setPosition({450, 100});
    return op;
  };
  // The number picks the kind of node: 0 an input, 1 an output, 2 a loop. These go into the custom
  // transformer's document, not the main one.
  f["custom transformer input"] = [](Workspace& w) { return new SubDocIOInsertOperation(w.custom, 0); };
  f["custom transformer loop"] = [](Workspace& w) { return new SubDocIOInsertOperation(w.custom, 2); };
  // The keyword is read from the writer node, so the entry does not depend on how the builder
  // names its writers.
  f["duplicate on destination"] = [](Workspace& w) {
    auto* writerNode = dynamic_cast<DovRecordNode*>(w.doc()->nodeWithID(w.writer));
    return new DuplicateOnDestinationOperation(w.doc(), w.reader, writerNode->keyword(), "roads copy");
  };
  // Failures: nothing is made, nothing is recorded.
  f["unknown transformer"] = [newest](Workspace& w) {
    return new TransformerInsertOperation(w.doc(), "NoSuchTransformer", false, newest, {});
  };
  f["custom transformer without definition"] = [newest](Workspace& w) {
    return new TransformerInsertOperation(w.doc(), "Gone", true, newest, {});
  };
  // The same operation that works on the custom transformer has to refuse the main document.
  f["input on the main document"] = [](Workspace& w) { return new SubDocIOInsertOperation(w.doc(), 0); };
  f["junction on a missing target"] = [](Workspace& w) {
    return new ConnectTransformerOperation(w.doc(), "Junction", false, 0xfffffffu, 2, QString());
  };
  f["duplicate of a transformer"] = [](Workspace& w) {
    return new DuplicateOnDestinationOperation(w.doc(), w.a, "WRITER_1", QString());
  };
  return f;
}

} // namespace

// Test functions share no fixture: each builds its own Workspace, whose constructor clears the
// super document, so no function depends on what another left behind. Qt Test calls init() and
// cleanup() around every data row, not just once per function.
class TestNodeInsert : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // The setting is static and roundTrip() changes it for some rows, so it is put back before
    // each row. With annotations on, a transformer insert would make two nodes where the other
    // rows count one.
    DovSettingsMgr::setCreateSummaryAnnotations(false);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void roundTrip_data();
  void roundTrip();
  void connectionsOfInsertions();
  void placementOnCanvas_data();
  void placementOnCanvas();
  void bookmarksOfInsertions();
  void customTransformerInputTakesAttributes();
  void namingAnInsertedNodeJoinsItsEntry_data();
  void namingAnInsertedNodeJoinsItsEntry();
  void autoInsertPopupEntries();
};

// The scenario must be a key of factories(): an unknown name would yield an empty std::function,
// and calling that throws. newNodes is the growth over all documents, and 0 marks a row whose
// insert has to fail without a trace.
void TestNodeInsert::roundTrip_data()
{
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<bool>("onCanvas");
  QTest::addColumn<int>("newNodes");
  QTest::addColumn<bool>("summaryAnnotations");
  QTest::newRow("transformer at a position") << "transformer at a position" << false << 1 << false;
  QTest::newRow("transformer at a position, canvas") << "transformer at a position" << true << 1 << false;
  // Two new nodes from one insert: the transformer and its annotation. Both have to come and go
  // with the single history entry.
  QTest::newRow("with summary annotation") << "transformer at a position" << false << 2 << true;
  QTest::newRow("spliced into a connection")
      << "transformer spliced into a connection" << false << 1 << false;
  QTest::newRow("spliced, canvas") << "transformer spliced into a connection" << true << 1 << false;
  QTest::newRow("selected port") << "transformer connected to a selected port" << false << 1 << false;
  QTest::newRow("between reader and writer, canvas")
      << "transformer between a reader and a writer" << true << 1 << false;
  QTest::newRow("custom transformer instance") << "custom transformer instance" << false << 1 << false;
  QTest::newRow("junction on a port") << "junction on a port" << false << 1 << false;
  QTest::newRow("logger on a connection") << "logger on a connection" << false << 1 << false;
  QTest::newRow("junction fed by three outputs") << "junction fed by three outputs" << false << 1 << false;
  // Annotations are on in this row too, yet only one node is expected: a bookmark gets no
  // annotation.
  QTest::newRow("bookmark, canvas") << "bookmark around two nodes" << true << 1 << true;
  QTest::newRow("custom transformer input") << "custom transformer input" << false << 1 << false;
  QTest::newRow("custom transformer loop") << "custom transformer loop" << false << 1 << false;
  QTest::newRow("duplicate on destination") << "duplicate on destination" << false << 1 << false;
  QTest::newRow("duplicate on destination, canvas") << "duplicate on destination" << true << 1 << false;
  QTest::newRow("unknown transformer") << "unknown transformer" << false << 0 << false;
  QTest::newRow("missing definition") << "custom transformer without definition" << false << 0 << false;
  QTest::newRow("input on the main document") << "input on the main document" << false << 0 << false;
  QTest::newRow("missing target") << "junction on a missing target" << false << 0 << false;
  QTest::newRow("duplicate of a transformer") << "duplicate of a transformer" << false << 0 << false;
}

// Redo, undo, redo: the dump before and after with the same ids, twice; an
// insertion that makes nothing records nothing.
void TestNodeInsert::roundTrip()
{
  // The baseline is taken after the canvas is shown, so that anything showing it does to the model
  // belongs to the state undo has to restore. The ids are compared apart from the dump, which
  // catches a node made anew under another id.
  QFETCH(QString, scenario);
  QFETCH(bool, onCanvas);
  QFETCH(int, newNodes);
  QFETCH(bool, summaryAnnotations);
  DovSettingsMgr::setCreateSummaryAnnotations(summaryAnnotations);
  Workspace w;
  if (onCanvas)
    w.show();
  const QString before = w.dump();
  const QSet<DovObjectID> idsBefore = w.nodeIds();
  const int entries = w.stack()->count();

  // A fresh table is built for the call. The operation exists before it is executed, so the
  // failure rows too must give a non-null operation; they fail in execute().
  DovSuperDocOperation* op = factories().value(scenario)(w);
  QVERIFY(op);
  op->execute(QStringLiteral("Insert"));
  Workspace::settle();

  // execute() reports nothing here, so a refused insert is recognised by an unchanged dump and an
  // unchanged entry count.
  if (newNodes == 0) {
    QCOMPARE(w.dump(), before);
    QCOMPARE(w.stack()->count(), entries);
    return;
  }
  // However many nodes and connections the insert makes, it is exactly one entry, which lets the
  // single undoLast() below take all of it back.
  QCOMPARE(w.stack()->count(), entries + 1);
  const QString after = w.dump();
  const QSet<DovObjectID> idsAfter = w.nodeIds();
  QVERIFY(after != before);
  QCOMPARE(idsAfter.size(), idsBefore.size() + newNodes);
  // The first round undoes the original execution, the second undoes a redo. An operation that
  // loses track of its objects while redoing would pass the first round and fail the second.
  for (int round = 0; round < 2; ++round) {
    w.stack()->undoLast();
    Workspace::settle();
    QVERIFY(sameDump(w.dump(), before));
    QCOMPARE(w.nodeIds(), idsBefore);
    w.stack()->redoLast();
    Workspace::settle();
    QVERIFY(sameDump(w.dump(), after));
    // The same node again, never a second one.
    QCOMPARE(w.nodeIds(), idsAfter);
  }
}

// What the connect variants wire up, and that undo takes it all back.
void TestNodeInsert::connectionsOfInsertions()
{
  // Each block below has a workspace of its own, as the inserts would otherwise alter the
  // connections the next block starts from.
  const int newest = ITransformerMgr::NEWEST_VERSION;
  {
    // Spliced: A -> Tester -> B, the old connection gone (and back on undo).
    Workspace w;
    auto* op = new TransformerInsertOperation(w.doc(), "Tester", false, newest, {w.aToB});
    op->setConnectMode(2);
    op->execute("Insert Tester");
    auto* tester = w.node(op->insertedNodeId());
    QVERIFY(tester);
    QVERIFY(!w.doc()->linkWithID(w.aToB));
    // Compared as a whole list: A's output must feed the new node and nothing else, so a leftover
    // connection to B fails here as well.
    QCOMPARE(w.out(w.a)->connectedPorts(), QList<DovFeatPort*>{tester->inputs().first()});
    QVERIFY(w.in(w.b)->connectedPorts().contains(tester->outputs().first()));
    // From here on the tester pointer is not used again; the checks go through ids and through
    // nodes that were there before the insert.
    w.stack()->undoLast();
    QVERIFY(w.doc()->linkWithID(w.aToB));
    QCOMPARE(w.out(w.a)->connectedPorts(), QList<DovFeatPort*>{w.in(w.b)});
  }
  {
    // ConnectSingle with outputs [R, A, B]: A by the insertion, then R and B.
    Workspace w;
    auto* op = new ConnectSingleTransformerOperation(
        w.doc(), "Junction", false, {w.out(w.reader)->id(), w.out(w.a)->id(), w.out(w.b)->id()}, 1);
    // The split is already made in the constructor, before execute(): one port becomes the
    // selection of the insertion and the others wait as further ports, in their given order.
    QCOMPARE(op->selection(), QList<DovObjectID>{w.out(w.a)->id()});
    QCOMPARE(op->furtherPorts(), (QList<DovObjectID>{w.out(w.reader)->id(), w.out(w.b)->id()}));
    op->execute("Connect Junction");
    DovFeatPort* input = w.node(op->insertedNodeId())->inputs().first();
    QList<DovNetworkNode*> feeders;
    for (DovFeatPort* p : input->connectedPorts())
      feeders << p->parentNode();
    // A list comparison, so the order counts as well: A first, then the reader and B.
    QCOMPARE(feeders, (QList<DovNetworkNode*>{w.node(w.a), w.node(w.reader), w.node(w.b)}));
  }
  {
    // Named after the port when no name is given; a connection keeps the model's name.
    Workspace w;
    auto* onPort =
        new ConnectTransformerOperation(w.doc(), "Junction", false, w.out(w.a)->id(), 2, QString());
    onPort->execute("Insert Junction on port");
    QCOMPARE(w.node(onPort->insertedNodeId())->name(), w.out(w.a)->name());
    // The counterpart with a name given: it wins over the name of the port.
    auto* named =
        new ConnectTransformerOperation(w.doc(), "Junction", false, w.out(w.b)->id(), 2, "Junction");
    named->execute("Insert Junction on port");
    QCOMPARE(w.node(named->insertedNodeId())->name(), QStringLiteral("Junction"));
    // The connection's name is read after the insert, so this relies on the link still being
    // there. That is unlike the splice in the first block, which removes its link.
    auto* onLink = new ConnectTransformerOperation(w.doc(), "Logger", false, w.readerToA, 1, QString());
    onLink->execute("Insert Logger on Connection");
    // Passes when the names differ. An unnamed connection is let through, since a comparison with
    // an empty name would prove nothing.
    QVERIFY(w.node(onLink->insertedNodeId())->name() != w.doc()->linkWithID(w.readerToA)->name() ||
            w.doc()->linkWithID(w.readerToA)->name().isEmpty());
  }
  {
    // Duplicate on destination: renamed to a valid file name, fed from the
    // source; without the connection when asked.
    Workspace w;
    auto* writerNode = dynamic_cast<DovRecordNode*>(w.doc()->nodeWithID(w.writer));
    auto* op = new DuplicateOnDestinationOperation(w.doc(), w.reader, writerNode->keyword(), "roads copy");
    op->execute("Duplicate on Destination");
    auto* copy = dynamic_cast<DovRecordNode*>(w.node(op->insertedNodeId()));
    QVERIFY(copy);
    QCOMPARE(copy->keyword(), writerNode->keyword());
    QCOMPARE(copy->port()->connectedPorts(), QList<DovFeatPort*>{w.out(w.reader)});
    auto* quiet = new DuplicateOnDestinationOperation(w.doc(), w.reader, writerNode->keyword(), QString());
    // Has to come before execute(), which makes the connection along with the copy.
    quiet->setConnectToSource(false);
    quiet->execute("Duplicate on Destination");
    auto* second = dynamic_cast<DovRecordNode*>(w.node(quiet->insertedNodeId()));
    QVERIFY(second);
    QVERIFY(second->port()->connectedPorts().isEmpty());
  }
}

void TestNodeInsert::placementOnCanvas_data()
{
  QTest::addColumn<QString>("where");
  QTest::newRow("cursor over the canvas") << "cursor";
  QTest::newRow("cursor outside the canvas") << "visible";
  QTest::newRow("between its neighbours") << "between";
  QTest::newRow("right of the selected node") << "right";
  QTest::newRow("no canvas") << "none";
}

// Apart from the row with no canvas, each row sets up one situation, and no position is ever set
// on the operation, so the place found is the operation's own choice.
void TestNodeInsert::placementOnCanvas()
{
  QFETCH(QString, where);
  Workspace w;
  if (where != QLatin1String("none"))
    w.show();
  // Only the two rows about neighbours select anything; the others must find a place without a
  // reference node.
  QList<DovObjectID> selection;
  if (where == QLatin1String("between"))
    selection = {w.reader, w.writer};
  else if (where == QLatin1String("right"))
    selection = {w.b};

  QPointF expected;
  if (where == QLatin1String("cursor")) {
    const QPoint p(500, 400);
    // The cursor is moved and a move event is sent as well: one sets the position, the other lets
    // the widgets notice it. The test then waits until the view counts as under the mouse.
    QCursor::setPos(w.viewport()->mapToGlobal(p));
    QTest::mouseMove(w.viewport(), p);
    QTRY_VERIFY(w.canvas->view()->underMouse());
    const QPointF scene = w.canvas->view()->mapToScene(p);
    // A null point stands for no cursor over the canvas, and QPointF counts (0, 0) as null.
    // Without a cursor position there is nothing to compare, so the row is skipped rather than
    // failed.
    if (w.canvas->cursorScenePos().isNull())
      QSKIP("the platform reports no cursor position");
    // Scene y grows downwards and model y upwards, so the sign is turned: scene (120, 80) is model
    // (120, -80).
    expected = QPointF(scene.x(), -scene.y());
  } else if (where == QLatin1String("visible")) {
    // The mouse left the canvas (the offscreen platform sends no leave of its own).
    w.canvas->view()->setAttribute(Qt::WA_UnderMouse, false);
    QTRY_VERIFY(w.canvas->cursorScenePos().isNull());
    const QRectF r = w.canvas->visibleSceneRect();
    // A sixth in from the left and a third down from the top of what is visible, with y turned for
    // the model. For a rectangle at left 0, top -450, 1200 wide and 900 high this gives x 200 and
    // y -(-450 + 300) = 150.
    expected = QPointF(r.left() + r.width() / 6, -(r.top() + r.height() / 3));
  }

  auto* op =
      new TransformerInsertOperation(w.doc(), "Renamer", false, ITransformerMgr::NEWEST_VERSION, selection);
  op->setConnectMode(0);
  op->execute("Insert Renamer");
  Workspace::settle();
  QVERIFY(!op->isNoOp());
  DovNode* node = op->insertedNode(w.doc());
  QVERIFY(node);
  const QPointF at = node->position();

  if (where == QLatin1String("cursor") || where == QLatin1String("visible")) {
    QCOMPARE(at, expected);
  } else if (where == QLatin1String("between")) {
    // Between the reader (x 0) and the writer (x 1700), off the origin and
    // off the reference node.
    QVERIFY2(at.x() > 300 && at.x() < 1400, qPrintable(QString::number(at.x())));
    // Being between the two x values is not enough, as nodes have a width: the boxes must not
    // overlap either.
    QVERIFY(!node->boundingRect().intersects(w.node(w.reader)->boundingRect()));
  } else if (where == QLatin1String("right")) {
    // B lies at x 1100; only the side is checked, not the distance, which is left to the layout.
    QVERIFY2(at.x() > w.node(w.b)->position().x(), qPrintable(QString::number(at.x())));
  } else {
    // No canvas: made where the model puts it, and undoable.
    w.stack()->undoLast();
    // insertedNode() looks the node up in the document, so it is null after undo and found again
    // after redo, while the operation itself lives on in the history.
    QVERIFY(!op->insertedNode(w.doc()));
    w.stack()->redoLast();
    QVERIFY(op->insertedNode(w.doc()));
  }
}

// A node inserted at a position inside a bookmark joins it; a bookmark
// inserted there does not; one placed by a rule joins the bookmark its place
// lies in.
void TestNodeInsert::bookmarksOfInsertions()
{
  // The bookmark stays in place for the whole test, and the later inserts are judged by whether
  // its contents take them in.
  Workspace w;
  w.show();
  auto* around = new BookmarkInsertOperation(w.doc(), {w.a, w.b}, 1400, 500);
  around->setPosition({400, 200});
  around->execute("Insert Bookmark");
  Workspace::settle();
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(around->insertedNode(w.doc()));
  QVERIFY(bookmark);
  QCOMPARE(bookmark->contents(), (QSet<DovObjectID>{w.a, w.b}));
  // A bookmark put around nodes is sticky, while the empty one inserted further down must not be.
  QVERIFY(bookmark->sticky());
  QCOMPARE(bookmark->size(), QSizeF(1400, 500));

  // Taken from the box instead of worked out from the position, so the point is inside whichever
  // corner the position refers to.
  const QPointF inside = bookmark->boundingRect().center();
  auto* joined =
      new TransformerInsertOperation(w.doc(), "Renamer", false, ITransformerMgr::NEWEST_VERSION, {});
  joined->setConnectMode(0);
  joined->setPosition(inside);
  joined->execute("Insert Renamer");
  // Membership has to be there straight after execute(), without waiting for the event loop.
  QVERIFY(bookmark->contents().contains(joined->insertedNodeId()));

  // No nodes and a size of 0 by 0: a bookmark inserted on its own, at the very point where the
  // transformer has just joined.
  auto* nested = new BookmarkInsertOperation(w.doc(), {}, 0, 0);
  nested->setPosition(inside);
  nested->execute("Insert Bookmark");
  QVERIFY(!bookmark->contents().contains(nested->insertedNodeId()));
  QVERIFY(!dynamic_cast<DovBookmarkNode*>(nested->insertedNode(w.doc()))->sticky());

  auto* byRule =
      new TransformerInsertOperation(w.doc(), "Renamer", false, ITransformerMgr::NEWEST_VERSION, {w.a});
  byRule->setConnectMode(0);
  byRule->execute("Insert Renamer");
  Workspace::settle();
  // The canvas places it beside its upstream node; it joins the bookmark
  // exactly when that place lies inside the bookmark's box.
  DovNode* placed = w.doc()->nodeWithID(byRule->insertedNodeId());
  QVERIFY(placed);
  // Compares two truth values, so the test holds wherever the layout puts the node: inside and a
  // member, or outside and not a member.
  QCOMPARE(bookmark->contents().contains(placed->id()),
           bookmark->boundingRect().contains(placed->position()));
}

void TestNodeInsert::customTransformerInputTakesAttributes()
{
  Workspace w;
  auto* input = new SubDocIOInsertOperation(w.custom, 0);
  input->execute("Insert Transformer Input");
  // The node has to be looked up in the document the operation was built for, here the custom
  // transformer.
  auto* node = dynamic_cast<DovSubDocIONode*>(input->insertedNode(w.custom));
  QVERIFY(node);
  QStringList seen;
  for (DovAttribute* attribute : node->featureType()->attributes())
    seen << attribute->attributeDef().name + "=" + attribute->value(0);
  // The new input has the attributes and first values that Workspace put on In1, in the same
  // order.
  QCOMPARE(seen, (QStringList{"alpha=one", "beta=2"}));

  // Attribute exposure off: none taken.
  w.custom->network()->noInputAttributeExposure = true;
  // Both inputs are made by the same call on the same document, so the switch alone accounts for
  // the difference.
  auto* bare = new SubDocIOInsertOperation(w.custom, 0);
  bare->execute("Insert Transformer Input");
  QVERIFY(
      dynamic_cast<DovSubDocIONode*>(bare->insertedNode(w.custom))->featureType()->attributes().isEmpty());
  auto* output = new SubDocIOInsertOperation(w.custom, 1);
  output->execute("Insert Transformer Output");
  QVERIFY(output->insertedNode(w.custom));
}

// A bookmark or custom transformer input or output opens its title for a
// name as it is inserted; the name typed joins the insert's history entry:
// one undo takes the named node away, one redo brings it back named.
void TestNodeInsert::namingAnInsertedNodeJoinsItsEntry_data()
{
  QTest::addColumn<QString>("kind");
  QTest::newRow("bookmark") << "bookmark";
  QTest::newRow("custom transformer input") << "input";
  QTest::newRow("custom transformer output") << "output";
}

void TestNodeInsert::namingAnInsertedNodeJoinsItsEntry()
{
  QFETCH(QString, kind);
  Workspace w;
  // The node goes into this document and the canvas shows the same one; otherwise there would be
  // no item whose title could open.
  DovDoc* doc = kind == "bookmark" ? static_cast<DovDoc*>(w.doc()) : w.custom;
  w.show(doc);
  const QString before = w.dump();
  const int entries = w.stack()->count();
  NodeInsertOperation* op = nullptr;
  if (kind == "bookmark")
    op = new BookmarkInsertOperation(w.doc(), {}, 0, 0);
  else
    op = new SubDocIOInsertOperation(w.custom, kind == "input" ? 0 : 1);
  op->setPosition({300, -400});
  op->execute("Insert");
  QCOMPARE(w.stack()->count(), entries + 1);
  const DovObjectID id = op->insertedNodeId();
  // The item is looked up anew on each call, because it may appear only some time after the
  // insert. A missing item counts as not editing, so the first wait below also covers the item's
  // arrival.
  auto editing = [&w, id] {
    DovGraphicsItem* shown = w.canvas->sceneController()->itemForObject(id);
    return shown && shown->topLevelItem() && shown->topLevelItem()->isEditing();
  };
  QTRY_VERIFY(editing());
  // The keys go to the viewport, as a user's typing would, and reach the title that is open. The
  // name is later compared exactly, so the typed text has to replace whatever the title held.
  QTest::keyClicks(w.viewport(), "Named");
  QTest::keyClick(w.viewport(), Qt::Key_Return);
  QTRY_VERIFY(!editing());
  QCOMPARE(doc->nodeWithID(id)->name(), QStringLiteral("Named"));
  // The name has changed but the count has not: a rename recorded as an entry of its own would
  // fail here, and would then need two undos to get back to the start.
  QCOMPARE(w.stack()->count(), entries + 1);
  const QString named = w.dump();

  // A single undo must lead all the way to the dump from before the insert, not to a node with its
  // default name.
  w.stack()->undoLast();
  QVERIFY(!doc->nodeWithID(id));
  QVERIFY(sameDump(w.dump(), before));
  w.stack()->redoLast();
  QVERIFY(doc->nodeWithID(id));
  QCOMPARE(doc->nodeWithID(id)->name(), QStringLiteral("Named"));
  QVERIFY(sameDump(w.dump(), named));
}

// A transformer dropped on a connection of a real canvas: its tool bar ends
// with the disconnect entry and the output port group; the entries act as
// one history step each, the disconnect entry once, and nothing once the
// history has dropped the insertion.
void TestNodeInsert::autoInsertPopupEntries()
{
  // Replaces the tool bar's usual content with an empty bar, so that the three actions counted
  // below are just those the insertion adds: separator, disconnect entry and port group. It must
  // be in place before the canvas makes a tool bar.
  DovGraphicsToolbarProxy::setBuildFunctionForTests(
      [](const DovGraphicsToolbarProxy::Builder&, DovGraphicsItem*) { return new DovGraphicsToolbarProxy; });
  // Set explicitly, as the checks below expect the first output to be connected and the second
  // not.
  DovSettingsMgr::setOutputPortSelection(0);
  Workspace w;
  w.show();
  auto* op =
      new TransformerInsertOperation(w.doc(), "Tester", false, ITransformerMgr::NEWEST_VERSION, {w.aToB});
  op->setConnectMode(2);
  op->execute("Insert Tester");
  Workspace::settle();
  const DovObjectID tester = op->insertedNodeId();
  auto* proxy =
      dynamic_cast<DovGraphicsToolbarProxy*>(w.canvas->sceneController()->popupToolBarForObject(tester));
  QVERIFY(proxy);
  const QList<QAction*> actions = proxy->actions();
  // Checked before the list is indexed; the order of the three entries is part of what is tested.
  QCOMPARE(actions.size(), 3);
  QVERIFY(actions[0]->isSeparator());
  auto* disconnect = qobject_cast<DovDisconnectPopupAction*>(actions[1]);
  QVERIFY(disconnect);
  QCOMPARE(disconnect->objectName(), QStringLiteral("disconnect"));
  QCOMPARE(disconnect->toolTip(), QStringLiteral("Undo Automatic Connections"));
  QCOMPARE(disconnect->shortcut(), QKeySequence(Qt::Key_Space));
  auto* group = qobject_cast<DovGraphicPopMoreAction*>(actions[2]);
  QVERIFY(group);
  QCOMPARE(group->text(), QStringLiteral("Change output port connection"));
  const QList<QAction*> ports = group->rowActions();
  // One row entry for each output, in port order, so ports[1] stands for output 1 of the new node
  // in the checks below.
  QCOMPARE(ports.size(), w.node(tester)->outputs().size());
  QVERIFY(ports[0]->isChecked());
  QVERIFY(!ports[1]->isChecked());
  // Writes a picture of the canvas only when the variable holds a file path; a normal run skips
  // it.
  if (const QString shot = qEnvironmentVariable("NODEINSERT_SCREENSHOT"); !shot.isEmpty())
    w.canvas->grab().save(shot);

  // A second output to B: one step, both checked.
  const int entries = w.stack()->count();
  // The entry is a toggle: this trigger connects output 1 to B, the next one disconnects it, and
  // each is one history step with a text of its own.
  ports[1]->trigger();
  QCOMPARE(w.stack()->count(), entries + 1);
  QCOMPARE(w.lastText(), QStringLiteral("Add Automatic Connection(s)"));
  QVERIFY(ports[1]->isChecked());
  QVERIFY(w.in(w.b)->connectedPorts().contains(w.node(tester)->outputs().at(1)));
  // And off again: both connections of that port to B go in one step.
  ports[1]->trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Remove Automatic Connection(s)"));
  QVERIFY(!w.in(w.b)->connectedPorts().contains(w.node(tester)->outputs().at(1)));

  // The disconnect entry: one reversal, then hidden and spent.
  const QString beforeReverse = w.dump();
  disconnect->trigger();
  QCOMPARE(w.lastText(), QStringLiteral("Undo Automatic Connection(s)"));
  QVERIFY(!disconnect->isVisible());
  // The original connection is back under its old id, not replaced by a new one between the same
  // ports.
  QVERIFY(w.doc()->linkWithID(w.aToB));
  QVERIFY(w.out(w.a)->connectedPorts() == QList<DovFeatPort*>{w.in(w.b)});
  const int afterReverse = w.stack()->count();
  disconnect->trigger();
  // The second trigger must add no entry, which shows that the reversal can be used just once.
  QCOMPARE(w.stack()->count(), afterReverse);
  // The reversal is itself an ordinary step: undoing it restores the spliced connections as they
  // stood before it.
  w.stack()->undoLast();
  QCOMPARE(w.dump(), beforeReverse);

  // The history drops the insertion: the entries do nothing.
  QPointer<DovReconnectPopupAction> port0 = qobject_cast<DovReconnectPopupAction*>(ports[0]);
  // Clears the history, and the insertion with it; op must not be used after this line. The pop-up
  // entries are still alive and have to cope with that: insertion() turns null, and a trigger
  // changes neither the history nor the model.
  w.stack()->reset();
  QVERIFY(!disconnect->insertion());
  const QString dropped = w.dump();
  port0->trigger();
  QCOMPARE(w.stack()->count(), 0);
  QCOMPARE(w.dump(), dropped);

  // The entries go with the tool bar.
  QPointer<QAction> guard(disconnect);
  w.canvas->sceneController()->removePopupToolBar(w.canvas->sceneController()->itemForObject(tester));
  // Waited for instead of checked at once, since the tool bar and its actions may be deleted only
  // when the event loop runs.
  QTRY_VERIFY(!guard);
}

// Supplies main() with the application object the canvas needs. The moc include after it is
// required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestNodeInsert)
#include "tst_nodeinsert.moc"
