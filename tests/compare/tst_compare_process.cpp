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
    QTest::addColumn<bool>("baseExists");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("targetWritten");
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
    QTest::newRow("yes saves") << answer(Yes) << true << 0 << true;
    QTest::newRow("no") << answer(No) << true << 1 << false;
    QTest::newRow("cancel") << answer(Cancel) << true << 1 << false;
    // The error box, then the end: the tool must not see a resolved merge.
    QTest::newRow("base does not load") << answer(Ok) << false << 1 << false;
  }
  void threeWayMergeExitStatus()
  {
    QFETCH(QByteArray, script);
    QFETCH(bool, baseExists);
    QFETCH(int, exitCode);
    QFETCH(bool, targetWritten);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString ours = comparefixtures::write(folder, "ours.vxw", comparefixtures::sampleBytes());
    const QString theirs = comparefixtures::write(folder, "theirs.vxw", comparefixtures::changedBytes());
    const QString base = baseExists
                             ? comparefixtures::write(folder, "base.vxw", comparefixtures::sampleBytes())
                             : folder.filePath("base.vxw");
    const QString target = folder.filePath("merged.vxw");
    const DovelRun run = runDovel(
        dir,
        {theirs, "-COMPARE", ours, "-COMPARE-BASE", base, "-MERGE-TARGET", target, "-IMMEDIATE-SHUTDOWN"},
        script);
    QVERIFY2(run.finished, run.output.constData());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(QFileInfo::exists(target), targetWritten);
    QStringList texts;
    for (const QJsonObject& record : run.records)
      texts << record.value("texts").toVariant().toStringList();
    if (baseExists) {
      QVERIFY2(texts.contains("Save changes to 'Ours' as the final merged workspace."),
               qPrintable(texts.join('|')));
    } else {
      QVERIFY2(texts.contains("Unable to compare workspaces."), qPrintable(texts.join('|')));
    }
    if (targetWritten) {
      QFile merged(target);
      QVERIFY(merged.open(QIODevice::ReadOnly));
      QVERIFY(merged.readAll().startsWith("VXW0001"));
    }
  }
};

QTEST_GUILESS_MAIN(TestCompareProcess)
#include "tst_compare_process.moc"
