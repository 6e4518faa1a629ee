// The engine runner with the engine programs of the install folder: what
// each kind of run starts, what reaches the engine through its arguments,
// parameter file and environment, how a run ends (once), pause and stop
// from the main window, failed, crashed and missing engines, and what the
// log makes of damaged engine output.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovtranswndmgr.h"
#include "enginetesthelpers.h"
#include "qdovstatusbar.h"

#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogwatcher.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/settingsmanager.h"
#include "vexutil/filelock.h"
#include "vexutil/vexutil.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <csignal>
#include <unistd.h>

using platform::seams::DialogScript;
using platform::seams::Folders;

namespace {

constexpr int kRunTimeoutMs = 15000;

QStringList strings(const QJsonValue& value)
{
  QStringList out;
  for (const QJsonValue& v : value.toArray())
    out << v.toString();
  return out;
}

// Files and folders left below a folder.
QStringList leftovers(const QString& folder)
{
  QStringList out;
  const QDir dir(folder);
  for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    out << entry.fileName();
  return out;
}

// "R" running or sleeping, "T" stopped, "" gone; from /proc.
QString processState(qint64 pid)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return {};
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 ? QString() : QString::fromLatin1(text.mid(close + 2, 1));
}

int niceValue(qint64 pid)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return -100;
  const QByteArray text = stat.readAll();
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.value(16).toInt(); // field 19 of the whole line
}

bool processGone(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0; }

// A run script for the engine stand-in in a file of its own.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QJsonObject& script)
{
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(QJsonDocument(script).toJson());
  return path;
}

// An engine stand-in of its own, as a shell script in an install folder.
void writeProgram(const QString& folder, const QString& name, const QByteArray& body)
{
  QFile file(folder + "/" + name);
  file.open(QIODevice::WriteOnly);
  file.write("#!/bin/sh\n" + body);
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

class TestTranslationRunner : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_record;

  // The application with its window and runner, and the record of the
  // engine runs of this test.
  void startApp(DovApp& app)
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QVERIFY(DovApp::translationRunner());
  }

  // Starts a run and waits for its one end; the outcome.
  int runToEnd(const QStringList& arguments, const QString& folder, int mode, bool useParameterFile = false)
  {
    DovTransWndMgr* runner = DovApp::translationRunner();
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    runner->startTranslation(arguments, folder, mode, mode == DovTransWndMgr::TranslationRun,
                             mode != DovTransWndMgr::TranslationRun, useParameterFile);
    if (!ended.wait(kRunTimeoutMs) && ended.isEmpty())
      return -1;
    // Nothing repeats the end of the run.
    QTest::qWait(100);
    if (ended.count() != 1)
      return -2;
    return ended.first().at(1).toInt();
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    m_record = m_dir.filePath(QString("record-%1.jsonl").arg(QTest::currentTestFunction()));
    QFile::remove(m_record);
    qputenv("VEX_STANDIN_ENGINE_RECORD", m_record.toLocal8Bit());
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  void cleanup()
  {
    qunsetenv("VEX_STANDIN_ENGINE_RECORD");
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    VEX_SEAMS_CHECK();
  }

  // The program of each kind of run, the runner's log arguments after the
  // caller's, the user's debug arguments last, the working folder, the
  // environment and the priority; the run's folder goes with the run.
  void programArgumentsEnvironment_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("logServer");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("added");
    const QStringList timings{"LOG_TIMINGS", "Yes"};
    QTest::newRow("dataset") << 0 << false << false << "vexworker" << timings;
    QTest::newRow("generation") << 1 << false << false << "vexworker" << timings;
    QTest::newRow("translation") << 2 << false << false << "vex" << timings;
    QTest::newRow("batch deploy") << 3 << false << false << "vexworker" << timings;
    // With the watcher's log server a translation and a generation log to
    // it; the other runs keep their timings.
    QTest::newRow("translation, log server")
        << 2 << true << false << "vex" << QStringList{"LOG_STANDARDOUT", "No", "DOVEL_LOG_SERVER", "*"};
    QTest::newRow("generation, log server")
        << 1 << true << false << "vexworker" << QStringList{"LOG_STANDARDOUT", "No", "DOVEL_LOG_SERVER", "*"};
    QTest::newRow("dataset, log server") << 0 << true << false << "vexworker" << timings;
    QTest::newRow("batch deploy, log server") << 3 << true << false << "vexworker" << timings;
    QTest::newRow("translation, debug")
        << 2 << false << true << "vex" << QStringList{"LOG_TIMINGS", "Yes", "LOG_DEBUG", "YES"};
  }
  void programArgumentsEnvironment()
  {
    QFETCH(int, mode);
    QFETCH(bool, logServer);
    QFETCH(bool, debug);
    QFETCH(QString, program);
    QFETCH(QStringList, added);
    DovApp app;
    startApp(app);
    DovTransWndMgr* runner = DovApp::translationRunner();
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Log Debug Information", debug);
    DovSettingsMgr::setTranslationPriority(7);
    QString server;
    if (logServer) {
      server = runner->logWatcher()->setEnhancedServerEnabled(true);
      QVERIFY(!server.isEmpty());
      if (added.size() == 4)
        added.replace(3, server);
    }
    QTemporaryDir work;
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            writeScript(m_dir, "hold.json", {{"log", QJsonArray{"INFORM|working"}}, {"holdMs", 400}})
                .toLocal8Bit());
    const QStringList arguments{work.filePath("first argument"), "KEY", "a value"};
    DovSettingsMgr::setTranslationPriority(7);

    // The end of a dataset run or generation that wrote no workspace may
    // say so.
    if (mode == DovTransWndMgr::GenerationRun || mode == DovTransWndMgr::DatasetRun)
      DialogScript::push("messagebox", QMessageBox::Ok);
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    runner->startTranslation(arguments, work.path(), mode, mode == 2, mode != 2, false);
    QTRY_VERIFY(runner->processId() > 0);
    const qint64 pid = runner->processId();
    QTRY_COMPARE(niceValue(pid), 7);
    QVERIFY(ended.wait(kRunTimeoutMs));
    QTest::qWait(100);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(0).toInt(), mode);
    QCOMPARE(ended.first().at(1).toInt(), 0);
    if (logServer)
      runner->logWatcher()->setEnhancedServerEnabled(false);

    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    const QJsonObject run = runs.first();
    const QStringList argv = strings(run.value("argv"));
    // The install folder ends in a separator: nothing is added between.
    QCOMPARE(argv.first(), ui::core::vexHome() + program);
    QCOMPARE(QFileInfo(argv.first()).fileName(), program);
    QCOMPARE(argv.mid(1), arguments + added);
    QCOMPARE(QDir(run.value("cwd").toString()).canonicalPath(), QDir(work.path()).canonicalPath());
    const QJsonObject env = run.value("env").toObject();
    QVERIFY(env.value("VEX_TEMP").toString().startsWith(runner->runFolder() + "/vextmp_"));
    QCOMPARE(env.value("VEX_CACHE_DIR").toString(), vexutil::vexCacheDir());
    // The engine held its folder's lock while it ran; the folder and its
    // lock file go with the run.
    QVERIFY(run.value("runFolderLocked").toBool());
    QVERIFY2(leftovers(runner->runFolder()).isEmpty(), qPrintable(leftovers(runner->runFolder()).join(", ")));
    QVERIFY(!runner->isRunning());
    QVERIFY(!DovApp::mainWindow()->isTranslationRunning());
  }

  // Every argument of a translation with deployment parameters reaches the
  // engine through the parameter file as it was: blanks, quotes,
  // backslashes, "#", ",", line ends and a leading "-" in a value; nothing
  // of it on the command line, and no file left after the run.
  void parameterFileRoundTrip_data()
  {
    QTest::addColumn<QString>("value");
    QTest::newRow("blanks") << "two  words and a\ttab";
    QTest::newRow("quotes") << "say \"hi\" and \"\"";
    QTest::newRow("backslashes") << "C:\\data\\new\\ and \\\\server\\";
    QTest::newRow("hash") << "#not a comment";
    QTest::newRow("comma") << "a,b,,c";
    QTest::newRow("line feed") << "a\nDEBUG_PORT\n4242";
    QTest::newRow("carriage return, line feed") << "x\r\nLOG_FILENAME\r\n/tmp/stolen";
    QTest::newRow("leading dash") << "-DEBUG_PORT";
    QTest::newRow("markup") << "a<b & c>d";
    QTest::newRow("non-ASCII") << "Zürich–Öst";
  }
  void parameterFileRoundTrip()
  {
    QFETCH(QString, value);
    DovApp app;
    startApp(app);
    QTemporaryDir work;
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            writeScript(m_dir, "plain.json", {{"log", QJsonArray{"INFORM|done"}}}).toLocal8Bit());
    DocumentController::EngineRunOptions options;
    options.deploymentParameters.insert("DB", value);
    options.logFileName = value;
    bool useParameterFile = false;
    const QStringList arguments = DocumentController::translationRunArguments(work.filePath("dov-xlate-ab c"),
                                                                              options, &useParameterFile);
    QVERIFY(useParameterFile);
    QCOMPARE(runToEnd(arguments, work.path(), DovTransWndMgr::TranslationRun, true), 0);

    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    const QJsonObject run = runs.first();
    const QStringList argv = strings(run.value("argv"));
    QCOMPARE(argv.size(), 3);
    QCOMPARE(argv.at(1), QString("PARAMETER_FILE"));
    const QJsonObject file = run.value("parameterFile").toObject();
    QCOMPARE(file.value("path").toString(), argv.at(2));
    QCOMPARE(file.value("encoding").toString(), QString("utf-8"));
    QVERIFY(file.value("deletedAfterLoad").toBool());
    // One argument a line: the engine reads back exactly the list.
    const QStringList expected = arguments + QStringList{"LOG_TIMINGS", "Yes"};
    QCOMPARE(strings(file.value("lines")).size(), expected.size());
    QCOMPARE(strings(run.value("arguments")), expected);
    QCOMPARE(run.value("pairs").toObject().value("LOG_FILENAME").toString(), value);
    QVERIFY(!run.value("pairs").toObject().contains("DEBUG_PORT"));
    // The request carries the value back, escaped as markup.
    QXmlStreamReader request(arguments.at(2));
    QString read;
    while (request.readNextStartElement()) {
      if (request.name() == QLatin1String("DEPLOYMENT_PARAMETER")) {
        QCOMPARE(request.attributes().value("name").toString(), QString("DB"));
        read = request.readElementText();
      }
    }
    QVERIFY(!request.hasError());
    QCOMPARE(read, value);
    QVERIFY(!QFile::exists(argv.at(2)));
    QVERIFY(leftovers(DovApp::translationRunner()->runFolder()).isEmpty());
  }

  // The parameter file's bytes and permissions as the engine finds them;
  // the runner removes it with the run, also when the run failed and the
  // engine did not delete it.
  void parameterFileBytesAndPermissions()
  {
    DovApp app;
    startApp(app);
    QTemporaryDir install;
    QTemporaryDir out;
    qputenv("RUNNER_TEST_OUT", out.path().toLocal8Bit());
    writeProgram(install.path(), "vex",
                 "stat -c %a \"$2\" > \"$RUNNER_TEST_OUT/mode\"\n"
                 "stat -c %a \"$VEX_TEMP\" > \"$RUNNER_TEST_OUT/folder\"\n"
                 "cp \"$2\" \"$RUNNER_TEST_OUT/copy\"\n"
                 "echo \"$2\" > \"$RUNNER_TEST_OUT/path\"\n"
                 "exit 3\n");
    enginetest::ScopedInstallFolder home(install.path());
    const QStringList arguments{"/w s/x", "-XML_PARAMETER", "<a>\"p w\"</a>", "v\nw"};
    QCOMPARE(runToEnd(arguments, out.path(), DovTransWndMgr::TranslationRun, true), 1);
    qunsetenv("RUNNER_TEST_OUT");

    const auto read = [&out](const QString& name) {
      QFile f(out.filePath(name));
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    };
    QCOMPARE(read("mode").trimmed(), QByteArray("600"));
    QCOMPARE(read("folder").trimmed(), QByteArray("700"));
    QCOMPARE(read("copy"), QByteArray("#! encoding=\"utf-8\"\n"
                                      "DELETE_FILE_AFTER_LOAD\n"
                                      "\"/w s/x\"\n"
                                      "-XML_PARAMETER\n"
                                      "\"<a>\\\"p w\\\"</a>\"\n"
                                      "\"v\\nw\"\n"
                                      "LOG_TIMINGS\n"
                                      "Yes\n"));
    const QString path = QString::fromLocal8Bit(read("path").trimmed());
    QVERIFY(path.contains("dov-param_"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(leftovers(DovApp::translationRunner()->runFolder()).isEmpty());
  }

  // Stop ends a running and a paused engine within two seconds, from the
  // window's Stop command; the run ends once, with the stop's outcome, and
  // no process or run file is left.
  void stopEndsRunWithinTwoSeconds_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pause");
    QTest::newRow("translation running") << 2 << false;
    QTest::newRow("translation paused") << 2 << true;
    QTest::newRow("batch deploy paused") << 3 << true;
  }
  void stopEndsRunWithinTwoSeconds()
  {
    QFETCH(int, mode);
    QFETCH(bool, pause);
    DovApp app;
    startApp(app);
    DovMainWindow* window = DovApp::mainWindow();
    DovTransWndMgr* runner = DovApp::translationRunner();
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            QFINDTESTDATA("../../platform/fixtures/engine/slow.json").toLocal8Bit());
    QTemporaryDir work;
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    runner->startTranslation({work.filePath("x")}, work.path(), mode, mode == 2, false, false);
    QTRY_VERIFY(window->isTranslationRunning());
    const qint64 pid = runner->processId();
    QVERIFY(pid > 0);
    QTRY_VERIFY(window->logWidget()->lines().join("\n").contains("Reading feature 2"));
    if (pause) {
      QVERIFY(window->pauseTranslation());
      QTRY_COMPARE(processState(pid), QString("T"));
      QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation paused"));
      QVERIFY(window->resumeTranslation());
      QTRY_VERIFY(processState(pid) != QString("T"));
      QVERIFY(window->pauseTranslation());
      QTRY_COMPARE(processState(pid), QString("T"));
    }
    QAction* stopAction = window->findChild<QAction*>("FileStop");
    QVERIFY(stopAction);
    window->updateToolBarActions();
    QVERIFY(stopAction->isEnabled());
    QElapsedTimer clock;
    clock.start();
    stopAction->trigger();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(processGone(pid));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(1).toInt(), 2);
    QTest::qWait(200);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation Aborted"));
    QVERIFY(!window->isTranslationRunning());
    QVERIFY(!window->isTranslationPaused());
    // A stop is no crash.
    QVERIFY(!window->logWidget()->lines().contains("Error running translation."));
    QVERIFY(leftovers(runner->runFolder()).isEmpty());
    // Nothing runs any more: pausing, resuming and stopping do nothing.
    QVERIFY(!runner->setSuspended(false));
    QVERIFY(!runner->setSuspended(true));
    runner->stop();
    QCOMPARE(ended.count(), 1);
  }

  // A failed, a crashed and a missing engine: each run ends once as a
  // failure or crash and says so; a missing program gives one box naming
  // it. Nothing of the run is left.
  void failedCrashedMissingEngines_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("exit code 3") << "failure.json" << false << 1
                                 << QStringList{"Reader could not open the dataset", "Translation FAILED"};
    // The engine's last lines come before the crash is reported.
    QTest::newRow("crash") << "crash.json" << false << 2
                           << QStringList{"Reading roads", "Error running translation.", "crashed"};
    QTest::newRow("missing engine") << QString() << true << 1
                                    << QStringList{"Error running translation.", "could not be started"};
  }
  void failedCrashedMissingEngines()
  {
    QFETCH(QString, script);
    QFETCH(bool, missing);
    QFETCH(int, outcome);
    QFETCH(QStringList, logged);
    DovApp app;
    startApp(app);
    DovMainWindow* window = DovApp::mainWindow();
    DovTransWndMgr* runner = DovApp::translationRunner();
    if (!script.isEmpty())
      qputenv("VEX_STANDIN_ENGINE_SCRIPT",
              QFINDTESTDATA("../../platform/fixtures/engine/" + script).toLocal8Bit());
    QTemporaryDir empty;
    std::unique_ptr<enginetest::ScopedInstallFolder> home;
    if (missing) {
      home = std::make_unique<enginetest::ScopedInstallFolder>(empty.path());
      DialogScript::push("messagebox", QMessageBox::Ok);
    }
    QTemporaryDir work;
    QCOMPARE(runToEnd({work.filePath("x")}, work.path(), DovTransWndMgr::TranslationRun, true), outcome);
    QVERIFY(!window->isTranslationRunning());
    QTRY_VERIFY(window->logWidget()->lines().join("\n").contains(logged.last()));
    // In this order.
    const QString log = window->logWidget()->lines().join("\n");
    qsizetype at = 0;
    for (const QString& text : logged) {
      at = log.indexOf(text, at);
      QVERIFY2(at >= 0, qPrintable(text + " in\n" + log));
    }
    const auto boxes = DialogScript::records();
    QCOMPARE(boxes.size(), missing ? 1 : 0);
    if (missing)
      QVERIFY(boxes.first().texts.join(" ").contains(empty.path() + "/vex"));
    QVERIFY(leftovers(runner->runFolder()).isEmpty());
  }

  // A run of the open workspace through the window ends once however the
  // engine ends; no translation or run file is left and the workspace file
  // and document stay as they were. A missing engine gives one box naming
  // it.
  void runsThroughTheWindow_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("outcome");
    QTest::newRow("success") << QString() << false << 0;
    QTest::newRow("exit code 3") << "failure.json" << false << 1;
    QTest::newRow("crash") << "crash.json" << false << 2;
    QTest::newRow("missing engine") << QString() << true << 1;
  }
  void runsThroughTheWindow()
  {
    QFETCH(QString, script);
    QFETCH(bool, missing);
    QFETCH(int, outcome);
    DovApp app;
    startApp(app);
    QTemporaryDir dir;
    const QString workspace = dir.filePath("plan.vxw");
    QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", workspace);
    QFile(workspace).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile original(workspace);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    DovApp::activeDocumentController()->openFile(workspace, -1);
    if (!script.isEmpty())
      qputenv("VEX_STANDIN_ENGINE_SCRIPT",
              QFINDTESTDATA("../../platform/fixtures/engine/" + script).toLocal8Bit());
    QTemporaryDir empty;
    std::unique_ptr<enginetest::ScopedInstallFolder> home;
    if (missing) {
      home = std::make_unique<enginetest::ScopedInstallFolder>(empty.path());
      DialogScript::push("messagebox", QMessageBox::Ok);
    }
    DovTransWndMgr* runner = DovApp::translationRunner();
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    DovApp::mainWindow()->runWorkspace();
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTest::qWait(100);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(1).toInt(), outcome);
    QCOMPARE(DialogScript::records().size(), missing ? 1 : 0);
    if (missing)
      QVERIFY(DialogScript::records().first().texts.join(" ").contains(empty.path() + "/vex"));
    QVERIFY(!DovApp::mainWindow()->isTranslationRunning());
    QCOMPARE(QDir(dir.path()).entryList({"dov-xlate-*"}, QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(leftovers(runner->runFolder()).isEmpty());
    QCOMPARE(QFile(workspace).size(), qint64(bytes.size()));
    QFile again(workspace);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), bytes);
    QVERIFY(!DovApp::activeDocument()->operationStack->isModified());
  }

  // A parameter file that cannot be written: nothing starts, the error is
  // logged and the run still ends once, as a failure.
  void parameterFileNotWritten()
  {
    DovApp app;
    startApp(app);
    platform::seams::Failures::set("tempFileName");
    QCOMPARE(runToEnd({"x", "-XML_PARAMETER", "<r/>"}, QString(), DovTransWndMgr::TranslationRun, true), 1);
    platform::seams::Failures::set("tempFileName", false);
    QVERIFY(enginetest::readEngineRecord(m_record).isEmpty());
    QTRY_VERIFY(DovApp::mainWindow()->logWidget()->lines().contains(
        "Error starting translation: could not create temporary parameter file."));
    QVERIFY(leftovers(DovApp::translationRunner()->runFolder()).isEmpty());
  }

  // Purging with other stores removes the stores other instances left
  // when they ended, beside this one's; never this one's own, a running
  // instance's (its engine may be reading there) or other folders.
  void purgeOtherStores()
  {
    DovApp app;
    startApp(app);
    DovTransWndMgr* runner = DovApp::translationRunner();
    const QString own = runner->runFolder();
    QVERIFY(QFileInfo(own).isDir());
    const QDir parent = QFileInfo(own).dir();
    const QString other = parent.filePath("dovrun_4194321_abcdef"); // beyond the largest process id
    const QString live = parent.filePath(QStringLiteral("dovrun_%1_abcdef").arg(::getppid()));
    const QString unrelated = parent.filePath("dovrunner_keep");
    QVERIFY(QDir().mkpath(other + "/vextmp_x") && QDir().mkpath(unrelated));
    QVERIFY(QDir().mkpath(live + "/vextmp_y"));
    QVERIFY(QDir().mkpath(own + "/vextmp_old"));
    runner->purgeTemporaryFiles(false);
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(!QFileInfo::exists(own + "/vextmp_old"));
    runner->purgeTemporaryFiles(true);
    QVERIFY(!QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(live + "/vextmp_y"));
    QVERIFY(QFileInfo::exists(unrelated));
    QVERIFY(QFileInfo(own).isDir());
    QDir(live).removeRecursively();
  }

  // A program that was killed leaves its store: the next start removes it
  // (run folders, lock files, files) once its process is gone, and leaves a
  // live program's store alone.
  void startRemovesStoresOfDeadPrograms()
  {
    const QDir temp(vexutil::vexTempDir());
    const QString dead = temp.filePath("dovrun_4194321_abcdef"); // beyond the largest process id
    const QString live = temp.filePath(QStringLiteral("dovrun_%1_abcdef").arg(::getppid()));
    for (const QString& store : {dead, live}) {
      QVERIFY(QDir().mkpath(store + "/vextmp_x/sub"));
      QFile lock(vexutil::ex::FileLock::lockfilePath(store + "/vextmp_x"));
      QVERIFY(lock.open(QIODevice::WriteOnly));
      QFile orphan(store + "/vextmp_gone.lock");
      QVERIFY(orphan.open(QIODevice::WriteOnly));
      QFile parameters(store + "/dov-param_abcdef");
      QVERIFY(parameters.open(QIODevice::WriteOnly));
    }
    // Links in the dead store to a folder and to a file of the user's: the
    // links go, what they point at stays.
    const QString victim = temp.filePath("victim");
    QVERIFY(QDir().mkpath(victim + "/sub"));
    QFile precious(victim + "/precious.txt");
    QVERIFY(precious.open(QIODevice::WriteOnly) && precious.write("mine") == 4);
    precious.close();
    QVERIFY(QFile::link(victim, dead + "/vextmp_link"));
    QVERIFY(QFile::link(victim + "/precious.txt", dead + "/dov-param_link"));
    DovApp app;
    startApp(app);
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo(victim + "/sub").isDir());
    QCOMPARE(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("mine"));
    QVERIFY(QFileInfo::exists(live + "/vextmp_x/sub"));
    QVERIFY(QFileInfo::exists(live + "/dov-param_abcdef"));
    QDir(live).removeRecursively();
  }

  // Damaged engine output: an over-long line is cut, invalid UTF-8 and
  // control characters are replaced, an unknown level keeps the whole line,
  // a damaged link shows as text.
  void damagedEngineOutput()
  {
    DovApp app;
    startApp(app);
    DovMainWindow* window = DovApp::mainWindow();
    QTemporaryDir install;
    writeProgram(install.path(), "vex",
                 "printf 'INFORM|plain line\\n'\n"
                 "printf 'WARN|bad \\377\\376 bytes\\001\\n'\n"
                 "printf 'NOTICE|unknown level\\n'\n"
                 "printf 'INFORM|see {{link:xf;12:Clipper and {{link:}} here\\n'\n"
                 "head -c 40000 /dev/zero | tr '\\0' 'a'\n"
                 "printf '\\nINFORM|after the long line\\n'\n"
                 "printf 'last line without end'\n");
    enginetest::ScopedInstallFolder home(install.path());
    QCOMPARE(runToEnd({"x"}, QString(), DovTransWndMgr::TranslationRun), 0);
    QTRY_VERIFY(window->logWidget()->lines().join("\n").contains("last line without end"));
    const QStringList lines = window->logWidget()->lines();
    QVERIFY(lines.contains("plain line"));
    QVERIFY(lines.contains(QString("bad %1%1 bytes%1").arg(QChar(QChar::ReplacementCharacter))));
    QVERIFY(lines.contains("NOTICE|unknown level"));
    QVERIFY(lines.contains("after the long line"));
    bool cut = false;
    for (const QString& line : lines) {
      QVERIFY(line.size() <= QVEXLogWatcher::kMaxLineBytes + 1);
      cut = cut || (line.startsWith("aaaa") && line.endsWith(QChar(0x2026)));
    }
    QVERIFY(cut);
    const QString link = lines.filter("see ").value(0);
    QVERIFY2(link.contains("Clipper and") && link.contains("here"), qPrintable(link));
  }

  // The argument lists of the runs: a plain translation is the file and
  // the two log pairs; every pair comes in the engine's order and only
  // with a value; the deployment request asks for a parameter file.
  void translationArgumentLists()
  {
    bool useFile = true;
    QCOMPARE(DocumentController::translationRunArguments("/w/t", {}, &useFile),
             QStringList({"/w/t", "LOG_STANDARDOUT", "YES", "LOG_TIMINGS", "YES"}));
    QVERIFY(!useFile);
    DocumentController::EngineRunOptions options;
    options.logFileName = "/tmp/w.log";
    options.countServerName = "counts-1";
    options.debugPort = 4321;
    QCOMPARE(DocumentController::translationRunArguments("/w/t", options, &useFile),
             QStringList({"/w/t", "LOG_STANDARDOUT", "YES", "LOG_TIMINGS", "YES", "LOG_FILENAME",
                          "/tmp/w.log", "LogCountServerName", "counts-1", "DEBUG_PORT", "4321"}));
    QVERIFY(!useFile);
    options.debugPort = 0;
    options.deploymentParameters.insert("DB", "pg");
    const QStringList withRequest = DocumentController::translationRunArguments("/w/t", options, &useFile);
    QVERIFY(useFile);
    QCOMPARE(withRequest.mid(0, 2), QStringList({"/w/t", "-XML_PARAMETER"}));
    QCOMPARE(withRequest.at(2), QString("<?xml version=\"1.0\"?><TRANSFORMATION_REQUEST>"
                                        "<DEPLOYMENT_PARAMETER name=\"DB\">pg</DEPLOYMENT_PARAMETER>"
                                        "</TRANSFORMATION_REQUEST>"));
    QVERIFY(!withRequest.contains("DEBUG_PORT"));
    QVERIFY(DocumentController::deploymentParameterRequest({{"a\"<", "x<&y"}})
                .contains("name=\"a&quot;&lt;\">x&lt;&amp;y<"));
    QCOMPARE(DocumentController::batchDeployArguments("/e f"), QStringList{"/e f"});
    QCOMPARE(DocumentController::parameterFileArguments("/p"), QStringList({"PARAMETER_FILE", "/p"}));
  }

  // A generation file written for the worker reads back as its tokens.
  void generationFileRoundTrip()
  {
    DovApp app;
    startApp(app);
    QTemporaryDir work;
    const QString dataset = work.filePath("my data, \"v2\"\n#1.csv");
    const QString output = work.filePath("out put.vxw");
    const QByteArray bytes = DocumentController::generationParameterFileBytes(
        {"GENERATE", "CSV", "NULL", dataset, output, "+ID", "-a b"});
    QVERIFY(bytes.startsWith("#! encoding=\"utf-8\"\n"));
    QVERIFY(!bytes.endsWith('\n'));
    const QString file = DocumentController::writePrivateEngineFile(work.path(), "dov-gen-XXXXXX", bytes);
    QVERIFY(!file.isEmpty());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
    // The generation's end reports the workspace it did not get.
    DialogScript::push("messagebox", QMessageBox::Ok);
    QCOMPARE(
        runToEnd(DocumentController::parameterFileArguments(file), QString(), DovTransWndMgr::GenerationRun),
        0);
    const QJsonObject generate = enginetest::readEngineRecord(m_record).value(0).value("generate").toObject();
    QCOMPARE(generate.value("dataset").toString(), dataset);
    QCOMPARE(generate.value("outputWorkspace").toString(), output);
    QCOMPARE(generate.value("sourceFormat").toString(), QString("CSV"));
  }
};

QTEST_MAIN(TestTranslationRunner)
#include "tst_translationrunner.moc"
