// The data-inspection launcher: its command line, the viewer window opening
// viewspaces and caches and cleaning up the hand-over files it was given,
// messages from later starts, the reader settings a dataset is opened with
// (on the command line, or handed over from a workspace's reader or a
// format prompt), and the real program run once per user with later
// starts handing their arguments over.

#include "lookrinmain.h"

#include <qvexargumentinterpreter.h>
#include <qvexjsonviewspacesaver.h>
#include <qvexlkcontroller.h>
#include <seams/dialogscript.h>
#include <seams/seamstest.h>
#include <vxscache.h>

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using platform::seams::DialogScript;

namespace {

const QString kData = QStringLiteral(VEX_LOOKRIN_DATA);

QString writeViewspace(const QString& path, const QStringList& caches)
{
  QVEXViewspace viewspace;
  viewspace.views().append(QVEXViewspace::View());
  for (const QString& cache : caches)
    viewspace.addDataset(0, "VXS", cache, {});
  QVEXJsonViewspaceSaver saver;
  return saver.saveToFile(QUrl::fromLocalFile(path), viewspace) ? path : QString();
}

// A ';' export with a comment line above its header, and values a guess
// would change.
QString writeExport(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QString();
  file.write("# places exported 2026-12-30, separator ;\n"
             "name;code;area\n"
             "\"Saint-\xc3\x89tienne; Loire\";0123;2.02\n"
             "Monaco;98000;0.44\n"
             "Vatican;;\n"
             "London;ENG;1572.1\n");
  return path;
}

QProcessEnvironment childEnvironment(const QString& log)
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VEX_STANDIN_TEMP_DIR", platform::seams::Folders::tempFolder());
  env.insert("VEX_STANDIN_CONFIG_DIR", platform::seams::Folders::settingsFolder());
  env.insert("VEX_STANDIN_LOG_FILE", log);
  return env;
}

bool logHas(const QString& log, const QString& text)
{
  QFile f(log);
  return f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8());
}

QString program() { return QCoreApplication::applicationDirPath() + "/../bin/vexlookrin"; }

} // namespace

class TestLookrinLauncher : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void commandLine_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("reuse");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("parameters");
    // What a running viewer is handed: the arguments, with relative paths
    // made absolute where they were typed.
    QTest::addColumn<QStringList>("forwarded");
    const QDir here = QDir::current();
    QTest::newRow("nothing") << QStringList{"vexlookrin"} << 0 << false << QStringList{} << QStringList{}
                             << QStringList{};
    const QStringList handOver{"--single-application",
                               "--no-source-prompt",
                               "--delete-on-close",
                               "-p",
                               "__dov_run_with_full_inspection__=yes",
                               "/t/a b.vjv"};
    QTest::newRow("the authoring program's hand-over")
        << QStringList{"vexlookrin"} + handOver << 0 << true << QStringList{"/t/a b.vjv"}
        << QStringList{"__dov_run_with_full_inspection__", "yes"} << handOver;
    QTest::newRow("a relative path is handed over absolute")
        << QStringList{"vexlookrin", "--single-application", "sub/a.vxs"} << 0 << true
        << QStringList{"sub/a.vxs"} << QStringList{}
        << QStringList{"--single-application", here.absoluteFilePath("sub/a.vxs")};
    QTest::newRow("unknown option refused") << QStringList{"vexlookrin", "--frobnicate", "a.vxs"} << 1
                                            << false << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("-p without name=value refused") << QStringList{"vexlookrin", "-p", "novalue"} << 1 << false
                                                   << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("-p at the end refused")
        << QStringList{"vexlookrin", "-p"} << 1 << false << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("after -- everything is a path")
        << QStringList{"vexlookrin", "--", "--single-application", "-x.vxs"} << 0 << false
        << QStringList{"--single-application", "-x.vxs"} << QStringList{}
        << QStringList{"--", here.absoluteFilePath("--single-application"), here.absoluteFilePath("-x.vxs")};
  }
  void commandLine()
  {
    QFETCH(QStringList, arguments);
    QFETCH(int, result);
    QFETCH(bool, reuse);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, parameters);
    QFETCH(QStringList, forwarded);
    QVEXArgumentInterpreter interpreter;
    QCOMPARE(interpreter.interpret(arguments), result);
    if (result != 0)
      return;
    QCOMPARE(interpreter.reuseRunningInstance(), reuse);
    QCOMPARE(interpreter.paths(), paths);
    QCOMPARE(interpreter.parameterList(), parameters);
    QCOMPARE(interpreter.argumentsForRunningInstance(), forwarded);
  }

  void pluginPathDefault_data()
  {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaulted");
    QTest::newRow("unset: the install folder's plug-ins") << false << QByteArray() << true;
    QTest::newRow("set empty: left alone") << true << QByteArray("") << false;
    QTest::newRow("set: left alone") << true << QByteArray("/opt/p") << false;
  }
  void pluginPathDefault()
  {
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(bool, defaulted);
    const QByteArray saved = qgetenv("QT_PLUGIN_PATH");
    const bool wasSet = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    if (set)
      qputenv("QT_PLUGIN_PATH", value);
    else
      qunsetenv("QT_PLUGIN_PATH");
    vexlookrin::defaultPluginPath();
    QString home = platform::seams::Folders::installFolder();
    home.chop(1);
    const QByteArray expected = defaulted ? (home + "/qtplugins").toLocal8Bit() : value;
    QCOMPARE(qgetenv("QT_PLUGIN_PATH"), expected);
    if (wasSet)
      qputenv("QT_PLUGIN_PATH", saved);
    else
      qunsetenv("QT_PLUGIN_PATH");
  }

  // A viewspace and a cache open in the window; the hand-over viewspace
  // goes when the window closes, the data it names stays.
  void viewerOpensAndCleansUp()
  {
    QTemporaryDir dir;
    const QString cache = dir.filePath("good.vxs");
    QVERIFY(QFile::copy(kData + "/good.vxs", cache));
    const QString vjv = writeViewspace(dir.filePath("hand-over.vjv"), {cache});
    QVERIFY(!vjv.isEmpty());
    QVEXLKController controller;
    QVEXArgumentInterpreter interpreter;
    QCOMPARE(interpreter.interpret({"vexlookrin", "--single-application", "--delete-on-close", vjv}), 0);
    QVERIFY(controller.openFromInterpreter(interpreter));
    QMainWindow* window = controller.viewerWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* list = window->findChild<QListWidget*>("lkDatasetList");
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    QCOMPARE(controller.datasets().first().path, cache);

    // A later start's arguments arrive as lines; a bad line is refused.
    controller.handleMessage("--single-application\n" + kData + "/badlines.vxs");
    QCOMPARE(list->count(), 2);
    controller.handleMessage("--frobnicate");
    QCOMPARE(list->count(), 2);
    // An unreadable viewspace is reported, nothing opens.
    controller.handleMessage(dir.filePath("missing.vjv"));
    QCOMPARE(list->count(), 2);
    QVERIFY(controller.statusText().contains("missing.vjv"));

    window->close();
    QVERIFY(!QFileInfo::exists(vjv));
    QVERIFY(QFileInfo::exists(cache));
  }

  // A dataset opens with the reader settings it is given: "-p" pairs on
  // the command line, or the parameters of a hand-over viewspace as a
  // workspace's reader ("--NAME value") or a format prompt ("NAME,value")
  // gives them. Every value reads as it is in the file; a setting the
  // reader cannot apply opens nothing and says which.
  void readerSettingsTakeEffect_data()
  {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("handedOver"); // viewspace parameters; none: the file itself
    QTest::addColumn<QString>("refused");
    QTest::newRow("command line") << QStringList{"-p", "CSV_SEPARATOR=SEMICOLON", "-p", "CSV_SKIP_LINES=1"}
                                  << QStringList{} << QString();
    QTest::newRow("a workspace's reader")
        << QStringList{"--single-application", "--delete-on-close", "-p",
                       "__dov_run_with_full_inspection__=yes"}
        << QStringList{"RUNTIME_MACROS",
                       "--CSV_FIELD_NAMES_CSV_2 YES --CSV_SEPARATOR_CSV_2 SEMICOLON --CSV_SKIP_LINES_CSV_2 1",
                       "SKIP_PROMPT_IF_VALID", "yes"}
        << QString();
    QTest::newRow("a format prompt")
        << QStringList{}
        << QStringList{"RUNTIME_MACROS", "\"CSV_SEPARATOR\",\"SEMICOLON\",\"CSV_SKIP_LINES\",\"1\""}
        << QString();
    QTest::newRow("a separator the reader has not")
        << QStringList{"-p", "CSV_SEPARATOR=PIPE", "-p", "CSV_SKIP_LINES=1"} << QStringList{}
        << "CSV_SEPARATOR";
  }
  void readerSettingsTakeEffect()
  {
    QFETCH(QStringList, options);
    QFETCH(QStringList, handedOver);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    const QString csv = writeExport(dir.filePath("places.csv"));
    QString opened = csv;
    if (!handedOver.isEmpty()) {
      QVEXViewspace viewspace;
      viewspace.views().append(QVEXViewspace::View());
      viewspace.addDataset(0, "CSV", csv, handedOver);
      opened = dir.filePath("hand-over.vjv");
      QVERIFY(QVEXJsonViewspaceSaver().saveToFile(QUrl::fromLocalFile(opened), viewspace));
    }
    QVEXLKController controller;
    QVEXArgumentInterpreter interpreter;
    QCOMPARE(interpreter.interpret(QStringList{"vexlookrin"} + options + QStringList{opened}), 0);
    const bool any = controller.openFromInterpreter(interpreter);
    if (!refused.isEmpty()) {
      QVERIFY(!any);
      QVERIFY(controller.datasets().isEmpty());
      QVERIFY2(controller.statusText().contains(refused), qPrintable(controller.statusText()));
      return;
    }
    QVERIFY2(any, qPrintable(controller.statusText()));
    QCOMPARE(controller.datasets().size(), 1);
    const std::shared_ptr<VxsCache> cache = controller.cache(controller.datasets().first().id);
    QCOMPARE(cache->attributeNames(), (QStringList{"name", "code", "area"}));
    QStringList rows;
    for (const VxsCache::Row& row : cache->rows())
      rows << row.values.join('|');
    QCOMPARE(rows, (QStringList{QString("Saint-\u00c9tienne; Loire|0123|2.02"), "Monaco|98000|0.44",
                                "Vatican||", "London|ENG|1572.1"}));
    controller.viewerWindow()->close();
  }

  // File > Open on a dataset whose reader has settings opens the format's
  // settings box first: the file is read as set there; a cancelled box
  // opens nothing.
  void openAsksForTheReaderSettings()
  {
    QTemporaryDir dir;
    const QString csv = writeExport(dir.filePath("places.csv"));
    QVEXLKController controller;
    QAction* open = controller.viewerWindow()->findChild<QAction*>("lkOpen");
    QVERIFY(open);
    DialogScript::push("openfile", csv);
    DialogScript::push("query", false);
    open->trigger();
    QVERIFY(controller.datasets().isEmpty());
    DialogScript::push("openfile", csv);
    DialogScript::push("query", QVariantMap{{"CSV_SEPARATOR", "SEMICOLON"}, {"CSV_SKIP_LINES", "1"}});
    open->trigger();
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(controller.datasets().size(), 1);
    const std::shared_ptr<VxsCache> cache = controller.cache(controller.datasets().first().id);
    QCOMPARE(cache->attributeNames(), (QStringList{"name", "code", "area"}));
    QCOMPARE(cache->rows().size(), 4);
    QCOMPARE(cache->rows().first().values,
             (QStringList{QString("Saint-\u00c9tienne; Loire"), "0123", "2.02"}));
    controller.viewerWindow()->close();
  }

  // Without --delete-on-close nothing is removed.
  void viewerKeepsFilesNotHandedOver()
  {
    QTemporaryDir dir;
    const QString vjv = writeViewspace(dir.filePath("mine.vjv"), {kData + "/good.vxs"});
    QVEXLKController controller;
    QVEXArgumentInterpreter interpreter;
    QCOMPARE(interpreter.interpret({"vexlookrin", vjv}), 0);
    QVERIFY(controller.openFromInterpreter(interpreter));
    controller.viewerWindow()->close();
    QVERIFY(QFileInfo::exists(vjv));
  }

  // The real program: one viewer per user; a later start that asks to reuse
  // it hands its arguments over and exits 0; one that does not opens its
  // own viewer; a viewer killed outright leaves nothing that blocks the next.
  void programRunsOncePerUser()
  {
    QTemporaryDir dir;
    const QString log = dir.filePath("viewer.log");
    const QProcessEnvironment env = childEnvironment(log);
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(dir.path());
    first.start(program(), {"--single-application", kData + "/good.vxs"});
    QVERIFY(first.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return logHas(log, "good.vxs"); }, 15000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program(), {"--single-application", kData + "/badlines.vxs"});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return logHas(log, "badlines.vxs"); }, 10000));

    // A file named relative to the later start's own folder is the one
    // the running viewer opens.
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(kData + "/badlines.vxs", elsewhere.filePath("mine.vxs")));
    QProcess relative;
    relative.setProcessEnvironment(env);
    relative.setWorkingDirectory(elsewhere.path());
    relative.start(program(), {"--single-application", "mine.vxs"});
    QVERIFY(relative.waitForFinished(10000));
    QCOMPARE(relative.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return logHas(log, elsewhere.filePath("mine.vxs")); }, 10000));
    QVERIFY(!logHas(log, "Cannot read"));

    QProcess refused;
    refused.setProcessEnvironment(env);
    refused.start(program(), {"--frobnicate"});
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitCode(), 1);
    QVERIFY(refused.readAllStandardError().contains("Unknown option '--frobnicate'"));

    QProcess own;
    own.setProcessEnvironment(env);
    own.start(program(), {kData + "/good.vxs"});
    QVERIFY(own.waitForStarted());
    QVERIFY(!own.waitForFinished(1500));
    own.kill();
    own.waitForFinished();

    // The running viewer dies without cleaning up: the next start takes over.
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(5000));
    QProcess next;
    next.setProcessEnvironment(env);
    next.start(program(), {"--single-application"});
    QVERIFY(next.waitForStarted());
    QVERIFY(!next.waitForFinished(2000));
    QProcess handedOver;
    handedOver.setProcessEnvironment(env);
    handedOver.start(program(), {"--single-application", kData + "/good.vxs"});
    QVERIFY(handedOver.waitForFinished(10000));
    QCOMPARE(handedOver.exitCode(), 0);
    next.kill();
    next.waitForFinished();
  }
};

QTEST_MAIN(TestLookrinLauncher)
#include "tst_lookrinlauncher.moc"
