// The workspace's Ombrelmap compatibility follows its Python compatibility
// when the model asks the controller to reconcile them: a conflict asks the
// user; Yes changes the setting in one undoable step, No changes nothing.

#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QMessageBox>

using platform::seams::DialogScript;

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
    QTest::newRow("conflict, yes") << "OMBRELMAP_NOT_SET" << int(QMessageBox::Yes) << true << "OMBRELMAP_AUTO"
                                   << 1;
    QTest::newRow("conflict, no") << "OMBRELMAP_NOT_SET" << int(QMessageBox::No) << false
                                  << "OMBRELMAP_NOT_SET" << 1;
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
    const int steps = history()->count();
    if (questions)
      DialogScript::push("messagebox", answer);
    QCOMPARE(DovApp::activeDocumentController()->reconcileCompatibilitySettings(superDoc()), result);
    QCOMPARE(int(DialogScript::records().size()), questions);
    if (questions)
      QCOMPARE(DialogScript::records().first().title, QString("Ombrel Ombrelmap Compatibility Mismatch"));
    QCOMPARE(doc->parameterValue("OMBRELMAP_COMPATIBILITY", 2), after);
    QCOMPARE(history()->count(), steps + (after != ombrelmap ? 1 : 0));
  }
};

QTEST_MAIN(TestCompatibility)
#include "tst_compatibility.moc"
