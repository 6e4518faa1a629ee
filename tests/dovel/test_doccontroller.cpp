// The document controller's lifecycle through the running application:
// recent files, saving, backups, Save As names, the close question and the
// password offered at close; and the main window's docks, menus and layout.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"

#include "dovmodeltesthooks.h"
#include "dovplatform.h"
#include "ads/DockManager.h"
#include "seams/seamstest.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>

using platform::seams::DialogScript;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the sample workspace and opens it; the controller of the session.
DocumentController* openSample(const QTemporaryDir& dir, QString* path) {
  *path = dir.filePath("plan.vxw");
  QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", *path);
  QFile(*path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  DocumentController* controller = DovApp::activeDocumentController();
  controller->openFile(*path, -1);
  return controller;
}

int button(QMessageBox::StandardButton b) { return int(b); }

QStringList messageTexts() {
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts.value(0);
  return texts;
}

} // namespace

class TestDocController : public QObject {
  Q_OBJECT
private slots:
  void init() {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A path the model changes reaches the recent files only after the
  // model's call has returned to the event loop.
  void filePathChangeReachesRecentFilesLater() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    doc->filePath = dir.filePath("moved.vxw");
    DovApp::activeDocumentController()->notifyFilePathUpdated(doc);
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(doc->filePath), -1);
    QTRY_COMPARE(DovApp::recentFileManager()->indexOfRecentFile(doc->filePath), 1);
  }

  // A template copy leaves the modified flag alone; a workspace save clears it.
  void savedNotificationByKind() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    DocumentController* controller = DovApp::activeDocumentController();
    doc->operationStack->setModified(true);
    controller->notifySaved(doc, dir.filePath("t.vxwt"), true);
    QVERIFY(doc->operationStack->isModified());
    controller->notifySaved(doc, dir.filePath("w.vxw"), false);
    QVERIFY(!doc->operationStack->isModified());
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(dir.filePath("w.vxw")), 1);
  }

  // A failed write keeps the old file byte for byte and the document
  // modified, offers a new location and answers false on No.
  void failedSaveKeepsTheOldFile() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->filePath, path);
    doc->buildNumber = 24627;
    const QByteArray before = readAll(path);
    controller->setModified();
    DovModelTestHooks::failNextSave("disk full");
    DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(!controller->save());
    QCOMPARE(readAll(path), before);
    QVERIFY(doc->operationStack->isModified());
    QCOMPARE(messageTexts(), QStringList{"Cannot save. Try saving to a new location?"});
  }

  // A file written by an older build is backed up first; the backup holds
  // the old bytes, and the saved document no longer counts as older.
  void olderBuildIsBackedUp() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    doc->buildNumber = 24626;
    const QByteArray before = readAll(path);
    controller->setModified();
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    QVERIFY(controller->save());
    QCOMPARE(readAll(dir.filePath("plan (backup).vxw")), before);
    QCOMPARE(doc->buildNumber, 24627);
    QVERIFY(!doc->operationStack->isModified());
    // Reopened, the saved file is the same workspace.
    const QString title = doc->workspaceTitle();
    QVERIFY(controller->closeDocument(false));
    QVERIFY(doc->filePath.isEmpty());
    controller->openFile(path, -1);
    QCOMPARE(doc->workspaceTitle(), title);
    QVERIFY(!doc->operationStack->isModified());
    // Saved again by this build: no question.
    controller->setModified();
    QVERIFY(controller->save());
    QCOMPARE(DialogScript::records().size(), 1);
  }

  void saveAsNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("modified");
    QTest::newRow("suffix added") << "plan2" << 0 << "plan2.vxw" << false;
    QTest::newRow("upper case kept") << "plan3.VXW" << 0 << "plan3.VXW" << false;
    QTest::newRow("transformer filter adds nothing") << "plan4.vxt" << 1 << "plan4.vxt" << true;
  }
  void saveAsNames() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(bool, modified);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    controller->setModified();
    const QStringList filters = DocumentController::saveAsFilterString().split(";;");
    QCOMPARE(filters.value(0), QString("VEX Dovel Files (*.vxw *.VXW)"));
    DialogScript::push("savefile", QVariantList{dir.filePath(typed), filters.value(filter)});
    QVERIFY(controller->saveAs());
    QVERIFY(QFile::exists(dir.filePath(written)));
    QCOMPARE(doc->operationStack->isModified(), modified);
    QCOMPARE(DialogScript::records().value(0).title, QString("Save As"));
  }

  // One answer table for the close question of a modified workspace.
  void closeQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves and closes") << button(QMessageBox::Yes) << true << true;
    QTest::newRow("no closes without saving") << button(QMessageBox::No) << true << false;
    QTest::newRow("cancel keeps everything") << button(QMessageBox::Cancel) << false << false;
  }
  void closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    doc->buildNumber = 24627;
    QFile::remove(path + ".mark");
    const QDateTime stamp = QFileInfo(path).lastModified();
    const QByteArray before = readAll(path);
    QTest::qWait(1100);
    const QString title = doc->workspaceTitle();
    controller->setModified();
    DialogScript::push("messagebox", answer);
    QCOMPARE(controller->closeDocument(false), closed);
    QCOMPARE(QFileInfo(path).lastModified() != stamp, written);
    QCOMPARE(messageTexts().value(0),
             QString("Save changes to %1\n (%2)?").arg(title, path));
    if (!closed) {
      QCOMPARE(doc->filePath, path);
      QVERIFY(doc->operationStack->isModified());
      QCOMPARE(readAll(path), before);
    } else {
      QVERIFY(doc->filePath.isEmpty());
      QVERIFY(DovApp::mainWindow()->tabWidget()->isStartPageCurrent());
    }
  }

  // The password offered at close is stored sealed; a cancelled close puts
  // the keyword and the modified flag back.
  void closePasswordIsSealedAndUndoneOnCancel_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << button(QMessageBox::Cancel);
    QTest::newRow("no") << button(QMessageBox::No);
  }
  void closePasswordIsSealedAndUndoneOnCancel() {
    QFETCH(int, answer);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    DovDoc* primary = doc->primaryDocument();
    primary->setParameterValue("DB_PASSWORD", "vexsealed:abc", false);
    doc->operationStack->setModified(false);
    QVERIFY(controller->hasEmbeddedPasswords());

    DialogScript::push("messagebox", button(QMessageBox::Yes));
    DialogScript::push("password", QString("s3cret"));
    DialogScript::push("messagebox", answer);
    const bool goOn = controller->maybeSave();
    QCOMPARE(goOn, answer == button(QMessageBox::No));
    QCOMPARE(messageTexts().value(0), QString("Workspace contains passwords."));
    const QString stored = primary->parameterValue("PASSWORD", 2);
    if (goOn) {
      QVERIFY2(stored.startsWith("vexsealed:"), qPrintable(stored));
      QVERIFY(!stored.contains("s3cret"));
      QCOMPARE(ui::core::rsaDecrypt(stored), QString("s3cret"));
      QVERIFY(doc->operationStack->isModified());
    } else {
      QCOMPARE(stored, QString());
      QVERIFY(!doc->operationStack->isModified());
    }
  }

  // A run-only template's contents land only inside the chosen folder: a
  // hostile template's ".." and absolute entries are refused and reported.
  void runOnlyTemplateStaysInsideItsFolder() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString outside = dir.filePath("outside");
    const QString absolute = dir.filePath("absolute.txt");
    auto entry = [](const QString& path, const QByteArray& data) {
      return QString("{\"path\": \"%1\", \"data\": \"%2\"}").arg(path, QString(data.toBase64()));
    };
    const QString json = QString("{\"vexarchive\": 1, \"entries\": [%1, %2, %3]}")
                             .arg(entry("workspace.vxw", "<workspace/>"),
                                  entry("../outside/evil.txt", "x"), entry(absolute, "x"));
    const QString templatePath = dir.filePath("plan.vxwt");
    QFile f(templatePath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(json.toUtf8());
    f.close();

    // The home folder is the test's own for the folder proposal.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.filePath("home").toUtf8());
    auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    const QString workspaces = ui::core::userHome() + "/VEX/Workspaces";
    QCOMPARE(workspaces, dir.filePath("home") + "/VEX/Workspaces");
    QVERIFY(QDir().mkpath(workspaces + "/plan"));
    QVERIFY(QDir().mkpath(workspaces + "/plan1"));
    QCOMPARE(DocumentController::proposedTemplateFolder(templatePath),
             QDir::toNativeSeparators(workspaces) + "/plan2");

    const QString chosen = dir.filePath("chosen");
    DovApp::activeDocument()->runOnlyTemplate = true;
    DialogScript::push("directory", chosen);
    DialogScript::push("messagebox", button(QMessageBox::Ok));
    QVERIFY(!DovApp::activeDocumentController()->openTemplate(templatePath));
    QVERIFY(QFile::exists(chosen + "/workspace.vxw"));
    QVERIFY(!QFile::exists(outside + "/evil.txt"));
    QVERIFY(!QFile::exists(absolute));
    const auto records = DialogScript::records();
    QCOMPARE(records.value(0).texts.value(1), QDir::toNativeSeparators(workspaces) + "/plan2");
    QCOMPARE(records.value(1).texts.value(0), QString("Some template contents were not extracted."));
    QVERIFY(records.value(1).texts.value(1).contains("../outside/evil.txt"));
  }

  // Opening through the holder records the file; a missing one is offered
  // for removal, and Yes takes it out of both recent lists.
  void holderOpenAndMissingRecentFile() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = dir.filePath("plan.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", path));
    DovApp::superDocHolder()->openFile(path, -1);
    QCOMPARE(DovApp::activeDocument()->filePath, path);
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(path), 1);

    const QString missing = dir.filePath("gone.vxw");
    DovApp::addRecentFile(missing);
    DovApp::addRecentTemplate(missing, missing);
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    DovApp::superDocHolder()->openFile(missing, -1);
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(missing), -1);
    for (const auto& entry : DovApp::recentTemplateManager()->entries())
      QVERIFY(entry.first != missing);
    QCOMPARE(DovApp::activeDocument()->filePath, path);
  }

  void buildCompatibility_data() {
    QTest::addColumn<int>("fileBuild");
    QTest::addColumn<bool>("promptOld");
    QTest::addColumn<int>("answer");  // 0: no box expected
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("same release") << 24001 << true << 0 << true << "";
    QTest::newRow("newer, no") << 25010 << false << button(QMessageBox::No) << false
                               << "Workspace may not be compatible!";
    QTest::newRow("newer, yes") << 25010 << false << button(QMessageBox::Yes) << true
                                << "Workspace may not be compatible!";
    QTest::newRow("older, not asked") << 23264 << false << 0 << true << "";
    QTest::newRow("older, asked") << 23264 << true << button(QMessageBox::No) << false
                                  << "Workspace was last saved in an older version of VEX Dovel.";
  }
  void buildCompatibility() {
    QFETCH(int, fileBuild);
    QFETCH(bool, promptOld);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, text);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    ui::core::SettingsManager::instance()->setValue("Prompt when old workspaces", promptOld, ui::core::kSwitch);
    if (answer)
      DialogScript::push("messagebox", answer);
    QCOMPARE(DovApp::activeDocumentController()->confirmBuildCompatibility(nullptr, fileBuild, 24627, QString()),
             result);
    QCOMPARE(messageTexts().value(0), text);
    if (fileBuild == 25010)
      QVERIFY(DialogScript::records().value(0).texts.value(1).contains(": 25010"));
  }

  void condenseVersionText() {
    QCOMPARE(DocumentController::condenseVersionText("A(R) 1.2 (x - Build 77 - y)"), QString("A 1.2 (Build 77)"));
    QCOMPARE(DocumentController::condenseVersionText("A 1.2 b c d"), QString("A 1.2 b c d"));
  }

  // The window as built: every dock with its name, side and first state.
  void docksOnTheirSides() {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    const QStringList names{"navigator", "transformer gallery", "translation log", "undo view",
                            "transformer description", "overview", "feature type connections",
                            "attribute connections", "parameter editor", "schema preview",
                            "feature inspector", "lk display view"};
    QStringList made;
    for (ads::CDockWidget* dock : window->dockWindows())
      made << dock->objectName();
    QCOMPARE(made, names);
    ads::CDockManager* manager = window->dockManager();
    QCOMPARE(manager->dockWidgetArea(window->dockWindow("navigator")), ads::LeftDockWidgetArea);
    QCOMPARE(manager->dockWidgetArea(window->dockWindow("parameter editor")), ads::RightDockWidgetArea);
    QCOMPARE(manager->dockWidgetArea(window->dockWindow("translation log")), ads::BottomDockWidgetArea);
    for (ads::CDockWidget* dock : window->dockWindows())
      QCOMPARE(dock->isClosed(), dock->objectName() != "navigator" && dock->objectName() != "transformer gallery");
    // View > Windows lists the docks first, in creation order.
    QStringList entries;
    for (QAction* action : window->windowsMenu()->actions().mid(0, names.size()))
      entries << action->objectName();
    QCOMPARE(entries.first(), QString("menu_navigator"));
    QCOMPARE(entries.last(), QString("menu_lk display view"));
    // File menu entries.
    QStringList file;
    for (QAction* action : window->fileMenu()->actions())
      if (!action->isSeparator())
        file << action->text();
    QCOMPARE(file, (QStringList{"&New", "&Open...", "Open &Recent", "&Close", "&Save", "Save &As...", "E&xit"}));
  }

  // Docks opened by the user are open again after a restart.
  void layoutSurvivesRestart() {
    {
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      DovApp::mainWindow()->dockWindow("overview")->toggleView(true);
      DovApp::mainWindow()->dockWindow("navigator")->toggleView(false);
      QVERIFY(DovApp::mainWindow()->close());
    }
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QVERIFY(!DovApp::mainWindow()->dockWindow("overview")->isClosed());
    QVERIFY(DovApp::mainWindow()->dockWindow("navigator")->isClosed());
  }

  // Quitting with a modified workspace and answering Cancel keeps the window.
  void cancelledQuitKeepsTheWindow() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    controller->setModified();
    DialogScript::push("messagebox", button(QMessageBox::Cancel));
    QVERIFY(!DovApp::mainWindow()->close());
    QVERIFY(DovApp::activeDocument()->operationStack->isModified());
    QVERIFY(!DovApp::mainWindow()->isClosing());
  }

  // Panels hidden for a special layout come back after a refused quit.
  void refusedQuitStillRestoresPanels() {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QString path;
    DocumentController* controller = openSample(dir, &path);
    window->hidePanelsForSpecialLayout();
    QVERIFY(window->dockWindow("navigator")->isClosed());
    controller->setModified();
    DialogScript::push("messagebox", button(QMessageBox::Cancel));
    QVERIFY(!window->close());
    window->restoreNormalLayout();
    QVERIFY(!window->dockWindow("navigator")->isClosed());
  }
};

QTEST_MAIN(TestDocController)
#include "test_doccontroller.moc"
