// The crash-recovery copy and the workspace lock through the running
// program. A crashed session is this test program started again as a child
// that runs the whole program on a workspace, edits it from the keyboard,
// waits for the periodic save and is then killed with SIGKILL; the second
// session of the lock tests is vexdovel itself.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovoperation.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>

using platform::seams::DialogScript;

namespace {

const char* kCrashSession = "-crash-session";

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int button(QMessageBox::StandardButton b) { return int(b); }

QString copySample(const QTemporaryDir& dir, const QString& name)
{
  const QString path = dir.filePath(name);
  QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

QStringList messageTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts.value(0);
  return texts;
}

// Select All and Delete on the canvas, as the user does it; the questions
// about readers and writers left without feature types are answered No.
bool deleteEverything()
{
  DialogScript::push("messagebox", button(QMessageBox::No));
  DialogScript::push("messagebox", button(QMessageBox::No));
  canvas()->setFocus();
  QWidget* viewport = canvas()->view()->viewport();
  QTest::keyClick(viewport, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(viewport, Qt::Key_Delete);
  return history()->isModified();
}

// The crashed session: opens the workspace, deletes everything, waits for
// the recovery copy and tells the parent how many nodes are left; then runs
// until it is killed.
int runCrashSession(int argc, char** argv)
{
  QApplication qapp(argc, argv);
  VEX_SEAMS_INIT();
  DovModelTestHooks::setRecoveryFolder(QString::fromLocal8Bit(argv[3]));
  DovModelTestHooks::setRecoveryInterval(100);
  DovSettingsMgr::setHideTour(true);
  ui::core::SettingsManager::instance()->testEnvironment = false;
  const QString path = QString::fromLocal8Bit(argv[2]);
  DovApp app;
  app.commandLineInfo().parse({"vexdovel", path});
  if (!app.init() || !superDoc() || superDoc()->filePath != path)
    return 2;
  DovMainWindow* window = DovApp::mainWindow();
  window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
  window->show();
  if (!QTest::qWaitForWindowExposed(window) || !canvas() || !deleteEverything())
    return 3;
  const QString copy = DovSuperDocRecoveryManager::copyPathFor(path);
  if (!QTest::qWaitFor([&] { return QFile::exists(copy); }, 30000))
    return 4;
  std::printf("READY %d\n", int(mainDoc()->allNodes().size()));
  std::fflush(stdout);
  return qapp.exec();
}

const char* kOpenTogether = "-open-together";

// One of two sessions started together on one workspace: starts, says
// READY, opens the workspace when told to (a line on its input), answers No
// to a question about another session, says whether it has the workspace
// and whether it was asked, and ends when told to.
int runOpenTogether(int argc, char** argv)
{
  QApplication qapp(argc, argv);
  VEX_SEAMS_INIT();
  DovModelTestHooks::setRecoveryFolder(QString::fromLocal8Bit(argv[3]));
  DovSettingsMgr::setHideTour(true);
  ui::core::SettingsManager::instance()->testEnvironment = false;
  const QString path = QString::fromLocal8Bit(argv[2]);
  DovApp app;
  app.commandLineInfo().parse({"vexdovel"});
  if (!app.init())
    return 2;
  std::printf("READY\n");
  std::fflush(stdout);
  char line[16];
  if (!std::fgets(line, sizeof line, stdin))
    return 3;
  DialogScript::push("messagebox", button(QMessageBox::No));
  DovApp::activeDocumentController()->openFile(path, -1);
  const bool asked = messageTexts().join('\n').contains("is open in another session");
  std::printf("OPENED %d ASKED %d\n", superDoc()->filePath == path ? 1 : 0, asked ? 1 : 0);
  std::fflush(stdout);
  if (!std::fgets(line, sizeof line, stdin))
    return 4;
  return 0;
}

// A child process that is killed when the test ends however it ends.
struct Child
{
  QProcess process;
  ~Child()
  {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }
};

} // namespace

class TestRecovery : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    QVERIFY(m_dir.isValid());
    DovModelTestHooks::setRecoveryFolder(m_dir.filePath("recovery"));
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A killed session leaves its periodic copy and a stale lock. The next
  // start asks about the copy and not about another session: Yes brings the
  // edits back modified with the file unchanged, No deletes the copy and
  // opens the file as saved. Closing afterwards leaves neither copy nor lock.
  void killedSessionIsOfferedBack_data()
  {
    QTest::addColumn<bool>("recover");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void killedSessionIsOfferedBack()
  {
    QFETCH(bool, recover);
    const QString path = copySample(m_dir, QString("crash_%1.vxw").arg(QTest::currentDataTag()));
    const QByteArray saved = readAll(path);
    const QString copy = DovSuperDocRecoveryManager::copyPathFor(path);
    const QString lock = DovSuperDocRecoveryManager::lockPathFor(path);

    Child child;
    child.process.start(QCoreApplication::applicationFilePath(),
                        {kCrashSession, path, DovModelTestHooks::recoveryFolder()});
    QVERIFY(child.process.waitForStarted());
    QByteArray said;
    while (!said.contains('\n') && child.process.waitForReadyRead(60000))
      said += child.process.readAllStandardOutput();
    QVERIFY2(said.startsWith("READY "), said + child.process.readAllStandardError());
    const int nodesLeft = said.mid(6).trimmed().toInt();
    QVERIFY(QFile::exists(copy));
    QVERIFY(QFile::exists(lock));
    QVERIFY(readAll(copy).contains("RECOVERY_OF"));
    ::kill(child.process.processId(), SIGKILL);
    QVERIFY(child.process.waitForFinished(10000));
    QCOMPARE(child.process.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(lock));

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DialogScript::push("messagebox", button(recover ? QMessageBox::Yes : QMessageBox::No));
    DocumentController* controller = DovApp::activeDocumentController();
    const int nodesSaved = [&] {
      DovSuperDoc probe(nullptr);
      WorkspaceLoader loader(&probe, path);
      return loader.loadFile(true, false, -1) ? int(probe.mainDocument()->allNodes().size()) : -1;
    }();
    QVERIFY(nodesLeft < nodesSaved);
    controller->openFile(path, -1);
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY2(messageTexts().first().startsWith("A recovery file exists for this workspace"),
             qPrintable(messageTexts().join('\n')));
    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->filePath, path);
    QCOMPARE(int(doc->mainDocument()->allNodes().size()), recover ? nodesLeft : nodesSaved);
    QCOMPARE(doc->operationStack->isModified(), recover);
    QCOMPARE(readAll(path), saved);
    QCOMPARE(QFile::exists(copy), recover);
    QVERIFY(QFile::exists(lock));
    // Nothing recovered is kept in the workspace itself.
    QVERIFY(!doc->mainDocument()->parameterValue("RECOVERY_OF", 2).contains("crash_"));

    if (recover)
      DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(controller->closeDocument(false));
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!QFile::exists(lock));
    QCOMPARE(readAll(path), saved);
  }

  // The periodic save writes only a modified workspace; Save removes the
  // copy and keeps the lock; Save As moves copy and lock to the new name;
  // quitting leaves nothing behind.
  void saveSaveAsAndQuitCleanUp()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    DovModelTestHooks::setRecoveryInterval(50);
    DocumentController* controller = DovApp::activeDocumentController();
    DovSuperDoc* doc = superDoc();
    const QString path = doc->filePath;
    const QString copy = DovSuperDocRecoveryManager::copyPathFor(path);
    const QString lock = DovSuperDocRecoveryManager::lockPathFor(path);
    doc->recoveryManager->resetRecoveryTimer();
    QTest::qWait(200);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QFile::exists(lock));

    doc->buildNumber = 24627;
    QVERIFY(deleteEverything());
    QTRY_VERIFY(QFile::exists(copy));
    QVERIFY(readAll(copy).contains("RECOVERY_OF"));
    QVERIFY(controller->save());
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QFile::exists(lock));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(copy));

    const QString renamed = m_dir.filePath("renamed.vxw");
    const QString renamedCopy = DovSuperDocRecoveryManager::copyPathFor(renamed);
    const QString renamedLock = DovSuperDocRecoveryManager::lockPathFor(renamed);
    controller->setModified();
    QTRY_VERIFY(QFile::exists(copy));
    const QStringList filters = DocumentController::saveAsFilterString().split(";;");
    DialogScript::push("savefile", QVariantList{renamed, filters.value(0)});
    QVERIFY(controller->saveAs());
    QCOMPARE(doc->filePath, renamed);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!QFile::exists(lock));
    QVERIFY(QFile::exists(renamedLock));
    QVERIFY(!QFile::exists(renamedCopy));

    controller->setModified();
    QTRY_VERIFY(QFile::exists(renamedCopy));
    DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(DovApp::mainWindow()->close());
    QVERIFY(!QFile::exists(renamedCopy));
    QVERIFY(!QFile::exists(renamedLock));
    QVERIFY(QDir(DovModelTestHooks::recoveryFolder()).isEmpty());
  }

  // A Save As that cannot write leaves the document under its old name, and
  // with it its copy and its lock.
  void failedSaveAsKeepsCopyAndLock()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    DovModelTestHooks::setRecoveryInterval(50);
    DocumentController* controller = DovApp::activeDocumentController();
    DovSuperDoc* doc = superDoc();
    const QString path = doc->filePath;
    const QString copy = DovSuperDocRecoveryManager::copyPathFor(path);
    doc->recoveryManager->resetRecoveryTimer();
    controller->setModified();
    QTRY_VERIFY(QFile::exists(copy));
    // From here only Save As itself may bring the copy back.
    DovModelTestHooks::setRecoveryInterval(0);
    doc->recoveryManager->resetRecoveryTimer();

    const QString target = m_dir.filePath("unwritable.vxw");
    DovModelTestHooks::failNextSave("disk full");
    const QStringList filters = DocumentController::saveAsFilterString().split(";;");
    DialogScript::push("savefile", QVariantList{target, filters.value(0)});
    DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(!controller->saveAs());
    QCOMPARE(doc->filePath, path);
    QVERIFY(QFile::exists(DovSuperDocRecoveryManager::lockPathFor(path)));
    QTRY_VERIFY(QFile::exists(copy));
    QVERIFY(!QFile::exists(DovSuperDocRecoveryManager::lockPathFor(target)));
  }

  // The workspace password typed at the close question reaches the copy
  // only sealed, as it reaches the file.
  void passwordIsSealedInTheCopy()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    DovModelTestHooks::setRecoveryInterval(50);
    DovSuperDoc* doc = superDoc();
    const QString copy = DovSuperDocRecoveryManager::copyPathFor(doc->filePath);
    doc->recoveryManager->resetRecoveryTimer();
    doc->primaryDocument()->globalParameterMgr()->addGlobalParameter(
        "DB_PASSWORD", "GUI PASSWORD DB_PASSWORD Password:", "vexsealed:abc", 1);
    history()->setModified(false);
    DialogScript::push("messagebox", button(QMessageBox::Yes));
    DialogScript::push("query", QVariantMap{{"ws_password", "s3cret"}});
    DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(DovApp::activeDocumentController()->maybeSave());
    QVERIFY(history()->isModified());
    QTRY_VERIFY(QFile::exists(copy));
    const QByteArray written = readAll(copy);
    QVERIFY(!written.contains("s3cret"));
    QVERIFY(written.contains(doc->primaryDocument()->parameterValue("PASSWORD", 2).toUtf8()));
  }

  // A file that a running vexdovel holds is offered as an untitled copy
  // (Yes) or not opened (No); neither takes the other session's lock.
  void fileOpenInAnotherSession_data()
  {
    QTest::addColumn<bool>("openCopy");
    QTest::newRow("copy") << true;
    QTest::newRow("cancel") << false;
  }
  void fileOpenInAnotherSession()
  {
    QFETCH(bool, openCopy);
    const QString path = copySample(m_dir, QString("shared_%1.vxw").arg(QTest::currentDataTag()));
    const QString lock = DovSuperDocRecoveryManager::lockPathFor(path);
    Child other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEX_STANDIN_USER_DIR", m_dir.filePath("other/user"));
    env.insert("VEX_STANDIN_CONFIG_DIR", m_dir.filePath("other/config"));
    env.insert("VEX_STANDIN_TEMP_DIR", m_dir.filePath("other/temp"));
    other.process.setProcessEnvironment(env);
    other.process.start(VEXDOVEL_PATH, {path});
    QVERIFY(other.process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 60000);
    const QByteArray held = readAll(lock);

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DialogScript::push("messagebox", button(openCopy ? QMessageBox::Yes : QMessageBox::No));
    DocumentController* controller = DovApp::activeDocumentController();
    controller->openFile(path, -1);
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY2(messageTexts().first().contains("is open in another session"),
             qPrintable(messageTexts().first()));
    DovSuperDoc* doc = DovApp::activeDocument();
    QVERIFY(doc->filePath.isEmpty());
    QCOMPARE(doc->mainDocument()->allNodes().isEmpty(), !openCopy);
    QCOMPARE(readAll(lock), held);
    QVERIFY(other.process.state() == QProcess::Running);
  }

  // Two sessions that open one workspace at the same moment: one has it,
  // the other is asked about the other session; never both.
  void twoSessionsOpeningTogether()
  {
    const QString path = copySample(m_dir, "together.vxw");
    Child first;
    Child second;
    for (Child* child : {&first, &second}) {
      const QString home = m_dir.filePath(child == &first ? "first" : "second");
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("VEX_STANDIN_USER_DIR", home + "/user");
      env.insert("VEX_STANDIN_CONFIG_DIR", home + "/config");
      env.insert("VEX_STANDIN_TEMP_DIR", home + "/temp");
      child->process.setProcessEnvironment(env);
      child->process.start(QCoreApplication::applicationFilePath(),
                           {kOpenTogether, path, home + "/recovery"});
      QVERIFY(child->process.waitForStarted());
    }
    auto lineOf = [](Child& child) {
      QByteArray said;
      while (!said.contains('\n') && child.process.waitForReadyRead(60000))
        said += child.process.readAllStandardOutput();
      return said.trimmed();
    };
    QCOMPARE(lineOf(first), QByteArray("READY"));
    QCOMPARE(lineOf(second), QByteArray("READY"));
    first.process.write("open\n");
    second.process.write("open\n");
    QVERIFY(first.process.waitForBytesWritten(10000) && second.process.waitForBytesWritten(10000));
    QList<QByteArray> results = {lineOf(first), lineOf(second)};
    std::sort(results.begin(), results.end());
    QCOMPARE(results, QList<QByteArray>({"OPENED 0 ASKED 1", "OPENED 1 ASKED 0"}));
    for (Child* child : {&first, &second}) {
      child->process.write("end\n");
      QVERIFY(child->process.waitForFinished(30000));
      QCOMPARE(child->process.exitCode(), 0);
    }
  }

  // A lock the program cannot take as its own is asked about as a live
  // session: one written on another computer (its process number means
  // nothing here), or a link or folder planted under the lock's name.
  void foreignLockIsAsked_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("openCopy");
    QTest::addColumn<QString>("said");
    QTest::newRow("other host") << "host" << true << "is open in another session";
    QTest::newRow("link") << "link" << false << "cannot be locked";
    QTest::newRow("folder") << "folder" << true << "cannot be locked";
  }
  void foreignLockIsAsked()
  {
    QFETCH(QString, kind);
    QFETCH(bool, openCopy);
    QFETCH(QString, said);
    const QString path = copySample(m_dir, QString("foreign_%1.vxw").arg(kind));
    const QByteArray saved = readAll(path);
    const QString lock = DovSuperDocRecoveryManager::lockPathFor(path);
    if (kind == "host") {
      // The number of a process gone here, on a host that is not this one.
      QProcess gone;
      gone.start("true");
      QVERIFY(gone.waitForStarted());
      const qint64 pid = gone.processId();
      QVERIFY(gone.waitForFinished());
      QFile file(lock);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::number(pid) + "\nvexdovel\nelsewhere.invalid\n");
    } else if (kind == "link") {
      QVERIFY(QFile::link(m_dir.filePath("nowhere"), lock));
    } else {
      QVERIFY(QDir().mkpath(lock));
    }
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DialogScript::push("messagebox", button(openCopy ? QMessageBox::Yes : QMessageBox::No));
    DovApp::activeDocumentController()->openFile(path, -1);
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY2(messageTexts().first().contains(said), qPrintable(messageTexts().first()));
    DovSuperDoc* doc = DovApp::activeDocument();
    QVERIFY(doc->filePath.isEmpty());
    QCOMPARE(doc->mainDocument()->allNodes().isEmpty(), !openCopy);
    QCOMPARE(readAll(path), saved);
    if (kind == "link")
      QVERIFY(QFileInfo(lock).isSymLink());
  }

  // A copy that cannot be read ends the open with a message naming it; the
  // file stays as it was and the copy is set aside, so the next open reads
  // the file as saved.
  void unreadableCopyIsReported()
  {
    const QString path = copySample(m_dir, "damaged.vxw");
    const QByteArray saved = readAll(path);
    const QString copy = DovSuperDocRecoveryManager::copyPathFor(path);
    QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
    QFile damaged(copy);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("VXW0001\n<WORKSPACE FORMAT_VERSION=\"1\"><DOCUMENT_SETTINGS><PROP");
    damaged.close();

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DocumentController* controller = DovApp::activeDocumentController();
    DialogScript::push("messagebox", button(QMessageBox::Ok));
    controller->openFile(path, -1);
    QVERIFY(superDoc()->filePath.isEmpty());
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY2(messageTexts().first().contains(copy) && messageTexts().first().contains("cannot be read"),
             qPrintable(messageTexts().first()));
    QCOMPARE(readAll(path), saved);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(QFile::exists(copy + ".unreadable"));

    controller->openFile(path, -1);
    QCOMPARE(messageTexts().size(), 1);
    QCOMPARE(superDoc()->filePath, path);
    QVERIFY(!history()->isModified());
  }

  // The untitled copy of a session that died is offered at a start without a
  // file: Yes opens it untitled and modified and makes it this session's
  // copy, No deletes it. Opening a file never offers it.
  void untitledCopyOfACrashedSession_data()
  {
    QTest::addColumn<bool>("recover");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void untitledCopyOfACrashedSession()
  {
    QFETCH(bool, recover);
    QProcess gone;
    gone.start("true");
    QVERIFY(gone.waitForFinished());
    const QString orphan =
        DovModelTestHooks::recoveryFolder() + QString("/untitled-%1.vxw").arg(gone.processId());
    QVERIFY(QDir().mkpath(DovModelTestHooks::recoveryFolder()));
    QByteArray text = readAll(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
    QVERIFY(text.contains("<DOCUMENT_SETTINGS>"));
    text.replace("<DOCUMENT_SETTINGS>", "<DOCUMENT_SETTINGS>\n<PROPERTY NAME=\"RECOVERY_OF\" VALUE=\"\"/>");
    QFile f(orphan);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();

    {
      // A start on a file leaves it alone.
      DovApp app;
      app.commandLineInfo().parse({"vexdovel", copySample(m_dir, "other.vxw")});
      QVERIFY(app.init());
      QVERIFY(!superDoc()->filePath.isEmpty());
      QVERIFY(QFile::exists(orphan));
      QVERIFY(messageTexts().isEmpty());
      QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    }

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    DialogScript::push("messagebox", button(recover ? QMessageBox::Yes : QMessageBox::No));
    QVERIFY(app.init());
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY(messageTexts().first().startsWith("A recovery file exists for an untitled workspace"));
    QVERIFY(!QFile::exists(orphan));
    DovSuperDoc* doc = superDoc();
    QVERIFY(doc->filePath.isEmpty());
    QCOMPARE(doc->mainDocument()->allNodes().isEmpty(), !recover);
    QCOMPARE(history()->isModified(), recover);
    QCOMPARE(QFile::exists(DovSuperDocRecoveryManager::copyPathFor(QString())), recover);
    if (recover)
      DialogScript::push("messagebox", button(QMessageBox::No));
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QVERIFY(!QFile::exists(DovSuperDocRecoveryManager::copyPathFor(QString())));
  }

private:
  QTemporaryDir m_dir;
};

int main(int argc, char** argv)
{
  if (argc >= 4 && qstrcmp(argv[1], kCrashSession) == 0)
    return runCrashSession(argc, argv);
  if (argc >= 4 && qstrcmp(argv[1], kOpenTogether) == 0)
    return runOpenTogether(argc, argv);
  QApplication app(argc, argv);
  TestRecovery test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
