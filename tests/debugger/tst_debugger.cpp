// The program's end of the breakpoint channel: DovelDebugger's requests and
// its hit-count table, the feature inspector driven through a loopback
// engine, the hand-over of a stop to the GUI thread (an answer before the
// wait is kept), the cases that must never leave a thread waiting, the
// breakpoint changes sent to a running engine, and a real run with a
// breakpoint through the main window and the engine program.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "doveldebugger.h"
#include "dovhitcounttable.h"
#include "dovmainwindow.h"
#include "dovrunpauseworkspaceaction.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "enginetesthelpers.h"
#include "qdovstatusbar.h"
#include "qvexfeatureinspector.h"
#include "requesthandler.h"

#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvextoolbar.h"
#include "qvexlog/qvexlogfilewidget.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovsuperdoc.h"
#include "qvexfeatureinfoglwidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/dialogscript.h"
#include "seams/fakeenginedebugclient.h"
#include "seams/seamstest.h"
#include "vexcomm/vexcommclient.h"
#include "vexcomm/vexcommframe.h"
#include "vexobj/obsoletestrings.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <memory>
#include <thread>

using platform::seams::DialogScript;
using platform::seams::FakeEngineDebugClient;

namespace {

constexpr int kWaitMs = 10000;

QByteArray featureText(const QString& type, const QString& kind = QStringLiteral("line"))
{
  return QJsonDocument(QJsonObject{{"vexfeature", 1},
                                   {"featureType", type},
                                   {"attributes", QJsonObject{{"name", "Main St"}}},
                                   {"geometry",
                                    QJsonObject{{"kind", kind},
                                                {"coords", QJsonArray{QJsonArray{0, 0}, QJsonArray{3, 4}}}}}})
      .toJson(QJsonDocument::Compact);
}

QStringList logText()
{
  QStringList lines;
  for (const auto& entry : QVEXLogManager::instance()->entries())
    lines << entry.text;
  return lines;
}

// "T" for a process stopped by a signal, another letter while it runs, ""
// once it is gone.
QString processState(qint64 pid)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return {};
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 ? QString() : QString::fromLatin1(text.mid(close + 2, 1));
}

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDebugger : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString workspace = m_dir.filePath(QString("%1/sample.vxw").arg(QTest::currentTestFunction()));
    QDir().mkpath(QFileInfo(workspace).path());
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    QFile(workspace).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Its roads and zones beside it: the run reads them.
    const QString data = QFileInfo(workspace).path() + "/data";
    QDir().mkpath(data);
    for (const char* name : {"roads.lnf", "zones.csv"})
      QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data/" + name, data + '/' + name);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
  }

  // The program's debugger with a loopback engine authenticated and
  // connected back to.
  static std::unique_ptr<FakeEngineDebugClient> connectEngine(DovelDebugger* debugger)
  {
    auto engine = std::make_unique<FakeEngineDebugClient>(debugger->port(), debugger->startRun());
    if (engine->authenticate() != 0 || engine->sendServerPort() != 0)
      return nullptr;
    return engine;
  }

  // Without a document controller the inspector lets a stop go at once;
  // these cases need the engine held at its stop until the test answers.
  static void holdStops(QVEXFeatureInspector& inspector)
  {
    QObject::disconnect(&inspector, SIGNAL(sendDebuggingMessage_signal(quint64)), &inspector,
                        SLOT(sendDebuggingMessage_slot(quint64)));
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = true;
    QVEXLogManager::instance()->clearEntries();
  }
  void cleanup()
  {
    qunsetenv("VEX_STANDIN_ENGINE_RECORD");
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    VEX_SEAMS_CHECK();
  }

  // The requests the engine sends, served on the calling thread.
  void handleRequest_data()
  {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("reply");
    const QString longId(300, QLatin1Char('x'));
    QTest::newRow("auth") << QByteArray("AUTH") << QStringList{"vexengine"} << 0
                          << QStringList{"Successful authentication of client vexengine"};
    QTest::newRow("auth lower case") << QByteArray("auth") << QStringList{"e"} << 0
                                     << QStringList{"Successful authentication of client e"};
    QTest::newRow("auth long id cut to 254")
        << QByteArray("AUTH") << QStringList{longId} << 0
        << QStringList{("Successful authentication of client " + longId).left(254)};
    QTest::newRow("auth without id") << QByteArray("AUTH") << QStringList{} << 1
                                     << QStringList{
                                            "Authentication requires a valid client identifier argument."};
    QTest::newRow("server port without argument")
        << QByteArray("SERVER_PORT") << QStringList{} << 0 << QStringList{};
    QTest::newRow("server port out of range")
        << QByteArray("SERVER_PORT") << QStringList{"70000"} << 1 << QStringList{"70000"};
    QTest::newRow("server port not a number")
        << QByteArray("SERVER_PORT") << QStringList{"abc"} << 1 << QStringList{"abc"};
    QTest::newRow("feature without arguments")
        << QByteArray("FEATURE") << QStringList{} << 1 << QStringList{};
    QTest::newRow("feature") << QByteArray("FEATURE") << QStringList{"{}", "", "7"} << 0
                             << QStringList{"{}", "", "7"};
    QTest::newRow("disc") << QByteArray("Disc") << QStringList{} << 2
                          << QStringList{"Successful disconnection"};
    QTest::newRow("other word") << QByteArray("MODE") << QStringList{"STEP"} << 1 << QStringList{};
  }

  void handleRequest()
  {
    QFETCH(QByteArray, word);
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(QStringList, reply);
    DovelDebugger debugger(nullptr);
    VEXObsoleteStringArrayImp list(arguments);
    QCOMPARE(debugger.handleRequest(word.constData(), list), result);
    QCOMPARE(list.toStringList(), reply);
    QVERIFY(!debugger.engineClient());
  }

  // A stop keeps the side-car and id of the previous one when it brings
  // only the feature; definition fields come with five or more arguments.
  void featureFieldsAcrossStops()
  {
    DovelDebugger debugger(nullptr);
    VEXObsoleteStringArrayImp first(QStringList{"f1", "side", "7", "def"});
    QCOMPARE(debugger.handleRequest("FEATURE", first), 0);
    VEXObsoleteStringArrayImp second(QStringList{"f2"});
    QCOMPARE(debugger.handleRequest("FEATURE", second), 0);
    VEXObsoleteStringImp text;
    debugger.copyMessageText(text);
    QCOMPARE(text.bytes(), QByteArray("f2"));
    QCOMPARE(debugger.messageTextString().bytes(), QByteArray("7"));
    QCOMPARE(QByteArray(debugger.sidecarBaseName().data()), QByteArray("side"));
    VEXObsoleteStringImp name("stale");
    VEXObsoleteStringArrayImp definitionArguments(QStringList{"stale"});
    debugger.copyMessageArguments(name, definitionArguments);
    QCOMPARE(name.bytes(), QByteArray());
    QCOMPARE(definitionArguments.elementCount(), 0u);
  }

  void parseCount_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("count");
    QTest::newRow("plain") << QByteArray("12") << 12u;
    QTest::newRow("blanks and sign") << QByteArray("  +7") << 7u;
    QTest::newRow("stops at a letter") << QByteArray("3x9") << 3u;
    QTest::newRow("no digits") << QByteArray("abc") << 0u;
    QTest::newRow("negative reads 0") << QByteArray("-5") << 0u;
    QTest::newRow("too large saturates") << QByteArray("99999999999") << 4294967295u;
  }

  void parseCount()
  {
    QFETCH(QByteArray, text);
    QFETCH(uint, count);
    QCOMPARE(DovelDebugger::parseCount(text), count);
  }

  void hitCountTableGrowth()
  {
    DovHitCountTable table;
    QCOMPARE(table.bucketCount(), 17ull);
    QCOMPARE(table.threshold(), 11ull);
    for (int i = 1; i <= 11; ++i)
      table.insert(QByteArray::number(i * 100), uint32_t(i));
    QCOMPARE(table.bucketCount(), 17ull);
    table.insert("1200", 12);
    QCOMPARE(table.bucketCount(), 37ull);
    QCOMPARE(table.threshold(), 25ull);
    for (int i = 1; i <= 12; ++i) {
      uint32_t count = 0;
      QVERIFY(table.find(QByteArray::number(i * 100), &count));
      QCOMPARE(count, uint32_t(i));
    }
    table.insert("100", 99);
    QCOMPARE(table.size(), 12ull);
    table.clear();
    QCOMPARE(table.bucketCount(), 37ull);
    QCOMPARE(table.size(), 0ull);
    uint32_t count = 0;
    QVERIFY(!table.find("100", &count));
    QCOMPARE(DovHitCountTable::bucketCountFor(34), 37ull);
    QCOMPARE(DovHitCountTable::bucketCountFor(5000000000ull), 4294967291ull);
  }

  // The loopback engine through the protocol: hit counts asked while
  // connected, the report at "DISC" (an odd last id gets 0), then counts
  // from the table without asking and without adding to it.
  void hitCountsThroughTheEngine()
  {
    DovelDebugger debugger(nullptr);
    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    engine->setHitCounts({{"7", 3}, {"8", 5}});
    QCOMPARE(debugger.requestHitCount(VEXObsoleteStringImp("8")), 5u);
    QCOMPARE(engine->sendDisc(), 2);
    QVERIFY(!debugger.engineClient());
    QCOMPARE(debugger.requestHitCount(VEXObsoleteStringImp("7")), 3u);
    QCOMPARE(debugger.requestHitCount(VEXObsoleteStringImp("99")), 0u);
    QCOMPARE(debugger.hitCountTable().size(), 2ull);
    const QStringList words = [&] {
      QStringList w;
      for (const QStringList& r : engine->receivedRequests())
        w << r.first();
      return w;
    }();
    QCOMPARE(words, (QStringList{"AUTH", "HITCOUNT", "HITCOUNT_REPORT"}));

    // A report of three elements: the last id, without a partner, gets 0.
    auto second = connectEngine(&debugger);
    QVERIFY(second);
    second->setRawHitCountReport({"13", "4", "14"});
    QCOMPARE(second->sendDisc(), 2);
    QCOMPARE(debugger.requestHitCount(VEXObsoleteStringImp("13")), 4u);
    QCOMPARE(debugger.requestHitCount(VEXObsoleteStringImp("14")), 0u);
    QCOMPARE(debugger.hitCountTable().size(), 2ull);
    QCOMPARE(debugger.requestHitCount(VEXObsoleteStringImp("7")), 0u);
  }

  // Breakpoint changes the engine cannot take yet wait for it: one made
  // before the engine has connected back reaches it with that connection,
  // those made while it is paused go out, in the order made, when it runs
  // again (only a breakpoint's last switch); the run's end drops the rest.
  void heldBreakpointChanges()
  {
    DovelDebugger debugger(nullptr);
    const int failure = VEXCommRequestProtocol::FailureResult;
    // Without an open run there is nobody to tell.
    QCOMPARE(debugger.deliverOrHold("STATE", {"8", "DISABLE"}, false), failure);
    QCOMPARE(debugger.heldRequestCount(), 0);

    FakeEngineDebugClient engine(debugger.port(), debugger.startRun());
    const auto changes = [&engine] {
      QList<QStringList> found;
      for (const QStringList& request : engine.receivedRequests())
        if (request.first() == "STATE" || request.first() == "UPDATE")
          found << request;
      return found;
    };
    QCOMPARE(engine.authenticate(), 0);
    QCOMPARE(debugger.deliverOrHold("STATE", {"8", "DISABLE"}, false), DovelDebugger::kHeldResult);
    QCOMPARE(engine.sendServerPort(), 0);
    // Sent before the engine's "SERVER_PORT" returned, so before any stop.
    QCOMPARE(changes(), (QList<QStringList>{{"STATE", "8", "DISABLE"}}));
    QCOMPARE(debugger.heldRequestCount(), 0);

    // Paused: nothing goes out until the engine runs again.
    QCOMPARE(debugger.deliverOrHold("STATE", {"8", "ENABLE"}, true), DovelDebugger::kHeldResult);
    QCOMPARE(debugger.deliverOrHold("UPDATE", {"ID", "8", "HITCOUNT", "HITCOUNT == 3"}, true),
             DovelDebugger::kHeldResult);
    QCOMPARE(debugger.deliverOrHold("STATE", {"10", "ENABLE"}, true), DovelDebugger::kHeldResult);
    QCOMPARE(debugger.deliverOrHold("STATE", {"8", "DISABLE"}, true), DovelDebugger::kHeldResult);
    QCOMPARE(debugger.heldRequestCount(), 3);
    QCOMPARE(changes().size(), 1);
    QCOMPARE(debugger.sendHeldRequests(), 3);
    QCOMPARE(changes().mid(1), (QList<QStringList>{{"UPDATE", "ID", "8", "HITCOUNT", "HITCOUNT == 3"},
                                                   {"STATE", "10", "ENABLE"},
                                                   {"STATE", "8", "DISABLE"}}));
    // Running again, a change goes at once, after any still held.
    QCOMPARE(debugger.deliverOrHold("STATE", {"10", "DISABLE"}, true), DovelDebugger::kHeldResult);
    QCOMPARE(debugger.deliverOrHold("STATE", {"8", "ENABLE"}, false), 0);
    QCOMPARE(changes().mid(4), (QList<QStringList>{{"STATE", "10", "DISABLE"}, {"STATE", "8", "ENABLE"}}));

    // Held when the run ends: dropped, and nothing is held afterwards.
    QCOMPARE(debugger.deliverOrHold("STATE", {"10", "ENABLE"}, true), DovelDebugger::kHeldResult);
    debugger.requestHitCountReport();
    QCOMPARE(debugger.heldRequestCount(), 0);
    QCOMPARE(debugger.deliverOrHold("STATE", {"10", "ENABLE"}, false), failure);
    QCOMPARE(debugger.heldRequestCount(), 0);
    QCOMPARE(changes().size(), 6);
  }

  // A stop through the real window: the connection gets its hit mark, the
  // status says so, the inspector shows the feature and its buttons follow
  // the states; Step and Continue send their "MODE" before the engine's
  // stop request returns; the run's end leaves the inspector idle.
  void loopbackStopInTheWindow()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    window->showFeatureInspector();
    QTRY_VERIFY(inspector->featureView());
    DovelDebugger* debugger = DovApp::activeDocumentController()->ensureDebugger();
    QVERIFY(debugger->port() > 0);
    for (DovObjectID id : {7, 8}) {
      auto* withBreakpoint =
          dynamic_cast<DovFeatLink*>(DovApp::activeDocument()->primaryDocument()->linkWithID(id));
      QVERIFY(withBreakpoint);
      withBreakpoint->addBreakpoint();
    }

    // Idle: everything disabled, pause shown.
    QVERIFY(!inspector->continueButton()->isEnabled());
    QCOMPARE(inspector->continueButton()->toolTip(), QString("Continue with debugging"));
    QVERIFY(!inspector->continueNoStopButton()->isVisibleTo(inspector));

    auto engine = connectEngine(debugger);
    QVERIFY(engine);
    QTRY_VERIFY(inspector->isConnected());
    QTRY_VERIFY(inspector->breakButton()->isEnabled());
    QVERIFY(!inspector->stepButton()->isEnabled());

    engine->sendFeatureAsync({featureText("roads"), "", "7"});
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), kWaitMs);
    DovSuperDoc* doc = DovApp::activeDocument();
    DovFeatLink* link = doc->linkFromBreakpointId("7");
    QVERIFY(link);
    QVERIFY(link->breakpointHit());
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation paused at breakpoint"));
    QVERIFY(inspector->featureView()->featureTypeText().endsWith("roads"));
    QVERIFY(inspector->stepButton()->isEnabled());
    QVERIFY(inspector->continueNoStopButton()->isVisibleTo(inspector));
    QVERIFY(!inspector->breakButton()->isVisibleTo(inspector));
    QVERIFY(!engine->featureDone());

    QTest::mouseClick(inspector->stepButton(), Qt::LeftButton);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    QCOMPARE(engine->featureResult(), 0);
    QCOMPARE(engine->modeRequests(), QStringList{"STEP"});
    QVERIFY(!inspector->shownFeature());

    // A second stop on another connection moves the hit mark.
    engine->sendFeatureAsync({featureText("roads", "point"), "", "8"});
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), kWaitMs);
    QVERIFY(!link->breakpointHit());
    QVERIFY(doc->linkFromBreakpointId("8")->breakpointHit());
    QTest::mouseClick(inspector->continueButton(), Qt::LeftButton);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    QCOMPARE(engine->modeRequests(), (QStringList{"STEP", "CONTINUE"}));
    QVERIFY(!doc->linkFromBreakpointId("8")->breakpointHit());

    QCOMPARE(engine->sendDisc(), 2);
    QTRY_VERIFY(!inspector->isConnected());
    QTRY_VERIFY(!inspector->continueButton()->isEnabled());
    QCOMPARE(inspector->continueButton()->toolTip(), QString("Continue with debugging"));
  }

  // At a breakpoint F10 steps the run, as the inspector's Step button does,
  // and leaves the menu bar alone; with the inspector hidden it opens the
  // menu bar and the run stays stopped.
  void f10StepsAtABreakpoint()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVEXFeatureInspector* inspector = window->featureInspector();
    window->showFeatureInspector();
    DovelDebugger* debugger = DovApp::activeDocumentController()->ensureDebugger();
    dynamic_cast<DovFeatLink*>(DovApp::activeDocument()->primaryDocument()->linkWithID(7))->addBreakpoint();
    auto engine = connectEngine(debugger);
    QVERIFY(engine);
    QTRY_VERIFY(inspector->isConnected());
    window->setDebugging(true);

    engine->sendFeatureAsync({featureText("roads"), "", "7"});
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), kWaitMs);
    window->currentCanvas()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    QCOMPARE(engine->modeRequests(), QStringList{"STEP"});
    QVERIFY(!window->menuBar()->hasFocus());

    engine->sendFeatureAsync({featureText("roads"), "", "7"});
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), kWaitMs);
    window->dockWindow(DovMainWindow::kDockFeatureInspector)->toggleView(false);
    window->currentCanvas()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTRY_VERIFY(window->menuBar()->hasFocus());
    QCOMPARE(engine->modeRequests(), QStringList{"STEP"});
    QVERIFY(inspector->isPausedAtBreakpoint());
    window->showFeatureInspector();
    QTest::mouseClick(inspector->continueButton(), Qt::LeftButton);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    window->setDebugging(false);
    QCOMPARE(engine->sendDisc(), 2);
    QTRY_VERIFY(!inspector->isConnected());
  }

  // Hostile stop arguments are refused with a logged error; the inspector
  // says it cannot show the feature and Continue still lets the run go on.
  void hostileFeatures_data()
  {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::newRow("not JSON") << QList<QByteArray>{"not a feature {", "", "7"};
    QTest::newRow("wrong types") << QList<QByteArray>{"{\"vexfeature\":\"x\",\"geometry\":7}", "", "7"};
    QTest::newRow("huge") << QList<QByteArray>{QByteArray(17 * 1024 * 1024, ' '), "", "7"};
    QTest::newRow("side-car with separator")
        << QList<QByteArray>{featureText("roads"), "../../etc/passwd", "7"};
    QTest::newRow("side-car dot dot") << QList<QByteArray>{featureText("roads"), "..", "7"};
  }

  void hostileFeatures()
  {
    QFETCH(QList<QByteArray>, arguments);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QVEXFeatureInspector* inspector = DovApp::mainWindow()->featureInspector();
    inspector->setSidecarFolder(m_dir.path());
    DovelDebugger* debugger = DovApp::activeDocumentController()->ensureDebugger();
    auto engine = connectEngine(debugger);
    QVERIFY(engine);
    engine->sendFeatureAsync(arguments);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), kWaitMs);
    QVERIFY(inspector->messageText().contains("cannot be shown"));
    QVERIFY(!inspector->shownFeature());
    QVERIFY(logText().join('\n').contains("refused"));
    QTest::mouseClick(inspector->continueButton(), Qt::LeftButton);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    QCOMPARE(engine->featureResult(), 0);
  }

  // The stop's hand-over: an answer that comes before the request thread
  // waits (here, on the request thread itself, right after the stop is
  // posted) is kept, every time.
  void answerBeforeTheWaitIsKept()
  {
    QVEXFeatureInspector inspector(nullptr);
    DovelDebugger debugger(&inspector);
    connect(&inspector, &QVEXFeatureInspector::sendDebuggingMessage_signal, &inspector,
            &QVEXFeatureInspector::resumeVEX, Qt::DirectConnection);
    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    for (int round = 0; round < 300; ++round)
      QCOMPARE(engine->sendFeature({"{}", "", "7"}), 0);
  }

  // An engine that stops again the moment its stop returns: an answer
  // that comes late (here every stop is answered twice, once before the
  // inspector has shown it) never lets the next stop go before its signal
  // has reached the GUI thread, and the MODE requests keep coming.
  void aLateAnswerNeverReleasesTheNextStop()
  {
    QVEXFeatureInspector inspector(nullptr);
    holdStops(inspector);
    std::atomic<int> seen{0};
    connect(&inspector, &QVEXFeatureInspector::sendDebuggingMessage_signal, &inspector, [&] {
      ++seen;
      inspector.setContinue();
    });
    // Shown after the answer above, as a second click would come.
    QObject::connect(&inspector, SIGNAL(sendDebuggingMessage_signal(quint64)), &inspector,
                     SLOT(sendDebuggingMessage_slot(quint64)));
    DovelDebugger debugger(&inspector);
    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    constexpr int kStops = 300;
    std::atomic<int> unseen{0};
    std::atomic<bool> done{false};
    std::thread stops([&] {
      for (int stop = 1; stop <= kStops; ++stop) {
        engine->sendFeature({"{}", "", "7"});
        if (seen.load() < stop)
          ++unseen;
      }
      done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool finished = done.load();
    if (!finished)
      debugger.requestHitCountReport();
    stops.join();
    QVERIFY(finished);
    QCOMPARE(unseen.load(), 0);
    QCOMPARE(seen.load(), kStops);
    QVERIFY(!debugger.requestThread()->isSuspended());
  }

  // A client without this run's secret is disconnected before anything it
  // sends has an effect; the next client with the secret is served.
  void refusedWithoutTheSecret()
  {
    QVEXFeatureInspector inspector(nullptr);
    DovelDebugger debugger(&inspector);
    const QByteArray secret = debugger.startRun();
    QSignalSpy stops(&inspector, &QVEXFeatureInspector::sendDebuggingMessage_signal);
    const QByteArray wrong = QByteArray(secret).replace(0, 1, secret.startsWith('0') ? "1" : "0");
    FakeEngineDebugClient intruder(debugger.port(), secret);
    QVERIFY(intruder.authenticate("vexengine", &wrong) != 0);
    QVERIFY(intruder.sendRequest("SERVER_PORT", {"1"}) != 0);
    QVERIFY(intruder.sendFeature({"{}", "", "7"}) != 0);
    // The previous run's secret is no good either.
    FakeEngineDebugClient stale(debugger.port(), secret);
    debugger.startRun();
    QVERIFY(stale.authenticate() != 0);
    QCOMPARE(stops.count(), 0);
    QVERIFY(!debugger.engineClient());
    QVERIFY(logText().join('\n').contains("AUTH"));

    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    QCOMPARE(engine->sendDisc(), 2);
  }

  // An engine that ends at a stop without "DISC": the run's end releases
  // the request thread, which serves the next run's engine.
  void engineEndsAtAStop()
  {
    QVEXFeatureInspector inspector(nullptr);
    holdStops(inspector);
    DovelDebugger debugger(&inspector);
    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    engine->sendFeatureAsync({"{}", "", "7"});
    QTRY_VERIFY_WITH_TIMEOUT(debugger.requestThread()->isSuspended(), kWaitMs);
    engine->dropConnection();
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    QElapsedTimer timer;
    timer.start();
    debugger.requestHitCountReport();
    QVERIFY(timer.elapsed() < 3000);
    QTRY_VERIFY(!debugger.requestThread()->isSuspended());
    QVERIFY(!inspector.isConnected());

    auto next = connectEngine(&debugger);
    QVERIFY(next);
    QCOMPARE(next->sendDisc(), 2);
  }

  // Stop at a stop ends the run before the engine is gone: a stop the
  // engine still sends on its way out is let go at once, nothing waits.
  void aStopAfterTheRunsEndIsNotHeld()
  {
    QVEXFeatureInspector inspector(nullptr);
    holdStops(inspector);
    QSignalSpy stops(&inspector, &QVEXFeatureInspector::sendDebuggingMessage_signal);
    DovelDebugger debugger(&inspector);
    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    debugger.requestHitCountReport();
    engine->sendFeatureAsync({"{}", "", "10"});
    QVERIFY(engine->waitFeatureDone(3000));
    QCOMPARE(engine->featureResult(), 0);
    QVERIFY(!debugger.requestThread()->isSuspended());
    QCOMPARE(stops.count(), 0);
    QCOMPARE(engine->sendDisc(), 2);
    // The next run holds its stops again.
    auto next = connectEngine(&debugger);
    QVERIFY(next);
    next->sendFeatureAsync({"{}", "", "10"});
    QTRY_VERIFY_WITH_TIMEOUT(debugger.requestThread()->isSuspended(), kWaitMs);
    QCOMPARE(stops.count(), 1);
    debugger.requestHitCountReport();
    QVERIFY(next->waitFeatureDone(kWaitMs));
  }

  // The program ends while the engine waits at a stop: nothing hangs.
  void quitWhileStopped()
  {
    QVEXFeatureInspector inspector(nullptr);
    holdStops(inspector);
    auto debugger = std::make_unique<DovelDebugger>(&inspector);
    auto engine = connectEngine(debugger.get());
    QVERIFY(engine);
    engine->sendFeatureAsync({"{}", "", "7"});
    QTRY_VERIFY_WITH_TIMEOUT(debugger->requestThread()->isSuspended(), kWaitMs);
    QElapsedTimer timer;
    timer.start();
    debugger.reset();
    QVERIFY(timer.elapsed() < 3000);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
  }

  // Stop at a stop: "MODE" "STOP" reaches the engine before its stop
  // request returns.
  void stopAtAStop()
  {
    QVEXFeatureInspector inspector(nullptr);
    holdStops(inspector);
    DovelDebugger debugger(&inspector);
    auto engine = connectEngine(&debugger);
    QVERIFY(engine);
    engine->sendFeatureAsync({"{}", "", "7"});
    QTRY_VERIFY_WITH_TIMEOUT(debugger.requestThread()->isSuspended(), kWaitMs);
    QTRY_VERIFY(inspector.stopButton()->isEnabled());
    QTest::mouseClick(inspector.stopButton(), Qt::LeftButton);
    QVERIFY(engine->waitFeatureDone(kWaitMs));
    QCOMPARE(engine->modeRequests(), QStringList{"STOP"});
  }

  // Breakpoint changes while a run with breakpoints is connected.
  void breakpointRequests_data()
  {
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QList<QPair<QString, QString>>>("changes");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("arguments");
    using Changes = QList<QPair<QString, QString>>;
    QTest::newRow("disable") << false << QString() << Changes{} << "STATE" << QStringList{"11", "DISABLE"};
    QTest::newRow("enable") << true << QString() << Changes{} << "STATE" << QStringList{"11", "ENABLE"};
    QTest::newRow("update skips the unused marker")
        << true << QString("Yes") << Changes{{"HITCOUNT", "HITCOUNT == 5"}, {"NAME", "<Unused>"}} << "UPDATE"
        << QStringList{"ID", "11", "HITCOUNT", "HITCOUNT == 5"};
    QTest::newRow("test clause rewritten")
        << true << QString("Yes")
        << Changes{{"TEST_CLAUSE", "a <at>Value(x) = <at>Value(y) <at>Value(z)\nsingle"}} << "UPDATE"
        << QStringList{
               "ID", "11", "TEST_CLAUSE",
               "a @EvaluateExpression(FDIV,STRING_ENCODED,<at>Value(x),BREAKPOINT_11) = "
               "@EvaluateExpression(FDIV,STRING_ENCODED,<at>Value(y),BREAKPOINT_11) <at>Value(z)\nsingle"};
    QTest::newRow("condition no sends no clause")
        << true << QString("No") << Changes{{"TEST_CLAUSE", "a <at>Value(x) = 1"}, {"ACTION", "STOP"}}
        << "UPDATE" << QStringList{"ID", "11", "ACTION", "STOP"};
  }

  void breakpointRequests()
  {
    QFETCH(bool, enable);
    QFETCH(QString, condition);
    using Changes = QList<QPair<QString, QString>>;
    QFETCH(Changes, changes);
    QFETCH(QString, word);
    QFETCH(QStringList, arguments);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovFeatLink* link = DovApp::activeDocument()->linkFromBreakpointId("11");
    QVERIFY(link && link->breakpoint());
    link->breakpoint()->setParmValue(Breakpoint::kParmBreakpointCondition, condition);
    DocumentController* controller = DovApp::activeDocumentController();

    // Without a run with breakpoints nothing is sent.
    QVERIFY(!controller->sendBreakpointUpdate(link, enable, changes));

    DovelDebugger* debugger = controller->ensureDebugger();
    auto engine = connectEngine(debugger);
    QVERIFY(engine);
    QTRY_VERIFY(controller->debuggerClient());
    QVERIFY(controller->sendBreakpointUpdate(link, enable, changes));
    const QStringList last = engine->receivedRequests().last();
    QCOMPARE(last.first(), word);
    QCOMPARE(last.mid(1), arguments);
  }

  // F5 with "Stop at Breakpoints" on the sample, a breakpoint on a
  // connection that carries features: the real engine stops there, the
  // window shows it, Step moves on, disabling reaches the engine, Continue
  // ends the run. The secret stays out of the command line, the
  // translation file, the log and the record.
  void realRunStopsAtABreakpoint()
  {
    const QString record = m_dir.filePath("record-real.jsonl");
    QFile::remove(record);
    qputenv("VEX_STANDIN_ENGINE_RECORD", record.toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    window->showFeatureInspector();
    DovSuperDoc* doc = DovApp::activeDocument();
    auto* link = dynamic_cast<DovFeatLink*>(doc->primaryDocument()->linkWithID(7));
    QVERIFY(link);
    link->addBreakpoint();
    link->setBreakpointEnabled(true);

    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), 20000);
    QVERIFY(link->breakpointHit());
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation paused at breakpoint"));
    QTRY_VERIFY(inspector->featureView());
    QVERIFY(inspector->featureView()->featureTypeText().endsWith("roads"));
    // The run action reads Continue.
    const QList<DovRunPauseWorkspaceAction*> runActions = window->findChildren<DovRunPauseWorkspaceAction*>();
    QVERIFY(!runActions.isEmpty());
    runActions.first()->updateState();
    QCOMPARE(runActions.first()->toolTip(), QString("Continue to next breakpoint"));

    // The secret is nowhere the user or another process could read it.
    const QByteArray secret = DovApp::activeDocumentController()->debugger()->runSecret();
    QCOMPARE(secret.size(), 32);
    const qint64 pid = DovApp::translationRunner()->processId();
    QVERIFY(!fileBytes(QString("/proc/%1/cmdline").arg(pid)).contains(secret));
    QVERIFY(fileBytes(QString("/proc/%1/environ").arg(pid)).contains("VEX_DEBUG_SECRET=" + secret));
    QVERIFY(!fileBytes(doc->translationFile).contains(secret));
    QVERIFY(!logText().join('\n').toLatin1().contains(secret));

    // Step: the next connection's first feature stops the run.
    QTest::mouseClick(inspector->stepButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint() && !link->breakpointHit(), 20000);
    // Disabling the breakpoint reaches the engine at once.
    QVERIFY(DovApp::activeDocumentController()->sendBreakpointUpdate(link, false));
    // Continue: the sample's own breakpoint, on the clipped roads, stops the
    // run next; Continue ignoring breakpoints then ends it.
    DovFeatLink* clipped = doc->linkFromBreakpointId("10");
    QVERIFY(clipped && clipped->breakpoint() && clipped->breakpoint()->isEnabled());
    QTest::mouseClick(inspector->continueButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint() && clipped->breakpointHit(), 20000);
    QTRY_VERIFY(inspector->continueNoStopButton()->isEnabled());
    QTest::mouseClick(inspector->continueNoStopButton(), Qt::LeftButton);
    QVERIFY(!ended.isEmpty() || ended.wait(20000));
    QCOMPARE(ended.first().at(1).toInt(), 0);
    QTRY_VERIFY(!inspector->isConnected());

    const QList<QJsonObject> runs = enginetest::readEngineRecord(record);
    QVERIFY(!runs.isEmpty());
    const QJsonObject last = runs.last();
    QCOMPARE(last.value("modeRequests").toArray(), (QJsonArray{"STEP", "CONTINUE", "NEVER_STOP"}));
    QStringList stoppedAt;
    for (const QJsonValue& stop : last.value("stops").toArray())
      stoppedAt << stop.toObject().value("breakpointId").toString();
    QCOMPARE(stoppedAt.first(), QString("7"));
    QCOMPARE(stoppedAt.last(), QString("10"));
    const QJsonArray states = last.value("stateRequests").toArray();
    QVERIFY(!states.isEmpty());
    QCOMPARE(states.last().toArray(), (QJsonArray{"7", "DISABLE"}));
    QVERIFY(!fileBytes(record).contains(secret));
  }

  // Run > Run with Breakpoints is grey until a run waits at a breakpoint;
  // then it continues to the next one (grey again while the run goes on),
  // where the inspector's Stop ends the run as stopped, not failed. The log
  // calls the sample's breakpoint by its name.
  void runWithBreakpointsContinuesThenStop()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    window->showFeatureInspector();
    DovSuperDoc* doc = DovApp::activeDocument();
    auto* link = dynamic_cast<DovFeatLink*>(doc->primaryDocument()->linkWithID(7));
    QVERIFY(link);
    link->addBreakpoint();
    link->setBreakpointEnabled(true);
    QMenu* menu = window->runMenu();
    QAction* runWithBreakpoints = nullptr;
    for (QAction* action : menu->actions())
      if (action->objectName() == "inspectionrun")
        runWithBreakpoints = action;
    QVERIFY(runWithBreakpoints);
    // Opening the menu refreshes its entries, as the user sees them.
    const auto enabledInMenu = [&] {
      menu->popup(window->mapToGlobal(QPoint(10, 10)));
      const bool enabled = runWithBreakpoints->isEnabled();
      menu->hide();
      return enabled;
    };
    QVERIFY(!enabledInMenu());
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint() && link->breakpointHit(), 20000);
    QVERIFY(enabledInMenu());
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(runWithBreakpoints).center());
    QVERIFY(!inspector->isPausedAtBreakpoint());
    QVERIFY(!enabledInMenu());
    DovFeatLink* clipped = doc->linkFromBreakpointId("10");
    QVERIFY(clipped);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint() && clipped->breakpointHit(), 20000);
    QTRY_VERIFY(logText().join('\n').contains("Stopped at breakpoint 'Clipped roads'"));
    QTRY_VERIFY(inspector->stopButton()->isEnabled());
    QTest::mouseClick(inspector->stopButton(), Qt::LeftButton);
    QVERIFY(!ended.isEmpty() || ended.wait(20000));
    QTRY_VERIFY(!window->isTranslationRunning());
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation stopped"));
    QVERIFY(!enabledInMenu());
  }

  // Other local peers hold connections to the breakpoint channel, silent
  // or stalled in half an "AUTH", and open new ones as soon as one is
  // closed: the run with Stop at Breakpoints still stops at its breakpoint.
  void realRunStopsWhileOtherPeersHoldTheChannel()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    window->showFeatureInspector();
    DovSuperDoc* doc = DovApp::activeDocument();
    auto* link = dynamic_cast<DovFeatLink*>(doc->primaryDocument()->linkWithID(7));
    QVERIFY(link);
    link->addBreakpoint();
    link->setBreakpointEnabled(true);
    DovelDebugger* debugger = DovApp::activeDocumentController()->ensureDebugger();
    QVERIFY(debugger->port() > 0);
    const QByteArray halfAuth = vexcomm::encodeRequest({"AUTH", {"peer", QByteArray(32, '0')}}).left(10);
    platform::seams::HeldConnections silent(debugger->port(), 6);
    platform::seams::HeldConnections stalled(debugger->port(), 6, halfAuth);
    QTRY_VERIFY(silent.opened() > 0 && stalled.opened() > 0);
    // Past the time a silent peer may wait: the first ones are closed and
    // back again when the run starts.
    QTest::qWait(1200);

    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), 15000);
    QVERIFY(link->breakpointHit());
    QVERIFY(ended.isEmpty());
    QTRY_VERIFY(inspector->continueNoStopButton()->isEnabled());
    QTest::mouseClick(inspector->continueNoStopButton(), Qt::LeftButton);
    QVERIFY(!ended.isEmpty() || ended.wait(20000));
    QCOMPARE(ended.first().at(1).toInt(), 0);
    QVERIFY(DialogScript::records().isEmpty());
  }

  // When the engine cannot open the channel (here the request thread still
  // serves an earlier session that never ended), the run stops instead of
  // passing its breakpoints, and one box says why.
  void realRunStopsWithABoxWhenTheChannelCannotOpen()
  {
    const QString script = m_dir.filePath("short-channel-wait.json");
    {
      QFile file(script);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(R"({"breakpoints": {"authTimeoutMs": 300, "connectAttempts": 2}})");
    }
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.toLocal8Bit());
    const QString record = m_dir.filePath("record-held.jsonl");
    QFile::remove(record);
    qputenv("VEX_STANDIN_ENGINE_RECORD", record.toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    DovSuperDoc* doc = DovApp::activeDocument();
    auto* link = dynamic_cast<DovFeatLink*>(doc->primaryDocument()->linkWithID(7));
    QVERIFY(link);
    link->addBreakpoint();
    link->setBreakpointEnabled(true);
    DovelDebugger* debugger = DovApp::activeDocumentController()->ensureDebugger();
    FakeEngineDebugClient earlier(debugger->port(), debugger->startRun());
    QCOMPARE(earlier.authenticate(), 0);

    DialogScript::push("messagebox", QMessageBox::Ok);
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(window, Qt::Key_F5);
    QVERIFY(!ended.isEmpty() || ended.wait(20000));
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(ended.first().at(1).toInt(), 1);
    QVERIFY(!inspector->isPausedAtBreakpoint());
    QStringList boxes;
    for (const auto& box : DialogScript::records())
      boxes << box.texts.join(' ');
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains("breakpoint channel"), qPrintable(boxes.first()));
    QVERIFY(logText().join('\n').contains("Breakpoint channel: "));
    const QList<QJsonObject> runs = enginetest::readEngineRecord(record);
    QVERIFY(!runs.isEmpty());
    QVERIFY(runs.last().value("stops").toArray().isEmpty());
    QCOMPARE(runs.last().value("exit").toObject().value("code").toInt(), 1);

    // Once the earlier session is gone the next run stops as it should.
    earlier.dropConnection();
    ended.clear();
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), 15000);
    QTRY_VERIFY(inspector->continueNoStopButton()->isEnabled());
    QTest::mouseClick(inspector->continueNoStopButton(), Qt::LeftButton);
    QVERIFY(!ended.isEmpty() || ended.wait(20000));
    QCOMPARE(ended.first().at(1).toInt(), 0);
    QCOMPARE(DialogScript::records().size(), 1);
  }

  // A run with breakpoints paused, a breakpoint added and another one
  // disabled, then continued: the engine stops at the new breakpoint and no
  // more at the disabled one. Paused at the next connection (the inspector's
  // pause; the window's own Pause stays off in such a run), the changes go
  // out at once; with the engine stopped by a signal (as the close question
  // does) they wait and go out when it is resumed.
  void changesWhilePausedReachTheEngine_data()
  {
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("paused at the next connection") << false;
    QTest::newRow("paused by a signal") << true;
  }

  void changesWhilePausedReachTheEngine()
  {
    QFETCH(bool, bySignal);
    const QString record = m_dir.filePath(QString("record-paused-%1.jsonl").arg(int(bySignal)));
    QFile::remove(record);
    qputenv("VEX_STANDIN_ENGINE_RECORD", record.toLocal8Bit());
    // An engine slow enough for the user to act before features flow.
    const QString script = m_dir.filePath("slow-stops.json");
    QFile scriptFile(script);
    QVERIFY(scriptFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    scriptFile.write(R"({"lineDelayMs": 2000})");
    scriptFile.close();
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    window->showFeatureInspector();
    DovSuperDoc* doc = DovApp::activeDocument();
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    const auto link = [doc](DovObjectID id) {
      return dynamic_cast<DovFeatLink*>(doc->primaryDocument()->linkWithID(id));
    };
    QVERIFY(link(8) && !link(8)->hasBreakpoint());
    QVERIFY(link(10)->hasBreakpoint() && link(10)->breakpoint()->isEnabled());
    // The roads outside the zones pass connection 11 too: its breakpoint
    // stays out of this run.
    link(11)->setBreakpointEnabled(false);
    const QList<DovRunPauseWorkspaceAction*> runActions = window->findChildren<DovRunPauseWorkspaceAction*>();
    QVERIFY(!runActions.isEmpty());

    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isConnected(), 20000);
    // The window hears of the start from the process's started signal, which
    // can come after the engine has connected to the inspector.
    QTRY_VERIFY(window->isTranslationRunning());
    DovelDebugger* debugger = DovApp::activeDocumentController()->debugger();
    const qint64 pid = DovApp::translationRunner()->processId();
    // Between stops the window's Pause is not offered: F5 does nothing.
    window->updateToolBarActions();
    QVERIFY(!window->canPause());
    QVERIFY(!runActions.first()->isEnabled());
    QTest::keyClick(window, Qt::Key_F5);
    QVERIFY(!window->isTranslationPaused());

    if (bySignal) {
      QVERIFY(window->pauseTranslation());
      QTRY_COMPARE(processState(pid), QString("T"));
    } else {
      QTRY_VERIFY(inspector->breakButton()->isVisible() && inspector->breakButton()->isEnabled());
      QTest::mouseClick(inspector->breakButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), 20000);
    }

    // F9 on connection 8, Disable Breakpoints on connection 10.
    canvas->selectObject(8);
    QTest::qWait(100);
    QTest::keyClick(canvas, Qt::Key_F9);
    QVERIFY(link(8)->hasBreakpoint());
    canvas->selectObject(10);
    QTest::qWait(100);
    QAction* disable = nullptr;
    for (QAction* action : window->runMenu()->actions())
      if (action->objectName() == "InspectionDisableInspectionPoint")
        disable = action;
    QVERIFY(disable);
    static_cast<QVEXAbstractTriggeredAction*>(disable)->updateState();
    disable->trigger();
    QVERIFY(!link(10)->breakpoint()->isEnabled());

    if (bySignal) {
      QCOMPARE(debugger->heldRequestCount(), 2);
      // F5 continues the paused engine; the changes go with it.
      window->updateToolBarActions();
      QCOMPARE(runActions.first()->toolTip(), QString("Continue running translation"));
      QTest::keyClick(window, Qt::Key_F5);
      QTRY_VERIFY(processState(pid) != "T");
      QCOMPARE(debugger->heldRequestCount(), 0);
    } else {
      QCOMPARE(debugger->heldRequestCount(), 0);
      QTest::mouseClick(inspector->continueButton(), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint() && link(8)->breakpointHit(), 20000);
    QTest::mouseClick(inspector->continueButton(), Qt::LeftButton);
    QVERIFY(!ended.isEmpty() || ended.wait(30000));
    QCOMPARE(ended.first().at(1).toInt(), 0);

    const QList<QJsonObject> runs = enginetest::readEngineRecord(record);
    QVERIFY(!runs.isEmpty());
    const QJsonObject last = runs.last();
    QCOMPARE(last.value("stateRequests").toArray(),
             (QJsonArray{QJsonArray{"8", "ENABLE"}, QJsonArray{"10", "DISABLE"}}));
    QStringList stoppedAt;
    for (const QJsonValue& stop : last.value("stops").toArray())
      stoppedAt << stop.toObject().value("breakpointId").toString();
    QCOMPARE(stoppedAt.last(), QString("8"));
    QCOMPARE(stoppedAt.size(), bySignal ? 1 : 2);
    const QJsonArray modes = bySignal ? QJsonArray{"CONTINUE"} : QJsonArray{"BREAK", "CONTINUE", "CONTINUE"};
    QCOMPARE(last.value("modeRequests").toArray(), modes);
  }

  // The main window's Stop while the engine waits at a breakpoint: the run
  // ends, no thread stays waiting, the inspector is idle and the program
  // can run again.
  void stopWhilePausedAtABreakpoint()
  {
    const QString record = m_dir.filePath("record-stop.jsonl");
    QFile::remove(record);
    qputenv("VEX_STANDIN_ENGINE_RECORD", record.toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    DovMainWindow* window = DovApp::mainWindow();
    QVEXFeatureInspector* inspector = window->featureInspector();
    auto* link = dynamic_cast<DovFeatLink*>(DovApp::activeDocument()->primaryDocument()->linkWithID(7));
    QVERIFY(link);
    link->addBreakpoint();
    link->setBreakpointEnabled(true);
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(inspector->isPausedAtBreakpoint(), 20000);
    DovelDebugger* debugger = DovApp::activeDocumentController()->debugger();
    QTRY_VERIFY(debugger->requestThread()->isSuspended());

    QAction* stop = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
      if (action->objectName() == "FileStop")
        stop = action;
    QVERIFY(stop);
    window->updateToolBarActions();
    QElapsedTimer timer;
    timer.start();
    stop->trigger();
    QVERIFY(!ended.isEmpty() || ended.wait(15000));
    QVERIFY(timer.elapsed() < 15000);
    QTRY_VERIFY(!debugger->requestThread()->isSuspended());
    QVERIFY(!inspector->isConnected());
    QVERIFY(!inspector->isPausedAtBreakpoint());
    QVERIFY(!link->breakpointHit());
    // The engine was told to stop, not let go to run on to its end.
    QTest::qWait(500);
    const QString log = window->logWidget()->lines().join('\n');
    QVERIFY2(!log.contains("Running AttributeManager") && !log.contains("Translation was SUCCESSFUL"),
             qPrintable(log));
    const QList<QJsonObject> runs = enginetest::readEngineRecord(record);
    if (!runs.isEmpty() && runs.last().contains("stops"))
      QCOMPARE(runs.last().value("modeRequests").toArray(), QJsonArray{"STOP"});
  }

  // The engine program's breakpoint side: with "Stop at Breakpoints" in its
  // translation file it stops where the hit-count condition holds, obeys
  // the program's answers and reports the hits at its end; with a wrong
  // secret it cannot use the channel and stops the run instead of passing
  // its breakpoints.
  void engineHonoursHitCountConditions_data()
  {
    QTest::addColumn<QString>("breakpoint");
    QTest::addColumn<bool>("rightSecret");
    QTest::addColumn<int>("stops");
    QTest::addColumn<QByteArray>("link"); // 18: inside the custom transformer the workspace embeds
    QTest::newRow("no condition: first feature")
        << QString("ENABLED=\"true\"") << true << 1 << QByteArray("7");
    QTest::newRow("equal to") << QString(
                                     "ENABLED=\"true\"><PROPERTY NAME=\"HITCOUNT\" VALUE=\"HITCOUNT == 3\"/")
                              << true << 1 << QByteArray("7");
    QTest::newRow("less than")
        << QString("ENABLED=\"true\"><PROPERTY NAME=\"HITCOUNT\" VALUE=\"HITCOUNT &lt; 3\"/") << true << 2
        << QByteArray("7");
    QTest::newRow("greater than")
        << QString("ENABLED=\"true\"><PROPERTY NAME=\"HITCOUNT\" VALUE=\"HITCOUNT > 3\"/") << true << 2
        << QByteArray("7");
    QTest::newRow("multiple of")
        << QString("ENABLED=\"true\"><PROPERTY NAME=\"HITCOUNT\" VALUE=\"HITCOUNT MOF 2\"/") << true << 2
        << QByteArray("7");
    QTest::newRow("disabled") << QString("ENABLED=\"false\"") << true << 0 << QByteArray("7");
    QTest::newRow("wrong secret") << QString("ENABLED=\"true\"") << false << 0 << QByteArray("7");
    QTest::newRow("inside a custom transformer")
        << QString("ENABLED=\"true\"") << true << 1 << QByteArray("18");
  }

  void engineHonoursHitCountConditions()
  {
    QFETCH(QString, breakpoint);
    QFETCH(bool, rightSecret);
    QFETCH(int, stops);
    QFETCH(QByteArray, link);
    QByteArray workspace = fileBytes(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
    const QByteArray link7 =
        R"(<FEAT_LINK ID="7" UID="256-7" SOURCE_NODE="1" SOURCE_PORT_DESC="out:roads" TARGET_NODE="3" TARGET_PORT_DESC="in:Input" ENABLED="true" HIDDEN="false" EXECUTION_IDX="0" NEXT_CHILD="1"/>)";
    const QByteArray link18 =
        R"(<FEAT_LINK ID="18" UID="256-18" SOURCE_NODE="15" SOURCE_PORT_DESC="out:Features" TARGET_NODE="17" TARGET_PORT_DESC="in:INPUT" ENABLED="true" HIDDEN="false" EXECUTION_IDX="0" NEXT_CHILD="1"/>)";
    const QByteArray target = link == "18" ? link18 : link7;
    QVERIFY(workspace.contains(target));
    QByteArray element = target.chopped(2) + "><BREAKPOINT ID=\"" + link + ".1\" " + breakpoint.toUtf8();
    element += breakpoint.endsWith('/') ? "></BREAKPOINT></FEAT_LINK>" : "/></FEAT_LINK>";
    workspace.replace(target, element);
    // The clipped roads go through the custom transformer too.
    if (link == "18") {
      const int end = workspace.indexOf("</FEAT_LINKS>");
      QVERIFY(end > 0);
      workspace.insert(end,
                       R"(<FEAT_LINK ID="30" SOURCE_NODE="4" SOURCE_PORT_DESC="out:Inside" TARGET_NODE="20" )"
                       R"(TARGET_PORT_DESC="in:Features" ENABLED="true"/>)");
    }
    // The sample's own breakpoints stay out of these counts.
    const QByteArray own = R"(<BREAKPOINT ID="10.1" ENABLED="true">)";
    QVERIFY(workspace.contains(own));
    workspace.replace(own, QByteArray(own).replace("true", "false"));
    const QByteArray outside = R"(<BREAKPOINT ID="11.1" ENABLED="true">)";
    QVERIFY(workspace.contains(outside));
    workspace.replace(outside, QByteArray(outside).replace("true", "false"));
    workspace.replace("</WORKSPACE>", "<RUN BREAKPOINTS=\"true\"/></WORKSPACE>");
    const QString translation = m_dir.filePath(QString("%1.vxw").arg(QTest::currentDataTag()));
    QFile out(translation);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(workspace);
    out.close();
    // The sample's five roads and four zones beside it.
    QDir().mkpath(m_dir.filePath("data"));
    for (const char* name : {"roads.lnf", "zones.csv"})
      QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data/" + name,
                  m_dir.filePath("data/") + name);

    QVEXFeatureInspector inspector(nullptr);
    DovelDebugger debugger(&inspector);
    std::atomic<int> seen{0};
    // Each stop reaches the GUI thread, where the user continues.
    connect(&inspector, &QVEXFeatureInspector::sendDebuggingMessage_signal, &inspector, [&] {
      ++seen;
      inspector.setContinue();
    });
    const QByteArray secret = debugger.startRun();
    const QString record = m_dir.filePath(QString("%1.jsonl").arg(QTest::currentDataTag()));
    QFile::remove(record);
    QProcess engine;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VEX_DEBUG_SECRET",
                       rightSecret ? QString(secret) : QString("0badc0de0badc0de0badc0de0badc0de"));
    environment.insert("VEX_STANDIN_ENGINE_RECORD", record);
    engine.setProcessEnvironment(environment);
    engine.start(QString(qgetenv("VEX_STANDIN_HOME")) + "vex",
                 {translation, "DEBUG_PORT", QString::number(debugger.port())});
    QElapsedTimer timer;
    timer.start();
    while (engine.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
      QCoreApplication::processEvents();
      engine.waitForFinished(10);
    }
    QCOMPARE(engine.state(), QProcess::NotRunning);
    QCOMPARE(engine.exitCode(), rightSecret ? 0 : 1);
    // The last stop's signal may still be queued for this thread when the
    // engine has ended.
    QTRY_COMPARE_WITH_TIMEOUT(seen.load(), stops, 5000);
    const QList<QJsonObject> runs = enginetest::readEngineRecord(record);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().value("stops").toArray().size(), stops);
    QVERIFY(!fileBytes(record).contains(secret));
    if (rightSecret) {
      // The report at "DISC": every road crossed the breakpoint.
      QTRY_COMPARE(debugger.requestHitCount(VEXObsoleteStringImp(link.constData())), 5u);
    } else {
      const QByteArray output = engine.readAllStandardOutput();
      QVERIFY(output.contains("ERROR|Breakpoint channel"));
      QVERIFY(output.contains("Translation FAILED"));
      QVERIFY(!output.contains("Running "));
    }
  }
};

QTEST_MAIN(TestDebugger)
#include "tst_debugger.moc"
