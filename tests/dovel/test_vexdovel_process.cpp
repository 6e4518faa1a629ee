// vexdovel as a process: exit codes, the exit-code file and the boxes it
// shows, steered through the stand-ins' environment variables.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
  int exitCode = -1;
  bool finished = false;
  QList<QJsonObject> records;
  QByteArray output;
};

// Runs vexdovel with the given arguments, every folder in `dir`, and the
// dialog script given as JSON; returns its exit code and dialog records.
Run runDovel(const QTemporaryDir& dir, const QStringList& args, const QByteArray& script,
             const QStringList& extraEnv = {}) {
  QFile s(dir.filePath("script.json"));
  s.open(QIODevice::WriteOnly);
  s.write(script);
  s.close();
  const QString recordPath = dir.filePath("record.jsonl");
  QFile::remove(recordPath);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VEX_STANDIN_DIALOG_SCRIPT", s.fileName());
  env.insert("VEX_STANDIN_DIALOG_RECORD", recordPath);
  env.insert("VEX_STANDIN_USER_DIR", dir.filePath("user"));
  env.insert("VEX_STANDIN_CONFIG_DIR", dir.filePath("config"));
  env.insert("VEX_STANDIN_TEMP_DIR", dir.filePath("temp"));
  env.remove("VEX_STANDIN_FAILURES");
  for (const QString& kv : extraEnv)
    env.insert(kv.section('=', 0, 0), kv.section('=', 1));

  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(VEXDOVEL_PATH), args);
  Run run;
  run.finished = p.waitForFinished(60000);
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output = p.readAll();
  QFile r(recordPath);
  if (r.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : r.readAll().split('\n')) {
      if (!line.trimmed().isEmpty())
        run.records << QJsonDocument::fromJson(line).object();
    }
  }
  return run;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestVexdovelProcess : public QObject {
  Q_OBJECT
private slots:
  // The main window comes up, the first idle tick ends the program and the
  // exit-code file holds exactly "0". The tour is the only dialog.
  void immediateShutdownWritesExitCode_data() {
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << "offscreen";
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
      QTest::newRow("display") << "xcb";
  }
  void immediateShutdownWritesExitCode() {
    QFETCH(QString, platform);
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const Run run = runDovel(dir, {"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", out},
                             R"([{"kind":"dialog","value":0}])",
                             {"QT_QPA_PLATFORM=" + platform});
    QVERIFY2(run.finished, run.output.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(out), QByteArray("0"));
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(run.records.first().value("kind").toString(), QString("dialog"));
  }

  void failedSessionEndsWithOneErrorBox() {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const Run run = runDovel(dir, {"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", out},
                             R"([{"kind":"messagebox","value":1024}])",
                             {"VEX_STANDIN_FAILURES=session.create=The engine could not start."});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFile::exists(out));
    QCOMPARE(run.records.size(), 1);
    const QJsonObject box = run.records.first();
    QCOMPARE(box.value("kind").toString(), QString("messagebox"));
    QCOMPARE(box.value("title").toString(), QString("VEX Dovel"));
    QVERIFY(box.value("texts").toVariant().toStringList().contains("The engine could not start."));
  }

  void transformerListIsRefusedInInstallMode() {
    QTemporaryDir dir;
    const QString list = dir.filePath("tools.vxtlist");
    QFile f(list);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString out = dir.filePath("out");
    const Run run = runDovel(dir, {list, "-EXITCODE-DUMPFILE", out},
                             R"([{"kind":"messagebox","value":1024}])");
    QVERIFY(run.finished);
    // A rejected item ends install mode with 1, written to the file too.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readAll(out), QByteArray("1"));
    QCOMPARE(run.records.size(), 1);
    QVERIFY(run.records.first().value("texts").toVariant().toStringList().contains(
        "VXT list is no longer supported."));
    QCOMPARE(run.records.first().value("parentObjectName").toString(),
             QString("InstallProgressDialog"));
  }

  // A conversion without opening its result reports its outcome through the
  // exit code and the exit-code file.
  void conversionReportsItsOutcome() {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const Run run = runDovel(dir,
                             {"-CONVERT-TO-VXT", "-VXT-SUBDOC", "Missing", "-VXT-LOCATION",
                              dir.path(), "-EXITCODE-DUMPFILE", out},
                             R"([])");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readAll(out), QByteArray("1"));
  }
};

QTEST_GUILESS_MAIN(TestVexdovelProcess)
#include "test_vexdovel_process.moc"
