// vexdovel started as a version-control tool starts it for a three-way
// merge: ours (editable, "COMPARE"), theirs (the file argument), the base
// and the target. Only a merge that was really written ends with 0; every
// other way out ends with 1 and leaves the target untouched.

#include "comparefixtures.h"
#include "dovelprocessrun.h"

#include <QFileInfo>
#include <QTest>

class TestCompareProcess : public QObject
{
  Q_OBJECT

private slots:
  void threeWayMergeExitStatus_data()
  {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("theirsBytes");
    QTest::addColumn<bool>("baseExists");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("targetWritten");
    QTest::addColumn<QString>("message");
    // QMessageBox's button values, as the script answers them.
    enum Button
    {
      Ok = 0x400,
      Yes = 0x4000,
      No = 0x10000,
      Cancel = 0x400000
    };
    const QByteArray tour = R"({"kind":"dialog","value":0})";
    auto answer = [&](int button) {
      return "[" + tour + QByteArray(R"(,{"kind":"messagebox","value":)") + QByteArray::number(button) + "}]";
    };
    const QByteArray theirs = comparefixtures::changedBytes();
    const QString question = "Save changes to 'Ours' as the final merged workspace.";
    QTest::newRow("yes saves") << answer(Yes) << theirs << true << 0 << true << question;
    QTest::newRow("no") << answer(No) << theirs << true << 1 << false << question;
    QTest::newRow("cancel") << answer(Cancel) << theirs << true << 1 << false << question;
    // The error box, then the end: the tool must not see a resolved merge.
    QTest::newRow("base does not load")
        << answer(Ok) << theirs << false << 1 << false << "Unable to compare workspaces.";
    QByteArray custom = comparefixtures::sampleBytes();
    custom.replace("TYPE=\"0\" NEXT_ID", "TYPE=\"3\" NEXT_ID");
    QTest::newRow("theirs of another kind refused")
        << answer(Ok) << custom << true << 1 << false << "Unable to compare workspaces.";
  }
  void threeWayMergeExitStatus()
  {
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, theirsBytes);
    QFETCH(bool, baseExists);
    QFETCH(int, exitCode);
    QFETCH(bool, targetWritten);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString ours = comparefixtures::write(folder, "ours.vxw", comparefixtures::sampleBytes());
    const QString theirs = comparefixtures::write(folder, "theirs.vxw", theirsBytes);
    const QString base = baseExists
                             ? comparefixtures::write(folder, "base.vxw", comparefixtures::sampleBytes())
                             : folder.filePath("base.vxw");
    // The tool hands over a target that already holds its own attempt at
    // the merge; only a merge that was written may replace it.
    const QByteArray conflicted = "<<<<<<< ours\nnot a workspace\n=======\n>>>>>>> theirs\n";
    const QString target = comparefixtures::write(folder, "merged.vxw", conflicted);
    const DovelRun run = runDovel(
        dir,
        {theirs, "-COMPARE", ours, "-COMPARE-BASE", base, "-MERGE-TARGET", target, "-IMMEDIATE-SHUTDOWN"},
        script);
    QVERIFY2(run.finished, run.output.constData());
    QCOMPARE(run.exitCode, exitCode);
    QStringList texts;
    for (const QJsonObject& record : run.records)
      texts << record.value("texts").toVariant().toStringList();
    QVERIFY2(texts.contains(message), qPrintable(texts.join('|')));
    QFile merged(target);
    QVERIFY(merged.open(QIODevice::ReadOnly));
    const QByteArray written = merged.readAll();
    if (targetWritten) {
      // The merge is ours as it stood: the Logger's prefix of ours, none of
      // theirs' added transformer.
      QVERIFY(written.startsWith("VXW0001"));
      QVERIFY(written.contains("PARM_VALUE=\"outside zone\""));
      QVERIFY(!written.contains("Logger_2"));
    } else {
      QCOMPARE(written, conflicted);
    }
  }
};

QTEST_GUILESS_MAIN(TestCompareProcess)
#include "tst_compare_process.moc"
