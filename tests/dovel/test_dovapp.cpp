// The application object in process: start-up, services and shutdown with
// the stand-in session, every box scripted.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovnewuserdialog.h"
#include "dovplatform.h"
#include "dovsuperdocholder.h"
#include "dovtranswndmgr.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "seams/calls.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "seams/session.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>

using platform::seams::DialogScript;

class TestDovApp : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void workspaceFileSuffixes_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("workspace");
    QTest::newRow("upper case vxw") << "A.VXW" << true;
    QTest::newRow("template") << "b.vxwt" << true;
    QTest::newRow("control file") << "x.vex" << true;
    QTest::newRow("custom format") << "f.vds" << true;
    QTest::newRow("custom transformer") << "t.Vxt" << true;
    QTest::newRow("json transformer") << "c.vxtj" << false;
    QTest::newRow("backup") << "d.vds.bak" << false;
    QTest::newRow("no suffix") << "workspace" << false;
    QTest::newRow("package") << "p.vpkg" << false;
  }
  void workspaceFileSuffixes()
  {
    QFETCH(QString, path);
    QFETCH(bool, workspace);
    QCOMPARE(DovApp::isWorkspaceFile(path), workspace);
  }

  void activeDocumentWithoutHolderThrows()
  {
    DovApp app;
    QVERIFY(!DovApp::isDocumentReady());
    try {
      DovApp::activeDocument();
      QFAIL("no exception");
    } catch (const tmk::ex::FatalError& e) {
      const QStringList messages = e.messages();
      QCOMPARE(messages.value(0), QString("Internal error running translation"));
      QVERIFY(messages.value(1).startsWith("Assertion"));
      QVERIFY(messages.value(1).contains("isDocumentReady()"));
      QCOMPARE(e.frames().value(0).function, QString("DovSuperDoc* DovApp::activeDocument()"));
    }
    QVERIFY_THROWS_EXCEPTION(tmk::ex::FatalError, DovApp::coreDoc());
  }

  void interactiveStartUpAndShutdown()
  {
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      QVERIFY(DovApp::isDocumentReady());
      DovMainWindow* window = DovApp::mainWindow();
      QVERIFY(window);
      QVERIFY(window->isVisible());
      QCOMPARE(DovApp::dialogParent(), static_cast<QWidget*>(window));
      QVERIFY(DovApp::activeDocumentController());
      QCOMPARE(DovApp::activeDocument(), DovApp::coreDoc());
      QCOMPARE(DovApp::activeDocument()->delegate(),
               static_cast<DovSuperDocDelegate*>(DovApp::activeDocumentController()));
      QVERIFY(DovApp::translationRunner());
      QCOMPARE(DovApp::translationRunner()->parent(), window);
      QVERIFY(window->windowTitle().contains("VEX Dovel"));
      QCOMPARE(platform::seams::Session::liveSessions(), 1);

      // The idle tick runs every 200 ms once the window is shown.
      QSignalSpy ticks(window, &DovMainWindow::idleTick);
      QVERIFY(ticks.wait(1000));
    }
    QCOMPARE(platform::seams::Session::liveSessions(), 0);
    QVERIFY(!DovApp::instance());
  }

  void tourIsOfferedUnlessHidden()
  {
    DovSettingsMgr::setHideTour(false);
    DialogScript::push("dialog", 0);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QString("dialog"));
    QCOMPARE(records.first().parentObjectName, QString("DovMainWindow"));
  }

  void sessionCreationFailureShowsMessageAndEnds()
  {
    platform::seams::Session::failNextCreate("No licence is available.");
    DialogScript::push("messagebox", 0);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(!app.init());
    QCOMPARE(app.earlyExitCode(), 1);
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QVERIFY(records.first().texts.contains("No licence is available."));
    QCOMPARE(records.first().title, QGuiApplication::applicationDisplayName());
    QVERIFY(!DovApp::mainWindow());
  }

  void sessionWithoutDialogEndsStartUp()
  {
    platform::seams::Session::failDialog(true);
    DialogScript::push("messagebox", 0);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(!app.init());
    QVERIFY(DialogScript::records().value(0).texts.contains("Error: Could not create VEXObjects dialog."));
    platform::seams::Session::failDialog(false);
  }

  // In install mode the progress dialog is the parent of every box, also of
  // the session failure's.
  void installModeErrorsHaveTheProgressDialogAsParent()
  {
    platform::seams::Session::failNextCreate("broken");
    DialogScript::push("messagebox", 0);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", "tool.vxt"});
    QVERIFY(!app.init());
    QCOMPARE(DialogScript::records().value(0).parentObjectName, QString("InstallProgressDialog"));
    QVERIFY(!DovApp::mainWindow());
    QVERIFY(!DovApp::isDocumentReady());
  }

  void installModeChoice_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("install");
    QTest::newRow("vxt") << QStringList{"tool.vxt"} << true;
    QTest::newRow("vpkg") << QStringList{"p.vpkg"} << true;
    QTest::newRow("vxtlist") << QStringList{"l.vxtlist"} << true;
    QTest::newRow("upper case is not install mode") << QStringList{"tool.VXT"} << false;
    QTest::newRow("forced open") << QStringList{"tool.vxt", "--FORCE_OPEN"} << false;
  }
  void installModeChoice()
  {
    QFETCH(QStringList, args);
    QFETCH(bool, install);
    DialogScript::push("*", 0); // a missing file argument asks to forget it
    DovApp app;
    app.commandLineInfo().parse(QStringList{"vexdovel"} + args);
    QVERIFY(app.init());
    QCOMPARE(DovApp::mainWindow() == nullptr, install);
    QCOMPARE(DovApp::dialogParent()->objectName(),
             install ? QString("InstallProgressDialog") : QString("DovMainWindow"));
  }

  void exitCodeFileHoldsTheCodeWithoutLineEnd()
  {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", "-EXITCODE-DUMPFILE", out});
    app.writeExitCodeFile(0);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("0"));
    f.close();
    app.writeExitCodeFile(-3);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("-3"));
  }

  void exitCodeFileInMissingFolderIsSkipped()
  {
    QTemporaryDir dir;
    const QString out = dir.filePath("missing/out.txt");
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", "--EXITCODE-DUMPFILE", out});
    app.writeExitCodeFile(0);
    QVERIFY(!QFile::exists(out));
  }

  // The file that a conversion was started for never enters the recent files.
  void recentFileRule_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("no options") << QStringList{"x.vxw"} << "x.vxw" << true;
    QTest::newRow("conversion's own file") << QStringList{"x.vxw", "-CONVERT-TO-VXT"} << "x.vxw" << false;
    QTest::newRow("conversion, other file") << QStringList{"x.vxw", "-CONVERT-TO-VXT"} << "y.vxw" << true;
    QTest::newRow("editing an ETL tool") << QStringList{"-EDITING-ETL-TOOL"} << "y.vxw" << false;
    QTest::newRow("unrelated option") << QStringList{"x.vxw", "-FORCE_OPEN"} << "x.vxw" << true;
  }
  void recentFileRule()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, path);
    QFETCH(bool, remembered);
    DovApp app;
    app.commandLineInfo().parse(QStringList{"vexdovel"} + args);
    QCOMPARE(DovApp::shouldRememberFile(path), remembered);
  }

  void sessionMessagesTakeTheSourceOfTheirThread()
  {
    // The engine's source shows warnings at a data viewer level of 3 (above
    // 3 only errors).
    ui::core::SettingsManager::instance()->setValue(ui::core::kValue, "Lookrin/Level", 3);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QVEXLogManager::instance()->clearEntries();
    QVERIFY(platform::seams::Session::fireMessage(4, "from the GUI thread", nullptr));
    QVERIFY(platform::seams::Session::fireMessage(6, "from the command thread",
                                                  ui::cmd::Dispatcher::instance()->commandThread()));
    QString guiSource, commandSource;
    for (const auto& e : QVEXLogManager::instance()->entries()) {
      if (e.text == "from the GUI thread")
        guiSource = e.source;
      if (e.text == "from the command thread")
        commandSource = e.source;
    }
    QCOMPARE(guiSource, QString("dov"));
    QCOMPARE(commandSource, QString("vexobj"));
  }

  void leftoverFoldersAreRemovedAtExit()
  {
    QTemporaryDir dir;
    const QString leftover = dir.filePath("left");
    QVERIFY(QDir().mkpath(leftover + "/inner"));
    {
      DovApp app;
      DovApp::adoptLeftoverTempDirs({leftover});
      DovApp::adoptLeftoverTempDirs({leftover});
      QCOMPARE(DovApp::leftoverTempDirs().size(), 1);
    }
    QVERIFY(!QDir(leftover).exists());
  }

  // "OPEN-TEMP": the temporary copy is deleted once it is open, and the
  // document becomes an untitled, modified copy.
  void openTempDeletesTheOpenedCopy()
  {
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.vxw");
    QVERIFY(
        QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/platform/fixtures/workspaces/sample.vxw", copy));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", copy, "-OPEN-TEMP"});
    QVERIFY(app.init());
    QVERIFY(!QFile::exists(copy));
    QVERIFY(DovApp::activeDocument()->filePath.isEmpty());
    QVERIFY(DovApp::activeDocument()->operationStack->isModified());
  }

  // A file that could not be opened is not the document's file: it stays,
  // and the user is told why it did not open.
  void openTempKeepsAFileThatDidNotOpen()
  {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.vxw");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("VXW0001\n<WORKSPACE");
    f.close();
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", broken, "-OPEN-TEMP"});
    DialogScript::push("messagebox", QMessageBox::Ok);
    QVERIFY(app.init());
    QVERIFY(QFile::exists(broken));
    QCOMPARE(DialogScript::records().size(), 1);
    QVERIFY(DialogScript::records().first().texts.value(0).contains(broken));
  }

  // "-OPEN-AS-VDS name": the workspace opens as a custom format of that
  // name with a primary reader, every dataset parameter published as a user
  // parameter carrying the value it had; publishing again adds nothing.
  void openAsCustomFormatPublishesTheDatasetParameters()
  {
    QTemporaryDir dir;
    const QString copy = dir.filePath("sample.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", copy, "-OPEN-AS-VDS", "ROADS"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->documentType(), int(DovSuperDoc::CustomFormatType));
    QCOMPARE(doc->vdsFormatName(), QString("ROADS"));
    DovMainDoc* main = doc->mainDocument();
    QVERIFY(!main->primaryReader().isEmpty());
    const QHash<QString, QString> values{{"SourceDataset_LINEFILE_1", "$(SOURCE_DIR)/roads.lnf"},
                                         {"SourceDataset_CSV_1", "$(SOURCE_DIR)/zones.csv"},
                                         {"DestDataset_PACKSTORE_1", "output/clipped.pks"}};
    GlobalParameterMgr* parameters = main->globalParameterMgr();
    QSet<QString> published;
    for (DatasetMgr* dataset : main->datasets()) {
      const QString parameter = dataset->getDatasetParameterName();
      QVERIFY2(values.contains(parameter), qPrintable(parameter));
      const QString user = dataset->getDatasetPublishedParameterName();
      QVERIFY2(parameters->getIsParameter(user), qPrintable(parameter));
      QCOMPARE(dataset->parameterValue(parameter, UnpackStored), "$(" + user + ")");
      QCOMPARE(parameters->parameterValue(user, UnpackStored), values.value(parameter));
      published.insert(user);
    }
    QCOMPARE(published.size(), values.size());
    const int records = int(parameters->records().size());
    doc->autoPublishVDSParameters();
    QCOMPARE(int(parameters->records().size()), records);
  }

  void shutdownClosesSqlConnectionsWithoutOpeningThem()
  {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ranks");
      db.setDatabaseName(":memory:");
    }
    {
      DovApp app;
    }
    QVERIFY(!QSqlDatabase::connectionNames().contains("ranks"));
  }
};

QTEST_MAIN(TestDovApp)
#include "test_dovapp.moc"
