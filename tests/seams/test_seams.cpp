#include "seams/calls.h"
#include "seams/dialogscript.h"
#include "seams/failures.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/reset.h"
#include "seams/seamstest.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace platform::seams;

class TestSeams : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  // Runs even when a failed check returns early from a test, so a failure list set there does not
  // reach the next slot.
  void cleanup() { qunsetenv("VEX_STANDIN_FAILURES"); }

  void answersByKindInQueueOrder()
  {
    DialogScript::push("question", 4);
    DialogScript::push("messagebox", 1);
    DialogScript::push("question", 7);
    DialogRecord r;
    r.kind = "question";
    QCOMPARE(DialogScript::take(r, 0).value.toInt(), 4);
    r.kind = "messagebox";
    QCOMPARE(DialogScript::take(r, 0).value.toInt(), 1);
    r.kind = "question";
    QCOMPARE(DialogScript::take(r, 0).value.toInt(), 7);
    QCOMPARE(DialogScript::records().size(), 3);
    QCOMPARE(DialogScript::unexpectedCalls(), 0);
  }

  // With no answer queued, take() hands back the fallback given as its second argument and counts
  // the call as unexpected, but still records it. resetAll() clears both the count and the
  // records.
  void emptyQueueAnswersNegativeAndCounts()
  {
    DialogRecord r;
    r.kind = "openfile";
    r.texts = {"Open"};
    QCOMPARE(DialogScript::take(r, QString()).value.toString(), QString());
    QCOMPARE(DialogScript::unexpectedCalls(), 1);
    resetAll();
    QCOMPARE(DialogScript::unexpectedCalls(), 0);
    QVERIFY(DialogScript::records().isEmpty());
  }

  void foldersAreRedirectedAndFresh()
  {
    const QString first = useTemporaryFolders();
    QVERIFY(Folders::settingsFolder().startsWith(first));
    QVERIFY(Folders::userResourceFolder().startsWith(first));
    QVERIFY(Folders::cacheFolder().startsWith(Folders::tempFolder()));
    QVERIFY(QDir(Folders::tempFolder()).exists());
    // A second call deletes the first folder, so paths obtained before it must not be kept.
    const QString second = useTemporaryFolders();
    QVERIFY(first != second);
    QVERIFY(!QDir(first).exists());
    QVERIFY(Folders::installFolder().endsWith('/'));
  }

  // The default temporary folder is the user's own, mode 0700. What someone
  // planted under its name is never used: the program works from a fresh
  // private folder, and the planted one stays as it was.
  void defaultTempFolderIsPrivate_data()
  {
    // Column names must match the QFETCH names in the test, which runs once for each row.
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("used"); // the usual name is used
    QTest::newRow("absent") << "" << true;
    QTest::newRow("own, open to others") << "open" << true;
    QTest::newRow("link to another folder") << "link" << false;
    QTest::newRow("a file") << "file" << false;
  }
  void defaultTempFolderIsPrivate()
  {
    QFETCH(QString, planted);
    QFETCH(bool, used);
    QTemporaryDir system;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const QByteArray own = qgetenv("VEX_STANDIN_TEMP_DIR");
    qputenv("TMPDIR", system.path().toLocal8Bit());
    qunsetenv("VEX_STANDIN_TEMP_DIR");
    // Drops any folder set earlier, so that tempFolder() has to work out the default from the
    // changed environment.
    Folders::setTempFolder(QString());
    const QString usual = system.filePath("vex-" + qEnvironmentVariable("USER", "user"));
    const QString elsewhere = system.filePath("elsewhere");
    if (planted == "open") {
      QVERIFY(QDir().mkpath(usual));
      // Qt permission flags use one hex digit each for owner, user, group and other, so 0x7777
      // opens the folder to everyone. The row expects the same folder back with the last two
      // digits cleared.
      QVERIFY(QFile::setPermissions(usual, QFileDevice::Permissions(0x7777)));
    } else if (planted == "link") {
      QVERIFY(QDir().mkpath(elsewhere));
      QVERIFY(QFile::link(elsewhere, usual));
    } else if (planted == "file") {
      QFile file(usual);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = Folders::tempFolder();
    // Restored before the checks below, because a failing check returns at once and would leave
    // TMPDIR pointing at a deleted folder.
    qputenv("TMPDIR", tmpdir);
    qputenv("VEX_STANDIN_TEMP_DIR", own);
    QFileInfo info(folder);
    // isDir() follows links, so a link to a folder would pass without the second test.
    QVERIFY(info.isDir() && !info.isSymLink());
    QCOMPARE(info.ownerId(), uint(::geteuid()));
    QCOMPARE(int(info.permissions() & 0x0077), 0); // no group or other bits
    QCOMPARE(folder == usual, used);
    if (!used) {
      QVERIFY(folder != elsewhere);
      QVERIFY(QFileInfo(usual).isSymLink() || QFileInfo(usual).isFile());
    }
  }

  void failureSwitchesFromCodeAndEnvironment()
  {
    QVERIFY(!Failures::isOn("session.create"));
    Failures::set("session.create", true, "no licence");
    QVERIFY(Failures::isOn("session.create"));
    QCOMPARE(Failures::message("session.create"), QString("no licence"));
    qputenv("VEX_STANDIN_FAILURES", "schema.read,session.create=broken, tempFileName");
    // clear() drops switches set from code and reads the variable again, so it must come after
    // qputenv. Entries are split at commas, blanks around a name are ignored, and text after "="
    // becomes the message: "no licence" gives way to "broken".
    Failures::clear();
    QVERIFY(Failures::isOn("schema.read"));
    QVERIFY(Failures::isOn("tempFileName"));
    QCOMPARE(Failures::message("session.create"), QString("broken"));
    qunsetenv("VEX_STANDIN_FAILURES");
    Failures::clear();
    QVERIFY(!Failures::isOn("schema.read"));
  }

  void resetRunsRegisteredResetsAndClearsRecorders()
  {
    static int resets = 0;
    static bool registered = false;
    // A registered callback survives resetAll(), so registering it again on a repeated run would
    // add two per reset and break the before + 1 check.
    if (!registered) {
      onReset([] { ++resets; });
      registered = true;
    }
    Calls::record("engine", "run", {1, "x"});
    Launcher::record(true);
    QVERIFY(Launcher::intercept({"RunVEXCommand", 1, "vexlookrin", {"a.vjv"}}));
    const int before = resets;
    resetAll();
    QCOMPARE(resets, before + 1);
    QVERIFY(Calls::entries().isEmpty());
    QVERIFY(Launcher::records().isEmpty());
    QVERIFY(!Launcher::isRecording());
    QVERIFY(!Launcher::intercept({"RunVEXCommand", 0, "vexdovel", {}}));
  }

  void launcherRunsQueuedActionWithRecord()
  {
    Launcher::record(true);
    QString seen;
    // The action runs inside intercept(), so the local captured by reference is still alive and
    // already filled at the next check.
    Launcher::addAction([&](const LaunchRecord& r) { seen = r.arguments.value(0); });
    QVERIFY(Launcher::intercept({"RunVEXCommand", 0, "vexdovel", {"--FORCE_OPEN", "a.vxw"}}));
    QCOMPARE(seen, QString("--FORCE_OPEN"));
    QCOMPARE(Launcher::records().size(), 1);
  }

  // The JSON script and record files are what process tests use.
  void scriptAndRecordFilesDriveAChildProcess()
  {
    QTemporaryDir dir;
    const QString script = dir.filePath("script.json");
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"([{"kind":"messagebox","value":16384}])");
    f.close();
    qputenv("VEX_STANDIN_DIALOG_SCRIPT", script.toLocal8Bit());
    qputenv("VEX_STANDIN_DIALOG_RECORD", dir.filePath("record.jsonl").toLocal8Bit());
    // reset() loads the script, so both variables must be set and the file closed before it. The
    // single scripted answer serves the first take; the second gets the fallback 0 and counts as
    // unexpected.
    DialogScript::reset();
    DialogRecord r;
    r.kind = "messagebox";
    r.title = "vexdovel";
    r.texts = {"Could not start"};
    QCOMPARE(DialogScript::take(r, 0).value.toInt(), 16384);
    QCOMPARE(DialogScript::take(r, 0).value.toInt(), 0);
    qunsetenv("VEX_STANDIN_DIALOG_SCRIPT");
    qunsetenv("VEX_STANDIN_DIALOG_RECORD");
    QCOMPARE(DialogScript::unexpectedCalls(), 1);
    DialogScript::reset();
    QFile rec(dir.filePath("record.jsonl"));
    QVERIFY(rec.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = rec.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // two records and the final empty piece
    QCOMPARE(QJsonDocument::fromJson(lines[0]).object().value("title").toString(), QString("vexdovel"));
  }
};

// The guiless main needs no display. The moc output is included below because the Q_OBJECT class
// is defined in a source file.
QTEST_GUILESS_MAIN(TestSeams)
#include "test_seams.moc"
