// Tests of the canvas change notifier (batching, ordering, child flags,
// requests, the canvas list, canvas-edit brackets turned into history
// entries) and of the geometry operations it records (bounding boxes and
// connection bend points), over model documents built with DovModelBuilder.

#include "dovdoccanvasnotifier.h"
#include "dovsuperdoccompoundoperation.h"
#include "linkaddvertexoperation.h"
#include "linkmovepointoperation.h"
#include "linkremoveextrapointsoperation.h"
#include "linkremovevertexoperation.h"
#include "objectboundingboxoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "seams/seamstest.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The model's delegate of the tests, handing every new document the
// program's canvas notifier.
class CanvasNotifierDelegate : public RecordingDelegate
{
  Q_OBJECT
public:
  using RecordingDelegate::RecordingDelegate;
  // Runs whenever the model makes a document, main or sub, so the delegate has to be set on the
  // super document before the document that is to be watched is created.
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

// A bookmark whose dependencies the test chooses, to make cycles the model
// itself never builds.
class DependentBookmark : public DovBookmarkNode
{
public:
  // Hands back the test's list unchanged, so an object may even name itself. Since the list is
  // read at the moment of the call, a test can change the graph after the bookmark is in the
  // document.
  QList<DovObject*> dependencies() const override { return deps; }
  // Plain borrowed pointers. They must be emptied before the model deletes the bookmarks, or a
  // dependency could point at a deleted object.
  QList<DovObject*> deps;
};

// Makes a batch comparable as text whatever order the notifier listed its ids in. The parameter is
// a copy, so the sort leaves the caller's list alone.
QString idList(QList<qulonglong> ids)
{
  // Sorts as numbers and before the conversion: {12, 5} gives "5,12", while sorting the strings
  // would give "12,5".
  std::sort(ids.begin(), ids.end());
  QStringList parts;
  for (qulonglong id : ids)
    parts << QString::number(id);
  return parts.join(',');
}

// Every signal of a notifier as one line, in emission order.
class SignalLog : public QObject
{
public:
  // Connects with this object as the context, so the connections end with the log. Tests create it
  // after the Workspace, which has already drained the signals of its own setup.
  explicit SignalLog(DovDocCanvasNotifier* n)
  {
    connect(n, &DovDocAppNotifier::objectsRemoved, this,
            [this](QList<qulonglong> ids) { lines << "removed " + idList(ids); });
    connect(n, &DovDocAppNotifier::objectsAdded, this,
            [this](QList<qulonglong> ids) { lines << "added " + idList(ids); });
    // Writes each entry as id=0xflags, for example "7=0x2,9=0x1", with the ids in ascending order.
    // The raw set is kept as well, so tests can check flags without parsing text.
    connect(n, &DovDocAppNotifier::objectsModified, this, [this](DovDocAppNotifier::ModificationSet set) {
      QList<qulonglong> ids = set.keys();
      std::sort(ids.begin(), ids.end());
      QStringList parts;
      for (qulonglong id : ids)
        parts << QStringLiteral("%1=0x%2").arg(id).arg(int(set.value(id)), 0, 16);
      lines << "modified " + parts.join(',');
      modified.append(set);
    });
    connect(n, &DovDocAppNotifier::graphCleared, this, [this] { lines << "cleared"; });
    connect(n, &DovDocCanvasNotifier::executeLayout, this, [this] { lines << "layout"; });
    // The request travels as a map from id to a number, logged as "id:number" sorted by id. An
    // expected string therefore has to list the lower id first.
    connect(n, &DovDocCanvasNotifier::changeSelection, this, [this](DovDocCanvasNotifier::SelectionSet sel) {
      QList<qulonglong> ids = sel.keys();
      std::sort(ids.begin(), ids.end());
      QStringList parts;
      for (qulonglong id : ids)
        parts << QStringLiteral("%1:%2").arg(id).arg(sel.value(id));
      lines << "select " + parts.join(',');
    });
    connect(n, &DovDocCanvasNotifier::scrollToObj, this,
            [this](DovObjectID id) { lines << "scroll " + QString::number(id); });
    connect(n, &DovDocCanvasNotifier::generatePopupActions, this,
            [this](QList<QAction*> actions) { lines << "popup " + QString::number(actions.size()); });
  }
  // Matches a whole line, so "added 7" is not found in "added 7,8". It returns -1 when the line is
  // absent.
  int indexOf(const QString& line) const { return int(lines.indexOf(line)); }
  QStringList take()
  {
    // Both records are emptied together, so a later check of the modification sets cannot see a
    // delivery from before the call.
    modified.clear();
    return std::exchange(lines, {});
  }
  // Every modification delivered, merged over the stages of the delivery.
  DovDocAppNotifier::ModificationSet allModified() const
  {
    // Flags of one id are joined with OR: 0x2 in one stage and 0x1 in another give 0x3. An id seen
    // for the first time starts from an empty flag set.
    DovDocAppNotifier::ModificationSet all;
    for (const auto& set : modified)
      for (auto it = set.cbegin(); it != set.cend(); ++it)
        all[it.key()] |= it.value();
    return all;
  }
  // The index of the delivery stage that carried an id's modification.
  int stageOf(DovObjectID id) const
  {
    // The result counts modification signals only and is no index into the log's lines. It is the
    // first stage holding the id, or -1 if no stage does.
    for (int i = 0; i < modified.size(); ++i)
      if (modified[i].contains(id))
        return i;
    return -1;
  }

  QStringList lines;
  QList<DovDocAppNotifier::ModificationSet> modified;
};

// Lets the notifier's 0 ms timer fire.
void runEventLoopPass()
{
  // The second call picks up work that handlers queued during the first, so one helper call covers
  // a delivery and its direct consequences.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The document contents of a dump, without the history's entry lines.
QString contents(const DovSuperDoc& sd)
{
  // An undone entry can still be listed in the history, so a full dump after an undo would differ
  // from the one taken before the edit. With the entry lines cut out, equal text means equal
  // document contents.
  QStringList lines = dovDump(sd).split('\n');
  lines.erase(
      std::remove_if(lines.begin(), lines.end(),
                     [](const QString& l) { return l.trimmed().startsWith(QLatin1String("entry ")); }),
      lines.end());
  return lines.join('\n');
}

// reader -> Renamer_1 -> writer, a second Renamer apart, all on the
// notifier of the main document.
struct Workspace
{
  // The super document is obtained from this builder, so the raw pointer below is usable only as
  // long as the Workspace lives.
  DovModelBuilder builder;
  DovSuperDoc* sd = nullptr;
  // Ids are kept instead of pointers because some tests delete nodes. The accessors below look the
  // object up anew on each call.
  DovObjectID reader = 0, renamer = 0, writer = 0, spare = 0, link1 = 0, link2 = 0;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    sd = builder.superDoc();
    // The order matters: clearing makes a fresh main document, which asks the delegate for its
    // notifier. A delegate set after that would come too late for the main document.
    auto* delegate = new CanvasNotifierDelegate(sd);
    sd->setDelegate(delegate);
    sd->clear(); // a main document with the canvas notifier
    // Several tests rely on these start positions: reader (0, 0), Renamer_1 (200, 0), writer (400,
    // 0) and Renamer_2 (200, -300). Changing one means changing the expected values there.
    reader = builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1", {0, 0});
    renamer = builder.transformer("Renamer", "Renamer_1", {200, 0});
    writer = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {400, 0});
    spare = builder.transformer("Renamer", "Renamer_2", {200, -300});
    link1 = builder.link(reader, "out:roads", renamer, "in:Input");
    link2 = builder.link(renamer, "out:Output", writer, "in:out");
    // Drops any history left by building and takes the current state as unmodified, so tests can
    // count entries from zero. The event loop pass after it delivers the reports of the setup
    // before a test attaches its log.
    sd->operationStack->reset();
    runEventLoopPass();
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
  DovDocCanvasNotifier* notifier() const
  {
    // Gives null if the document's notifier is of another class, which is what the first test
    // checks.
    return qobject_cast<DovDocCanvasNotifier*>(main()->appNotifier());
  }
  DovNode* node(DovObjectID id) const { return main()->nodeWithID(id); }
  // Gives null when the id belongs to no link or to a link of another class; the tests call it
  // only with link1 and link2.
  DovFeatLink* link(DovObjectID id) const { return dynamic_cast<DovFeatLink*>(main()->linkWithID(id)); }
  DovSuperDocOperationStack* stack() const { return sd->operationStack; }
  // With an empty stack this would ask for index -1, so callers check that count() is 1 first.
  QString lastText() const { return stack()->text(stack()->count() - 1); }
};

} // namespace

class TestCanvasNotifier : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test runs this pair around each test function, and around each row of the data-driven ones,
  // so a row never starts in the state of the row before.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void everyDocumentGetsTheCanvasNotifier();
  void initialPopulationRegistersWithoutSignals();
  void reportsOfOnePassAreOneDelivery();
  void removalsFirstThenDependencyOrder();
  void addThenRemoveCancels();
  void removeThenAddDeliversBoth();
  // Qt Test calls the slot with the _data suffix to fill a table, then runs the slot of the same
  // name once for each row.
  void childFlagsLiftToTopLevel_data();
  void childFlagsLiftToTopLevel();
  void modificationOfPendingAddIsDropped();
  void dependencyCycleIsDeliveredWithoutHanging();
  void requestsGoWithTheNextDelivery();
  void suspendedTimerAccumulates();
  void graphClearedForgetsPending();
  void queriesAnswerFromTheModel();
  void canvasListKeepsBindingOrder();

  void moveGestureIsOneUndoableEntry();
  void gestureTexts_data();
  void gestureTexts();
  void emptyGestureLeavesNoEntry_data();
  void emptyGestureLeavesNoEntry();
  void nestedBracketsFreezeOnce();
  void endWithoutStartResetsDepth();
  void ownerTakesTheGesture();
  void drawnSizeOnlyFillsAnUnsetSize();
  void operationsExecutedDuringGestureJoinItsEntry();

  void vertexMoveOperations();
  void vertexAddAndRemoveOperations();
  void boundingBoxCarriesCollapsedBookmark();
  void boundingBoxValueKinds();
  void boundingBoxStructuralAndMembership();
};

void TestCanvasNotifier::everyDocumentGetsTheCanvasNotifier()
{
  Workspace ws;
  QVERIFY(ws.notifier());
  QCOMPARE(ws.notifier()->document(), static_cast<DovDoc*>(ws.main()));
  DovModelBuilder::SubDocument sub = ws.builder.subDocument("Sub");
  // The sub-document is created after the delegate was set, and it must get a notifier of the same
  // class through the same factory call.
  QVERIFY(qobject_cast<DovDocCanvasNotifier*>(sub.document()->appNotifier()));
  // The name has to be known to the meta-type system and resolve to the very id of qulonglong. An
  // alias registered as a type of its own would not compare equal in the next check.
  QVERIFY(QMetaType::fromName("DovObjectID").isValid());
  QCOMPARE(QMetaType::fromName("DovObjectID").id(), QMetaType::fromType<qulonglong>().id());
}

// Puts a second notifier beside the document's own one, to see what the constructor does when the
// objects already exist.
void TestCanvasNotifier::initialPopulationRegistersWithoutSignals()
{
  Workspace ws;
  // A second notifier on a filled document: registered at once, nothing pending.
  DovDocCanvasNotifier fresh(ws.main());
  SignalLog log(&fresh);
  // The six are reader, two Renamers, writer and two connections. They are listed before the event
  // loop has run, so registration happens in the constructor and not in the first delivery.
  const QList<qulonglong> order = fresh.objectIDsInOrder(0x7FF7D);
  QCOMPARE(order.size(), 6);
  // Connections come after the nodes they join.
  for (DovObjectID link : {ws.link1, ws.link2})
    for (DovObjectID node : {ws.reader, ws.renamer, ws.writer})
      if (ws.link(link)->dependencies().contains(ws.node(node)))
        QVERIFY(order.indexOf(node) < order.indexOf(link));
  // The timer started by the population still fires once: a bare layout.
  runEventLoopPass();
  QCOMPARE(log.lines, QStringList{"layout"});
}

// Two moves of the reader and one change of the spare must merge into a single modification set
// and a single layout request.
void TestCanvasNotifier::reportsOfOnePassAreOneDelivery()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  ws.node(ws.reader)->setPosition({10, 10});
  ws.node(ws.reader)->setPosition({20, 20});
  ws.node(ws.spare)->setZPosition(3);
  QVERIFY(log.lines.isEmpty()); // nothing before the event loop runs
  // The reports are held and the timer is running, although nothing has been emitted yet.
  QVERIFY(ws.notifier()->isBatchPending());
  runEventLoopPass();
  QCOMPARE(log.lines.count("layout"), 1);
  QCOMPARE(log.modified.size(), 1);
  // Exact equality, not a bit test: two moves merge into the one move flag and bring no other flag
  // along.
  QCOMPARE(int(log.modified.first().value(ws.reader)), int(DovObjProps::ModMoved));
  QCOMPARE(int(log.modified.first().value(ws.spare)), int(DovObjProps::ModGeneral));
  // A pass with nothing pending delivers nothing.
  log.take();
  runEventLoopPass();
  QVERIFY(log.lines.isEmpty());
}

// Mixes four kinds of change in one pass, reported in an order unlike the expected one, so the
// delivery has to sort them itself.
void TestCanvasNotifier::removalsFirstThenDependencyOrder()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  // In one pass: a modification, a removal, a new node and a connection to it.
  ws.node(ws.reader)->setPosition({5, 5});
  // Deleting the node is enough; its removal reaches the notifier through the model, with no
  // explicit call here.
  delete ws.node(ws.spare);
  const DovObjectID third = ws.builder.transformer("Renamer", "Renamer_3", {600, 0});
  const DovObjectID link3 = ws.builder.link(ws.renamer, "out:Output", third, "in:Input");
  QVERIFY(third && link3);
  runEventLoopPass();

  const QStringList lines = log.lines;
  // The removal comes out first although the move was reported before it, and the line names the
  // spare alone.
  QCOMPARE(lines.first(), "removed " + QString::number(ws.spare));
  // The whole-line lookups also prove that node and connection come in separate added signals. One
  // shared signal would read "added x,y" and give -1 for both.
  const int addedNode = log.indexOf("added " + QString::number(third));
  const int addedLink = log.indexOf("added " + QString::number(link3));
  QVERIFY2(addedNode > 0 && addedLink > addedNode, qPrintable(lines.join(" | ")));
  // The reader's move arrives in the first stage, the connection in a later one.
  int readerModified = -1;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith("modified") && lines[i].contains(QString::number(ws.reader) + "=0x2"))
      readerModified = i;
  QVERIFY(readerModified > 0 && readerModified < addedLink);
  // Layout is asked for once, after the last stage, so it can count on all the new objects being
  // known.
  QCOMPARE(lines.last(), QStringLiteral("layout"));
  QCOMPARE(lines.count("layout"), 1);
}

// A pending addition and a removal cancel each other, so a canvas never hears of an object that is
// already gone.
void TestCanvasNotifier::addThenRemoveCancels()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  const DovObjectID extra = ws.builder.transformer("Renamer", "Renamer_9", {0, 500});
  // The selection request for the object must vanish with it; otherwise a "select" line would
  // follow the layout.
  ws.notifier()->selectObject(extra, 1);
  delete ws.node(extra);
  runEventLoopPass();
  // The timer had already been started, so the pass still ends in a layout request, with nothing
  // before it.
  QCOMPARE(log.lines, QStringList{"layout"});
  QVERIFY(!ws.notifier()->objectIDsInOrder(0).contains(extra));
}

// The opposite order must not cancel, since the canvases already know the object. The notifier is
// called directly, so the node stays alive and keeps its id, and both signals carry the same
// number.
void TestCanvasNotifier::removeThenAddDeliversBoth()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  DovNode* spare = ws.node(ws.spare);
  ws.notifier()->onObjectRemoved(spare, false);
  ws.notifier()->onObjectAdded(spare);
  runEventLoopPass();
  const QString id = QString::number(ws.spare);
  QCOMPARE(log.lines, (QStringList{"removed " + id, "added " + id, "layout"}));
}

// Each row gives the reported flags and how they should be split between the top-level object and
// the child. 0x3, for instance, splits into 0x2 above and 0x1 on the child.
void TestCanvasNotifier::childFlagsLiftToTopLevel_data()
{
  QTest::addColumn<int>("reported");
  QTest::addColumn<bool>("added");
  QTest::addColumn<int>("onTop");
  QTest::addColumn<int>("onChild");
  QTest::newRow("moved") << 0x2 << false << 0x2 << 0;
  QTest::newRow("moved and general") << 0x3 << false << 0x2 << 0x1;
  QTest::newRow("all lifted bits") << 0x1E << false << 0x1E << 0;
  QTest::newRow("visibility stays") << 0x400 << false << 0 << 0x400;
  // An added child counts as no added object of its own. It becomes modifications: 0x1E on its
  // top-level object and 0x421 on the child, which have no bit in common.
  QTest::newRow("child added") << 0 << true << 0x1E << 0x421;
}

void TestCanvasNotifier::childFlagsLiftToTopLevel()
{
  QFETCH(int, reported);
  QFETCH(bool, added);
  QFETCH(int, onTop);
  QFETCH(int, onChild);
  Workspace ws;
  DovNode* top = ws.node(ws.renamer);
  // A failed QVERIFY leaves the test function, so this also guards the call of first() on the next
  // line, which needs a non-empty list.
  QVERIFY(!top->children().isEmpty());
  DovObject* child = top->children().first();
  // Reported on a grandchild when there is one: lifting walks every level.
  if (!child->children().isEmpty())
    child = child->children().first();
  SignalLog log(ws.notifier());
  if (added)
    ws.notifier()->onObjectAdded(child);
  else
    ws.notifier()->onObjectModified(child, QFlags<DovObjProps::Modification>::fromInt(reported));
  runEventLoopPass();
  // Parent and child flags can arrive in different signals, so the stages are merged before the
  // two values are compared.
  const DovDocAppNotifier::ModificationSet set = log.allModified();
  QCOMPARE(int(set.value(ws.renamer)), onTop);
  QCOMPARE(int(set.value(child->id())), onChild);
  // value() gives 0 for a missing id too, so this separate check makes sure that a child without
  // flags of its own is left out of the set altogether.
  QCOMPARE(set.contains(child->id()), onChild != 0);
  // A child depends on its top-level object: it arrives in a later stage.
  if (onTop && onChild)
    QVERIFY(log.stageOf(ws.renamer) < log.stageOf(child->id()));
}

// An object whose addition is still pending is read by the canvases as it stands at delivery, so
// changes to it or to its children before then add no information.
void TestCanvasNotifier::modificationOfPendingAddIsDropped()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  const DovObjectID extra = ws.builder.transformer("Renamer", "Renamer_9", {0, 500});
  DovObject* port = ws.node(extra)->children().first();
  // The port is a child of the pending node, so its flag has to be dropped because of its
  // top-level object and not because of its own id.
  ws.notifier()->onObjectModified(port, DovObjProps::ModVisibility);
  ws.node(extra)->setPosition({1, 1});
  runEventLoopPass();
  QCOMPARE(log.lines, (QStringList{"added " + QString::number(extra), "layout"}));
}

// Covers a cycle of two, an object that depends on itself, and one that only hangs on a cycle. A
// sort that waited for all dependencies to be delivered would never finish on these.
void TestCanvasNotifier::dependencyCycleIsDeliveredWithoutHanging()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  auto* a = new DependentBookmark;
  auto* b = new DependentBookmark;
  auto* self = new DependentBookmark;
  auto* after = new DependentBookmark; // depends on the cycle only
  for (DependentBookmark* bm : {a, b, self, after})
    QVERIFY(ws.main()->insertTopLevel(bm, 0, true));
  // The edges are set once all four bookmarks are in the document and before the event loop runs,
  // so the ordering step of the delivery meets the complete cycle.
  a->deps = {b};
  b->deps = {a};
  self->deps = {self};
  after->deps = {a};
  const DovNode* reader = ws.node(ws.reader);
  ws.node(ws.reader)->setPosition({7, 7});
  runEventLoopPass();

  // Every added object arrives exactly once; the ordinary modification too.
  QList<qulonglong> added;
  // Gathers the ids from all added signals, because the notifier is free to spread them over
  // several stages. mid(6) cuts off the six characters of "added ".
  for (const QString& line : std::as_const(log.lines))
    if (line.startsWith("added "))
      for (const QString& id : line.mid(6).split(','))
        added << id.toULongLong();
  std::sort(added.begin(), added.end());
  QList<qulonglong> expected{a->id(), b->id(), self->id(), after->id()};
  std::sort(expected.begin(), expected.end());
  // Sorted lists are compared, not sets: an object delivered twice would make the list longer and
  // fail here.
  QCOMPARE(added, expected);
  QCOMPARE(log.lines.last(), QStringLiteral("layout"));
  QVERIFY(log.lines.join('|').contains(QString::number(reader->id()) + "=0x2"));

  // Modifications in a cycle, and the full order, end as well.
  log.take();
  ws.notifier()->onObjectModified(a, DovObjProps::ModGeneral);
  ws.notifier()->onObjectModified(b, DovObjProps::ModGeneral);
  ws.notifier()->onObjectModified(self, DovObjProps::ModGeneral);
  runEventLoopPass();
  // Objects in a cycle have no valid order among themselves, so the three modifications are
  // expected together in one stage.
  QCOMPARE(log.modified.size(), 1);
  QCOMPARE(log.modified.first().size(), 3);
  const QList<qulonglong> order = ws.notifier()->objectIDsInOrder(0x7FF7D);
  // Ten is the six objects of the workspace plus the four bookmarks. The set in the next check
  // would be smaller if an id were listed twice.
  QCOMPARE(order.size(), 10);
  QCOMPARE(QSet<qulonglong>(order.cbegin(), order.cend()).size(), 10);
  // A cycle elsewhere must not spoil the order of ordinary objects: a node still precedes its
  // connection.
  QVERIFY(order.indexOf(ws.reader) < order.indexOf(ws.link1));
  // Break the cycle before the model deletes the objects.
  for (DependentBookmark* bm : {a, b, self, after})
    bm->deps.clear();
}

// Separates requests that start the timer from those that only wait for it, and fixes their order
// behind the layout.
void TestCanvasNotifier::requestsGoWithTheNextDelivery()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  // A scroll request alone starts nothing.
  ws.notifier()->requestScrollTo(ws.writer);
  ws.notifier()->requestScrollTo(ws.reader);
  runEventLoopPass();
  QVERIFY(log.lines.isEmpty());

  QAction action(nullptr);
  // The selection request starts the delivery, which then also takes along the two scroll requests
  // left waiting above.
  ws.notifier()->selectObjects({ws.reader, ws.writer}, 1);
  // A later request for the same id replaces the earlier value: the writer ends at 4, neither 1
  // nor the combination 5.
  ws.notifier()->selectObject(ws.writer, 4);
  ws.notifier()->addPopupAction(&action);
  runEventLoopPass();
  const QString r = QString::number(ws.reader), w = QString::number(ws.writer);
  // The log sorts by id, so the expected text depends on which of the two nodes has the lower one.
  const QString sel = ws.reader < ws.writer ? r + ":1," + w + ":4" : w + ":4," + r + ":1";
  // Selection and scrolling follow the layout, when objects have their places. Both scroll
  // requests are kept and come in the order they were made, writer first.
  QCOMPARE(log.lines, (QStringList{"layout", "select " + sel, "scroll " + w, "scroll " + r, "popup 1"}));
}

// Suspending holds back the delivery but not the collecting, so a change made meanwhile must
// appear later and not get lost.
void TestCanvasNotifier::suspendedTimerAccumulates()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  ws.notifier()->suspendBatchTimer();
  ws.node(ws.reader)->setPosition({1, 2});
  runEventLoopPass();
  QVERIFY(log.lines.isEmpty());
  ws.notifier()->resumeBatchTimer();
  runEventLoopPass();
  QVERIFY(log.lines.isEmpty()); // resuming flushes nothing by itself
  // This report starts the timer again, and the delivery carries the reader's earlier move
  // together with this one in a single set.
  ws.node(ws.writer)->setPosition({3, 4});
  runEventLoopPass();
  QCOMPARE(log.modified.size(), 1);
  QVERIFY(log.modified.first().contains(ws.reader));
  QVERIFY(log.modified.first().contains(ws.writer));
}

// Clearing is announced at once, not with the batch, so canvases let go of their items before
// anything else reaches them.
void TestCanvasNotifier::graphClearedForgetsPending()
{
  Workspace ws;
  SignalLog log(ws.notifier());
  ws.node(ws.reader)->setPosition({1, 2});
  ws.notifier()->onGraphCleared();
  QCOMPARE(log.lines, QStringList{"cleared"});
  // The document still has its nodes; it is the notifier that no longer lists them.
  QVERIFY(ws.notifier()->objectIDsInOrder(0).isEmpty());
  runEventLoopPass();
  // The timer started by the move still fires, but the move itself is forgotten, so only a bare
  // layout follows.
  QCOMPARE(log.lines, (QStringList{"cleared", "layout"}));
}

// Checks the lookups a canvas makes by id. An unknown id must give a neutral answer: type 0, not
// displayed, an empty list.
void TestCanvasNotifier::queriesAnswerFromTheModel()
{
  Workspace ws;
  DovDocCanvasNotifier* n = ws.notifier();
  QCOMPARE(n->objectType(ws.renamer), 64);
  QCOMPARE(n->objectType(ws.link1), 256);
  QCOMPARE(n->objectType(999999), 0);
  QVERIFY(n->isObjectDisplayed(ws.renamer));
  QVERIFY(!n->isObjectDisplayed(999999));
  QVERIFY(!n->forwardToObject(ws.renamer, nullptr));
  QVERIFY(n->objectAndChildIDs(999999).isEmpty());

  // The id, then displayed descendants depth first, a parent before its children.
  const QList<qulonglong> ids = n->objectAndChildIDs(ws.renamer);
  QCOMPARE(ids.first(), ws.renamer);
  QList<qulonglong> expected{ws.renamer};
  // Rebuilds the expected order independently. A child that is not displayed is skipped with its
  // whole subtree, since the walk goes down only through displayed children. std::function lets
  // the lambda call itself.
  std::function<void(DovObject*)> walk = [&](DovObject* o) {
    for (DovObject* c : o->children())
      if (c->isDisplayed()) {
        expected << c->id();
        walk(c);
      }
  };
  walk(ws.node(ws.renamer));
  QCOMPARE(ids, expected);
  // Makes sure that the comparison covered more than the root, and that index 1 used below exists.
  QVERIFY(ids.size() > 1);
  // A child id is not a registered top-level object.
  QVERIFY(n->objectAndChildIDs(ids.at(1)).isEmpty());

  // An object deleted while reports are suspended is never touched again.
  ws.main()->suspendReports(true);
  delete ws.node(ws.spare);
  ws.main()->suspendReports(false);
  QVERIFY(n->objectAndChildIDs(ws.spare).isEmpty());
  // The count is still six because the deleted node's id stays registered; only questions about
  // the object itself come back empty or 0.
  QCOMPARE(n->objectIDsInOrder(0x7FF7D).size(), 6);
  QCOMPARE(n->objectType(ws.spare), 0);
}

void TestCanvasNotifier::canvasListKeepsBindingOrder()
{
  Workspace ws;
  DovDocCanvasNotifier* n = ws.notifier();
  // The list never dereferences its entries.
  auto* first = reinterpret_cast<DovCanvas*>(quintptr(0x1000));
  // The two values are made-up addresses that serve only to tell the entries apart, so the test
  // needs no real canvas.
  auto* second = reinterpret_cast<DovCanvas*>(quintptr(0x2000));
  QVERIFY(!n->firstCanvas());
  n->addCanvas(first);
  n->addCanvas(second);
  // Adding a canvas again neither doubles it nor moves it to the end.
  n->addCanvas(first);
  QCOMPARE(n->canvases(), (QList<DovCanvas*>{first, second}));
  QCOMPARE(n->firstCanvas(), first);
  // The first canvas is simply the oldest one still bound, so removing it passes the role to the
  // next.
  n->removeCanvas(first);
  QCOMPARE(n->firstCanvas(), second);
  // Both invented pointers have to be out of the list before the workspace is destroyed.
  n->removeCanvas(second);
  QVERIFY(n->canvases().isEmpty());
}

// Follows a drag from the opening bracket to undo and redo, and compares whole document dumps, so
// a side effect on another object would show as well.
void TestCanvasNotifier::moveGestureIsOneUndoableEntry()
{
  Workspace ws;
  DovDocCanvasNotifier* n = ws.notifier();
  const QString before = contents(*ws.sd);
  QVERIFY(!ws.stack()->isModified());

  // A drag reports several intermediate positions; the last one counts.
  n->startUpdates();
  QVERIFY(ws.stack()->isFrozen());
  // Inside a bracket the notifier only records. A second report for the same object replaces the
  // first, so (210, 5) never becomes an undo step.
  n->updateObject(ws.renamer, DovObjProps::ModMoved, QPointF(210, 5));
  n->updateObject(ws.renamer, DovObjProps::ModMoved, QPointF(250, -40));
  n->endUpdates_slot();
  QVERIFY(!ws.stack()->isFrozen());

  QCOMPARE(ws.stack()->count(), 1);
  QCOMPARE(ws.lastText(), QStringLiteral("Move 1 Object(s)"));
  QCOMPARE(ws.node(ws.renamer)->position(), QPointF(250, -40));
  // The gesture leaves the document modified, and undoing it must return to the unmodified state,
  // not just to the old position.
  QVERIFY(ws.stack()->isModified());
  const QString after = contents(*ws.sd);
  QVERIFY(after != before);

  ws.stack()->undoLast();
  QCOMPARE(ws.node(ws.renamer)->position(), QPointF(200, 0));
  QCOMPARE(contents(*ws.sd), before);
  QVERIFY(!ws.stack()->isModified());
  ws.stack()->redoLast();
  QCOMPARE(contents(*ws.sd), after);

  // The model's reports of the move reach the canvases as a move.
  SignalLog log(n);
  ws.stack()->undoLast();
  runEventLoopPass();
  // This is the first event loop pass since the gesture, so reports of several steps may have
  // merged. Hence only the move bit is tested, not equality.
  QVERIFY(log.modified.value(0).value(ws.renamer) & DovObjProps::ModMoved);
}

// The rows fix which edit names the entry when a gesture holds several kinds: a vertex move wins
// over a resize, and a resize over a move. Only a pure move shows the number of objects.
void TestCanvasNotifier::gestureTexts_data()
{
  QTest::addColumn<QString>("edits");
  QTest::addColumn<QString>("text");
  QTest::newRow("vertex and resize") << "vertex resize"
                                     << "Move Link Vertex";
  QTest::newRow("resize and move") << "move resize"
                                   << "Resize Object";
  QTest::newRow("three moves") << "move move3"
                               << "Move 3 Object(s)";
  QTest::newRow("all vertices") << "vertices"
                                << "Unknown Canvas Change";
}

// Builds one gesture from the words of the row, then checks its single entry, the resulting
// geometry and a full undo and redo.
void TestCanvasNotifier::gestureTexts()
{
  QFETCH(QString, edits);
  QFETCH(QString, text);
  Workspace ws;
  ws.link(ws.link1)->setPoints({{50, 0}, {100, 10}});
  // The bend points are set outside any operation, so the history is reset afterwards and the
  // state with both points becomes the baseline.
  ws.stack()->reset();
  const QString before = contents(*ws.sd);
  DovDocCanvasNotifier* n = ws.notifier();
  n->startUpdates();
  // Words are compared whole, so "move3" does not trigger the "move" branch, nor "vertices" the
  // "vertex" one.
  const QStringList list = edits.split(' ');
  // The payload depends on the flag: a vertex move needs exactly a pair of int and QPointF in the
  // variant. Index 1 is the second point, so (100, 10) becomes (120, 30) and (50, 0) stays.
  if (list.contains("vertex"))
    n->updateObject(ws.link1, DovObjProps::ModVertexMoved,
                    QVariant::fromValue(std::pair<int, QPointF>(1, {120, 30})));
  // The rectangle starts at the writer's own position, so only the size differs, from unset to 180
  // by 90.
  if (list.contains("resize"))
    n->updateObject(ws.writer, DovObjProps::ModResized, QRectF(400, 0, 180, 90));
  if (list.contains("move"))
    n->updateObject(ws.renamer, DovObjProps::ModMoved, QPointF(220, 20));
  // Two further objects; with the renamer from the "move" branch they make the three that the text
  // counts.
  if (list.contains("move3")) {
    n->updateObject(ws.reader, DovObjProps::ModMoved, QPointF(0, 40));
    n->updateObject(ws.spare, DovObjProps::ModMoved, QPointF(0, -400));
  }
  if (list.contains("vertices"))
    n->updateObject(ws.link1, DovObjProps::ModVerticesReplaced,
                    QVariant::fromValue(QList<QPointF>{{60, 5}, {90, 15}}));
  n->endUpdates(nullptr);

  QCOMPARE(ws.stack()->count(), 1);
  QCOMPARE(ws.lastText(), text);
  if (list.contains("vertex"))
    QCOMPARE(ws.link(ws.link1)->points(), (QList<QPointF>{{50, 0}, {120, 30}}));
  if (list.contains("vertices"))
    QCOMPARE(ws.link(ws.link1)->points(), (QList<QPointF>{{60, 5}, {90, 15}}));
  if (list.contains("resize"))
    QCOMPARE(ws.node(ws.writer)->size(), QSizeF(180, 90));
  const QString after = contents(*ws.sd);
  ws.stack()->undoLast();
  QCOMPARE(contents(*ws.sd), before);
  ws.stack()->redoLast();
  QCOMPARE(contents(*ws.sd), after);
}

// Each row is a gesture that ends with the document as it was, either because the value equals the
// current one or because it cannot be applied.
void TestCanvasNotifier::emptyGestureLeavesNoEntry_data()
{
  QTest::addColumn<QString>("gesture");
  QTest::newRow("click, nothing reported") << "nothing";
  QTest::newRow("drag back to the start") << "same position";
  QTest::newRow("resize to the same rectangle") << "same rect";
  QTest::newRow("vertex to its own place") << "same vertex";
  QTest::newRow("vertex list of the wrong length") << "wrong list";
  QTest::newRow("unknown object") << "unknown";
}

void TestCanvasNotifier::emptyGestureLeavesNoEntry()
{
  QFETCH(QString, gesture);
  Workspace ws;
  // With exactly one bend point, index 0 is valid for "same vertex", while the two points of
  // "wrong list" do not fit.
  ws.link(ws.link1)->setPoints({{50, 0}});
  ws.stack()->reset();
  const QString before = contents(*ws.sd);
  // Created after the reset so that it counts the gesture alone. It would also catch a modified
  // state that was switched on and off again, which the final isModified() check cannot see.
  QSignalSpy modified(ws.stack(), &DovSuperDocOperationStack::modifiedChanged);
  DovDocCanvasNotifier* n = ws.notifier();
  DovNode* renamer = ws.node(ws.renamer);
  n->startUpdates();
  if (gesture == "same position")
    n->updateObject(ws.renamer, DovObjProps::ModMoved, renamer->position());
  else if (gesture == "same rect")
    n->updateObject(ws.renamer, DovObjProps::ModResized, QRectF(renamer->position(), renamer->size()));
  else if (gesture == "same vertex")
    n->updateObject(ws.link1, DovObjProps::ModVertexMoved,
                    QVariant::fromValue(std::pair<int, QPointF>(0, {50, 0})));
  else if (gesture == "wrong list")
    n->updateObject(ws.link1, DovObjProps::ModVerticesReplaced,
                    QVariant::fromValue(QList<QPointF>{{1, 1}, {2, 2}}));
  else if (gesture == "unknown")
    n->updateObject(987654, DovObjProps::ModMoved, QPointF(5, 5));
  n->endUpdates(nullptr);

  QCOMPARE(ws.stack()->count(), 0);
  QVERIFY(!ws.stack()->canUndo());
  QVERIFY(!ws.stack()->isModified());
  QCOMPARE(modified.count(), 0);
  // The stack must be thawed even when there is nothing to push, or later operations would stay
  // out of the history.
  QVERIFY(!ws.stack()->isFrozen());
  QCOMPARE(contents(*ws.sd), before);
  // A real change afterwards is recorded as usual.
  n->startUpdates();
  n->updateObject(ws.renamer, DovObjProps::ModMoved, QPointF(1, 1));
  n->endUpdates(nullptr);
  QCOMPARE(ws.stack()->count(), 1);
}

// Only the outermost pair freezes, applies and thaws. The inner pair changes the depth and adds to
// the same recording.
void TestCanvasNotifier::nestedBracketsFreezeOnce()
{
  Workspace ws;
  DovDocCanvasNotifier* n = ws.notifier();
  n->startUpdates();
  n->updateObject(ws.renamer, DovObjProps::ModMoved, QPointF(300, 0));
  n->startUpdates(); // inner: keeps what was recorded
  QCOMPARE(n->updateDepth(), 2);
  n->updateObject(ws.writer, DovObjProps::ModMoved, QPointF(500, 0));
  n->endUpdates(nullptr);
  QVERIFY(ws.stack()->isFrozen());
  QCOMPARE(ws.stack()->count(), 0);
  // The renamer has not moved although its edit was reported before the inner end: nothing is
  // applied until the depth returns to 0.
  QCOMPARE(ws.node(ws.renamer)->position(), QPointF(200, 0));
  n->endUpdates(nullptr);
  QVERIFY(!ws.stack()->isFrozen());
  QCOMPARE(ws.stack()->count(), 1);
  QCOMPARE(ws.lastText(), QStringLiteral("Move 2 Object(s)"));
  QCOMPARE(ws.node(ws.writer)->position(), QPointF(500, 0));
}

// A surplus end must not take the depth below 0, or the next start would not be seen as the
// outermost one.
void TestCanvasNotifier::endWithoutStartResetsDepth()
{
  Workspace ws;
  DovDocCanvasNotifier* n = ws.notifier();
  ws.stack()->freezeStack(); // someone else's freeze stays untouched
  // No bracket of the notifier is open, so this must not thaw a freeze it did not make.
  n->endUpdates(nullptr);
  QCOMPARE(n->updateDepth(), 0);
  QVERIFY(ws.stack()->isFrozen());
  ws.stack()->thawStack();
  QCOMPARE(ws.stack()->count(), 0);
  // Brackets work normally afterwards.
  n->startUpdates();
  QCOMPARE(n->updateDepth(), 1);
  n->endUpdates(nullptr);
  QCOMPARE(n->updateDepth(), 0);
}

// A caller with a compound operation of its own receives the gesture as a part of it, so the user
// gets one entry with the caller's text.
void TestCanvasNotifier::ownerTakesTheGesture()
{
  Workspace ws;
  const QString before = contents(*ws.sd);
  auto* owner = new DovSuperDocCompoundOperation(ws.sd);
  DovDocCanvasNotifier* n = ws.notifier();
  n->startUpdates();
  n->updateObject(ws.spare, DovObjProps::ModMoved, QPointF(600, 600));
  // With an owner given, the change reaches the document right here, but the stack stays empty
  // until the owner is executed.
  n->endUpdates(owner);
  // Applied at once and chained to the owner, not pushed on its own.
  QCOMPARE(owner->extraOperationCount(), 1);
  QCOMPARE(ws.node(ws.spare)->position(), QPointF(600, 600));
  QCOMPARE(ws.stack()->count(), 0);
  // Puts the owner on the stack, with the gesture's move inside it. From here on the test no
  // longer deletes it.
  owner->execute(QStringLiteral("Apply Auto-Layout"));
  QCOMPARE(ws.stack()->count(), 1);
  QCOMPARE(ws.lastText(), QStringLiteral("Apply Auto-Layout"));
  ws.stack()->undoLast();
  QCOMPARE(contents(*ws.sd), before);
  ws.stack()->redoLast();
  QCOMPARE(ws.node(ws.spare)->position(), QPointF(600, 600));

  // An owner gets nothing chained for a gesture that changed nothing.
  auto* idle = new DovSuperDocCompoundOperation(ws.sd);
  n->startUpdates();
  n->endUpdates(idle);
  QCOMPARE(idle->extraOperationCount(), 0);
  // This owner was never executed, so it still belongs to the test.
  delete idle;
}

// A resize reported outside a bracket is the canvas telling what it drew, not a user's edit. It
// may set the size but must leave no trace in the history.
void TestCanvasNotifier::drawnSizeOnlyFillsAnUnsetSize()
{
  Workspace ws;
  DovDocCanvasNotifier* n = ws.notifier();
  // The writer's size is unset: the drawn size fills it at once, without
  // moving it, and later drawings follow while the size is the canvas's.
  n->updateObject(ws.writer, DovObjProps::ModResized, QRectF(400, 0, 222, 111));
  QCOMPARE(ws.node(ws.writer)->size(), QSizeF(222, 111));
  // Only the size of the rectangle is used: its corner (380, 5) is ignored and the writer stays at
  // (400, 0).
  n->updateObject(ws.writer, DovObjProps::ModResized, QRectF(380, 5, 240, 120));
  QCOMPARE(ws.node(ws.writer)->size(), QSizeF(240, 120));
  QCOMPARE(ws.node(ws.writer)->position(), QPointF(400, 0));
  // A size the document holds stays, whatever is drawn (a stand-in of no
  // width here); an empty drawing fills no unset size either.
  ws.node(ws.renamer)->setSize(QSizeF(60, 120), false);
  n->updateObject(ws.renamer, DovObjProps::ModResized, QRectF(180, 0, 0, 120));
  QCOMPARE(ws.node(ws.renamer)->size(), QSizeF(60, 120));
  QCOMPARE(ws.node(ws.renamer)->position(), QPointF(200, 0));
  n->updateObject(ws.spare, DovObjProps::ModResized, QRectF(200, -300, 0, 60));
  // (-1, -1) is the unset size. A drawing of width 0 must not replace it, so a later proper
  // drawing can still fill it.
  QCOMPARE(ws.node(ws.spare)->size(), QSizeF(-1, -1));
  // A move outside a bracket is dropped.
  n->updateObject(ws.reader, DovObjProps::ModMoved, QPointF(9, 9));
  QCOMPARE(ws.node(ws.reader)->position(), QPointF(0, 0));
  QCOMPARE(ws.stack()->count(), 0);
  // Filling in drawn sizes must not make an untouched document look edited.
  QVERIFY(!ws.stack()->isModified());
  // The next outermost start forgets both.
  n->startUpdates();
  n->endUpdates(nullptr);
  QCOMPARE(ws.stack()->count(), 0);
  QCOMPARE(ws.node(ws.reader)->position(), QPointF(0, 0));
  // The user's resize makes the size the user's: drawings leave it alone.
  n->startUpdates();
  // Inside a bracket the same kind of report is a real edit. It replaces the canvas's 240 by 120
  // with 300 by 150 and makes one entry.
  n->updateObject(ws.writer, DovObjProps::ModResized, QRectF(400, 0, 300, 150));
  n->endUpdates(nullptr);
  QCOMPARE(ws.stack()->count(), 1);
  n->updateObject(ws.writer, DovObjProps::ModResized, QRectF(400, 0, 240, 120));
  QCOMPARE(ws.node(ws.writer)->size(), QSizeF(300, 150));
}

void TestCanvasNotifier::operationsExecutedDuringGestureJoinItsEntry()
{
  Workspace ws;
  const QString before = contents(*ws.sd);
  DovDocCanvasNotifier* n = ws.notifier();
  n->startUpdates();
  // An operation executed while the stack is frozen (for example by an item
  // during the drag) is stashed; the gesture's entry keeps it undoable.
  (new LinkAddVertexOperation(ws.main(), ws.link2, {QPointF(300, 50)}))
      ->execute(QStringLiteral("Insert Vertex on Connection"));
  // The frozen stack delays only the history; the vertex is in the document at once.
  QCOMPARE(ws.link(ws.link2)->points().size(), 1);
  n->updateObject(ws.renamer, DovObjProps::ModMoved, QPointF(200, 100));
  n->endUpdates(nullptr);
  QCOMPARE(ws.stack()->count(), 1);
  // The entry is named after the gesture, not after the vertex insertion that joined it.
  QCOMPARE(ws.lastText(), QStringLiteral("Move 1 Object(s)"));
  const QString after = contents(*ws.sd);
  // One undo has to take back both the inserted vertex and the move, since they share an entry.
  ws.stack()->undoLast();
  QCOMPARE(contents(*ws.sd), before);
  ws.stack()->redoLast();
  QCOMPARE(contents(*ws.sd), after);
  QCOMPARE(ws.link(ws.link2)->points(), QList<QPointF>{QPointF(300, 50)});
}

// Drives the operations directly through redo and undo, without the stack, so the effect on the
// point list can be seen step by step.
void TestCanvasNotifier::vertexMoveOperations()
{
  Workspace ws;
  DovFeatLink* link = ws.link(ws.link1);
  const QList<QPointF> start{{10, 0}, {20, 5}, {30, 10}};
  link->setPoints(start);

  // One point: the others stay on redo and undo.
  LinkMovePointOperation one(ws.main(), ws.link1, 1, {25, 50});
  // The constructor only compares and records; the link changes with the first redo.
  QVERIFY(!one.isNoOp());
  one.redo();
  QCOMPARE(link->points(), (QList<QPointF>{{10, 0}, {25, 50}, {30, 10}}));
  one.undo();
  QCOMPARE(link->points(), start);

  // All points.
  LinkMovePointOperation all(ws.main(), ws.link1, QList<QPointF>{{1, 1}, {2, 2}, {3, 3}});
  all.redo();
  QCOMPARE(link->points(), (QList<QPointF>{{1, 1}, {2, 2}, {3, 3}}));
  all.undo();
  QCOMPARE(link->points(), start);

  // Moves that do not fit record nothing and change nothing.
  LinkMovePointOperation wrongLength(ws.main(), ws.link1, QList<QPointF>{{1, 1}});
  // With three points the valid indexes are 0 to 2, so 3 is just past the end.
  LinkMovePointOperation pastEnd(ws.main(), ws.link1, 3, {9, 9});
  LinkMovePointOperation negative(ws.main(), ws.link1, -1, {9, 9});
  // The id is that of a node, so no connection is found for it.
  LinkMovePointOperation noLink(ws.main(), ws.renamer, 0, {9, 9});
  // Each of these must be harmless even when executed: no recorded positions, and an unchanged
  // list after both redo and undo.
  for (LinkMovePointOperation* op : {&wrongLength, &pastEnd, &negative, &noLink}) {
    QVERIFY(op->newPositions().isEmpty());
    QVERIFY(op->isNoOp());
    op->redo();
    QCOMPARE(link->points(), start);
    op->undo();
    QCOMPARE(link->points(), start);
  }
}

void TestCanvasNotifier::vertexAddAndRemoveOperations()
{
  Workspace ws;
  DovFeatLink* link = ws.link(ws.link1);
  const QList<QPointF> start{{10, 0}, {20, 5}, {30, 10}};
  link->setPoints(start);

  // Insert at index 2 of three: the third of four; undo removes exactly it.
  LinkAddVertexOperation insert(ws.main(), ws.link1, 2, {25, 7});
  insert.redo();
  QCOMPARE(link->points(), (QList<QPointF>{{10, 0}, {20, 5}, {25, 7}, {30, 10}}));
  // An insertion at a known index is undone by that index, in contrast to the appended points
  // below, which are found by value.
  insert.undo();
  QCOMPARE(link->points(), start);

  // Undo of an add removes the first equal point, even an older one.
  LinkAddVertexOperation append(ws.main(), ws.link1, QList<QPointF>{{20, 5}});
  append.redo();
  QCOMPARE(link->points().size(), 4);
  append.undo();
  // After the redo the list is (10, 0), (20, 5), (30, 10), (20, 5). Undo takes the first (20, 5),
  // so the appended one survives at the end and the order differs from the start.
  QCOMPARE(link->points(), (QList<QPointF>{{10, 0}, {30, 10}, {20, 5}}));
  link->setPoints(start);

  LinkRemoveVertexOperation remove(ws.main(), ws.link1, 1);
  remove.redo();
  // The point is checked after redo, when the operation has taken it from the list and can put it
  // back at index 1.
  QCOMPARE(remove.removedPoint(), QPointF(20, 5));
  QCOMPARE(link->points(), (QList<QPointF>{{10, 0}, {30, 10}}));
  remove.undo();
  QCOMPARE(link->points(), start);

  // An index past the end removes nothing, and its undo adds nothing.
  LinkRemoveVertexOperation pastEnd(ws.main(), ws.link1, 7);
  pastEnd.redo();
  pastEnd.undo();
  QCOMPARE(link->points(), start);

  LinkRemoveExtraPointsOperation straighten(ws.main(), ws.link1);
  straighten.redo();
  QVERIFY(link->points().isEmpty());
  // The operation has to keep the whole list in order, because redo leaves the link with no points
  // to rebuild it from.
  straighten.undo();
  QCOMPARE(link->points(), start);

  // A connection without bend points stays so on redo and undo.
  LinkRemoveExtraPointsOperation none(ws.main(), ws.link2);
  none.redo();
  none.undo();
  QVERIFY(ws.link(ws.link2)->points().isEmpty());
}

// Moving a collapsed bookmark has to take along what it hides: member nodes, the bend points of
// member connections and attached notes. Each is shifted by the bookmark's own offset.
void TestCanvasNotifier::boundingBoxCarriesCollapsedBookmark()
{
  Workspace ws;
  DovMainDoc* doc = ws.main();
  ws.link(ws.link1)->setPoints({{100, 0}, {150, 0}});
  const DovObjectID bookmarkId = ws.builder.bookmark({ws.reader, ws.renamer, ws.link1}, false);
  const DovObjectID note = ws.builder.annotation(bookmarkId, "note");
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(bookmarkId));
  QVERIFY(bookmark && note);
  QVERIFY(bookmark->addToContents(ws.link(ws.link1), false));
  bookmark->setCollapsed(true);
  const QPointF bookmarkAt = bookmark->position();
  const QPointF noteAt = doc->nodeWithID(note)->position();
  const QString before = contents(*ws.sd);

  // Moved by (30, 10); the caller lists the renamer itself.
  ObjectBoundingBoxOperation::GeometryMap map;
  map.insert(bookmarkId, bookmarkAt + QPointF(30, 10));
  // An object listed by the caller keeps the caller's value, so the renamer goes to (-50, -50) and
  // not to the carried (230, 10).
  map.insert(ws.renamer, QPointF(-50, -50));
  auto* op = new ObjectBoundingBoxOperation(doc, map);
  QVERIFY(!op->isNoOp());
  QVERIFY(op->containsMove());
  // Bend points are handled by a nested operation per connection. Only link1 is a member; link2
  // leads to the writer outside and is not counted.
  QCOMPARE(op->connectionPointOperationCount(), 1);
  // The reader was at (0, 0), so the offset (30, 10) is also its new position.
  QCOMPARE(op->newValues().value(ws.reader).toPointF(), QPointF(30, 10));
  QCOMPARE(op->newValues().value(ws.renamer).toPointF(), QPointF(-50, -50));
  QCOMPARE(op->newValues().value(note).toPointF(), noteAt + QPointF(30, 10));
  QVERIFY(!op->newValues().contains(ws.writer));
  op->execute(QStringLiteral("Move 1 Object(s)"));

  QCOMPARE(ws.node(ws.reader)->position(), QPointF(30, 10));
  // The collapsed bookmark keeps what it holds.
  QCOMPARE(bookmark->contents(), (QSet<DovObjectID>{ws.reader, ws.renamer, ws.link1}));
  QCOMPARE(ws.node(ws.renamer)->position(), QPointF(-50, -50));
  QCOMPARE(ws.link(ws.link1)->points(), (QList<QPointF>{{130, 10}, {180, 10}}));
  QCOMPARE(doc->nodeWithID(note)->position(), noteAt + QPointF(30, 10));
  ws.stack()->undoLast();
  QCOMPARE(contents(*ws.sd), before);

  // Expanded, the bookmark moves alone.
  bookmark->setCollapsed(false);
  // A visible member can be moved on its own, so only the bookmark's own value is recorded and no
  // connection is touched.
  ObjectBoundingBoxOperation alone(doc, {{bookmarkId, QVariant(bookmarkAt + QPointF(5, 5))}});
  QCOMPARE(alone.newValues().size(), 1);
  QCOMPARE(alone.connectionPointOperationCount(), 0);
  // Forced carrying takes a plain node's attached objects along.
  const DovObjectID renamerNote = ws.builder.annotation(ws.renamer, "r");
  const QPointF renamerNoteAt = doc->nodeWithID(renamerNote)->position();
  // The last argument forces the carrying. The renamer goes from (200, 0) to (210, 3), so its note
  // shifts by (10, 3).
  ObjectBoundingBoxOperation forced(doc, {{ws.renamer, QVariant(QPointF(210, 3))}}, true);
  QCOMPARE(forced.newValues().value(renamerNote).toPointF(), renamerNoteAt + QPointF(10, 3));
  // A size alone carries nothing, even for a collapsed bookmark.
  bookmark->setCollapsed(true);
  // A size holds no position, so there is no offset to pass on.
  ObjectBoundingBoxOperation sizeOnly(doc, {{bookmarkId, QVariant(QSizeF(500, 400))}});
  QCOMPARE(sizeOnly.newValues().size(), 1);
  QVERIFY(!sizeOnly.containsMove());
}

// The type of the variant decides what changes: a point moves, a size resizes, a rectangle does
// both.
void TestCanvasNotifier::boundingBoxValueKinds()
{
  Workspace ws;
  DovMainDoc* doc = ws.main();
  DovNode* node = ws.node(ws.renamer);
  // Gives the node a known size, so the old rectangle recorded by the operation can be checked
  // completely.
  node->setSize({100, 60}, false);
  const QString before = contents(*ws.sd);

  // A rectangle moves and resizes; undo restores both.
  auto* rect = new ObjectBoundingBoxOperation(doc, {{ws.renamer, QVariant(QRectF(10, 20, 150, 80))}});
  QCOMPARE(rect->oldValues().value(ws.renamer).toRectF(), QRectF(200, 0, 100, 60));
  // Executing puts the operation on the undo stack, hence the allocation with new. Those below are
  // only inspected or redone directly, so they can be local objects.
  rect->execute(QStringLiteral("Resize Object"));
  QCOMPARE(node->position(), QPointF(10, 20));
  QCOMPARE(node->size(), QSizeF(150, 80));
  ws.stack()->undoLast();
  QCOMPARE(contents(*ws.sd), before);

  // Integer forms count; values equal to the current geometry change nothing.
  ObjectBoundingBoxOperation samePoint(doc, {{ws.renamer, QVariant(QPoint(200, 0))}});
  // An integer QPoint equal to the current (200, 0) is recognised as no change, so the number type
  // alone makes no history entry.
  QVERIFY(samePoint.isNoOp());
  ObjectBoundingBoxOperation intRect(doc, {{ws.renamer, QVariant(QRect(1, 2, 3, 4))}});
  QVERIFY(!intRect.isNoOp());
  QVERIFY(intRect.containsMove());
  // Empty maps, unknown ids and other value types change nothing.
  QVERIFY(ObjectBoundingBoxOperation(doc, {}).isNoOp());
  QVERIFY(ObjectBoundingBoxOperation(doc, {{424242, QVariant(QPointF(1, 1))}}).isNoOp());
  ObjectBoundingBoxOperation text(doc, {{ws.renamer, QVariant(QStringLiteral("x"))}});
  QVERIFY(text.isNoOp());
  QVERIFY(text.oldValues().isEmpty());
  // Even when executed, an operation with an unusable value leaves the node where it is.
  text.redo();
  QCOMPARE(node->position(), QPointF(200, 0));
}

void TestCanvasNotifier::boundingBoxStructuralAndMembership()
{
  Workspace ws;
  DovModelBuilder::SubDocument sub = ws.builder.subDocument("Sub");
  sub.input("In");
  DovSubDoc* subDoc = sub.document();
  // value(0) gives null for an empty list, which the next check turns into a clear failure.
  DovNode* io = subDoc->getNodes(16).value(0);
  QVERIFY(io);
  // For this node of the sub-document a new position counts as a structural change, while a new
  // size does not. An ordinary node of the main document can be moved without one.
  ObjectBoundingBoxOperation ioMove(subDoc, {{io->id(), QVariant(io->position() + QPointF(5, 0))}});
  QVERIFY(ioMove.isStructuralChange());
  ObjectBoundingBoxOperation ioSize(subDoc, {{io->id(), QVariant(QSizeF(80, 40))}});
  QVERIFY(!ioSize.isStructuralChange());
  ObjectBoundingBoxOperation plain(ws.main(), {{ws.renamer, QVariant(QPointF(1, 1))}});
  QVERIFY(!plain.isStructuralChange());

  // A node dropped inside an expanded bookmark joins it; moved out, it leaves.
  DovMainDoc* doc = ws.main();
  const DovObjectID bookmarkId = ws.builder.bookmark({}, false);
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(bookmarkId));
  // The bookmark covers 1000 to 1400 in both directions, far from the workspace's nodes, so the
  // spare alone can fall into it.
  bookmark->setBoundingRect(QRectF(1000, 1000, 400, 400), false);
  // With 50 by 30 the spare reaches from (1100, 1100) to (1150, 1130), so it lies fully inside the
  // bookmark after the move.
  ws.node(ws.spare)->setSize({50, 30}, false);
  auto* in = new ObjectBoundingBoxOperation(doc, {{ws.spare, QVariant(QPointF(1100, 1100))}});
  in->execute(QStringLiteral("Move 1 Object(s)"));
  QVERIFY(bookmark->contents().contains(ws.spare));
  // Moving within the bookmark keeps it a member.
  (new ObjectBoundingBoxOperation(doc, {{ws.spare, QVariant(QPointF(1150, 1150))}}))
      ->execute("Move 1 Object(s)");
  QVERIFY(bookmark->contents().contains(ws.spare));
  // This goes back from (1150, 1150) to (1100, 1100), both inside, so the membership has to
  // survive. Only the next undo, to (200, -300), ends it.
  ws.stack()->undoLast();
  QVERIFY(bookmark->contents().contains(ws.spare));
  ws.stack()->undoLast();
  QVERIFY(!bookmark->contents().contains(ws.spare));
  // Redo gives back the membership the move gave, also while the node's
  // drawn size is unknown again (the canvas fills it in when it draws).
  ws.node(ws.spare)->setSize({-1, -1}, false);
  // The node has no valid size here, so the membership must come from what the operation recorded
  // and not from a fresh test of rectangles.
  ws.stack()->redoLast();
  QVERIFY(bookmark->contents().contains(ws.spare));
  ws.stack()->undoLast();
  QVERIFY(!bookmark->contents().contains(ws.spare));
}

// Generates main() and runs the private slots in the order of their declaration. The moc file is
// included after it because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestCanvasNotifier)
#include "tst_canvasnotifier.moc"
