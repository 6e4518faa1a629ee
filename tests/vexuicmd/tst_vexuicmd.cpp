// The command dispatcher: commands run on the command thread in posting
// order, finished reaches GUI-thread receivers queued, abort and failure
// come back as statuses, and the global-state counter.

#include "seams/seamstest.h"
#include "ui/cmd/dispatcher.h"
#include "ui/cmd/ombrelmapcompat.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace ui::cmd;

namespace {

// Records where and in which order commands ran.
struct Journal
{
  QMutex mutex;
  QList<int> order;
  QList<QThread*> threads;
};

class RecordingCommand : public Command
{
public:
  RecordingCommand(Journal* journal, int number, bool fail = false, QSemaphore* gate = nullptr)
      : journal_(journal), number_(number), fail_(fail), gate_(gate)
  {}

  void run() override
  {
    if (gate_)
      gate_->acquire();
    QMutexLocker lock(&journal_->mutex);
    journal_->order << number_;
    journal_->threads << QThread::currentThread();
    setFailed(fail_);
  }

private:
  Journal* journal_;
  int number_;
  bool fail_;
  QSemaphore* gate_;
};

// A GUI-thread receiver that notes the thread each finished call arrives on.
class Receiver : public QObject
{
  Q_OBJECT
public:
  QList<QThread*> threads;
  QList<VEX_Status> statuses;
  QList<QUuid> ids;
public slots:
  void onFinished(ui::cmd::VEX_Status status, const QUuid& id)
  {
    threads << QThread::currentThread();
    statuses << status;
    ids << id;
  }
};

} // namespace

class TstVexUiCmd : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void commandsRunOnCommandThreadInOrder()
  {
    Dispatcher* dispatcher = Dispatcher::instance();
    QVERIFY(dispatcher->commandThread());
    QVERIFY(dispatcher->commandThread() != QThread::currentThread());
    QVERIFY(dispatcher->isThisProcessCommandThread(dispatcher->commandThread()));
    QVERIFY(!dispatcher->isThisProcessCommandThread(QThread::currentThread()));
    QVERIFY(!dispatcher->isThisProcessCommandThread(nullptr));

    Journal journal;
    QList<std::shared_ptr<Command>> commands;
    for (int i = 0; i < 20; ++i) {
      commands << std::make_shared<RecordingCommand>(&journal, i);
      dispatcher->postCommand(commands.last());
    }
    QVERIFY(commands.last()->waitForFinished(5000));
    QList<int> expected;
    for (int i = 0; i < 20; ++i)
      expected << i;
    QCOMPARE(journal.order, expected);
    for (QThread* thread : std::as_const(journal.threads))
      QCOMPARE(thread, dispatcher->commandThread());
  }

  void finishedReachesGuiReceiverQueued_data()
  {
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("abortFirst");
    QTest::addColumn<int>("status");
    QTest::newRow("success") << false << false << int(kSuccess);
    QTest::newRow("failure") << true << false << int(kFailure);
    QTest::newRow("aborted before running") << false << true << int(kAborted);
  }

  void finishedReachesGuiReceiverQueued()
  {
    QFETCH(bool, fail);
    QFETCH(bool, abortFirst);
    QFETCH(int, status);
    Journal journal;
    QSemaphore gate;
    auto command = std::make_shared<RecordingCommand>(&journal, 1, fail, abortFirst ? nullptr : &gate);
    Receiver receiver;
    connect(command.get(), &Command::finished, &receiver, &Receiver::onFinished);
    const QUuid id = QUuid::createUuid();

    if (abortFirst) {
      // Hold the command thread so the command is still queued when aborted.
      QSemaphore blocker;
      auto holder = std::make_shared<RecordingCommand>(&journal, 0, false, &blocker);
      Dispatcher::instance()->postCommand(holder);
      Dispatcher::instance()->postCommand(command, id);
      command->abort();
      blocker.release();
    } else {
      Dispatcher::instance()->postCommand(command, id);
      QVERIFY(!command->waitForFinished(50)); // held at the gate: time-out
      gate.release();
    }
    QVERIFY(command->waitForFinished(5000));
    QVERIFY(command->isFinished());
    // Not delivered before the GUI thread's event loop runs.
    QVERIFY(receiver.threads.isEmpty());
    QTRY_COMPARE(receiver.threads.size(), 1);
    QCOMPARE(receiver.threads.first(), QThread::currentThread());
    QCOMPARE(int(receiver.statuses.first()), status);
    QCOMPARE(receiver.ids.first(), id);
    QCOMPARE(int(command->status()), status);
    QCOMPARE(command->failed(), fail);
    QCOMPARE(command->isAborted(), abortFirst);
    QCOMPARE(journal.order.contains(1), !abortFirst);
  }

  void sharedPointerOverloadKeepsCommandAlive()
  {
    Journal journal;
    QPointer<Command> watched;
    Receiver receiver;
    {
      QSharedPointer<Command> command(new RecordingCommand(&journal, 7));
      watched = command.data();
      connect(command.data(), &Command::finished, &receiver, &Receiver::onFinished);
      Dispatcher::instance()->postCommand(command);
    } // the caller lets go at once
    QTRY_COMPARE(receiver.statuses.size(), 1);
    QCOMPARE(journal.order, QList<int>({7}));
    // Released on its own (GUI) thread once done.
    QTRY_VERIFY(watched.isNull());
  }

  void globalStateCounter()
  {
    Dispatcher* dispatcher = Dispatcher::instance();
    QCOMPARE(dispatcher->globalStateChangedCount(), 0);
    dispatcher->notifyGlobalStateChanged();
    dispatcher->notifyGlobalStateChanged();
    QCOMPARE(dispatcher->globalStateChangedCount(), 2);
    platform::seams::resetAll();
    QCOMPARE(dispatcher->globalStateChangedCount(), 0);
  }

  // The compatibility command computes its value on the command thread and
  // its finished signal reaches a GUI handler queued, where the result is
  // read from the command (the caller's text may be long gone).
  void ombrelmapCompatRunsOnCommandThread_data()
  {
    QTest::addColumn<QString>("scripted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default") << QString() << QStringLiteral("OMBRELMAP_AUTO");
    QTest::newRow("scripted") << QStringLiteral("OMBRELMAP_3_3") << QStringLiteral("OMBRELMAP_3_3");
  }

  void ombrelmapCompatRunsOnCommandThread()
  {
    QFETCH(QString, scripted);
    QFETCH(QString, expected);
    if (!scripted.isEmpty())
      Dispatcher::scriptOmbrelmapCompat(scripted);

    // Runs the real computation and notes the thread it ran on.
    class WatchedCompat : public OmbrelmapCompat
    {
    public:
      using OmbrelmapCompat::OmbrelmapCompat;
      void run() override
      {
        ranOn = QThread::currentThread();
        OmbrelmapCompat::run();
      }
      std::atomic<QThread*> ranOn{nullptr};
    };

    QSharedPointer<WatchedCompat> command;
    {
      QString callerText; // goes out of scope before the command runs
      command.reset(new WatchedCompat(callerText));
    }
    QCOMPARE(command->result(), QString());
    QObject context;
    QList<QThread*> handlerThreads;
    QStringList seen;
    connect(command.data(), &Command::finished, &context,
            [&, raw = command.data()](VEX_Status status, const QUuid&) {
              QCOMPARE(int(status), int(kSuccess));
              handlerThreads << QThread::currentThread();
              seen << raw->result();
            });
    const QUuid id(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    Dispatcher::instance()->postCommand(command, id);
    QVERIFY(command->waitForFinished(5000));
    QCOMPARE(command->ranOn.load(), Dispatcher::instance()->commandThread());
    QVERIFY(handlerThreads.isEmpty()); // delivered through the GUI event loop only
    QTRY_COMPARE(handlerThreads.size(), 1);
    QCOMPARE(handlerThreads.first(), QThread::currentThread());
    QCOMPARE(seen, QStringList{expected});
    QCOMPARE(command->id(), id);

    // A reset brings the default back.
    platform::seams::resetAll();
    QCOMPARE(Dispatcher::ombrelmapCompatValue(), QStringLiteral("OMBRELMAP_AUTO"));
  }
};

QTEST_MAIN(TstVexUiCmd)
#include "tst_vexuicmd.moc"
