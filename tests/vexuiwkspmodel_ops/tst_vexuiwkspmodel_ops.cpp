// Tests of the workspace model's operations: first application, undo and
// redo, nested execution, brackets, the frozen stack, the modified flag and
// the history model with its proxy.

#include "dovdoc.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "recordingnotifier.h"

#include "seams/folders.h"
#include "seams/seamstest.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QBuffer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Fixture sets these to "0" before a test starts. An operation that writes "0" to one of them
// first is therefore a no-op, and one that writes another value is a real change.
const QStringList kSettings{"A", "B", "C", "D", "E", "P"};

// Sets one document setting of the primary document; the old value comes
// back on undo. Logs "apply X" for its first application (force flag clear)
// and "redo X"/"undo X" for history steps, so the log shows the force flag.
class TestOperation : public DovSuperDocOperation
{
public:
  // The log is kept as a pointer and written to again in the destructor, so the list must outlive
  // the operation, including operations that the stack deletes late.
  TestOperation(DovSuperDoc* doc, QStringList* log, QString setting, QString value)
      : DovSuperDocOperation(doc), m_log(log), m_setting(std::move(setting)), m_value(std::move(value))
  {}
  ~TestOperation() override { m_log->append(QStringLiteral("delete %1").arg(m_setting)); }

  // The change is made now, as operations do whose change is in the model
  // before they are executed; the first application then skips redo.
  void applyNow()
  {
    // With isExecutable() false, execute() leaves out redo. That is why the "already applied" row
    // expects an empty log although the value has changed.
    m_executable = false;
    // The old value has to be read before the write below. undo() restores m_old, and redo(),
    // which would otherwise fill it, is skipped in the first application.
    m_old = document()->parameterValue(m_setting, 0);
    document()->setParameterValue(m_setting, m_value, true);
  }

  // One body serves both the first application and later history steps; forced() tells them apart.
  // The order is fixed by the expected logs: log line, own value, hook, then the extra operations.
  void redo() override
  {
    m_log->append(QStringLiteral("%1 %2").arg(forced() ? "redo" : "apply", m_setting));
    // Read again on each run, so undo returns to the value found just before this run. With "0" in
    // the document and m_value "1", m_old becomes "0".
    m_old = document()->parameterValue(m_setting, 0);
    // Whether the operation changed anything is decided in the first application alone. Writing
    // "0" over "0" marks it as no change, and execute() then does not record it. A history redo
    // leaves that decision as it was.
    if (!forced())
      setNoChange(m_old == m_value);
    document()->setParameterValue(m_setting, m_value, true);
    // The hook runs after the own value is written but before redo returns, so an execute() inside
    // it happens while this operation is still being applied.
    if (!forced() && inFirstApplication)
      inFirstApplication();
    if (forced() && inHistoryRedo)
      inHistoryRedo();
    doExtraOperations();
  }
  void undo() override
  {
    // Extras are undone before the owner, the reverse of redo(). An owner A with extras B and C
    // logs "undo C", "undo B", "undo A".
    undoExtraOperations();
    m_log->append(QStringLiteral("undo %1").arg(m_setting));
    document()->setParameterValue(m_setting, m_old, true);
    if (inHistoryUndo)
      inHistoryUndo();
  }
  bool isExecutable() const override { return m_executable; }

  // Hooks are empty by default and tested before each call. A test fills one to run code at that
  // point in the operation, such as a nested execute() or a refused history call.
  std::function<void()> inFirstApplication;
  std::function<void()> inHistoryRedo;
  std::function<void()> inHistoryUndo;

private:
  // The document is asked for through the super document on each use instead of being stored in
  // the operation.
  DovDoc* document() const { return superDoc()->primaryDocument(); }

  QStringList* m_log;
  QString m_setting, m_value, m_old;
  bool m_executable = true;
};

struct Fixture
{
  // Members are initialised in this order: the delegate must exist before the super document takes
  // it, and the super document before its stack is read.
  RecordingDelegate* delegate = new RecordingDelegate;
  std::unique_ptr<DovSuperDoc> doc{new DovSuperDoc(delegate)};
  // Borrowed from doc. After doc.reset() this pointer dangles, so a test that destroys the
  // document early must not use it again.
  DovSuperDocOperationStack* stack = doc->operationStack;
  QStringList log;

  Fixture()
  {
    for (const QString& s : kSettings)
      doc->primaryDocument()->setParameterValue(s, QStringLiteral("0"), false);
    // The setup above may have logged calls. Clearing both recorders lets tests compare complete
    // call lists that start at their own first step.
    delegate->clearCalls();
    DovModelTestHooks::clearCalls();
  }
  ~Fixture()
  {
    // The document goes first, because its operations append to log when they are deleted. Left to
    // member order, log would be destroyed before doc. The delegate is deleted last since the
    // document was built on it.
    doc.reset();
    delete delegate;
  }

  // Returns a bare pointer. execute() hands the operation over to the stack; an operation that is
  // neither executed nor added to another one must be deleted by the caller.
  TestOperation* op(const QString& setting, const QString& value)
  {
    return new TestOperation(doc.get(), &log, setting, value);
  }
  void execute(const QString& setting, const QString& value, const QString& text = QString())
  {
    op(setting, value)->execute(text.isEmpty() ? QStringLiteral("Set %1").arg(setting) : text);
  }
  QString value(const QString& setting) const { return doc->primaryDocument()->parameterValue(setting, 0); }
  // The documents' contents without the history lines.
  QString contents() const
  {
    // History lines are left out so that a state can be compared before and after an undo: the
    // contents match again although the undone entry is still in the stack.
    QStringList parts;
    for (const DovDoc* d : doc->documents())
      parts << dovDump(*d);
    return parts.join(QLatin1Char('\n'));
  }
  QStringList takeLog()
  {
    // Drops the "delete X" lines, whose moment depends on when the stack frees an operation, and
    // empties the log. Two calls in a row therefore show separate stretches of the history.
    QStringList out;
    for (const QString& line : log)
      if (!line.startsWith(QLatin1String("delete ")))
        out << line;
    log.clear();
    return out;
  }
  QStringList texts() const
  {
    // Lists undone entries too, since count() includes the redo branch. After one execute and one
    // undo it still returns one text.
    QStringList out;
    for (int i = 0; i < stack->count(); ++i)
      out << stack->text(i);
    return out;
  }
};

QStringList executeCalls()
{
  // Picks the lines of the form "execute <text> recorded" or "execute <text> not recorded" from
  // the hook's calls. It does not clear them, so the result grows until clearCalls().
  QStringList out;
  for (const QString& line : DovModelTestHooks::calls())
    if (line.startsWith(QLatin1String("execute ")))
      out << line;
  return out;
}

// A delegate whose history items carry a screenshot slot, as the main
// window's delegate makes them.
class ScreenshotDelegate : public RecordingDelegate
{
public:
  std::unique_ptr<DovSuperDocOperationItem>
  createHistoryItem(const DovSuperDocOperation* op, const QString& text, int number, void* extra) override
  {
    // Called for its log line; the item it returns is dropped at once and replaced by the
    // screenshot item below.
    RecordingDelegate::createHistoryItem(op, text, number, extra);
    // The value is derived from the entry number so a test can recognise it: entry 2 carries 20.
    return std::make_unique<DovSuperDocOperationScreenshotItem>(quint64(number) * 10, text, number);
  }
};

// Deletes top-level objects (with the connections given with them) and
// brings them back on undo by reloading their clip under the recorded ids,
// as the system's delete operation does.
class DeleteObjectsOperation : public DovSuperDocOperation
{
public:
  // Holds the title and ids rather than object pointers, because the objects are destroyed by redo
  // and created anew by undo.
  DeleteObjectsOperation(DovSuperDoc* doc, QString title, QList<DovObjectID> ids)
      : DovSuperDocOperation(doc), m_title(std::move(title)), m_ids(std::move(ids))
  {}
  void redo() override
  {
    DovDoc* doc = superDoc()->document(m_title);
    QSet<DovObject*> objects;
    // Ids that no longer name an object are skipped, so the clip holds just what is present now.
    for (DovObjectID id : std::as_const(m_ids))
      if (DovObject* o = doc->objectWithID(id))
        objects.insert(o);
    // redo runs again from the history, so the clip of the previous run must be emptied before the
    // new one is written into it.
    m_clip.clear();
    QBuffer buffer(&m_clip);
    XMLComponentWriter writer(&buffer, superDoc()->documentType());
    DovSuperDocSaver saver(superDoc(), &writer, false);
    // The clip must be complete before anything is deleted, as undo has no other source. A failing
    // QVERIFY returns from redo here, with the objects still in place.
    QVERIFY(saver.saveClip(objects, doc));
    // Connections first, then the nodes they join.
    for (DovObjectID id : std::as_const(m_ids))
      if (DovObject* o = doc->objectWithID(id); o && dynamic_cast<DovLink*>(o))
        delete o;
    // The second pass goes over the same ids. Connections removed in the first pass are looked up
    // as null by now, and deleting null does nothing.
    for (DovObjectID id : std::as_const(m_ids))
      delete doc->objectWithID(id);
  }
  void undo() override
  {
    // The objects are rebuilt from the bytes saved by the latest redo. They are new objects under
    // the recorded ids, so pointers taken before the deletion must not be used afterwards.
    VXWLoader loader(superDoc(), 6);
    QVERIFY(loader.loadClipboardBuffer(m_clip, superDoc()->document(m_title), false, false, {}, false, true,
                                       false, nullptr, false));
  }

private:
  QString m_title;
  QList<DovObjectID> m_ids;
  QByteArray m_clip;
};

// Moves a transformer in the creator run order.
class TransformerIndexOperation : public DovSuperDocOperation
{
public:
  TransformerIndexOperation(DovSuperDoc* doc, DovObjectID id, int index)
      : DovSuperDocOperation(doc), m_id(id), m_index(index)
  {}
  void redo() override
  {
    DovDoc* doc = superDoc()->primaryDocument();
    // The index is taken before the move, as undo has nothing else to go back to. It is read again
    // on each redo, so it fits the order found at that time.
    m_old = int(doc->transformerNodes().indexOf(dynamic_cast<DovTransformerNode*>(doc->objectWithID(m_id))));
    doc->setTransformerIndex(m_id, m_index);
  }
  void undo() override { superDoc()->primaryDocument()->setTransformerIndex(m_id, m_old); }

private:
  DovObjectID m_id;
  int m_index;
  int m_old = -1;
};

// A delegate connected to a server that defines the listed deployment parameters.
class ServerDelegate : public RecordingDelegate
{
public:
  // Read when connectedServerInfo() is called, so a test can fill it after creating the delegate.
  QStringList onServer;
  std::pair<QString, std::vector<ui::param::def::ParamHolder>> connectedServerInfo() override
  {
    std::vector<ui::param::def::ParamHolder> list;
    // The name replaces both placeholders, as parameter name and as prompt: "D1" gives "GUI TEXT
    // D1 D1:".
    for (const QString& name : std::as_const(onServer))
      list.emplace_back(ui::param::def::Parameter::fromGuiType(
          ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI TEXT %1 %1:").arg(name), true)));
    return {QStringLiteral("server"), list};
  }
};

// Writes the workspace to a file in the test's temporary folder and reads it into a fresh super
// document. Returns null if saving or loading fails, so callers check the result before using it.
// The source document stays with its owner and can be compared with the copy.
std::unique_ptr<DovSuperDoc> saveAndReload(DovSuperDoc* doc, const QString& name)
{
  const QString path = platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
  WorkspaceSaver saver(doc, path, false, false, QString());
  if (!saver.saveAll(true, true))
    return nullptr;
  auto* delegate = new RecordingDelegate;
  auto loaded = std::make_unique<DovSuperDoc>(delegate);
  // The caller receives just the super document, so the delegate is made its child and is deleted
  // with it. Fixture does this by hand instead.
  delegate->setParent(loaded.get());
  WorkspaceLoader loader(loaded.get(), path);
  // std::move is needed because the conditional expression is not a plain local name and a
  // unique_ptr cannot be copied. The loader's pointer stays good, as moving the owner does not
  // move the object.
  return loader.loadFile(true, true, 0) ? std::move(loaded) : nullptr;
}

} // namespace

class TestOperations : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs init() and cleanup() around each data row, not once per function, so rows start
  // without each other's leftovers.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup()
  {
    // An error reported by the model fails the test even if its own checks passed. A test that
    // provokes errors on purpose has to clear them before it returns.
    QCOMPARE(DovModelTestHooks::errors(), QStringList());
    VEX_SEAMS_CHECK();
  }

  // Qt Test finds a test's table by its name: the function with the suffix _data runs first and
  // supplies the rows.
  void firstApplication_data();
  void firstApplication();
  void noOpIsNotRecordedAndStaysReadable();
  void undoAndRedoRestoreContents();
  void newEntryDiscardsRedoBranch();
  void extrasFollowTheirOwner();
  void nestedExecuteJoinsRunningEntry_data();
  void nestedExecuteJoinsRunningEntry();
  void historyControlIsRefusedWhileApplying();
  void traversal_data();
  void traversal();
  void modifiedFlag_data();
  void modifiedFlag();
  void resetEmptiesHistoryAndStash();
  void frozenStack_data();
  void frozenStack();
  void brackets_data();
  void brackets();
  void historyModelRows();
  void historyItemsComeFromTheDelegate();
  void proxySortsByTime();
  void bookmarkRegistryForgetsDestroyedOperations();

  void undoKeepsOrderPosition_data();
  void undoKeepsOrderPosition();
  void definitionsSurviveSaveAndReload();
  void dynamicSchemaInfo();
  void parameterQueries();
  void missingDeploymentParameters_data();
  void missingDeploymentParameters();
};

// ---------------------------------------------------------------------------
// D4: execute and the first application

void TestOperations::firstApplication_data()
{
  QTest::addColumn<bool>("executable");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("log");
  QTest::addColumn<bool>("recorded");

  // Together the rows cover when redo runs and when an entry is made. "1" over "0" runs and is
  // recorded, "0" over "0" runs but is not recorded.
  QTest::newRow("executable change") << true << "1" << QStringList{"apply A"} << true;
  QTest::newRow("executable no change") << true << "0" << QStringList{"apply A"} << false;
  // The change is already in the document, so redo must not run, yet the entry must still be made.
  QTest::newRow("already applied") << false << "1" << QStringList{} << true;
}

void TestOperations::firstApplication()
{
  QFETCH(bool, executable);
  QFETCH(QString, value);
  QFETCH(QStringList, log);
  QFETCH(bool, recorded);

  Fixture f;
  // The spies are created before execute() because they count from their creation on. One recorded
  // operation must give exactly one signal of each kind, and a no-op none.
  QSignalSpy current(f.stack, &DovSuperDocOperationStack::currentItemChanged);
  QSignalSpy canUndo(f.stack, &DovSuperDocOperationStack::canUndoChanged);
  QSignalSpy modified(f.stack, &DovSuperDocOperationStack::modifiedChanged);
  const QString before = f.contents();

  TestOperation* op = f.op("A", value);
  if (!executable)
    op->applyNow();
  // applyNow() may already have caused delegate calls. Dropping them makes the list compared below
  // start at execute().
  f.delegate->clearCalls();
  op->execute(QStringLiteral("Set A"));

  QCOMPARE(f.takeLog(), log);
  QCOMPARE(f.value("A"), value);
  QCOMPARE(executeCalls(),
           QStringList{QStringLiteral("execute Set A %1").arg(recorded ? "recorded" : "not recorded")});
  QCOMPARE(f.stack->count(), recorded ? 1 : 0);
  QCOMPARE(f.stack->canUndo(), recorded);
  QCOMPARE(f.stack->isModified(), recorded);
  QCOMPARE(current.size(), recorded ? 1 : 0);
  QCOMPARE(canUndo.size(), recorded ? 1 : 0);
  QCOMPARE(modified.size(), recorded ? 1 : 0);
  if (!recorded)
    QCOMPARE(f.contents(), before);

  // The expected list is built from the case. Properties are reported between the two brackets if
  // redo ran and changed something; the history item is asked for after the end bracket, and for a
  // recorded operation alone.
  QStringList delegateCalls{"beginOperation object false"};
  if (executable && recorded)
    delegateCalls << "notifyPropertiesChanged";
  delegateCalls << "endOperation object false";
  if (recorded)
    delegateCalls << "createHistoryItem object Set A 1";
  QCOMPARE(f.delegate->calls(), delegateCalls);

  if (recorded) {
    // Every later history redo runs with the force flag set.
    f.stack->undoLast();
    QCOMPARE(f.contents(), before);
    f.stack->redoLast();
    // This also holds for the row applied in advance: its first history redo does run redo(),
    // although execute() had skipped it.
    QCOMPARE(f.takeLog(), (QStringList{"undo A", "redo A"}));
    QCOMPARE(f.value("A"), value);
  }
}

void TestOperations::noOpIsNotRecordedAndStaysReadable()
{
  // The first entry is undone so that a redo branch exists. A recorded operation would discard
  // that branch; the test shows that a no-op leaves it alone.
  Fixture f;
  f.execute("A", "1");
  f.stack->undoLast();
  QVERIFY(f.stack->canRedo());
  const bool modifiedBefore = f.stack->isModified();

  // A QPointer turns null when its object is deleted, so it shows when the stack frees the
  // operation without touching freed memory.
  QPointer<TestOperation> noOp = f.op("B", "0");
  noOp->execute(QStringLiteral("Nothing"));
  // Alive right after execute, so the caller can read its results.
  QVERIFY(noOp);
  QVERIFY(noOp->isNoOp());
  QCOMPARE(f.stack->count(), 1);
  QVERIFY(f.stack->canRedo()); // the redo branch is kept
  QCOMPARE(f.stack->isModified(), modifiedBefore);

  // The stack's next call deletes it.
  f.stack->redoLast();
  QVERIFY(!noOp);
  // The same redoLast() call still did its normal work after freeing the no-op.
  QCOMPARE(f.value("A"), QStringLiteral("1"));

  // Also when the stack itself goes.
  QPointer<TestOperation> last = f.op("B", "0");
  last->execute(QStringLiteral("Nothing again"));
  QVERIFY(last);
  // Destroys the stack as well, so f.stack is dangling from here on. The reset in the fixture's
  // destructor then finds an empty pointer and does nothing.
  f.doc.reset();
  QVERIFY(!last);
}

void TestOperations::undoAndRedoRestoreContents()
{
  Fixture f;
  // states[i] holds the contents after i entries. Index 0 is the start, index 3 the state after
  // all three changes.
  QStringList states{f.contents()};
  f.execute("A", "1");
  states << f.contents();
  f.execute("B", "2");
  states << f.contents();
  // A is set a second time so that undo must return to the value "1" of the earlier entry and not
  // to the starting "0".
  f.execute("A", "3");
  states << f.contents();
  QCOMPARE(f.texts(), (QStringList{"Set A", "Set B", "Set A"}));
  // Entries in the dump count from zero, so "entry 2" is the third one.
  QVERIFY(dovDump(*f.doc).endsWith(QStringLiteral("entry 2 Set A *")));

  // currentIndex() is the number of applied entries. The first undo takes it from 3 to 2, where
  // the contents must equal states[2].
  for (int i = 2; i >= 0; --i) {
    f.stack->undoLast();
    QCOMPARE(f.stack->currentIndex(), i);
    QCOMPARE(f.contents(), states[i]);
  }
  QVERIFY(!f.stack->canUndo());
  f.stack->undoLast(); // nothing to undo: no effect
  QCOMPARE(f.stack->currentIndex(), 0);

  for (int i = 1; i <= 3; ++i) {
    f.stack->redoLast();
    QCOMPARE(f.contents(), states[i]);
  }
  QVERIFY(!f.stack->canRedo());
  f.delegate->clearCalls();
  f.stack->redoLast();
  QCOMPARE(f.delegate->calls(), QStringList());
  // Three applications, three undos and three redos. The extra undoLast() at the start and
  // redoLast() at the end add no line.
  QCOMPARE(f.takeLog(), (QStringList{"apply A", "apply B", "apply A", "undo A", "undo B", "undo A", "redo A",
                                     "redo B", "redo A"}));
}

void TestOperations::newEntryDiscardsRedoBranch()
{
  Fixture f;
  QPointer<TestOperation> a = f.op("A", "1");
  a->execute(QStringLiteral("Set A"));
  QPointer<TestOperation> b = f.op("B", "1");
  b->execute(QStringLiteral("Set B"));
  // After both undos the whole history is the redo branch, so the next recorded entry has to
  // discard two operations, not just one.
  f.stack->undoLast();
  f.stack->undoLast();
  // Created after the undos, so it sees only the change from true to false that the new entry
  // causes.
  QSignalSpy canRedo(f.stack, &DovSuperDocOperationStack::canRedoChanged);

  f.execute("C", "1");
  QVERIFY(!a && !b); // the discarded operations are deleted
  QCOMPARE(f.texts(), QStringList{"Set C"});
  QVERIFY(!f.stack->canRedo());
  QCOMPARE(canRedo.size(), 1);
  QCOMPARE(canRedo.first().at(0).toBool(), false);
  // The number is the one-based position in the history. C takes the place of the discarded first
  // entry and gets 1, not 3.
  QCOMPARE(f.stack->item(0)->number, 1);
}

void TestOperations::extrasFollowTheirOwner()
{
  Fixture f;
  TestOperation* owner = f.op("A", "1");
  QPointer<TestOperation> first = f.op("B", "1");
  QPointer<TestOperation> second = f.op("C", "1");
  // The owner takes over the extras: they run inside its redo() and undo(), get no history entry
  // of their own and must not be executed or deleted by the caller.
  owner->addExtraOperation(first);
  owner->addExtraOperation(second);
  // Accepting this would make the owner's redo and undo call themselves without end, and the owner
  // would be deleted by its own destructor.
  owner->addExtraOperation(owner); // refused: it would own itself
  QCOMPARE(owner->extraOperationCount(), 2);
  const QString before = f.contents();

  owner->execute(QStringLiteral("Set with extras"));
  QCOMPARE(f.takeLog(), (QStringList{"apply A", "apply B", "apply C"}));
  f.stack->undoLast();
  QCOMPARE(f.takeLog(), (QStringList{"undo C", "undo B", "undo A"}));
  QCOMPARE(f.contents(), before);
  f.stack->redoLast();
  // The extras run again in the order they were added, after the owner has set its own value.
  QCOMPARE(f.takeLog(), (QStringList{"redo A", "redo B", "redo C"}));

  f.stack->reset();
  QVERIFY(!first && !second); // deleted with their owner
}

// ---------------------------------------------------------------------------
// D5: execute while another operation is applied

void TestOperations::nestedExecuteJoinsRunningEntry_data()
{
  // The scenario selects the hook that starts the nested execute. The last column lists the
  // execute calls in the order they finish: a nested one comes before the operation that started
  // it.
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<QStringList>("firstLog");
  QTest::addColumn<QStringList>("undoLog");
  QTest::addColumn<QStringList>("redoLog");
  QTest::addColumn<QStringList>("records");

  // The connect operations' case: the running operation executes another
  // in its first application; that one is redone before it and undone after it.
  QTest::newRow("in first application")
      << "first" << QStringList{"apply C", "apply P"} << QStringList{"undo C", "undo P"}
      << QStringList{"redo P", "redo C"} << QStringList{"execute Port recorded", "execute Connect recorded"};
  // C is applied, its hook executes P, and P's hook executes D, which gives C, P, D. The innermost
  // operation is redone first and undone last, so the redo order is D, P, C.
  QTest::newRow("two levels deep") << "deep" << QStringList{"apply C", "apply P", "apply D"}
                                   << QStringList{"undo C", "undo P", "undo D"}
                                   << QStringList{"redo D", "redo P", "redo C"}
                                   << QStringList{"execute Deeper recorded", "execute Port recorded",
                                                  "execute Connect recorded"};
  // P writes "0" over "0" and is dropped from the entry, so later undo and redo steps show C
  // alone.
  QTest::newRow("nested no-op is dropped")
      << "noop" << QStringList{"apply C", "apply P"} << QStringList{"undo C"} << QStringList{"redo C"}
      << QStringList{"execute Port not recorded", "execute Connect recorded"};
  // C writes "0" over "0", but P changes its setting. The entry is therefore kept, and C stays
  // part of it although it changed nothing itself.
  QTest::newRow("running operation no-op, nested one changes")
      << "outer-noop" << QStringList{"apply C", "apply P"} << QStringList{"undo C", "undo P"}
      << QStringList{"redo P", "redo C"} << QStringList{"execute Port recorded", "execute Connect recorded"};
  // Executed during a history undo: joins before the running operation and
  // is not undone again in the same pass.
  QTest::newRow("in history undo") << "undo" << QStringList{"apply C"} << QStringList{"undo C", "apply P"}
                                   << QStringList{"redo P", "redo C"}
                                   << QStringList{"execute Connect recorded", "execute Port recorded"};
  // P is applied after C in this pass. The undo that follows at the end of the test still gives
  // "undo C", "undo P", so P's place in the entry is before C.
  QTest::newRow("in history redo") << "redo" << QStringList{"apply C"} << QStringList{"undo C"}
                                   << QStringList{"redo C", "apply P"}
                                   << QStringList{"execute Connect recorded", "execute Port recorded"};
}

void TestOperations::nestedExecuteJoinsRunningEntry()
{
  QFETCH(QString, scenario);
  QFETCH(QStringList, firstLog);
  QFETCH(QStringList, undoLog);
  QFETCH(QStringList, redoLog);
  QFETCH(QStringList, records);

  Fixture f;
  // For the "outer-noop" row the running operation writes the value that is already set, so
  // recording depends on the nested one.
  TestOperation* connect = f.op("C", scenario == "outer-noop" ? "0" : "1");
  DovSuperDoc* doc = f.doc.get();
  QStringList* log = &f.log;
  const QString portValue = scenario == "noop" ? QStringLiteral("0") : QStringLiteral("1");
  // The pointers and strings are captured by value because the lambda is copied into an
  // operation's hook and runs later, from inside the stack.
  auto executePort = [doc, log, portValue, scenario] {
    auto* port = new TestOperation(doc, log, QStringLiteral("P"), portValue);
    if (scenario == "deep")
      port->inFirstApplication = [doc, log] {
        (new TestOperation(doc, log, QStringLiteral("D"), QStringLiteral("1")))
            ->execute(QStringLiteral("Deeper"));
      };
    port->execute(QStringLiteral("Port"));
  };
  // Limits P to one execution; a hook for history steps would otherwise execute another P at each
  // further undo or redo. Captured by reference, so the hooks must not run after this function has
  // returned.
  bool once = true;
  if (scenario == "undo")
    connect->inHistoryUndo = [&once, executePort] {
      if (std::exchange(once, false))
        executePort();
    };
  else if (scenario == "redo")
    connect->inHistoryRedo = [&once, executePort] {
      if (std::exchange(once, false))
        executePort();
    };
  else
    connect->inFirstApplication = executePort;

  connect->execute(QStringLiteral("Connect"));
  QCOMPARE(f.takeLog(), firstLog);
  // A history redo needs something undone. The undo's own log line is dropped so that the next
  // comparison starts at the redo.
  if (scenario == "redo") {
    f.stack->undoLast();
    f.takeLog();
  }
  QCOMPARE(f.stack->count(), 1); // one entry, whatever ran inside it
  QCOMPARE(f.texts(), QStringList{"Connect"});

  if (scenario != "redo") {
    f.stack->undoLast();
    QCOMPARE(f.takeLog(), undoLog);
    f.stack->redoLast();
    QCOMPARE(f.takeLog(), redoLog);
  } else {
    f.stack->redoLast();
    QCOMPARE(f.takeLog(), redoLog);
    f.stack->undoLast();
    QCOMPARE(f.takeLog(), (QStringList{"undo C", "undo P"}));
  }
  QCOMPARE(f.stack->count(), 1);
  // Compared at the very end, which also shows that undo and redo passes do not count as executing
  // the operations again.
  QCOMPARE(executeCalls(), records);
}

void TestOperations::historyControlIsRefusedWhileApplying()
{
  Fixture f;
  f.execute("A", "1");
  TestOperation* op = f.op("B", "1");
  DovSuperDocOperationStack* stack = f.stack;
  // The hook runs while B is in its first application. If undo, redo or reset took effect here,
  // the entry being made would be changed or deleted under the running operation.
  op->inFirstApplication = [stack] {
    stack->undoLast();
    stack->redoLast();
    stack->reset();
  };
  op->execute(QStringLiteral("Set B"));
  QCOMPARE(f.texts(), (QStringList{"Set A", "Set B"}));
  QCOMPARE(f.value("A"), QStringLiteral("1"));
  // One error for each of the three refused calls. They are cleared afterwards because cleanup()
  // requires an empty error list.
  QCOMPARE(DovModelTestHooks::errors().size(), 3);
  DovModelTestHooks::clearErrors();
}

// ---------------------------------------------------------------------------
// History traversal

void TestOperations::traversal_data()
{
  // startCurrent and current count applied entries, while row is a zero-based row of the model.
  // Going to row r leaves r + 1 entries applied.
  QTest::addColumn<int>("startCurrent");
  QTest::addColumn<int>("row"); // -1: an invalid index
  QTest::addColumn<bool>("throughProxy");
  QTest::addColumn<int>("current");
  QTest::addColumn<QStringList>("log");

  // From 4 applied entries to row 1: D and C are undone, A and B stay, and the current index
  // becomes 2.
  QTest::newRow("back two") << 4 << 1 << false << 2 << QStringList{"undo D", "undo C"};
  QTest::newRow("back to the first") << 4 << 0 << false << 1 << QStringList{"undo D", "undo C", "undo B"};
  QTest::newRow("forward from the start")
      << 0 << 2 << false << 3 << QStringList{"redo A", "redo B", "redo C"};
  QTest::newRow("forward one") << 2 << 2 << false << 3 << QStringList{"redo C"};
  // With 3 entries applied, row 2 is already the current one, so no step is made and no signal
  // sent.
  QTest::newRow("current row") << 3 << 2 << false << 3 << QStringList{};
  QTest::newRow("invalid index") << 4 << -1 << false << 4 << QStringList{};
  QTest::newRow("through the proxy") << 4 << 1 << true << 2 << QStringList{"undo D", "undo C"};
}

void TestOperations::traversal()
{
  QFETCH(int, startCurrent);
  QFETCH(int, row);
  QFETCH(bool, throughProxy);
  QFETCH(int, current);
  QFETCH(QStringList, log);

  Fixture f;
  for (const QString& s : QStringList{"A", "B", "C", "D"})
    f.execute(s, "1");
  // Four executes leave the index at 4. Undoing down to startCurrent leaves the rest as a redo
  // branch for the forward cases.
  while (f.stack->currentIndex() > startCurrent)
    f.stack->undoLast();
  f.takeLog();

  DovSuperDocOperationModel* model = f.stack->model();
  DovSuperDocOperationProxyModel proxy;
  proxy.setSourceModel(model);
  // Stays a default, invalid index for row -1; traversing to it must change nothing.
  QModelIndex index;
  if (row >= 0)
    index = throughProxy ? proxy.mapFromSource(model->index(row, 2)) : model->index(row, 0);

  QSignalSpy changed(f.stack, &DovSuperDocOperationStack::currentItemChanged);
  f.delegate->clearCalls();
  model->traverseToItem(index);
  QCOMPARE(f.stack->currentIndex(), current);
  QCOMPARE(f.takeLog(), log);
  QCOMPARE(changed.size(), log.isEmpty() ? 0 : 1); // one report for the whole walk
  // Each undo or redo on the way opens its own delegate bracket, unlike the change signal, which
  // comes once for the walk.
  QCOMPARE(f.delegate->calls("beginOperation").size(), log.size());
  const QStringList settings{"A", "B", "C", "D"};
  // Exactly the first `current` settings hold "1". With current 2 these are A and B.
  for (int i = 0; i < settings.size(); ++i)
    QCOMPARE(f.value(settings[i]), i < current ? QStringLiteral("1") : QStringLiteral("0"));
  if (row >= 0)
    QVERIFY(model->isCurrentItem(index));
}

// ---------------------------------------------------------------------------
// D8: the modified flag

void TestOperations::modifiedFlag_data()
{
  // Steps: x execute a change, n execute a no-op, u undo, r redo,
  // s setModified(false) (saved), m setModified(true), z reset.
  QTest::addColumn<QString>("steps");
  // One digit per step, so the string must be as long as steps; the loop reads it at the same
  // position.
  QTest::addColumn<QString>("modified"); // after each step

  QTest::newRow("execute") << "x"
                           << "1";
  QTest::newRow("undo to the clean start") << "xu"
                                           << "10";
  QTest::newRow("redo away from it") << "xur"
                                     << "101";
  // The save makes entry 1 the clean one. Undoing leaves it, so the flag is set; redoing returns
  // to it, so the flag clears.
  QTest::newRow("save then undo and redo") << "xsur"
                                           << "1010";
  QTest::newRow("no-op keeps the clean state") << "xsn"
                                               << "100";
  QTest::newRow("no-op keeps the modified state") << "xn"
                                                  << "11";
  // Saved with two entries, then one undone and a new one added. The clean state lay in the
  // discarded branch, so no undo can reach it and the flag stays set, even with one entry applied.
  QTest::newRow("clean state discarded with the redo branch") << "xxsuxu"
                                                              << "110111";
  QTest::newRow("marked modified at the clean entry") << "xsm"
                                                      << "101";
  // A mark set by hand is independent of the position in the history. Going back to the clean
  // start does not remove it; saving or resetting does, as the next rows show.
  QTest::newRow("mark survives undo back to clean") << "mxu"
                                                    << "111";
  QTest::newRow("save clears the mark") << "mxus"
                                        << "1110";
  QTest::newRow("reset is clean") << "xxuz"
                                  << "1110";
  QTest::newRow("reset clears the mark") << "mz"
                                         << "10";
  QTest::newRow("execute after reset") << "xzx"
                                       << "101";
}

void TestOperations::modifiedFlag()
{
  QFETCH(QString, steps);
  QFETCH(QString, modified);

  Fixture f;
  QSignalSpy modifiedSpy(f.stack, &DovSuperDocOperationStack::modifiedChanged);
  QSignalSpy canUndoSpy(f.stack, &DovSuperDocOperationStack::canUndoChanged);
  QSignalSpy canRedoSpy(f.stack, &DovSuperDocOperationStack::canRedoChanged);
  // Gives each 'x' a new value so that it is a real change. In "xxsuxu" the values are 1, 2 and,
  // after the undo, 3.
  int counter = 0;
  for (int i = 0; i < steps.size(); ++i) {
    // The state before the step is kept because signals are expected only when a value differs
    // before and after it.
    const bool wasModified = f.stack->isModified();
    const bool couldUndo = f.stack->canUndo();
    const bool couldRedo = f.stack->canRedo();
    modifiedSpy.clear();
    canUndoSpy.clear();
    canRedoSpy.clear();
    switch (steps[i].toLatin1()) {
    case 'x':
      f.execute("A", QString::number(++counter));
      break;
    case 'n':
      // Writes the value that is already there, which makes it a no-op in whatever state the
      // earlier steps left.
      f.execute("A", f.value("A"));
      break;
    case 'u':
      f.stack->undoLast();
      break;
    case 'r':
      f.stack->redoLast();
      break;
    case 's':
      f.stack->setModified(false);
      break;
    case 'm':
      f.stack->setModified(true);
      break;
    case 'z':
      f.stack->reset();
      break;
    }
    // The expected flag is compared after each step and not just at the end, so a wrong flag in
    // the middle is reported with its step.
    const bool now = modified[i] == QLatin1Char('1');
    QVERIFY2(f.stack->isModified() == now, qPrintable(QStringLiteral("step %1").arg(i)));
    // modifiedChanged exactly when the flag flips, with the new value.
    QCOMPARE(modifiedSpy.size(), wasModified != now ? 1 : 0);
    if (!modifiedSpy.isEmpty())
      QCOMPARE(modifiedSpy.first().at(0).toBool(), now);
    if (steps[i] == QLatin1Char('z')) {
      // reset always reports both as false.
      QCOMPARE(canUndoSpy.size(), 1);
      QCOMPARE(canRedoSpy.size(), 1);
      QVERIFY(!canUndoSpy.first().at(0).toBool() && !canRedoSpy.first().at(0).toBool());
    } else {
      // Undo and redo availability follow the same rule as the modified flag: a signal when the
      // answer changes, none otherwise.
      QCOMPARE(canUndoSpy.size(), couldUndo != f.stack->canUndo() ? 1 : 0);
      QCOMPARE(canRedoSpy.size(), couldRedo != f.stack->canRedo() ? 1 : 0);
    }
  }
}

void TestOperations::resetEmptiesHistoryAndStash()
{
  Fixture f;
  f.execute("A", "1");
  f.execute("B", "1");
  f.stack->undoLast();
  // At reset the stack now holds one applied entry, one undone entry and, after the next execute,
  // one stashed operation, so all three kinds have to be released.
  f.stack->freezeStack();
  QPointer<TestOperation> stashed = f.op("C", "1");
  stashed->execute(QStringLiteral("Stashed"));
  QSignalSpy modelReset(f.stack->model(), &QAbstractItemModel::modelReset);
  QSignalSpy current(f.stack, &DovSuperDocOperationStack::currentItemChanged);

  f.stack->reset();
  QCOMPARE(f.stack->count(), 0);
  QCOMPARE(f.stack->currentIndex(), 0);
  QVERIFY(!f.stack->isModified() && !f.stack->canUndo() && !f.stack->canRedo());
  QVERIFY(!stashed);
  QString text;
  // Null means the stash is empty; text is an output argument.
  QVERIFY(!f.stack->takeStashedOps(text));
  // Views are told by one model reset instead of separate row removals.
  QCOMPARE(modelReset.size(), 1);
  QCOMPARE(current.size(), 1);
  QCOMPARE(f.stack->model()->rowCount(), 0);
  // The changes stay; only the history is gone.
  QCOMPARE(f.value("A"), QStringLiteral("1"));
  QCOMPARE(f.value("C"), QStringLiteral("1"));
  f.stack->thawStack();
}

// ---------------------------------------------------------------------------
// D7: the frozen stack

void TestOperations::frozenStack_data()
{
  QTest::addColumn<QString>("scenario");
  QTest::addRow("take and execute") << "take";
  QTest::addRow("thaw discards the stash") << "thaw";
  QTest::addRow("nested freezes need as many thaws") << "nested";
  QTest::addRow("stash of no-ops") << "noops";
}

void TestOperations::frozenStack()
{
  QFETCH(QString, scenario);
  Fixture f;
  const QString before = f.contents();
  // An extra thaw must not be counted. If it were, the freeze below would merely balance it and
  // the stack would not be frozen.
  f.stack->thawStack(); // without a freeze: nothing
  QVERIFY(!f.stack->isFrozen());

  f.stack->freezeStack();
  if (scenario == "nested")
    f.stack->freezeStack();
  const bool noops = scenario == "noops";
  // With "0" both operations are no-ops but are stashed all the same, which gives a stash that
  // changes nothing as a whole.
  QPointer<TestOperation> a = f.op("A", noops ? "0" : "1");
  a->execute(QStringLiteral("Move"));
  QPointer<TestOperation> b = f.op("B", noops ? "0" : "2");
  b->execute(QStringLiteral("Resize"));
  // Freezing affects recording, not execution: both operations run at once, while the history and
  // the modified flag stay untouched.
  QCOMPARE(f.takeLog(), (QStringList{"apply A", "apply B"}));
  QCOMPARE(f.stack->count(), 0);
  QVERIFY(!f.stack->isModified());
  QCOMPARE(executeCalls(), (QStringList{"execute Move not recorded", "execute Resize not recorded"}));
  QVERIFY(a && b);
  const QString changed = f.contents();

  if (scenario == "thaw" || scenario == "nested") {
    if (scenario == "nested") {
      // Two freezes were made, so the first thaw must leave the stack frozen and the stash intact.
      f.stack->thawStack();
      QVERIFY(f.stack->isFrozen());
      QVERIFY(a && b); // still stashed
    }
    f.stack->thawStack();
    QVERIFY(!f.stack->isFrozen());
    QVERIFY(!a && !b);
    QCOMPARE(f.contents(), changed); // the changes stay, without an entry
    QCOMPARE(f.stack->count(), 0);
    QString text;
    QVERIFY(!f.stack->takeStashedOps(text));
    return;
  }

  QString text;
  // Ownership passes to the caller, so the wrapper is held in a unique_ptr until it is executed.
  std::unique_ptr<DovSuperDocOperation> taken(f.stack->takeStashedOps(text));
  QVERIFY(taken);
  // The wrapper's text joins the texts of the stashed operations in the order they were executed.
  QCOMPARE(text, QStringLiteral("Move; Resize"));
  // The stashed changes are already in the documents. A wrapper that could be executed would apply
  // them a second time.
  QVERIFY(!taken->isExecutable());
  // The wrapper is a no-op if both operations in it are.
  QCOMPARE(taken->isNoOp(), noops);
  QVERIFY(!f.stack->takeStashedOps(text)); // the stash is empty now
  f.stack->thawStack();
  QVERIFY(a && b); // owned by the wrapper, not the stash

  DovModelTestHooks::clearCalls();
  // execute() takes over the wrapper, so the unique_ptr must give it up first; otherwise it would
  // be deleted twice.
  taken.release()->execute(text);
  QCOMPARE(f.takeLog(), QStringList()); // not applied a second time
  if (noops) {
    QCOMPARE(f.stack->count(), 0);
    QCOMPARE(executeCalls(), QStringList{"execute Move; Resize not recorded"});
    return;
  }
  QCOMPARE(f.texts(), QStringList{"Move; Resize"});
  QVERIFY(f.stack->isModified());
  f.stack->undoLast();
  // The wrapper undoes its parts backwards and redoes them forwards, as if they had been separate
  // entries.
  QCOMPARE(f.takeLog(), (QStringList{"undo B", "undo A"}));
  QCOMPARE(f.contents(), before);
  f.stack->redoLast();
  QCOMPARE(f.takeLog(), (QStringList{"redo A", "redo B"}));
  QCOMPARE(f.contents(), changed);
}

// ---------------------------------------------------------------------------
// D6: brackets

void TestOperations::brackets_data()
{
  QTest::addColumn<QString>("scenario");
  // Entries added by the bracket, on top of the "Set E" entry made before it.
  QTest::addColumn<int>("entries");

  QTest::newRow("direct change") << "direct" << 1;
  QTest::newRow("no change") << "none" << 0;
  // A goes from "0" to "9" and back to "0". The contents at the end match those at the start, so
  // nothing is recorded although changes were made in between.
  QTest::newRow("change reverted inside") << "reverted" << 0;
  QTest::newRow("nested brackets count once") << "nested" << 1;
  QTest::newRow("operations inside are owned") << "operations" << 1;
  QTest::newRow("objects come back under their ids") << "objects" << 1;
}

void TestOperations::brackets()
{
  QFETCH(QString, scenario);
  QFETCH(int, entries);

  Fixture f;
  // An ordinary entry lies below the bracket's entry so that undo has to pass from one kind to the
  // other.
  f.execute("E", "1");
  const QString before = f.contents();
  DovDoc* doc = f.doc->primaryDocument();
  QPointer<TestOperation> inside;

  f.stack->onBeginOperation();
  if (scenario == "direct") {
    doc->setParameterValue(QStringLiteral("A"), QStringLiteral("9"), true);
  } else if (scenario == "reverted") {
    doc->setParameterValue(QStringLiteral("A"), QStringLiteral("9"), true);
    doc->setParameterValue(QStringLiteral("A"), QStringLiteral("0"), true);
  } else if (scenario == "nested") {
    doc->setParameterValue(QStringLiteral("A"), QStringLiteral("9"), true);
    f.stack->onBeginOperation();
    doc->setParameterValue(QStringLiteral("B"), QStringLiteral("9"), true);
    f.stack->onEndOperation(QStringLiteral("Inner"));
    // This one entry is still "Set E". The outer bracket is open, so the inner change waits for
    // the outer end.
    QCOMPARE(f.stack->count(), 1); // the inner end records nothing
  } else if (scenario == "objects") {
    QVERIFY(doc->addComment(QStringLiteral("<p>note</p>")));
    QVERIFY(doc->addBookmark());
  } else if (scenario == "operations") {
    inside = f.op("A", "9");
    // The operations run normally inside the bracket but get no entry of their own; the entry made
    // at the outer end owns them.
    inside->execute(QStringLiteral("Inside"));
    f.execute("B", "9", "Inside too");
    QCOMPARE(executeCalls().last(), QStringLiteral("execute Inside too recorded"));
  }
  f.delegate->clearCalls();
  f.stack->onEndOperation(QStringLiteral("Group"));
  // Brackets call neither of the delegate's operation brackets.
  QCOMPARE(f.delegate->calls("beginOperation"), QStringList());
  const QString after = f.contents();

  QCOMPARE(f.stack->count(), 1 + entries);
  if (entries == 0) {
    QCOMPARE(after, before);
    // The bracket without a change leaves no undone entry behind either.
    QVERIFY(!f.stack->canRedo());
    return;
  }
  QCOMPARE(f.texts(), (QStringList{"Set E", "Group"}));
  QVERIFY(after != before);
  if (scenario == "operations")
    QVERIFY(inside); // owned by the entry
  f.takeLog();

  auto* notifier = dynamic_cast<RecordingNotifier*>(doc->appNotifier());
  QVERIFY(notifier);
  // Drops the events from the changes above, so the next check sees just what the undo reports.
  notifier->takeEvents();
  f.stack->undoLast();
  QCOMPARE(f.contents(), before);
  // The contents are exchanged inside the same document object, so document pointers stay valid
  // over an undo. Pointers to objects inside the document do not.
  QCOMPARE(f.doc->primaryDocument(), doc); // swapped in place
  QCOMPARE(f.takeLog(), QStringList());    // the operations inside are not replayed
  if (scenario == "objects")
    QCOMPARE(notifier->takeEvents(), QStringList{"cleared"});
  // A bracket's entry passes no operation, so the log says "null" where an executed operation
  // gives "object".
  QCOMPARE(f.delegate->calls("beginOperation"), QStringList{"beginOperation null false"});
  QCOMPARE(f.delegate->calls("endOperation"), QStringList{"endOperation null false"});
  f.stack->redoLast();
  QCOMPARE(f.contents(), after); // the same objects under the same ids
  if (scenario == "objects") {
    const QStringList events = notifier->takeEvents();
    // The document is cleared first, followed by two more events; the comment and the bookmark are
    // the two nodes counted below.
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.first(), QStringLiteral("cleared"));
    QCOMPARE(doc->getNodes(0xFFFF).size(), 2);
  }
  f.stack->undoLast();
  // The first of the two undos removes the bracket's changes again, the second reaches "Set E" and
  // puts back "0".
  f.stack->undoLast(); // then the ordinary entry before it
  QCOMPARE(f.value("E"), QStringLiteral("0"));

  f.stack->reset();
  QVERIFY(!inside);
}

// ---------------------------------------------------------------------------
// History model and items

void TestOperations::historyModelRows()
{
  Fixture f;
  // The clock is shared with the lambda, so it lives as long as the hook keeps the lambda. Each
  // reading moves it on by one minute: the entries get 12:01, 12:02 and 12:03.
  auto clock = std::make_shared<QDateTime>(QDate(2024, 5, 1), QTime(12, 0));
  DovModelTestHooks::setClock([clock] {
    *clock = clock->addSecs(60);
    return *clock;
  });
  DovSuperDocOperationModel* model = f.stack->model();
  QSignalSpy added(model, &DovSuperDocOperationModel::itemAdded);
  QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);

  QCOMPARE(model->rowCount(), 0); // no row for the starting state
  QCOMPARE(model->columnCount(), 3);
  f.execute("A", "1", "First");
  f.execute("B", "1", "Second");
  f.execute("C", "1", "Third");
  QCOMPARE(added.size(), 3);
  QCOMPARE(inserted.size(), 3);
  QCOMPARE(added.last().at(0).value<QModelIndex>().row(), 2);
  // Two of three entries remain applied. Row 0 is then done, row 1 current and row 2 undone, so
  // one pass over the rows sees all three images.
  f.stack->undoLast();
  QVERIFY(!dataChanged.isEmpty());

  const QStringList images{"history_done", "history_current", "history_undone"};
  const QStringList descriptions{"First", "Second", "Third"};
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(model->data(model->index(row, 0), Qt::UserRole).toStringList(), QStringList{images[row]});
    // Row r must show 12:0(r + 1). This holds only if the clock is read once per entry and not
    // again when an entry is undone.
    QCOMPARE(model->data(model->index(row, 1), Qt::UserRole).toDateTime(),
             QDateTime(QDate(2024, 5, 1), QTime(12, row + 1)));
    QCOMPARE(model->data(model->index(row, 2), Qt::UserRole).toString(), descriptions[row]);
    // The display text is the description in all three columns; what a column is for shows under
    // the user role.
    for (int column = 0; column < 3; ++column)
      QCOMPARE(model->data(model->index(row, column), Qt::DisplayRole).toString(), descriptions[row]);
    QCOMPARE(model->isCurrentItem(model->index(row, 0)), row == 1);
  }
  QVERIFY(!model->index(3, 0).isValid());
  QVERIFY(!model->getItem(QModelIndex()));

  // A new entry removes the undone row first.
  f.execute("D", "1", "Fourth");
  QCOMPARE(removed.size(), 1);
  // Argument 1 of rowsRemoved is the first removed row: row 2, the undone "Third". Two rows remain
  // and the new one makes three.
  QCOMPARE(removed.first().at(1).toInt(), 2);
  QCOMPARE(model->rowCount(), 3);
  QCOMPARE(model->data(model->index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("Fourth"));
  QCOMPARE(model->data(model->index(2, 0), Qt::UserRole).toStringList(), QStringList{"history_current"});
}

void TestOperations::historyItemsComeFromTheDelegate()
{
  // Created outside the block and deleted after it, because the super document inside still uses
  // the delegate while it is being destroyed.
  auto* delegate = new ScreenshotDelegate;
  {
    QStringList log; // outlives the operations, which log their deletion
    // Built by hand instead of with Fixture, which creates its own kind of delegate.
    DovSuperDoc doc(delegate);
    for (const QString& s : kSettings)
      doc.primaryDocument()->setParameterValue(s, QStringLiteral("0"), false);
    (new TestOperation(&doc, &log, QStringLiteral("A"), QStringLiteral("1")))
        ->execute(QStringLiteral("First"));
    (new TestOperation(&doc, &log, QStringLiteral("B"), QStringLiteral("1")))
        ->execute(QStringLiteral("Second"));
    QCOMPARE(delegate->calls("createHistoryItem"),
             (QStringList{"createHistoryItem object First 1", "createHistoryItem object Second 2"}));

    DovSuperDocOperationModel* model = doc.operationStack->model();
    // Row 1 is the second entry. The cast succeeds only if the model keeps the very item that the
    // delegate returned.
    auto* item = dynamic_cast<DovSuperDocOperationScreenshotItem*>(model->getItem(model->index(1, 2)));
    QVERIFY(item);
    QCOMPARE(static_cast<const DovSuperDocOperationItem*>(item), doc.operationStack->item(1));
    QCOMPARE(item->number, 2);
    QCOMPARE(item->value, quint64(20));
    // The optional value is filled by the screenshot item; the plain item at the end has none.
    QVERIFY(item->optionalValue == quint64(20));
    QCOMPARE(item->description, QStringLiteral("Second"));
    QVERIFY(item->screenshot.isNull());
    QVERIFY(item->entries.empty() && item->images.isEmpty());
  }
  delete delegate;

  // The default item: no value, no optional value.
  DovSuperDocOperationItem plain(0, QStringLiteral("x"), 1);
  QVERIFY(!plain.optionalValue.has_value());
}

void TestOperations::proxySortsByTime()
{
  // A clock that runs backwards except for two entries of the same instant.
  Fixture f;
  // One time per entry, handed out in this order. Once the list is empty the clock returns an
  // invalid time.
  auto times = std::make_shared<QList<QDateTime>>(QList<QDateTime>{
      QDateTime(QDate(2024, 5, 1), QTime(12, 3)), QDateTime(QDate(2024, 5, 1), QTime(12, 2)),
      QDateTime(QDate(2024, 5, 1), QTime(12, 2)), QDateTime(QDate(2024, 5, 1), QTime(12, 1))});
  DovModelTestHooks::setClock([times] { return times->isEmpty() ? QDateTime() : times->takeFirst(); });
  DovSuperDocOperationProxyModel proxy;
  // Set while the model is still empty, so the proxy has to sort the rows as they arrive.
  proxy.setSourceModel(f.stack->model());
  f.execute("A", "1", "First");
  f.execute("B", "1", "Second");
  f.execute("C", "1", "Third");
  f.execute("D", "1", "Fourth");

  QStringList order;
  for (int row = 0; row < proxy.rowCount(); ++row)
    order << proxy.index(row, 2).data(Qt::DisplayRole).toString();
  // Ascending times: Fourth at 12:01, Second and Third both at 12:02, First at 12:03. The two
  // equal ones keep their order from the history.
  QCOMPARE(order, (QStringList{"Fourth", "Second", "Third", "First"}));
  // The model accepts indexes of the proxy and maps them itself. Fourth was executed last and is
  // current, and it stands in proxy row 0.
  QVERIFY(f.stack->model()->isCurrentItem(proxy.index(0, 0)));
  QCOMPARE(f.stack->model()->getItem(proxy.index(3, 0))->description, QStringLiteral("First"));
}

void TestOperations::bookmarkRegistryForgetsDestroyedOperations()
{
  Fixture f;
  QPointer<TestOperation> expand = f.op("A", "1");
  TestOperation* collapse = f.op("B", "1");
  // An operation is found by title and id together, with separate entries for expanding and
  // collapsing. A lookup that differs in either part gives null.
  f.stack->addBookmarkExpandOperation(QStringLiteral("Main"), 7, expand);
  f.stack->addBookmarkCollapseOperation(QStringLiteral("Main"), 7, collapse);
  QCOMPARE(f.stack->getBookmarkExpandOperation(QStringLiteral("Main"), 7),
           static_cast<DovSuperDocOperation*>(expand.data()));
  QCOMPARE(f.stack->getBookmarkCollapseOperation(QStringLiteral("Main"), 7),
           static_cast<DovSuperDocOperation*>(collapse));
  QVERIFY(!f.stack->getBookmarkExpandOperation(QStringLiteral("Other"), 7));
  QVERIFY(!f.stack->getBookmarkExpandOperation(QStringLiteral("Main"), 8));

  // Executed, then discarded with the history: the registry reads null.
  expand->execute(QStringLiteral("Expand"));
  // The reset deletes the executed operation. The registry does not own it and must not return a
  // dangling pointer afterwards.
  f.stack->reset();
  QVERIFY(!expand);
  QVERIFY(!f.stack->getBookmarkExpandOperation(QStringLiteral("Main"), 7));

  f.stack->removeBookmarkCollapseOperation(QStringLiteral("Main"), 7);
  QVERIFY(!f.stack->getBookmarkCollapseOperation(QStringLiteral("Main"), 7));
  // It was never executed, so the stack does not own it and the test has to delete it.
  delete collapse;
}

// ---------------------------------------------------------------------------
// Members the operations rely on

void TestOperations::undoKeepsOrderPosition_data()
{
  QTest::addColumn<QStringList>("deleted"); // names of the objects deleted
  QTest::addColumn<bool>("reorderInBetween");

  QTest::newRow("first") << QStringList{"T1"} << false;
  QTest::newRow("middle with its connections") << QStringList{"T2"} << false;
  QTest::newRow("last") << QStringList{"note"} << false;
  QTest::newRow("two apart") << QStringList{"T1", "T3"} << false;
  QTest::newRow("bookmark") << QStringList{"Bookmark"} << false;
  QTest::newRow("run order changed meanwhile") << QStringList{"T2"} << true;
}

void TestOperations::undoKeepsOrderPosition()
{
  QFETCH(QStringList, deleted);
  QFETCH(bool, reorderInBetween);

  DovModelTestHooks::setDeterministicKeys(true);
  DovModelBuilder b;
  DovMainDoc* doc = b.superDoc()->mainDocument();
  QHash<QString, DovObjectID> ids;
  // T1 to T4 are placed at x = 100 to 400. The two links below join T1 to T2 and T2 to T3, so T2
  // is the one with two connections.
  for (int i = 1; i <= 4; ++i)
    ids.insert(QStringLiteral("T%1").arg(i),
               b.transformer("Renamer", QStringLiteral("T%1").arg(i), QPointF(100 * i, 0)));
  ids.insert("Bookmark", b.bookmark({ids.value("T4")}, false));
  const DovObjectID l12 = b.link(ids.value("T1"), "out:Output", ids.value("T2"), "in:Input");
  const DovObjectID l23 = b.link(ids.value("T2"), "out:Output", ids.value("T3"), "in:Input");
  ids.insert("note", b.annotation(0, "<p>note</p>"));
  // An id of zero means that the builder could not create the object, and the test stops here.
  for (DovObjectID id : std::as_const(ids))
    QVERIFY(id);
  QVERIFY(l12 && l23);
  // The super document passes to the test. doc was taken before this call and is used below, so
  // build() must hand over the same object rather than a new one.
  std::unique_ptr<DovSuperDoc> owner = b.build();
  DovSuperDoc* super = owner.get();

  QList<DovObjectID> selection;
  for (const QString& name : deleted) {
    // Connections of a deleted transformer go with it: "T2" selects T2 and both links, while "T1"
    // and "T3" together select the two transformers and one link for each.
    selection << ids.value(name);
    if (name == "T1" || name == "T2")
      selection << l12;
    if (name == "T2" || name == "T3")
      selection << l23;
  }
  const QString before = dovDump(*doc);
  (new DeleteObjectsOperation(super, doc->title(), selection))->execute(QStringLiteral("Delete"));
  for (DovObjectID id : std::as_const(selection))
    QVERIFY(!doc->objectWithID(id));
  const QString afterDelete = dovDump(*doc);
  if (reorderInBetween) {
    (new TransformerIndexOperation(super, ids.value("T4"), 0))->execute(QStringLiteral("Move"));
    QCOMPARE(doc->transformerNodes().first()->id(), ids.value("T4"));
    // The move is undone before the deletion is. The run order must then match the dump taken
    // after the deletion, or T2 would come back at the wrong place.
    super->operationStack->undoLast();
    QCOMPARE(dovDump(*doc), afterDelete);
  }
  super->operationStack->undoLast();
  QVERIFY2(DovModelTestHooks::errors().isEmpty(), qPrintable(DovModelTestHooks::errors().join('\n')));
  // The dump is compared as a whole, so an object that returns at another position in the order
  // fails, even if it is otherwise equal.
  QCOMPARE(dovDump(*doc), before);
  // Redo gives the same state again, and a second undo the original one.
  super->operationStack->redoLast();
  QCOMPARE(dovDump(*doc), afterDelete);
  // The second undo loads the clip written by the redo just before, which proves that restored
  // objects can be saved and restored again.
  super->operationStack->undoLast();
  QCOMPARE(dovDump(*doc), before);
  QVERIFY(DovModelTestHooks::errors().isEmpty());
}

void TestOperations::definitionsSurviveSaveAndReload()
{
  DovModelBuilder b;
  b.userParameter(QStringLiteral("MODE"), QStringLiteral("GUI CHOICE MODE fast%slow Mode:"),
                  QStringLiteral("fast"));
  b.userParameter(QStringLiteral("PLAIN"), QStringLiteral("GUI TEXT PLAIN Plain:"), QStringLiteral("p"));
  const DovObjectID reader = b.reader("CSV", "roads", {}, {}, {}, "roads.csv");
  DovMainDoc* main = b.superDoc()->mainDocument();
  GlobalParameterMgr* gpm = main->globalParameterMgr();

  // A whole definition with what a GUI line cannot say.
  std::optional<ui::param::def::Parameter> mode = gpm->parameterDefinition(QStringLiteral("MODE"));
  QVERIFY(mode);
  mode->prompt = QStringLiteral("Processing mode");
  mode->required = true;
  // The default differs from the value "fast" given above, so the check after loading can tell
  // whether the two were mixed up.
  mode->defaultValue = QVariant(QStringLiteral("slow"));
  mode->dynamicProperties.insert(QStringLiteral("origin"), QStringLiteral("test"));
  gpm->setParameterDefinition(*mode);
  QCOMPARE(*gpm->parameterDefinition(QStringLiteral("MODE")), *mode);

  // A document setting and a dataset parameter take the definition's GUI line.
  const auto python = ui::param::def::Parameter::fromGuiType(
      ui::param::def::guitype::Type::fromGuiLine(
          QStringLiteral("GUI CHOICE PYTHON_COMPATIBILITY 27%3x Python:"), true),
      QVariant(QStringLiteral("3x")));
  main->setParameterDefinition(python);
  // The dataset is found by the reader's keyword, which is also used to find its counterpart in
  // the loaded copy.
  DatasetMgr* dataset = main->datasetMgr(dynamic_cast<DovRecordNode*>(main->nodeWithID(reader))->keyword());
  const QString datasetParameter = dataset->getDatasetParameterName();
  const auto datasetDefinition =
      ui::param::def::Parameter::fromGuiType(ui::param::def::guitype::Type::fromGuiLine(
          QStringLiteral("GUI FILENAME %1 CSV_Files(*.csv) Source File:").arg(datasetParameter), true));
  dataset->setParameterDefinition(datasetDefinition);

  std::unique_ptr<DovSuperDoc> loaded = saveAndReload(b.superDoc(), QStringLiteral("definitions.vxw"));
  QVERIFY(loaded);
  DovMainDoc* copy = loaded->mainDocument();
  const std::optional<ui::param::def::Parameter> modeBack =
      copy->globalParameterMgr()->parameterDefinition(QStringLiteral("MODE"));
  QVERIFY(modeBack);
  QCOMPARE(modeBack->prompt, mode->prompt);
  QCOMPARE(modeBack->required, mode->required);
  QCOMPARE(modeBack->defaultValue, mode->defaultValue);
  QCOMPARE(modeBack->dynamicProperties, mode->dynamicProperties);
  QCOMPARE(modeBack->toGuiLine(false), mode->toGuiLine(false));
  // The value set by the user is kept and not replaced by the new default "slow".
  QCOMPARE(copy->globalParameterMgr()->parameterValue(QStringLiteral("MODE"), 0), QStringLiteral("fast"));
  // A parameter whose definition was never set keeps reading its GUI line.
  QCOMPARE(copy->globalParameterMgr()->parameterDefinition(QStringLiteral("PLAIN"))->toGuiLine(false),
           gpm->parameterDefinition(QStringLiteral("PLAIN"))->toGuiLine(false));
  const auto pythonBack = copy->parameterDefinition(QStringLiteral("PYTHON_COMPATIBILITY"));
  QVERIFY(pythonBack);
  QCOMPARE(pythonBack->toGuiLine(false), python.toGuiLine(false));
  QCOMPARE(copy->parameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), UnpackShown), QStringLiteral("3x"));
  const auto datasetBack = copy->datasetMgr(dataset->keyword)->parameterDefinition(datasetParameter);
  QVERIFY(datasetBack);
  QCOMPARE(datasetBack->toGuiLine(false), datasetDefinition.toGuiLine(false));

  // A deleted parameter's definition does not come back with a new one of that name.
  gpm->deleteParameter(QStringLiteral("MODE"));
  // Same name, new definition. If the deletion left the old definition behind, the line below
  // would still describe the choice with fast and slow.
  gpm->addGlobalParameter(QStringLiteral("MODE"), QStringLiteral("GUI TEXT MODE Other:"), QString(),
                          PublishedScope);
  QCOMPARE(gpm->parameterDefinition(QStringLiteral("MODE"))->toGuiLine(false),
           QStringLiteral("GUI TEXT MODE Other:"));
  // A renamed one keeps it under its new name.
  gpm->setParameterDefinition(*mode);
  QVERIFY(gpm->renameParameter(QStringLiteral("MODE"), QStringLiteral("SPEED")));
  QCOMPARE(gpm->parameterDefinition(QStringLiteral("SPEED"))->prompt, mode->prompt);
  // The name inside the definition has to follow the rename as well, not just the key under which
  // it is found.
  QCOMPARE(gpm->parameterDefinition(QStringLiteral("SPEED"))->name, QStringLiteral("SPEED"));
}

void TestOperations::dynamicSchemaInfo()
{
  DovModelBuilder b;
  DovMainDoc* main = b.superDoc()->mainDocument();
  auto* writer = dynamic_cast<DovRecordNode*>(main->nodeWithID(b.writer("GML", "out", {})));
  QVERIFY(writer);
  QCOMPARE(writer->dynamicSchemaInfo(), DynamicSchemaInfo());

  DynamicSchemaInfo info;
  info.featureType = {1, QStringLiteral("fme_feature_type")};
  info.definition = {2, QStringLiteral("schema source")};
  info.geometry = {0, QStringLiteral("from first feature")};
  info.attributesToRemove = {QStringLiteral("a b"), QStringLiteral("c")};
  info.ordinal = 3;
  auto* notifier = dynamic_cast<RecordingNotifier*>(main->appNotifier());
  QVERIFY(notifier);
  // Drops the events from building the workspace so that the count below covers the one setter
  // call.
  notifier->takeEvents();
  writer->setDynamicSchemaInfo(info);
  QCOMPARE(writer->dynamicSchemaInfo(), info);
  QCOMPARE(notifier->takeEvents().size(), 1);
  writer->setDynamicSchemaInfo(info); // unchanged: no report
  // takeEvents() was emptied by the check before, so an empty list means that the second, equal
  // assignment reported nothing.
  QCOMPARE(notifier->takeEvents(), QStringList());

  // Kept by the workspace file and by bracket snapshots.
  std::unique_ptr<DovSuperDoc> loaded = saveAndReload(b.superDoc(), QStringLiteral("dynamic.vxw"));
  QVERIFY(loaded);
  auto* copy = dynamic_cast<DovRecordNode*>(loaded->mainDocument()->nodeWithID(writer->id()));
  QVERIFY(copy);
  QCOMPARE(copy->dynamicSchemaInfo(), info);

  const QString before = dovDump(*main);
  // Undoing a bracket re-creates the objects under their ids: look the
  // writer up again by id, its old pointer is gone.
  const DovObjectID writerId = writer->id();
  b.superDoc()->operationStack->onBeginOperation();
  // Changed directly, without an operation. The bracket notices the difference by itself and makes
  // one entry.
  writer->setDynamicSchemaInfo(DynamicSchemaInfo());
  b.superDoc()->operationStack->onEndOperation(QStringLiteral("Clear schema"));
  QCOMPARE(b.superDoc()->operationStack->count(), 1);
  b.superDoc()->operationStack->undoLast();
  QCOMPARE(dovDump(*main), before);
  // main can still be used here, as the bracket's undo keeps the document object and replaces what
  // is in it.
  auto* restored = dynamic_cast<DovRecordNode*>(main->nodeWithID(writerId));
  QVERIFY(restored);
  QCOMPARE(restored->dynamicSchemaInfo(), info);
}

void TestOperations::parameterQueries()
{
  DovModelBuilder b;
  b.userParameter(QStringLiteral("P1"), QStringLiteral("GUI TEXT P1 First:"), QStringLiteral("1"));
  // P2 is put in the group G; P1 and P3 are in no group. This is why G appears in the names right
  // before P2.
  b.userParameter(QStringLiteral("P2"), QStringLiteral("GUI TEXT P2 Second:"), QStringLiteral("2"),
                  QStringLiteral("G"));
  b.userParameter(QStringLiteral("P3"), QStringLiteral("GUI TEXT P3 Third:"), QStringLiteral("3"));
  b.deploymentParameter(QStringLiteral("D1"), QStringLiteral("d"), false);
  GlobalParameterMgr* gpm = b.superDoc()->primaryDocument()->globalParameterMgr();

  ui::param::model::Form* users = gpm->getQuery(UserParameterKind);
  QVERIFY(users);
  // Manager order, group members after their group.
  QCOMPARE(users->parameterNames(), (QStringList{"P1", "G", "P2", "P3"}));
  QCOMPARE(users->parameterByName(QStringLiteral("P2"))->value(), QStringLiteral("2"));
  QCOMPARE(users->parameterByName(QStringLiteral("P3"))->value(), QStringLiteral("3"));
  // The pointers are compared, not the contents: without a change in between, the manager returns
  // the same form again.
  QCOMPARE(gpm->getQuery(UserParameterKind), users); // nothing changed: the same form

  ui::param::model::Form* deployment = gpm->getQuery(DeploymentParameterKind);
  QVERIFY(deployment);
  QCOMPARE(deployment->parameterNames(), QStringList{"D1"});
  QCOMPARE(deployment->parameterByName(QStringLiteral("D1"))->value(), QStringLiteral("d"));

  // After a change the form answers the new state.
  gpm->setParameterValue(QStringLiteral("P3"), QStringLiteral("33"), true);
  gpm->deleteParameter(QStringLiteral("P1"));
  // The form is asked for again after the changes instead of using the earlier pointer, which the
  // manager may have replaced.
  ui::param::model::Form* again = gpm->getQuery(UserParameterKind);
  QCOMPARE(again->parameterNames(), (QStringList{"G", "P2", "P3"}));
  QCOMPARE(again->parameterByName(QStringLiteral("P3"))->value(), QStringLiteral("33"));
  // A kind without parameters gives an empty form and not null, so the result can be used
  // directly.
  QCOMPARE(gpm->getQuery(1)->parameterNames(), QStringList());
  // A definition set whole is what the form shows.
  std::optional<ui::param::def::Parameter> p3 = gpm->parameterDefinition(QStringLiteral("P3"));
  QVERIFY(p3);
  p3->defaultValue = QVariant(QStringLiteral("fallback"));
  gpm->setParameterDefinition(*p3);
  ui::param::model::Form* withDefinition = gpm->getQuery(UserParameterKind);
  QCOMPARE(withDefinition->parameterByName(QStringLiteral("P3"))
               ->def()
               .defaultValue.value_or(QVariant())
               .toString(),
           QStringLiteral("fallback"));
  // The default set in the definition does not replace the current value: the form shows
  // "fallback" as default and "33" as value.
  QCOMPARE(withDefinition->parameterByName(QStringLiteral("P3"))->value(), QStringLiteral("33"));
}

void TestOperations::missingDeploymentParameters_data()
{
  QTest::addColumn<QStringList>("onServer");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("missing");

  QTest::newRow("defined on the server") << QStringList{"D1", "D2"} << "D1" << false;
  // The document defines D1 in each row, so the answer depends on the server's list. With D2 alone
  // on the server, D1 is missing.
  QTest::newRow("not on the server") << QStringList{"D2"} << "D1" << true;
  QTest::newRow("no server parameters") << QStringList{} << "D1" << true;
  // U is a user parameter and is not looked for on the server, so the empty list does not matter.
  QTest::newRow("user parameter is never missing") << QStringList{} << "U" << false;
}

void TestOperations::missingDeploymentParameters()
{
  QFETCH(QStringList, onServer);
  QFETCH(QString, name);
  QFETCH(bool, missing);

  auto* delegate = new ServerDelegate;
  // Filled before the super document exists, so the list is complete however early the server is
  // asked.
  delegate->onServer = onServer;
  DovSuperDoc doc(delegate);
  // The super document deletes the delegate as its child when it leaves the scope, also when a
  // check fails and returns early.
  delegate->setParent(&doc);
  GlobalParameterMgr* gpm = doc.primaryDocument()->globalParameterMgr();
  DeploymentParameterStruct d;
  d.name = QStringLiteral("D1");
  d.value = QStringLiteral("x");
  gpm->addOrUpdateDeploymentParameter(d, false);
  gpm->addGlobalParameter(QStringLiteral("U"), QStringLiteral("GUI TEXT U U:"), QString(), PublishedScope);
  QCOMPARE(gpm->isMissingDeploymentParameter(name), missing);
}

// Runs the tests with a QCoreApplication, so they need no display. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOperations)
#include "tst_vexuiwkspmodel_ops.moc"
