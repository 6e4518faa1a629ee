// The authoring program's ways into the data-inspection program: Tools ▸
// VEX Lookrin... asks for the running viewer to be reused; with the
// embedded preview off, datasets go over as a viewspace file; a program
// that cannot start is reported in a box and its hand-over file removed.

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovvisualizermanager.h"

#include <qvexjsonviewspacesaver.h>
#include <seams/launcher.h>
#include <seams/seamstest.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using platform::seams::DialogScript;
using platform::seams::Folders;
using platform::seams::Launcher;

namespace {
QStringList viewspaces() { return QDir(Folders::tempFolder()).entryList({"dov-viewspace-*"}, QDir::Files); }

QAction* toolsEntry(DovMainWindow* window, const QString& id)
{
  for (QAction* a : window->toolsMenu()->actions())
    if (a->objectName() == id)
      return a;
  return nullptr;
}
} // namespace

class TestDovelLookrin : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup()
  {
    Folders::setInstallFolder(QString());
    VEX_SEAMS_CHECK();
  }

  void toolsEntryReusesTheViewer()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Launcher::record(true);
    QAction* entry = toolsEntry(DovApp::mainWindow(), "ToolsLaunchInspector");
    QVERIFY(entry);
    entry->trigger();
    entry->trigger();
    QCOMPARE(Launcher::records().size(), 2);
    for (const auto& r : Launcher::records()) {
      QCOMPARE(r.programKind, 1);
      QCOMPARE(r.arguments, QStringList{"--single-application"});
    }

    // No program to start: a box says so.
    Launcher::record(false);
    QTemporaryDir empty;
    Folders::setInstallFolder(empty.path() + "/");
    DialogScript::push("messagebox", QMessageBox::Ok);
    entry->trigger();
    QCOMPARE(DialogScript::records().size(), 1);
    QCOMPARE(DialogScript::records().first().texts.first(), QString("VEX Lookrin could not be started."));
  }

  void handOverWithoutPreview()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    ui::core::SettingsManager::instance()->testEnvironment = false;
    DovSettingsMgr::setUseEmbeddedLookrin(false);
    DovVisualizerManager* manager = DovApp::mainWindow()->visualizerManager();
    Launcher::record(true);
    manager->visualizeDataset("VXS", {"/d/a.vxs"}, {}, false, false);
    QCOMPARE(Launcher::records().size(), 1);
    const QString path = Launcher::records().first().arguments.last();
    QVERIFY(Launcher::records().first().arguments.contains("--single-application"));
    QVEXViewspace viewspace;
    QVERIFY(QVEXJsonViewspaceSaver::loadFromFile(path, viewspace));
    QCOMPARE(viewspace.views().first().datasets.first().dataset, QString("/d/a.vxs"));

    // The program cannot start: a box, and the viewspace does not stay.
    Launcher::record(false);
    QTemporaryDir empty;
    Folders::setInstallFolder(empty.path() + "/");
    const QStringList before = viewspaces();
    DialogScript::push("messagebox", QMessageBox::Ok);
    manager->visualizeDataset("VXS", {"/d/a.vxs"}, {}, false, false);
    QCOMPARE(DialogScript::records().size(), 1);
    QCOMPARE(DialogScript::records().first().texts.first(), QString("VEX Lookrin could not be started."));
    QCOMPARE(viewspaces(), before);
    ui::core::SettingsManager::instance()->testEnvironment = true;
  }
};

QTEST_MAIN(TestDovelLookrin)
#include "tst_dovellookrin.moc"
