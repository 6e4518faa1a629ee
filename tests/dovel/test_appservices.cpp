// The application object's services: the session's log callback, recent
// files and templates across a restart, the load and rename reports and the
// partner-GIS compatibility check.

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovplatform.h"
#include "seams/seamstest.h"
#include "seams/session.h"
#include "vexformat.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using platform::seams::DialogScript;

namespace {

// Calls the session's callback the way the session does, from the thread
// the command runs on.
class LogFromCommandThread : public ui::cmd::Command
{
public:
  // Keeps the pointer only, so the text must outlive the run of the command; the tests pass string
  // literals or null.
  LogFromCommandThread(int level, const char* text) : m_level(level), m_text(text) {}
  void run() override { DovApp::sessionLogCallback(m_level, m_text); }

private:
  int m_level;
  const char* m_text;
};

// Picks the entries whose source and level both match exactly, in the order the log manager holds
// them.
QStringList logTexts(const QString& source, int level)
{
  QStringList texts;
  for (const auto& entry : QVEXLogManager::instance()->entries())
    if (entry.source == source && int(entry.level) == level)
      texts << entry.text;
  return texts;
}

// The manager counts its entries from 1 to count() inclusive, so the first line of the result is
// the newest file.
QStringList recentFiles()
{
  QStringList files;
  QVEXRecentFileManager* manager = DovApp::recentFileManager();
  for (int i = 1; i <= manager->count(); ++i)
    files << manager->getRecentFile(i);
  return files;
}

// Gives the path half of each entry; the second argument of addRecentTemplate() is not compared by
// these tests.
QStringList recentTemplates()
{
  QStringList paths;
  for (const auto& entry : DovApp::recentTemplateManager()->entries())
    paths << entry.first;
  return paths;
}

} // namespace

class TestAppServices : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The same static callback is called directly and from a posted command, and the source tells
  // the two apart: "dov" on the GUI thread, "vexobj" on the command thread. The three different
  // levels let each entry be looked up on its own.
  void sessionLogCallbackNamesItsSourceByThread()
  {
    DovApp app;
    // The log manager is a singleton, so entries from the application's construction or an earlier
    // test would otherwise be counted.
    QVEXLogManager::instance()->clearEntries();
    DovApp::sessionLogCallback(4, "on the GUI thread");
    auto command = std::make_shared<LogFromCommandThread>(6, "on the command thread");
    auto nullText = std::make_shared<LogFromCommandThread>(7, nullptr);
    ui::cmd::Dispatcher::instance()->postCommand(command);
    ui::cmd::Dispatcher::instance()->postCommand(nullText);
    // Commands run in posting order, so once the second has finished the first has too, and one
    // wait covers both.
    QVERIFY(nullText->waitForFinished(5000));
    QCOMPARE(logTexts("dov", 4), QStringList{"on the GUI thread"});
    QCOMPARE(logTexts("vexobj", 6), QStringList{"on the command thread"});
    // A null text is logged as an empty one.
    QCOMPARE(logTexts("vexobj", 7), QStringList{QString()});
  }

  // What the lists hold is read back from the settings by the next run.
  void recentFilesAndTemplatesSurviveARestart()
  {
    {
      // The block ends the first application before the second is built, which makes a restart
      // within one process. Templates are committed explicitly; the recent files need no such call
      // here.
      DovApp app;
      DovApp::addRecentFile("/w/a.vxw");
      DovApp::addRecentFile("/w/b.vxw");
      DovApp::addRecentTemplate("/w/t.vxwt", "/w/t.vxwt");
      DovApp::addRecentTemplate("/w/exchange.vxw", "Roads to Zones");
      DovApp::commitRecentTemplates();
      // Added and removed again in the first run, so the second run must not see it.
      DovApp::addRecentFile("/w/gone.vxw");
      DovApp::removeRecentFile("/w/gone.vxw");
    }
    DovApp app;
    // Newest first; a template file enters the recent files too, an
    // exchange template (".vxw") only the template list.
    QCOMPARE(recentFiles(), (QStringList{"/w/t.vxwt", "/w/b.vxw", "/w/a.vxw"}));
    // Compared as a set, so the order of the templates is left open.
    const QStringList templates = recentTemplates();
    QCOMPARE(QSet<QString>(templates.begin(), templates.end()),
             (QSet<QString>{"/w/t.vxwt", "/w/exchange.vxw"}));

    DovApp::removeRecentTemplate("/w/t.vxwt");
    DovApp::commitRecentTemplates();
    // Reads the list back from the settings, which shows that the removal was committed and did
    // not merely change the list in memory.
    DovApp::recentTemplateManager()->reload();
    QCOMPARE(recentTemplates(), QStringList{"/w/exchange.vxw"});
  }

  // The file a conversion was started for enters no list of recent files,
  // not even as a template.
  void conversionFileIsNotRemembered()
  {
    DovApp app;
    // Parsing is enough here: the bare path becomes the file argument and the switch marks the run
    // as a conversion. Without the switch, adding this ".vxwt" template would also enter it in the
    // recent files.
    app.commandLineInfo().parse({"vexdovel", "/w/t.vxwt", "-CONVERT-TO-VXT"});
    DovApp::addRecentTemplate("/w/t.vxwt", "/w/t.vxwt");
    DovApp::addRecentFile("/w/t.vxwt");
    DovApp::addRecentFile("/w/other.vxw");
    QCOMPARE(recentFiles(), QStringList{"/w/other.vxw"});
    QCOMPARE(recentTemplates(), QStringList{"/w/t.vxwt"});
  }

  // Each change of the recent files must reload the start page once: one reload for adding and one
  // for removing make 2. The spy is attached after init(), so reloads during start-up do not
  // count.
  void startPageFollowsTheRecentFiles()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QSignalSpy reloads(DovApp::mainWindow()->tabWidget(), &DovSuperDocView::startPageReloaded);
    DovApp::addRecentFile("/w/a.vxw");
    DovApp::removeRecentFile("/w/a.vxw");
    QCOMPARE(reloads.size(), 2);
  }

  // A non-empty name puts "Transformer NAME - " in front, with "[version]" unless the version is
  // -1. No message gives "unable to read " with its trailing space, a single message follows on
  // the same line, and several go on lines of their own, indented by four spaces.
  void loadErrorLines_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("file only, no message")
        << "a.vxt"
        << "" << -1 << QStringList() << QStringList{"File a.vxt: unable to read "};
    QTest::newRow("named with version") << "a.vxt"
                                        << "Clipper" << 3 << QStringList{"bad port"}
                                        << QStringList{"Transformer Clipper[3] - File a.vxt: bad port"};
    QTest::newRow("version 0 is shown")
        << "b.vxt"
        << "Clipper" << 0 << QStringList{"x"} << QStringList{"Transformer Clipper[0] - File b.vxt: x"};
    QTest::newRow("no version") << "b.vxt"
                                << "Clipper" << -1 << QStringList()
                                << QStringList{"Transformer Clipper - File b.vxt: unable to read "};
    QTest::newRow("three messages") << "c.vxt"
                                    << "" << -1 << QStringList{"one", "two", "three"}
                                    << QStringList{"File c.vxt: ", "    one", "    two", "    three"};
  }
  void loadErrorLines()
  {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, lines);
    TransformerReadError error;
    error.file = file;
    error.name = name;
    error.version = version;
    error.messages = messages;
    QCOMPARE(DovApp::loadErrorReportLines(error), lines);
  }

  // The report goes to the translation log and consumes the read errors.
  void loadErrorsAreReportedOnce()
  {
    // Declared before the application, so the folder is deleted only after the application is
    // gone.
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.vxdef.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    // Must precede init(), which reads the definition folders.
    TransformerMgr::getTransformerMgr()->setDefinitionFolders({dir.path()});
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init()); // start-up loads the definitions and reports
    QVERIFY(TransformerMgr::getTransformerMgr()->transformerReadErrors().isEmpty());
    QVEXLogFileWidget* log = DovApp::mainWindow()->logWidget();
    // The widget receives its lines through the event loop, so the check is repeated until the
    // text arrives.
    QTRY_VERIFY(log->lines().join("\n").contains("broken.vxdef.json"));
    const int lines = log->lines().size();
    // The first report emptied the error list, so this one has nothing to add. Events are
    // processed before counting, so that a line still under way would be seen.
    DovApp::reportLoadErrors();
    QCoreApplication::processEvents();
    QCOMPARE(log->lines().size(), lines);
  }

  // Names are collected per writer and kind, then reported with attributes before feature types,
  // writers sorted within a kind and names sorted within a writer. SHAPE_2 and 'z z' are recorded
  // first on purpose, yet come after CSV_1 and 'a;b' in the report.
  void renamedNamesAreReportedSortedAsWarnings()
  {
    DovApp app;
    QVEXLogManager::instance()->clearEntries();
    // Tracking has to start before the names are validated, and each name is booked under the
    // writer set last. "my roads" therefore belongs to CSV_1.
    VEXFormat::beginItemRenameTracking();
    VEXFormat::setItemRenameWriter("SHAPE_2");
    VEXFormat::validateAttributeName("z z", {});
    VEXFormat::validateAttributeName("a;b", {});
    VEXFormat::setItemRenameWriter("CSV_1");
    VEXFormat::validateAttributeName("c,d", {});
    VEXFormat::validateFeatTypeName("my roads", {}, nullptr);
    DovApp::reportRenamedNames();
    const QString header = "%1 Writer: Following %2 name(s) were renamed based on format constraints "
                           "for invalid characters, length and case";
    QCOMPARE(logTexts("dov", 6), (QStringList{header.arg("CSV_1", "Attribute"), "- Renamed 'c,d' to 'c_d'",
                                              header.arg("SHAPE_2", "Attribute"), "- Renamed 'a;b' to 'a_b'",
                                              "- Renamed 'z z' to 'z_z'", header.arg("CSV_1", "Feature Type"),
                                              "- Renamed 'my roads' to 'my_roads'"}));

    // The tracking ended: later renames are not collected.
    QVEXLogManager::instance()->clearEntries();
    // Starts a new tracking and ends it with an empty report. The name validated afterwards falls
    // outside it, so the second report is silent too.
    VEXFormat::beginItemRenameTracking();
    DovApp::reportRenamedNames();
    VEXFormat::validateAttributeName("late one", {});
    DovApp::reportRenamedNames();
    QVERIFY(logTexts("dov", 6).isEmpty());
  }

  // The dispatcher hears of a compatibility that differs from the
  // workspace's, and only then.
  void compatibilityCheckNotifiesOnlyADifference()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    ui::cmd::Dispatcher* dispatcher = ui::cmd::Dispatcher::instance();
    DovDoc* primary = DovApp::activeDocument()->primaryDocument();
    // Fixes what the check will find, so only the workspace's value varies below.
    ui::cmd::Dispatcher::scriptOmbrelmapCompat("OMBRELMAPPRO");
    // Taken after init(), so notifications sent during start-up are left out of the comparison.
    const int before = dispatcher->globalStateChangedCount();
    // The workspace's value is taken when the check is posted; the commands
    // run and answer in posting order.
    primary->setParameterValue("OMBRELMAP_COMPATIBILITY", "OMBRELMAPPRO", false);
    // Posted while the values are equal. If the check read the workspace's value only when it ran,
    // it could see the changed one set below, and the count would rise by 2 instead of 1.
    DovApp::applyOmbrelmapCompatibility(); // equal: no notification
    primary->setParameterValue("OMBRELMAP_COMPATIBILITY", "OMBRELMAP_AUTO", false);
    DovApp::applyOmbrelmapCompatibility(); // differs
    QTRY_COMPARE(dispatcher->globalStateChangedCount(), before + 1);
    // The comparison above succeeds at the first notification; the extra 50 ms give a second,
    // unwanted one time to appear.
    QTest::qWait(50);
    QCOMPARE(dispatcher->globalStateChangedCount(), before + 1);
  }
};

QTEST_MAIN(TestAppServices)
#include "test_appservices.moc"
