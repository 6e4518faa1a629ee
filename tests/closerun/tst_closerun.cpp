// Closing a workspace on the real window forgets what belonged to its runs:
// the parameter answers given for one run only (the next workspace's prompt
// starts without them) and the run folders, also when another workspace
// takes its place through File > Open.

#include "dovtranswndmgr.h"
#include "qdovstatusbar.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "ui/param/model/defaultmanager.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QDir>
#include <QMessageBox>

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

  // A run folder left by an earlier run (its engine still held it as the
  // run ended) goes with the workspace, whether File > Close ends it or
  // File > Open replaces it. A file that cannot be read replaces nothing and
  // takes nothing away.
  void runFoldersGoWithTheWorkspace_data()
  {
    QTest::addColumn<QString>("next"); // "close", or the file opened next
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("File > Close") << "close" << false;
    QTest::newRow("File > Open of another workspace") << "other.vxw" << false;
    QTest::newRow("File > Open of a truncated file") << "truncated.vxw" << true;
  }
  void runFoldersGoWithTheWorkspace()
  {
    QFETCH(QString, next);
    QFETCH(bool, folderKept);
    QTemporaryDir dir;
    const QString sample = QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw";
    QVERIFY(QFile::copy(sample, dir.filePath("other.vxw")));
    QFile source(sample);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile truncated(dir.filePath("truncated.vxw"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(source.readAll().left(400));
    truncated.close();

    DovApp app;
    openSampleCopy(app, dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    // What an earlier run whose engine outlived the run's end left behind.
    const QString runFolder = DovApp::translationRunner()->runFolder() + "/vextmp_earlier";
    QVERIFY(QDir().mkpath(runFolder));
    QFile log(runFolder + "/translation.log");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();

    if (next == "close") {
      emit window->fileMenu()->aboutToShow();
      QAction* close = menuEntry(window->fileMenu(), "FileClose");
      QVERIFY(close && close->isEnabled());
      close->trigger();
    } else {
      if (folderKept)
        platform::seams::DialogScript::push("messagebox", QMessageBox::Ok); // the read's failure
      platform::seams::DialogScript::push("openfile", dir.filePath(next));
      emit window->fileMenu()->aboutToShow();
      QAction* open = menuEntry(window->fileMenu(), "FileOpen");
      QVERIFY(open && open->isEnabled());
      open->trigger();
      QVERIFY(canvas());
      VERIFY_LOADED(canvas()->sceneController());
      QCOMPARE(superDoc()->filePath, dir.filePath(folderKept ? "runFoldersGoWithTheWorkspace.vxw" : next));
    }
    QCOMPARE(QFileInfo(runFolder).isDir(), folderKept);
  }

  // The status bar's word on the last run belongs to the workspace that
  // ran: File > New and File > Open of another workspace take it away.
  void runOutcomeGoesWithTheWorkspace_data()
  {
    QTest::addColumn<QString>("entry");
    QTest::newRow("File > New") << "FileNew";
    QTest::newRow("File > Open") << "FileOpen";
  }
  void runOutcomeGoesWithTheWorkspace()
  {
    QFETCH(QString, entry);
    QTemporaryDir dir;
    QVERIFY(
        QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", dir.filePath("other.vxw")));
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    QVERIFY(ended.wait(30000));
    QTRY_COMPARE(window->dovStatusBar()->leftMessage(), QString("Translation succeeded"));

    if (entry == "FileOpen")
      platform::seams::DialogScript::push("openfile", dir.filePath("other.vxw"));
    emit window->fileMenu()->aboutToShow();
    QAction* action = menuEntry(window->fileMenu(), entry);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QTRY_VERIFY(superDoc() && superDoc()->filePath != dir.filePath("runOutcomeGoesWithTheWorkspace.vxw"));
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString());
  }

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
