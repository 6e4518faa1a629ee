// The document controller's lifecycle through the running application:
// recent files, saving, backups, Save As names, the close question and the
// password offered at close; and the main window's docks, menus and layout.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdoc.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"

#include "ads/DockManager.h"
#include "dovdoc.h"
#include "dovmodeltesthooks.h"
#include "dovparameters.h"
#include "dovplatform.h"
#include "dovsubdoc.h"
#include "seams/seamstest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>

using platform::seams::DialogScript;

namespace {

// A file that cannot be opened reads as empty bytes, just like an empty file.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the sample workspace and opens it; the controller of the session.
DocumentController* openSample(const QTemporaryDir& dir, QString* path)
{
  *path = dir.filePath("plan.vxw");
  // A copy keeps the permissions of its source, so a read-only fixture would give a workspace that
  // cannot be saved; the next line makes it writable. The copy also keeps the tests from changing
  // the fixture.
  QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", *path);
  QFile(*path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // The controller belongs to the running application, so callers must have built a DovApp and
  // called init() first.
  DocumentController* controller = DovApp::activeDocumentController();
  controller->openFile(*path, -1);
  return controller;
}

// Scripted answers and test table columns carry plain integers, so the enum value is converted in
// one place.
int button(QMessageBox::StandardButton b) { return int(b); }

// A template archive with the given entries (path, bytes).
QString writeTemplate(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
  // Entry paths are stored exactly as given, including ".." and absolute ones, and the bytes are
  // Base64-encoded because JSON strings cannot hold raw bytes.
  QJsonArray list;
  for (const auto& [name, data] : entries)
    list.append(QJsonObject{{"path", name}, {"data", QString(data.toBase64())}});
  QFile f(path);
  if (f.open(QIODevice::WriteOnly))
    f.write(QJsonDocument(QJsonObject{{"vexarchive", 1}, {"entries", list}}).toJson());
  return path;
}

// Takes the first text of each recorded dialog. A dialog without texts adds an empty string, so
// positions match those of the records.
QStringList messageTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts.value(0);
  return texts;
}

} // namespace

class TestDocController : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A path the model changes reaches the recent files only after the
  // model's call has returned to the event loop.
  void filePathChangeReachesRecentFilesLater()
  {
    // Declared before the application, so the folder outlives it and is removed last.
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    // Sets the path on the model directly and reports it by hand, so no file has to exist.
    doc->filePath = dir.filePath("moved.vxw");
    DovApp::activeDocumentController()->notifyFilePathUpdated(doc);
    // Positions count from 1 and -1 means not listed. Straight after the call the list is
    // unchanged; once events have run, the path stands first.
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(doc->filePath), -1);
    QTRY_COMPARE(DovApp::recentFileManager()->indexOfRecentFile(doc->filePath), 1);
  }

  // A template copy leaves the modified flag alone; a workspace save clears it.
  void savedNotificationByKind()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    DocumentController* controller = DovApp::activeDocumentController();
    // Set beforehand, so that both leaving the flag alone and clearing it can be seen.
    doc->operationStack->setModified(true);
    // The last argument marks a template copy. Only the notification is sent; neither of the two
    // files is written.
    controller->notifySaved(doc, dir.filePath("t.vxwt"), true);
    QVERIFY(doc->operationStack->isModified());
    controller->notifySaved(doc, dir.filePath("w.vxw"), false);
    QVERIFY(!doc->operationStack->isModified());
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(dir.filePath("w.vxw")), 1);
  }

  // A failed write keeps the old file byte for byte and the document
  // modified, offers a new location and answers false on No.
  void failedSaveKeepsTheOldFile()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->filePath, path);
    // Matches the running build, 24627. A lower number would bring up the backup question first,
    // and that would use up the scripted No.
    doc->buildNumber = 24627;
    const QByteArray before = readAll(path);
    controller->setModified();
    // Affects the next save only, and must be set after the sample is open and before save() is
    // called.
    DovModelTestHooks::failNextSave("disk full");
    DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(!controller->save());
    QCOMPARE(readAll(path), before);
    QVERIFY(doc->operationStack->isModified());
    // The complete list is compared, so a further box of any kind would fail the test.
    QCOMPARE(messageTexts(), QStringList{"Cannot save. Try saving to a new location?"});
  }

  // A file written by an older build is backed up first; the backup holds
  // the old bytes, and the saved document no longer counts as older.
  void olderBuildIsBackedUp()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    // One below the running build, 24627, is enough to make the file count as older and raise the
    // backup question.
    doc->buildNumber = 24626;
    const QByteArray before = readAll(path);
    controller->setModified();
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    QVERIFY(controller->save());
    // The backup lies beside the workspace, with " (backup)" put before the suffix: "plan.vxw"
    // gives "plan (backup).vxw".
    QCOMPARE(readAll(dir.filePath("plan (backup).vxw")), before);
    QCOMPARE(doc->buildNumber, 24627);
    QVERIFY(!doc->operationStack->isModified());
    // Reopened, the saved file is the same workspace.
    const QString title = doc->workspaceTitle();
    // Saving has just cleared the modified flag, so closing asks nothing. The document object
    // itself survives the close; only its contents and path are emptied, which is why doc stays
    // usable below.
    QVERIFY(controller->closeDocument(false));
    QVERIFY(doc->filePath.isEmpty());
    controller->openFile(path, -1);
    QCOMPARE(doc->workspaceTitle(), title);
    QVERIFY(!doc->operationStack->isModified());
    // Saved again by this build: no question.
    controller->setModified();
    QVERIFY(controller->save());
    // The one record is the backup question of the first save. Closing, reopening and the second
    // save added none.
    QCOMPARE(DialogScript::records().size(), 1);
  }

  // The filter column is a position in the dialog's filter list: 0 is the workspace filter, 1 the
  // transformer filter. The last column tells whether the document is still modified afterwards,
  // which is the case when a transformer file was written instead of the workspace.
  void saveAsNames_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("modified");
    QTest::newRow("suffix added") << "plan2" << 0 << "plan2.vxw" << false;
    // The existing suffix is recognised whatever its case, so the name does not become
    // "plan3.VXW.vxw".
    QTest::newRow("upper case kept") << "plan3.VXW" << 0 << "plan3.VXW" << false;
    QTest::newRow("transformer filter adds nothing") << "plan4.vxt" << 1 << "plan4.vxt" << true;
  }
  void saveAsNames()
  {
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
    // Without this the flag would be off from the start, and the two rows that expect it cleared
    // would prove nothing.
    controller->setModified();
    // The dialog's filters form one string joined by ";;", so splitting it gives the entries in
    // the order the user sees them.
    const QStringList filters = DocumentController::saveAsFilterString().split(";;");
    QCOMPARE(filters.value(0), QString("VEX Dovel Files (*.vxw *.VXW)"));
    // The scripted answer is a pair: the path typed and the filter selected. Both matter, since
    // the filter decides whether a suffix is added.
    DialogScript::push("savefile", QVariantList{dir.filePath(typed), filters.value(filter)});
    QVERIFY(controller->saveAs());
    QVERIFY(QFile::exists(dir.filePath(written)));
    QCOMPARE(doc->operationStack->isModified(), modified);
    QCOMPARE(DialogScript::records().value(0).title, QString("Save As"));
  }

  // One answer table for the close question of a modified workspace.
  void closeQuestion_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves and closes") << button(QMessageBox::Yes) << true << true;
    QTest::newRow("no closes without saving") << button(QMessageBox::No) << true << false;
    QTest::newRow("cancel keeps everything") << button(QMessageBox::Cancel) << false << false;
  }
  void closeQuestion()
  {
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
    // With the running build's number, Yes saves without asking for a backup, so a single scripted
    // answer is enough for every row.
    doc->buildNumber = 24627;
    QFile::remove(path + ".mark");
    const QDateTime stamp = QFileInfo(path).lastModified();
    const QByteArray before = readAll(path);
    // Some file systems store times in whole seconds. Waiting 1.1 seconds ensures that a save
    // gives a different time from the stamp taken above.
    QTest::qWait(1100);
    const QString title = doc->workspaceTitle();
    controller->setModified();
    DialogScript::push("messagebox", answer);
    // True means the document was closed, which holds for Yes and No; Cancel gives false.
    QCOMPARE(controller->closeDocument(false), closed);
    QCOMPARE(QFileInfo(path).lastModified() != stamp, written);
    QCOMPARE(messageTexts().value(0), QString("Save changes to %1\n (%2)?").arg(title, path));
    // A cancelled close must leave path, modified flag and file bytes as they were; a completed
    // one empties the path and returns to the start page.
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
  // the keyword and the modified flag back; the password shows up in no
  // record of the dialogs.
  void closePasswordIsSealedAndUndoneOnCancel_data()
  {
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << button(QMessageBox::Cancel);
    QTest::newRow("no") << button(QMessageBox::No);
  }
  void closePasswordIsSealedAndUndoneOnCancel()
  {
    QFETCH(int, answer);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    DovDoc* primary = doc->primaryDocument();
    // A sealed value in a password parameter is what makes the workspace count as containing
    // passwords, and so triggers the offer at close.
    primary->globalParameterMgr()->addGlobalParameter(
        "DB_PASSWORD", "GUI PASSWORD DB_PASSWORD Password:", "vexsealed:abc", 1);
    // Cleared so that a modified flag seen later can come only from accepting the password offer.
    doc->operationStack->setModified(false);
    QVERIFY(doc->hasEmbeddedPasswords());

    // Three dialogs follow each other and the answers must be queued in that order: accept the
    // offer, type the password, then answer the save question. The save question appears although
    // the document started unmodified, because storing the password changes it.
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    DialogScript::push("query", QVariantMap{{"ws_password", "s3cret"}});
    DialogScript::push("messagebox", answer);
    const bool goOn = controller->maybeSave();
    // No lets the close go on without saving, Cancel stops it.
    QCOMPARE(goOn, answer == button(QMessageBox::No));
    const auto records = DialogScript::records();
    QCOMPARE(records.value(0).texts.value(0), QString("Workspace contains passwords."));
    QCOMPARE(records.value(1).title, QString("Enter Password"));
    // Each record is turned into JSON as a whole, so the search covers titles, texts and extra
    // values alike.
    for (const auto& record : records)
      QVERIFY(!QJsonDocument::fromVariant(record.toVariantMap()).toJson().contains("s3cret"));
    const QString stored = primary->parameterValue("PASSWORD", 2);
    // After No the sealed password and the modified flag stay in the document, and unsealing must
    // return exactly what was typed. After Cancel both are back at their earlier state: no
    // password stored, flag off.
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
  void runOnlyTemplateStaysInsideItsFolder()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString outside = dir.filePath("outside");
    const QString absolute = dir.filePath("absolute.txt");
    QByteArray workspace = readAll(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw");
    // The sample is turned into a run-only template by replacing text. A replacement that finds
    // nothing leaves the bytes unchanged, so these patterns must stay in step with the sample's
    // spelling.
    workspace.replace("<DOCUMENT_SETTINGS>",
                      "<DOCUMENT_SETTINGS>\n    <PROPERTY NAME=\"RUN_ONLY\" VALUE=\"true\"/>");
    workspace.replace("TYPE=\"0\"", "TYPE=\"0\" IS_TEMPLATE=\"true\"");
    const QString templatePath =
        writeTemplate(dir.filePath("plan.vxwt"),
                      {{"workspace.vxw", workspace}, {"../outside/evil.txt", "x"}, {absolute, "x"}});

    // The home folder is the test's own for the folder proposal.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.filePath("home").toUtf8());
    // Puts the variable back on every way out, including a failed QVERIFY, which returns from the
    // function early.
    auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    const QString workspaces = ui::core::userHome() + "/VEX/Workspaces";
    QCOMPARE(workspaces, dir.filePath("home") + "/VEX/Workspaces");
    // With "plan" and "plan1" already taken, the proposal for "plan.vxwt" has to move on to
    // "plan2".
    QVERIFY(QDir().mkpath(workspaces + "/plan"));
    QVERIFY(QDir().mkpath(workspaces + "/plan1"));
    QCOMPARE(DocumentController::proposedTemplateFolder(templatePath),
             QDir::toNativeSeparators(workspaces) + "/plan2");

    const QString chosen = dir.filePath("chosen");
    // The folder query is answered under its parameter name. The folder chosen differs from the
    // proposal, which shows that the answer decides where the contents go. The Ok is for the
    // report on refused entries.
    DialogScript::push("query", QVariantMap{{"__ProtectedTemplateSelectedFolder__", chosen}});
    DialogScript::push("messagebox", button(QMessageBox::Ok));
    // False because no document gets opened, although the ordinary entry was extracted.
    QVERIFY(!DovApp::activeDocumentController()->openTemplate(templatePath));
    QVERIFY(DovApp::activeDocument()->runOnlyTemplate);
    QVERIFY(QFile::exists(chosen + "/workspace.vxw"));
    // From "chosen", the path "../outside/evil.txt" would lead to this file. The next check makes
    // sure the entry was not dropped one level up under its bare name either.
    QVERIFY(!QFile::exists(outside + "/evil.txt"));
    QVERIFY(!QFile::exists(dir.filePath("evil.txt")));
    QVERIFY(!QFile::exists(absolute));
    const auto records = DialogScript::records();
    QCOMPARE(records.value(0).title, QString("Select Folder"));
    // The proposal appears in the query as the preset value of the same parameter.
    QCOMPARE(records.value(0)
                 .extra.value("values")
                 .toMap()
                 .value("__ProtectedTemplateSelectedFolder__")
                 .toString(),
             QDir::toNativeSeparators(workspaces) + "/plan2");
    QCOMPARE(records.value(1).texts.value(0), QString("Some template contents were not extracted."));
    QVERIFY(records.value(1).texts.value(1).contains("../outside/evil.txt"));
    // Nothing was opened.
    QVERIFY(DovApp::activeDocument()->filePath.isEmpty());
  }

  // A template that is not run-only opens as a new unsaved document; one
  // without caches asks nothing.
  void templateOpensAsUnsavedDocument()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QByteArray workspace = readAll(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw");
    const QString templatePath = writeTemplate(dir.filePath("plan.vxwt"), {{"workspace.vxw", workspace}});
    // openFile() recognises the template by itself, so callers need not choose between it and
    // openTemplate().
    DovApp::activeDocumentController()->openFile(templatePath, -1);
    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->workspaceTitle(), QString("Clip roads to zones"));
    // The contents have no workspace file of their own yet, so the document counts as modified
    // from the start.
    QVERIFY(doc->operationStack->isModified());
    QVERIFY(!doc->runOnlyTemplate);
    QVERIFY(DialogScript::records().isEmpty());
  }

  // Opening a file while a modified workspace is open: one answer table.
  void openOverModifiedWorkspace_data()
  {
    // "saved" refers to the workspace already open, "opened" to the new file. Only Yes does both,
    // and Cancel does neither.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes saves, then opens") << button(QMessageBox::Yes) << true << true;
    QTest::newRow("no opens without saving") << button(QMessageBox::No) << true << false;
    QTest::newRow("cancel keeps the workspace") << button(QMessageBox::Cancel) << false << false;
  }
  void openOverModifiedWorkspace()
  {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    // Keeps the backup question away, so the one scripted answer reaches the save question.
    doc->buildNumber = 24627;
    const QString other = dir.filePath("other.vxw");
    // Copied before the title is changed, so the new file still has the old title and only the
    // open workspace can contain "Renamed".
    QVERIFY(QFile::copy(path, other));
    // A real change is needed: the test detects saving by comparing bytes, and setting the
    // modified flag alone might not alter them.
    doc->primaryDocument()->setParameterValue("TITLE", "Renamed", false);
    controller->setModified();
    const QByteArray before = readAll(path);
    DialogScript::push("messagebox", answer);
    DovApp::superDocHolder()->openFile(other, -1);
    QCOMPARE(doc->filePath, opened ? other : path);
    QCOMPARE(readAll(path) != before, saved);
    // A freshly opened file is unmodified, while after Cancel the old workspace still has its
    // unsaved change.
    QCOMPARE(doc->operationStack->isModified(), !opened);
    if (saved)
      QVERIFY(readAll(path).contains("Renamed"));
  }

  // Quitting with a modified workspace that holds a custom transformer:
  // the save question comes once; Yes writes the workspace with its
  // sub-document and the window closes.
  void quitSavesCustomTransformerDocuments()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    // The steps below rely on the sample having exactly one sub-document, so this is checked
    // first.
    QCOMPARE(doc->subDocuments().size(), 1);
    doc->buildNumber = 24627;
    // The edit is made in the sub-document only, so finding its text in the file shows that
    // sub-documents are written along with the main one.
    doc->subDocuments().first()->setParameterValue("DESCRIPTION", "Passes features inside any zone.", false);
    controller->setModified();
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    QVERIFY(DovApp::mainWindow()->close());
    // The workspace and its sub-document share one question; a question for each would give two
    // records.
    QCOMPARE(DialogScript::records().size(), 1);
    QVERIFY(readAll(path).contains("Passes features inside any zone."));
    QVERIFY(readAll(path).contains("ZoneFilter"));
  }

  // A workspace saved and reopened is the same workspace.
  void savedWorkspaceReopensTheSame()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    DovSuperDoc* doc = DovApp::activeDocument();
    doc->buildNumber = 24627;
    // The "&" needs escaping in the markup of the workspace file, so it tests writing and reading
    // back together.
    doc->primaryDocument()->setParameterValue("DESCRIPTION", "Edited & saved", false);
    controller->setModified();
    QVERIFY(controller->save());
    // Lists titles, parameters and global parameters of every document as text lines, so a
    // difference shows up as a readable line. LAST_SAVE_DATE is left out. The captured pointer
    // stays valid because closing and reopening reuse the same document object.
    auto snapshot = [doc] {
      QStringList lines;
      for (DovDoc* d : doc->documents()) {
        lines << d->title();
        for (const QString& name : d->parameterNames())
          if (name != "LAST_SAVE_DATE")
            lines << name + "=" + d->parameterValue(name, 0);
        for (const GlobalParameterRecord& r : d->globalParameterMgr()->records())
          lines << r.name + "=" + r.value;
      }
      return lines;
    };
    // Taken after saving, so anything the save itself changes is already included.
    const QStringList saved = snapshot();
    QVERIFY(controller->closeDocument(false));
    controller->openFile(path, -1);
    QCOMPARE(snapshot(), saved);
    // Makes sure the edited value is really among the compared lines; two snapshots that both
    // lacked it would still be equal.
    QVERIFY(saved.contains("DESCRIPTION=Edited & saved"));
    QVERIFY(!doc->operationStack->isModified());
  }

  // Opening through the holder records the file; a missing one is offered
  // for removal, and Yes takes it out of both recent lists.
  void holderOpenAndMissingRecentFile()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = dir.filePath("plan.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", path));
    DovApp::superDocHolder()->openFile(path, -1);
    QCOMPARE(DovApp::activeDocument()->filePath, path);
    // The model's path change reaches the list (kept in the settings, read
    // back on every use) once the event loop runs.
    QTRY_COMPARE(DovApp::recentFileManager()->indexOfRecentFile(path), 1);

    // This file is never created. It is entered in both lists by hand, so that one Yes has two
    // entries to remove.
    const QString missing = dir.filePath("gone.vxw");
    DovApp::addRecentFile(missing);
    DovApp::addRecentTemplate(missing, missing);
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    DovApp::superDocHolder()->openFile(missing, -1);
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(missing), -1);
    for (const auto& entry : DovApp::recentTemplateManager()->entries())
      QVERIFY(entry.first != missing);
    // The failed opening must not disturb the workspace that is already open.
    QCOMPARE(DovApp::activeDocument()->filePath, path);
  }

  // The running build is 24627. 24001 is of the same release and passes without a box even with
  // the prompt switched on; 25010 is newer and asks although the prompt is off; 23264 is older and
  // asks only when the prompt is on.
  void buildCompatibility_data()
  {
    QTest::addColumn<int>("fileBuild");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<bool>("promptOld");
    QTest::addColumn<int>("answer"); // 0: no box expected
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informativePart");
    QTest::newRow("same release") << 24001 << "" << true << 0 << true << ""
                                  << "";
    QTest::newRow("negative builds, same release") << -500 << "" << true << 0 << true << ""
                                                   << "";
    QTest::newRow("newer, no") << 25010 << "" << false << button(QMessageBox::No) << false
                               << "Workspace may not be compatible!"
                               << "- Workspace created in VEX build : 25010";
    QTest::newRow("newer, yes") << 25010 << "" << false << button(QMessageBox::Yes) << true
                                << "Workspace may not be compatible!"
                                << "- Current VEX build : 24627";
    // When a version text is passed, the box shows that text for the file instead of its build
    // number.
    QTest::newRow("newer with short version text")
        << 25010 << "VEX 2025.1 b c" << false << button(QMessageBox::Yes) << true
        << "Workspace may not be compatible!"
        << "- Workspace created in version : VEX 2025.1 b c";
    QTest::newRow("older, not asked") << 23264 << "" << false << 0 << true << ""
                                      << "";
    QTest::newRow("older, asked") << 23264 << "" << true << button(QMessageBox::No) << false
                                  << "Workspace was last saved in an older version of VEX Dovel."
                                  << "(Build 23264)";
  }
  void buildCompatibility()
  {
    QFETCH(int, fileBuild);
    QFETCH(QString, versionText);
    QFETCH(bool, promptOld);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, text);
    QFETCH(QString, informativePart);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    ui::core::SettingsManager::instance()->setValue("Prompt when old workspaces", promptOld,
                                                    ui::core::kSwitch);
    // The row with file build -500 is compared with system build 0, all others with 24627.
    const int systemBuild = fileBuild < 0 ? 0 : 24627;
    // An answer is queued only where a box is expected. In the other rows no record exists, the
    // first message reads as empty, and that matches the empty expected text.
    if (answer)
      DialogScript::push("messagebox", answer);
    QCOMPARE(DovApp::activeDocumentController()->confirmBuildCompatibility(nullptr, fileBuild, systemBuild,
                                                                           versionText),
             result);
    QCOMPARE(messageTexts().value(0), text);
    if (answer) {
      const auto record = DialogScript::records().value(0);
      QVERIFY2(record.texts.value(1).contains(informativePart), qPrintable(record.texts.value(1)));
      // The preselected button leans towards caution: No for a newer file, Yes for one that is
      // merely older.
      QCOMPARE(record.defaultButton, fileBuild > 24627 ? button(QMessageBox::No) : button(QMessageBox::Yes));
    }
  }

  // The "(R)" mark is dropped and the bracket is reduced to its build part, so "(x - Build 77 -
  // y)" becomes "(Build 77)". A text without brackets comes back unchanged.
  void condenseVersionText()
  {
    QCOMPARE(DocumentController::condenseVersionText("A(R) 1.2 (x - Build 77 - y)"),
             QString("A 1.2 (Build 77)"));
    QCOMPARE(DocumentController::condenseVersionText("A 1.2 b c d"), QString("A 1.2 b c d"));
  }

  // The window as built: every dock with its name, side and first state.
  void docksOnTheirSides()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    // The order is part of the expectation: it is the order in which the docks are created, and
    // the Windows menu below follows it. A new dock has to be entered at its place.
    const QStringList names{"navigator",
                            "transformer gallery",
                            "translation log",
                            "undo view",
                            "transformer description",
                            "overview",
                            "feature type connections",
                            "attribute connections",
                            "parameter editor",
                            "schema preview",
                            "feature inspector",
                            "visual preview feature info",
                            "lk display view"};
    QStringList made;
    for (ads::CDockWidget* dock : window->dockWindows())
      made << dock->objectName();
    QCOMPARE(made, names);
    ads::CDockManager* manager = window->dockManager();
    QCOMPARE(manager->dockWidgetArea(window->dockWindow("navigator")), ads::LeftDockWidgetArea);
    QCOMPARE(manager->dockWidgetArea(window->dockWindow("parameter editor")), ads::RightDockWidgetArea);
    QCOMPARE(manager->dockWidgetArea(window->dockWindow("translation log")), ads::BottomDockWidgetArea);
    // The start page shows without docked panels; the workspace's tab shows
    // the navigator and the gallery.
    QVERIFY(window->isStartPageShown());
    for (ads::CDockWidget* dock : window->dockWindows())
      QVERIFY2(dock->isClosed(), qPrintable(dock->objectName()));
    // Leaving the start page is what brings the panels up, so the same docks are checked again
    // after this switch.
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    // Each dock is expected to be closed unless it is the navigator or the gallery, the two that a
    // first start opens.
    for (ads::CDockWidget* dock : window->dockWindows())
      QCOMPARE(dock->isClosed(),
               dock->objectName() != "navigator" && dock->objectName() != "transformer gallery");
    // View > Windows lists the docks first, in creation order.
    QStringList entries;
    // (The preview's feature information window has no entry of its own.)
    for (QAction* action : window->windowsMenu()->actions().mid(0, names.size() - 1))
      entries << action->objectName();
    QCOMPARE(entries.first(), QString("menu_navigator"));
    QCOMPARE(entries.last(), QString("menu_lk display view"));
    // File menu entries.
    QStringList file;
    for (QAction* action : window->fileMenu()->actions())
      if (!action->isSeparator())
        file << action->text();
    // The lifecycle entries, in this order among the others.
    int at = -1;
    // Each entry must come after the one before it, with others allowed in between. A missing
    // entry gives position -1, which is never greater than the last position, so absence fails as
    // well.
    for (const QString& entry :
         QStringList{"&New...", "&Open...", "Open &Recent", "&Close", "&Save", "Save &As...", "E&xit"}) {
      const int next = file.indexOf(entry);
      QVERIFY2(next > at, qPrintable(entry + " in " + file.join(", ")));
      at = next;
    }
  }

  // Docks opened by the user are open again after a restart.
  void layoutSurvivesRestart()
  {
    {
      // The block ends the first run before the second application is built.
      DovApp app;
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      // The docks are the user's past the start page (there their entries
      // are off).
      DovApp::mainWindow()->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
      // Both docks are set to the opposite of their first state, overview open and navigator
      // closed, so the second run cannot pass with default settings.
      DovApp::mainWindow()->dockWindow("overview")->toggleView(true);
      DovApp::mainWindow()->dockWindow("navigator")->toggleView(false);
      // Closes the window as a user would, while the application still exists. Nothing is
      // modified, so no question needs an answer.
      QVERIFY(DovApp::mainWindow()->close());
    }
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    // Past the start page, which shows without them.
    DovApp::mainWindow()->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    // Shows that the stored layout overrides the defaults in both directions.
    QVERIFY(!DovApp::mainWindow()->dockWindow("overview")->isClosed());
    QVERIFY(DovApp::mainWindow()->dockWindow("navigator")->isClosed());
  }

  // Quitting with a modified workspace and answering Cancel keeps the window.
  void cancelledQuitKeepsTheWindow()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QString path;
    DocumentController* controller = openSample(dir, &path);
    controller->setModified();
    DialogScript::push("messagebox", button(QMessageBox::Cancel));
    // close() returns false when the window refuses, which happens here because the save question
    // was cancelled.
    QVERIFY(!DovApp::mainWindow()->close());
    QVERIFY(DovApp::activeDocument()->operationStack->isModified());
    // The refused quit must also take back the window's closing state, not just leave it visible.
    QVERIFY(!DovApp::mainWindow()->isClosing());
  }

  // Panels hidden for a special layout come back after a refused quit.
  void refusedQuitStillRestoresPanels()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QString path;
    DocumentController* controller = openSample(dir, &path);
    // Called after the sample is open, since the start page already keeps the docks closed and
    // hiding them there would show nothing.
    window->hidePanelsForSpecialLayout();
    QVERIFY(window->dockWindow("navigator")->isClosed());
    controller->setModified();
    // Cancel refuses the quit while the panels are hidden, so the remembered set of panels has to
    // survive the attempt.
    DialogScript::push("messagebox", button(QMessageBox::Cancel));
    QVERIFY(!window->close());
    // Must reopen the navigator, which was closed only by the special layout.
    window->restoreNormalLayout();
    QVERIFY(!window->dockWindow("navigator")->isClosed());
  }
};

QTEST_MAIN(TestDocController)
#include "test_doccontroller.moc"
