// File > Send To on the real window: the copy is written to a folder only
// the user can read, handed to the mail program as an attachment, and
// removed when the program ends; the workspace on disk is not touched.

#include "dovconstactions.h"

#include "sampleprogram.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using platform::seams::Launcher;

// Triggers the Send To action twice on an opened sample workspace while Launcher records, then
// works back from each recorded command line to the attached copy. Each copy is checked for its
// name, leading bytes and folder permissions, and the original is compared with the bytes read
// beforehand.
class TestSendMail : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void copyHandedToMailProgram()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    // A failed check inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
      return;
    const QString workspace = superDoc()->filePath;
    QFile original(workspace);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    QAction* send = nullptr;
    for (QAction* action : DovApp::mainWindow()->fileMenu()->actions())
      if (action->objectName() == dovconst::kActFileSendTo)
        send = action;
    QVERIFY(send);
    Launcher::record(true);
    send->trigger();
    // Sending the same workspace again must give a second copy at a different path.
    send->trigger();
    const QList<platform::seams::LaunchRecord> launches = Launcher::records();
    QCOMPARE(launches.size(), 2);
    QStringList copies;
    for (const auto& launch : launches) {
      QCOMPARE(launch.via, QString("RunCommandline"));
      QCOMPARE(launch.program, QString("xdg-email"));
      const qsizetype at = launch.arguments.indexOf("--attach");
      // Without this check a missing option gives -1, and at + 1 would pick argument 0 as the
      // path.
      QVERIFY(at >= 0);
      const QString copy = launch.arguments.value(at + 1);
      QCOMPARE(QFileInfo(copy).fileName(), QFileInfo(workspace).fileName());
      QCOMPARE(launch.arguments.value(launch.arguments.indexOf("--subject") + 1),
               QFileInfo(workspace).fileName());
      QFile attached(copy);
      QVERIFY(attached.open(QIODevice::ReadOnly));
      QVERIFY(attached.readAll().startsWith("VXW0001"));
      const QFileInfo folder(QFileInfo(copy).absolutePath());
      // The mask must leave nothing: a folder with mode 0700 gives 0, while 0750 leaves ReadGroup
      // and ExeGroup and fails.
      QCOMPARE(folder.permissions() &
                   (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
               QFileDevice::Permissions());
      copies << copy;
    }
    QVERIFY(copies.first() != copies.last());
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), before);

    DovApp::activeDocumentController()->removeMailCopies();
    // The folder itself must be gone, so deleting just the file inside it would fail.
    for (const QString& copy : std::as_const(copies))
      QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));
    Launcher::record(false);
  }
};

QTEST_MAIN(TestSendMail)
#include "tst_sendmail.moc"
