// The workspace's Ombrelmap compatibility follows its Python compatibility
// when the model asks the controller to reconcile them: a conflict asks the
// user; Yes changes the setting in one undoable step, No changes nothing. A
// workspace written by an older build is reconciled as it opens.

#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QMessageBox>

using platform::seams::DialogScript;

// Two data-driven tests cover the two ways into the reconciliation: a direct call on the open
// sample, and the opening of an edited copy from disk. Both push a message box answer beforehand,
// only when the row expects a question, and then compare the number of recorded dialogs and the
// setting's final value.
class TestCompatibility : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void reconcile_data()
  {
    QTest::addColumn<QString>("ombrelmap");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("questions");
    // With Python at 3x an unset value conflicts: one question, and Yes turns OMBRELMAP_NOT_SET
    // into OMBRELMAP_AUTO and returns true.
    QTest::newRow("conflict, yes") << "OMBRELMAP_NOT_SET" << int(QMessageBox::Yes) << true << "OMBRELMAP_AUTO"
                                   << 1;
    // After No the call returns false and the value stays.
    QTest::newRow("conflict, no") << "OMBRELMAP_NOT_SET" << int(QMessageBox::No) << false
                                  << "OMBRELMAP_NOT_SET" << 1;
    // Nothing is asked here, so the answer 0 is never pushed.
    QTest::newRow("no conflict") << "OMBRELMAP_AUTO" << 0 << true << "OMBRELMAP_AUTO" << 0;
  }
  void reconcile()
  {
    QFETCH(QString, ombrelmap);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, after);
    QFETCH(int, questions);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    DovDoc* doc = superDoc()->primaryDocument();
    doc->setParameterValue("PYTHON_COMPATIBILITY", "3x", false);
    doc->setParameterValue("OMBRELMAP_COMPATIBILITY", ombrelmap, false);
    // Counted after both settings are in place, so that only steps added by the reconciliation
    // make a difference.
    const int steps = history()->count();
    if (questions)
      DialogScript::push("messagebox", answer);
    QCOMPARE(DovApp::activeDocumentController()->reconcileCompatibilitySettings(superDoc()), result);
    QCOMPARE(int(DialogScript::records().size()), questions);
    // first() needs a record, so the title is read only in rows with a question.
    if (questions)
      QCOMPARE(DialogScript::records().first().title, QString("Ombrel Ombrelmap Compatibility Mismatch"));
    QCOMPARE(doc->parameterValue("OMBRELMAP_COMPATIBILITY", 2), after);
    // One step is expected exactly when the value changes: the Yes row gives steps + 1, the other
    // two give steps.
    QCOMPARE(history()->count(), steps + (after != ombrelmap ? 1 : 0));
  }

  // Opening through the controller, as File > Open does.
  void olderWorkspaceOnOpen_data()
  {
    QTest::addColumn<QByteArray>("build");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("after");
    // The reverse of the test above: Python 27 conflicts with OMBRELMAP_AUTO, so Yes leads to
    // OMBRELMAP_NOT_SET.
    QTest::newRow("older build, yes: changed")
        << QByteArray("23264") << int(QMessageBox::Yes) << 1 << "OMBRELMAP_NOT_SET";
    QTest::newRow("older build, no: kept")
        << QByteArray("23264") << int(QMessageBox::No) << 1 << "OMBRELMAP_AUTO";
    // The file holds the same conflict, but with this build number it opens without a question and
    // keeps its value.
    QTest::newRow("this build: not asked") << QByteArray("24627") << 0 << 0 << "OMBRELMAP_AUTO";
  }
  void olderWorkspaceOnOpen()
  {
    QFETCH(QByteArray, build);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(QString, after);
    if (questions)
      DialogScript::push("messagebox", answer);
    QTemporaryDir dir;
    DovApp app;
    // Only the program name is passed, so no workspace is named on the command line.
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QFile source(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    // In the row for 24627 this puts back the same number and leaves the text as it was.
    text.replace("VEX_BUILD_NUM=\"24627\"", "VEX_BUILD_NUM=\"" + build + "\"");
    // The main document's own settings, in conflict with each other.
    const qsizetype at = text.indexOf("<PROPERTIES>") + qsizetype(strlen("<PROPERTIES>"));
    // Goes in right behind the first PROPERTIES tag, ahead of whatever that block already holds.
    text.insert(at, "<PROPERTY NAME=\"PYTHON_COMPATIBILITY\" VALUE=\"27\"/>"
                    "<PROPERTY NAME=\"OMBRELMAP_COMPATIBILITY\" VALUE=\"OMBRELMAP_AUTO\"/>");
    const QString path = dir.filePath("older.vxw");
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(text);
    // Closing flushes the buffered text, so the file is complete on disk before it is opened by
    // path.
    copy.close();
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(superDoc());
    // Read straight after openFile, so the question must have been asked and answered within that
    // call.
    QCOMPARE(int(DialogScript::records().size()), questions);
    QCOMPARE(superDoc()->primaryDocument()->parameterValue("OMBRELMAP_COMPATIBILITY", 2), after);
  }
};

QTEST_MAIN(TestCompatibility)
#include "tst_compatibility.moc"
