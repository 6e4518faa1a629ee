// vexdovel as a process: exit codes, the exit-code file and the boxes it
// shows, steered through the stand-ins' environment variables.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "dovelprocessrun.h"

namespace {

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestVexdovelProcess : public QObject
{
  Q_OBJECT
private slots:
  // The main window comes up, the first idle tick ends the program and the
  // exit-code file holds exactly "0". The tour is the only dialog.
  void immediateShutdownWritesExitCode_data()
  {
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << "offscreen";
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
      QTest::newRow("display") << "xcb";
  }
  void immediateShutdownWritesExitCode()
  {
    QFETCH(QString, platform);
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const DovelRun run = runDovel(dir, {"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", out},
                                  R"([{"kind":"dialog","value":0}])", {"QT_QPA_PLATFORM=" + platform});
    QVERIFY2(run.finished, run.output.constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(out), QByteArray("0"));
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(run.records.first().value("kind").toString(), QString("dialog"));
  }

  // --help prints the options and ends at once: no window, no box.
  void helpPrintsTheOptions_data()
  {
    QTest::addColumn<QString>("argument");
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
    QTest::newRow("-HELP") << "-HELP";
  }
  void helpPrintsTheOptions()
  {
    QFETCH(QString, argument);
    QTemporaryDir dir;
    const DovelRun run = runDovel(dir, {argument}, "[]", {"QT_QPA_PLATFORM=offscreen"});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.startsWith("Usage: vexdovel [options] [file]"), run.output.constData());
    for (const char* option : {"-compare <first>", "-exitcode-dumpfile <file>", "-convert-to-vxt", "--help"})
      QVERIFY2(run.output.contains(option), option);
    QVERIFY(run.records.isEmpty());
  }

  void failedSessionEndsWithOneErrorBox()
  {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const DovelRun run = runDovel(dir, {"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", out},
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

  void transformerListIsRefusedInInstallMode()
  {
    QTemporaryDir dir;
    const QString list = dir.filePath("tools.vxtlist");
    QFile f(list);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString out = dir.filePath("out");
    const DovelRun run =
        runDovel(dir, {list, "-EXITCODE-DUMPFILE", out}, R"([{"kind":"messagebox","value":1024}])");
    QVERIFY(run.finished);
    // A rejected item ends install mode with 1, written to the file too.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readAll(out), QByteArray("1"));
    QCOMPARE(run.records.size(), 1);
    QVERIFY(run.records.first().value("texts").toVariant().toStringList().contains(
        "VXT list is no longer supported."));
    QCOMPARE(run.records.first().value("parentObjectName").toString(), QString("InstallProgressDialog"));
  }

  // A conversion without opening its result reports its outcome through the
  // exit code and the exit-code file.
  void conversionReportsItsOutcome()
  {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const DovelRun run = runDovel(
        dir,
        {"-CONVERT-TO-VXT", "-VXT-SUBDOC", "Missing", "-VXT-LOCATION", dir.path(), "-EXITCODE-DUMPFILE", out},
        R"([])");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readAll(out), QByteArray("1"));
  }
};

QTEST_GUILESS_MAIN(TestVexdovelProcess)
#include "test_vexdovel_process.moc"
