// Closing a workspace on the real window forgets the parameter answers
// given for one run only: the next workspace's prompt starts without them.

#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "ui/param/model/defaultmanager.h"
#include <vexuicore/dovsettingsmgr.h>

using ui::param::model::DefaultManager;

class TestCloseRun : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void oneRunAnswersForgottenOnClose()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    const QHash<QString, QString> answers{{"SOURCE_DIR", "/elsewhere"}};
    DefaultManager("VEX_SAVE_TO_WORKSPACE")
        .updateDefaultSetValues(DefaultManager::kVexObjDefaultSetId, answers);
    QCOMPARE(DefaultManager("VEX_SAVE_TO_WORKSPACE").getDefaultSetValues(DefaultManager::kVexObjDefaultSetId),
             answers);
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QVERIFY(DefaultManager("VEX_SAVE_TO_WORKSPACE")
                .getDefaultSetValues(DefaultManager::kVexObjDefaultSetId)
                .isEmpty());
  }
};

QTEST_MAIN(TestCloseRun)
#include "tst_closerun.moc"
