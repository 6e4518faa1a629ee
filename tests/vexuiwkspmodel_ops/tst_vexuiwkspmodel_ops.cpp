// Tests of the workspace model's operations: first application, undo and
// redo, nested execution, brackets, the frozen stack, the modified flag and
// the history model with its proxy.

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "recordingnotifier.h"

#include "seams/seamstest.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QStringList kSettings{"A", "B", "C", "D", "E", "P"};

// Sets one document setting of the primary document; the old value comes
// back on undo. Logs "apply X" for its first application (force flag clear)
// and "redo X"/"undo X" for history steps, so the log shows the force flag.
class TestOperation : public DovSuperDocOperation
{
public:
  TestOperation(DovSuperDoc* doc, QStringList* log, QString setting, QString value)
      : DovSuperDocOperation(doc), m_log(log), m_setting(std::move(setting)), m_value(std::move(value))
  {
  }
  ~TestOperation() override { m_log->append(QStringLiteral("delete %1").arg(m_setting)); }

  // The change is made now, as operations do whose change is in the model
  // before they are executed; the first application then skips redo.
  void applyNow()
  {
    m_executable = false;
    m_old = document()->parameterValue(m_setting, 0);
    document()->setParameterValue(m_setting, m_value, true);
  }

  void redo() override
  {
    m_log->append(QStringLiteral("%1 %2").arg(forced() ? "redo" : "apply", m_setting));
    m_old = document()->parameterValue(m_setting, 0);
    if (!forced())
      setNoChange(m_old == m_value);
    document()->setParameterValue(m_setting, m_value, true);
    if (!forced() && inFirstApplication)
      inFirstApplication();
    if (forced() && inHistoryRedo)
      inHistoryRedo();
    doExtraOperations();
  }
  void undo() override
  {
    undoExtraOperations();
    m_log->append(QStringLiteral("undo %1").arg(m_setting));
    document()->setParameterValue(m_setting, m_old, true);
    if (inHistoryUndo)
      inHistoryUndo();
  }
  bool isExecutable() const override { return m_executable; }

  std::function<void()> inFirstApplication;
  std::function<void()> inHistoryRedo;
  std::function<void()> inHistoryUndo;

private:
  DovDoc* document() const { return superDoc()->primaryDocument(); }

  QStringList* m_log;
  QString m_setting, m_value, m_old;
  bool m_executable = true;
};

struct Fixture {
  RecordingDelegate* delegate = new RecordingDelegate;
  std::unique_ptr<DovSuperDoc> doc{new DovSuperDoc(delegate)};
  DovSuperDocOperationStack* stack = doc->operationStack;
  QStringList log;

  Fixture()
  {
    for (const QString& s : kSettings)
      doc->primaryDocument()->setParameterValue(s, QStringLiteral("0"), false);
    delegate->clearCalls();
    DovModelTestHooks::clearCalls();
  }
  ~Fixture()
  {
    doc.reset();
    delete delegate;
  }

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
    QStringList parts;
    for (const DovDoc* d : doc->documents())
      parts << dovDump(*d);
    return parts.join(QLatin1Char('\n'));
  }
  QStringList takeLog()
  {
    QStringList out;
    for (const QString& line : log)
      if (!line.startsWith(QLatin1String("delete ")))
        out << line;
    log.clear();
    return out;
  }
  QStringList texts() const
  {
    QStringList out;
    for (int i = 0; i < stack->count(); ++i)
      out << stack->text(i);
    return out;
  }
};

QStringList executeCalls()
{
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
  std::unique_ptr<DovSuperDocOperationItem> createHistoryItem(const DovSuperDocOperation* op, const QString& text,
                                                              int number, void* extra) override
  {
    RecordingDelegate::createHistoryItem(op, text, number, extra);
    return std::make_unique<DovSuperDocOperationScreenshotItem>(quint64(number) * 10, text, number);
  }
};

} // namespace

class TestOperations : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup()
  {
    QCOMPARE(DovModelTestHooks::errors(), QStringList());
    VEX_SEAMS_CHECK();
  }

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
};

// ---------------------------------------------------------------------------
// D4: execute and the first application

void TestOperations::firstApplication_data()
{
  QTest::addColumn<bool>("executable");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("log");
  QTest::addColumn<bool>("recorded");

  QTest::newRow("executable change") << true << "1" << QStringList{"apply A"} << true;
  QTest::newRow("executable no change") << true << "0" << QStringList{"apply A"} << false;
  QTest::newRow("already applied") << false << "1" << QStringList{} << true;
}

void TestOperations::firstApplication()
{
  QFETCH(bool, executable);
  QFETCH(QString, value);
  QFETCH(QStringList, log);
  QFETCH(bool, recorded);

  Fixture f;
  QSignalSpy current(f.stack, &DovSuperDocOperationStack::currentItemChanged);
  QSignalSpy canUndo(f.stack, &DovSuperDocOperationStack::canUndoChanged);
  QSignalSpy modified(f.stack, &DovSuperDocOperationStack::modifiedChanged);
  const QString before = f.contents();

  TestOperation* op = f.op("A", value);
  if (!executable)
    op->applyNow();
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
    QCOMPARE(f.takeLog(), (QStringList{"undo A", "redo A"}));
    QCOMPARE(f.value("A"), value);
  }
}

void TestOperations::noOpIsNotRecordedAndStaysReadable()
{
  Fixture f;
  f.execute("A", "1");
  f.stack->undoLast();
  QVERIFY(f.stack->canRedo());
  const bool modifiedBefore = f.stack->isModified();

  QPointer<TestOperation> noOp = f.op("B", "0");
  noOp->execute(QStringLiteral("Nothing"));
  // Alive right after execute, so the caller can read its results.
  QVERIFY(noOp);
  QVERIFY(noOp->isNoOp());
  QCOMPARE(f.stack->count(), 1);
  QVERIFY(f.stack->canRedo());  // the redo branch is kept
  QCOMPARE(f.stack->isModified(), modifiedBefore);

  // The stack's next call deletes it.
  f.stack->redoLast();
  QVERIFY(!noOp);
  QCOMPARE(f.value("A"), QStringLiteral("1"));

  // Also when the stack itself goes.
  QPointer<TestOperation> last = f.op("B", "0");
  last->execute(QStringLiteral("Nothing again"));
  QVERIFY(last);
  f.doc.reset();
  QVERIFY(!last);
}

void TestOperations::undoAndRedoRestoreContents()
{
  Fixture f;
  QStringList states{f.contents()};
  f.execute("A", "1");
  states << f.contents();
  f.execute("B", "2");
  states << f.contents();
  f.execute("A", "3");
  states << f.contents();
  QCOMPARE(f.texts(), (QStringList{"Set A", "Set B", "Set A"}));
  QVERIFY(dovDump(*f.doc).endsWith(QStringLiteral("entry 2 Set A *")));

  for (int i = 2; i >= 0; --i) {
    f.stack->undoLast();
    QCOMPARE(f.stack->currentIndex(), i);
    QCOMPARE(f.contents(), states[i]);
  }
  QVERIFY(!f.stack->canUndo());
  f.stack->undoLast();  // nothing to undo: no effect
  QCOMPARE(f.stack->currentIndex(), 0);

  for (int i = 1; i <= 3; ++i) {
    f.stack->redoLast();
    QCOMPARE(f.contents(), states[i]);
  }
  QVERIFY(!f.stack->canRedo());
  f.delegate->clearCalls();
  f.stack->redoLast();
  QCOMPARE(f.delegate->calls(), QStringList());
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
  f.stack->undoLast();
  f.stack->undoLast();
  QSignalSpy canRedo(f.stack, &DovSuperDocOperationStack::canRedoChanged);

  f.execute("C", "1");
  QVERIFY(!a && !b);  // the discarded operations are deleted
  QCOMPARE(f.texts(), QStringList{"Set C"});
  QVERIFY(!f.stack->canRedo());
  QCOMPARE(canRedo.size(), 1);
  QCOMPARE(canRedo.first().at(0).toBool(), false);
  QCOMPARE(f.stack->item(0)->number, 1);
}

void TestOperations::extrasFollowTheirOwner()
{
  Fixture f;
  TestOperation* owner = f.op("A", "1");
  QPointer<TestOperation> first = f.op("B", "1");
  QPointer<TestOperation> second = f.op("C", "1");
  owner->addExtraOperation(first);
  owner->addExtraOperation(second);
  owner->addExtraOperation(owner);  // refused: it would own itself
  QCOMPARE(owner->extraOperationCount(), 2);
  const QString before = f.contents();

  owner->execute(QStringLiteral("Set with extras"));
  QCOMPARE(f.takeLog(), (QStringList{"apply A", "apply B", "apply C"}));
  f.stack->undoLast();
  QCOMPARE(f.takeLog(), (QStringList{"undo C", "undo B", "undo A"}));
  QCOMPARE(f.contents(), before);
  f.stack->redoLast();
  QCOMPARE(f.takeLog(), (QStringList{"redo A", "redo B", "redo C"}));

  f.stack->reset();
  QVERIFY(!first && !second);  // deleted with their owner
}

// ---------------------------------------------------------------------------
// D5: execute while another operation is applied

void TestOperations::nestedExecuteJoinsRunningEntry_data()
{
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
  QTest::newRow("two levels deep")
      << "deep" << QStringList{"apply C", "apply P", "apply D"} << QStringList{"undo C", "undo P", "undo D"}
      << QStringList{"redo D", "redo P", "redo C"}
      << QStringList{"execute Deeper recorded", "execute Port recorded", "execute Connect recorded"};
  QTest::newRow("nested no-op is dropped")
      << "noop" << QStringList{"apply C", "apply P"} << QStringList{"undo C"} << QStringList{"redo C"}
      << QStringList{"execute Port not recorded", "execute Connect recorded"};
  QTest::newRow("running operation no-op, nested one changes")
      << "outer-noop" << QStringList{"apply C", "apply P"} << QStringList{"undo C", "undo P"}
      << QStringList{"redo P", "redo C"} << QStringList{"execute Port recorded", "execute Connect recorded"};
  // Executed during a history undo: joins before the running operation and
  // is not undone again in the same pass.
  QTest::newRow("in history undo")
      << "undo" << QStringList{"apply C"} << QStringList{"undo C", "apply P"} << QStringList{"redo P", "redo C"}
      << QStringList{"execute Connect recorded", "execute Port recorded"};
  QTest::newRow("in history redo")
      << "redo" << QStringList{"apply C"} << QStringList{"undo C"} << QStringList{"redo C", "apply P"}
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
  TestOperation* connect = f.op("C", scenario == "outer-noop" ? "0" : "1");
  DovSuperDoc* doc = f.doc.get();
  QStringList* log = &f.log;
  const QString portValue = scenario == "noop" ? QStringLiteral("0") : QStringLiteral("1");
  auto executePort = [doc, log, portValue, scenario] {
    auto* port = new TestOperation(doc, log, QStringLiteral("P"), portValue);
    if (scenario == "deep")
      port->inFirstApplication = [doc, log] {
        (new TestOperation(doc, log, QStringLiteral("D"), QStringLiteral("1")))->execute(QStringLiteral("Deeper"));
      };
    port->execute(QStringLiteral("Port"));
  };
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
  if (scenario == "redo") {
    f.stack->undoLast();
    f.takeLog();
  }
  QCOMPARE(f.stack->count(), 1);  // one entry, whatever ran inside it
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
  QCOMPARE(executeCalls(), records);
}

void TestOperations::historyControlIsRefusedWhileApplying()
{
  Fixture f;
  f.execute("A", "1");
  TestOperation* op = f.op("B", "1");
  DovSuperDocOperationStack* stack = f.stack;
  op->inFirstApplication = [stack] {
    stack->undoLast();
    stack->redoLast();
    stack->reset();
  };
  op->execute(QStringLiteral("Set B"));
  QCOMPARE(f.texts(), (QStringList{"Set A", "Set B"}));
  QCOMPARE(f.value("A"), QStringLiteral("1"));
  QCOMPARE(DovModelTestHooks::errors().size(), 3);
  DovModelTestHooks::clearErrors();
}

// ---------------------------------------------------------------------------
// History traversal

void TestOperations::traversal_data()
{
  QTest::addColumn<int>("startCurrent");
  QTest::addColumn<int>("row");  // -1: an invalid index
  QTest::addColumn<bool>("throughProxy");
  QTest::addColumn<int>("current");
  QTest::addColumn<QStringList>("log");

  QTest::newRow("back two") << 4 << 1 << false << 2 << QStringList{"undo D", "undo C"};
  QTest::newRow("back to the first") << 4 << 0 << false << 1 << QStringList{"undo D", "undo C", "undo B"};
  QTest::newRow("forward from the start") << 0 << 2 << false << 3 << QStringList{"redo A", "redo B", "redo C"};
  QTest::newRow("forward one") << 2 << 2 << false << 3 << QStringList{"redo C"};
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
  for (const QString& s : {"A", "B", "C", "D"})
    f.execute(s, "1");
  while (f.stack->currentIndex() > startCurrent)
    f.stack->undoLast();
  f.takeLog();

  DovSuperDocOperationModel* model = f.stack->model();
  DovSuperDocOperationProxyModel proxy;
  proxy.setSourceModel(model);
  QModelIndex index;
  if (row >= 0)
    index = throughProxy ? proxy.mapFromSource(model->index(row, 2)) : model->index(row, 0);

  QSignalSpy changed(f.stack, &DovSuperDocOperationStack::currentItemChanged);
  f.delegate->clearCalls();
  model->traverseToItem(index);
  QCOMPARE(f.stack->currentIndex(), current);
  QCOMPARE(f.takeLog(), log);
  QCOMPARE(changed.size(), log.isEmpty() ? 0 : 1);  // one report for the whole walk
  QCOMPARE(f.delegate->calls("beginOperation").size(), log.size());
  const QStringList settings{"A", "B", "C", "D"};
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
  QTest::addColumn<QString>("modified");  // after each step

  QTest::newRow("execute") << "x" << "1";
  QTest::newRow("undo to the clean start") << "xu" << "10";
  QTest::newRow("redo away from it") << "xur" << "101";
  QTest::newRow("save then undo and redo") << "xsur" << "1010";
  QTest::newRow("no-op keeps the clean state") << "xsn" << "100";
  QTest::newRow("no-op keeps the modified state") << "xn" << "11";
  QTest::newRow("clean state discarded with the redo branch") << "xxsuxu" << "110111";
  QTest::newRow("marked modified at the clean entry") << "xsm" << "101";
  QTest::newRow("mark survives undo back to clean") << "mxu" << "111";
  QTest::newRow("save clears the mark") << "mxus" << "1110";
  QTest::newRow("reset is clean") << "xxuz" << "1110";
  QTest::newRow("reset clears the mark") << "mz" << "10";
  QTest::newRow("execute after reset") << "xzx" << "101";
}

void TestOperations::modifiedFlag()
{
  QFETCH(QString, steps);
  QFETCH(QString, modified);

  Fixture f;
  QSignalSpy modifiedSpy(f.stack, &DovSuperDocOperationStack::modifiedChanged);
  QSignalSpy canUndoSpy(f.stack, &DovSuperDocOperationStack::canUndoChanged);
  QSignalSpy canRedoSpy(f.stack, &DovSuperDocOperationStack::canRedoChanged);
  int counter = 0;
  for (int i = 0; i < steps.size(); ++i) {
    const bool wasModified = f.stack->isModified();
    const bool couldUndo = f.stack->canUndo();
    const bool couldRedo = f.stack->canRedo();
    modifiedSpy.clear();
    canUndoSpy.clear();
    canRedoSpy.clear();
    switch (steps[i].toLatin1()) {
    case 'x': f.execute("A", QString::number(++counter)); break;
    case 'n': f.execute("A", f.value("A")); break;
    case 'u': f.stack->undoLast(); break;
    case 'r': f.stack->redoLast(); break;
    case 's': f.stack->setModified(false); break;
    case 'm': f.stack->setModified(true); break;
    case 'z': f.stack->reset(); break;
    }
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
  QVERIFY(!f.stack->takeStashedOps(text));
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
  f.stack->thawStack();  // without a freeze: nothing
  QVERIFY(!f.stack->isFrozen());

  f.stack->freezeStack();
  if (scenario == "nested")
    f.stack->freezeStack();
  const bool noops = scenario == "noops";
  QPointer<TestOperation> a = f.op("A", noops ? "0" : "1");
  a->execute(QStringLiteral("Move"));
  QPointer<TestOperation> b = f.op("B", noops ? "0" : "2");
  b->execute(QStringLiteral("Resize"));
  QCOMPARE(f.takeLog(), (QStringList{"apply A", "apply B"}));
  QCOMPARE(f.stack->count(), 0);
  QVERIFY(!f.stack->isModified());
  QCOMPARE(executeCalls(), (QStringList{"execute Move not recorded", "execute Resize not recorded"}));
  QVERIFY(a && b);
  const QString changed = f.contents();

  if (scenario == "thaw" || scenario == "nested") {
    if (scenario == "nested") {
      f.stack->thawStack();
      QVERIFY(f.stack->isFrozen());
      QVERIFY(a && b);  // still stashed
    }
    f.stack->thawStack();
    QVERIFY(!f.stack->isFrozen());
    QVERIFY(!a && !b);
    QCOMPARE(f.contents(), changed);  // the changes stay, without an entry
    QCOMPARE(f.stack->count(), 0);
    QString text;
    QVERIFY(!f.stack->takeStashedOps(text));
    return;
  }

  QString text;
  std::unique_ptr<DovSuperDocOperation> taken(f.stack->takeStashedOps(text));
  QVERIFY(taken);
  QCOMPARE(text, QStringLiteral("Move; Resize"));
  QVERIFY(!taken->isExecutable());
  QCOMPARE(taken->isNoOp(), noops);
  QVERIFY(!f.stack->takeStashedOps(text));  // the stash is empty now
  f.stack->thawStack();
  QVERIFY(a && b);  // owned by the wrapper, not the stash

  DovModelTestHooks::clearCalls();
  taken.release()->execute(text);
  QCOMPARE(f.takeLog(), QStringList());  // not applied a second time
  if (noops) {
    QCOMPARE(f.stack->count(), 0);
    QCOMPARE(executeCalls(), QStringList{"execute Move; Resize not recorded"});
    return;
  }
  QCOMPARE(f.texts(), QStringList{"Move; Resize"});
  QVERIFY(f.stack->isModified());
  f.stack->undoLast();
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
  QTest::addColumn<int>("entries");

  QTest::newRow("direct change") << "direct" << 1;
  QTest::newRow("no change") << "none" << 0;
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
    QCOMPARE(f.stack->count(), 1);  // the inner end records nothing
  } else if (scenario == "objects") {
    QVERIFY(doc->addComment(QStringLiteral("<p>note</p>")));
    QVERIFY(doc->addBookmark());
  } else if (scenario == "operations") {
    inside = f.op("A", "9");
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
    QVERIFY(!f.stack->canRedo());
    return;
  }
  QCOMPARE(f.texts(), (QStringList{"Set E", "Group"}));
  QVERIFY(after != before);
  if (scenario == "operations")
    QVERIFY(inside);  // owned by the entry
  f.takeLog();

  auto* notifier = dynamic_cast<RecordingNotifier*>(doc->appNotifier());
  QVERIFY(notifier);
  notifier->takeEvents();
  f.stack->undoLast();
  QCOMPARE(f.contents(), before);
  QCOMPARE(f.doc->primaryDocument(), doc);  // swapped in place
  QCOMPARE(f.takeLog(), QStringList());  // the operations inside are not replayed
  if (scenario == "objects")
    QCOMPARE(notifier->takeEvents(), QStringList{"cleared"});
  QCOMPARE(f.delegate->calls("beginOperation"), QStringList{"beginOperation null false"});
  QCOMPARE(f.delegate->calls("endOperation"), QStringList{"endOperation null false"});
  f.stack->redoLast();
  QCOMPARE(f.contents(), after);  // the same objects under the same ids
  if (scenario == "objects") {
    const QStringList events = notifier->takeEvents();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.first(), QStringLiteral("cleared"));
    QCOMPARE(doc->getNodes(0xFFFF).size(), 2);
  }
  f.stack->undoLast();
  f.stack->undoLast();  // then the ordinary entry before it
  QCOMPARE(f.value("E"), QStringLiteral("0"));

  f.stack->reset();
  QVERIFY(!inside);
}

// ---------------------------------------------------------------------------
// History model and items

void TestOperations::historyModelRows()
{
  Fixture f;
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

  QCOMPARE(model->rowCount(), 0);  // no row for the starting state
  QCOMPARE(model->columnCount(), 3);
  f.execute("A", "1", "First");
  f.execute("B", "1", "Second");
  f.execute("C", "1", "Third");
  QCOMPARE(added.size(), 3);
  QCOMPARE(inserted.size(), 3);
  QCOMPARE(added.last().at(0).value<QModelIndex>().row(), 2);
  f.stack->undoLast();
  QVERIFY(!dataChanged.isEmpty());

  const QStringList images{"history_done", "history_current", "history_undone"};
  const QStringList descriptions{"First", "Second", "Third"};
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(model->data(model->index(row, 0), Qt::UserRole).toStringList(), QStringList{images[row]});
    QCOMPARE(model->data(model->index(row, 1), Qt::UserRole).toDateTime(),
             QDateTime(QDate(2024, 5, 1), QTime(12, row + 1)));
    QCOMPARE(model->data(model->index(row, 2), Qt::UserRole).toString(), descriptions[row]);
    for (int column = 0; column < 3; ++column)
      QCOMPARE(model->data(model->index(row, column), Qt::DisplayRole).toString(), descriptions[row]);
    QCOMPARE(model->isCurrentItem(model->index(row, 0)), row == 1);
  }
  QVERIFY(!model->index(3, 0).isValid());
  QVERIFY(!model->getItem(QModelIndex()));

  // A new entry removes the undone row first.
  f.execute("D", "1", "Fourth");
  QCOMPARE(removed.size(), 1);
  QCOMPARE(removed.first().at(1).toInt(), 2);
  QCOMPARE(model->rowCount(), 3);
  QCOMPARE(model->data(model->index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("Fourth"));
  QCOMPARE(model->data(model->index(2, 0), Qt::UserRole).toStringList(), QStringList{"history_current"});
}

void TestOperations::historyItemsComeFromTheDelegate()
{
  auto* delegate = new ScreenshotDelegate;
  {
    QStringList log;  // outlives the operations, which log their deletion
    DovSuperDoc doc(delegate);
    for (const QString& s : kSettings)
      doc.primaryDocument()->setParameterValue(s, QStringLiteral("0"), false);
    (new TestOperation(&doc, &log, QStringLiteral("A"), QStringLiteral("1")))->execute(QStringLiteral("First"));
    (new TestOperation(&doc, &log, QStringLiteral("B"), QStringLiteral("1")))->execute(QStringLiteral("Second"));
    QCOMPARE(delegate->calls("createHistoryItem"),
             (QStringList{"createHistoryItem object First 1", "createHistoryItem object Second 2"}));

    DovSuperDocOperationModel* model = doc.operationStack->model();
    auto* item = dynamic_cast<DovSuperDocOperationScreenshotItem*>(model->getItem(model->index(1, 2)));
    QVERIFY(item);
    QCOMPARE(static_cast<const DovSuperDocOperationItem*>(item), doc.operationStack->item(1));
    QCOMPARE(item->number, 2);
    QCOMPARE(item->value, quint64(20));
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
  auto times = std::make_shared<QList<QDateTime>>(QList<QDateTime>{
      QDateTime(QDate(2024, 5, 1), QTime(12, 3)), QDateTime(QDate(2024, 5, 1), QTime(12, 2)),
      QDateTime(QDate(2024, 5, 1), QTime(12, 2)), QDateTime(QDate(2024, 5, 1), QTime(12, 1))});
  DovModelTestHooks::setClock([times] { return times->isEmpty() ? QDateTime() : times->takeFirst(); });
  DovSuperDocOperationProxyModel proxy;
  proxy.setSourceModel(f.stack->model());
  f.execute("A", "1", "First");
  f.execute("B", "1", "Second");
  f.execute("C", "1", "Third");
  f.execute("D", "1", "Fourth");

  QStringList order;
  for (int row = 0; row < proxy.rowCount(); ++row)
    order << proxy.index(row, 2).data(Qt::DisplayRole).toString();
  QCOMPARE(order, (QStringList{"Fourth", "Second", "Third", "First"}));
  QVERIFY(f.stack->model()->isCurrentItem(proxy.index(0, 0)));
  QCOMPARE(f.stack->model()->getItem(proxy.index(3, 0))->description, QStringLiteral("First"));
}

void TestOperations::bookmarkRegistryForgetsDestroyedOperations()
{
  Fixture f;
  QPointer<TestOperation> expand = f.op("A", "1");
  TestOperation* collapse = f.op("B", "1");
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
  f.stack->reset();
  QVERIFY(!expand);
  QVERIFY(!f.stack->getBookmarkExpandOperation(QStringLiteral("Main"), 7));

  f.stack->removeBookmarkCollapseOperation(QStringLiteral("Main"), 7);
  QVERIFY(!f.stack->getBookmarkCollapseOperation(QStringLiteral("Main"), 7));
  delete collapse;
}

QTEST_GUILESS_MAIN(TestOperations)
#include "tst_vexuiwkspmodel_ops.moc"
