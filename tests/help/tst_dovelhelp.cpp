// The authoring program's help entries reach the help viewer: F1 on a
// canvas object starts the viewer at that object's topic when none runs,
// and goes to the running viewer (no second window) when one does; the Help
// menu entries likewise; keys built from category names; a viewer that
// cannot be started is reported.

#include "dovhelptopics.h"
#include "helpmain.h"
#include "qvexhelpapp.h"
#include "sampleprogram.h"

#include <dovnodes.h>
#include <qvexext/qvexhelpassistant.h>
#include <seams/launcher.h>
#include <seams/seamstest.h>
#include <ui/web/helpbrowser.h>
#include <vexuicore/dovsettingsmgr.h>

#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"

#include <QDir>
#include <QGraphicsView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>

#include <csignal>
#include <qdovstatusbar.h>
#include <qvexext/qvexhelpengine.h>

using platform::seams::Launcher;

namespace {

DovTransformerNode* transformerNamed(const QString& name)
{
  for (DovTransformerNode* t : mainDoc()->transformerNodes())
    if (t->name() == name)
      return t;
  return nullptr;
}

// Clicks the object on the canvas and presses F1, as the user does.
void pressF1On(const QString& name)
{
  DovTransformerNode* node = transformerNamed(name);
  QVERIFY(node);
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(node->id());
  QVERIFY(item);
  canvas()->zoomToObject(node->id(), 100);
  QTest::qWait(100);
  DovGraphicsView* view = canvas()->view();
  view->setFocus();
  const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  const auto selected = [&] {
    const QList<const DovObjProps*> objects = canvas()->selectedObjects();
    return objects.size() == 1 && objects.first()->objectId() == node->id();
  };
  QTRY_VERIFY(selected());
  QTest::keyClick(view->viewport(), Qt::Key_F1);
}

QList<platform::seams::LaunchRecord> helpLaunches()
{
  QList<platform::seams::LaunchRecord> out;
  for (const auto& r : Launcher::records())
    if (r.program.endsWith("/vexhelp"))
      out << r;
  return out;
}

void clickHelpEntry(const QString& id)
{
  DovMainWindow* window = DovApp::mainWindow();
  QMenuBar* bar = window->menuBar();
  QMenu* menu = window->helpMenu();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QAction* entry = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == id)
      entry = a;
  QVERIFY2(entry, qPrintable(id));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

} // namespace

class TestDovelHelp : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    Launcher::record(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void f1OnCanvasObjectsReachesOneViewer()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;

    // No viewer runs: it is started at the Clipper's page.
    pressF1On("Clipper");
    QTRY_COMPARE(helpLaunches().size(), 1);
    QCOMPARE(helpLaunches().first().arguments, (QStringList{"VEX_KEYWORD", "vxttopic_Clipper"}));

    // A viewer runs: F1 on the Logger shows its page there; nothing more starts.
    QVEXHelpApp viewer;
    viewer.setStartupArguments(helpLaunches().first().arguments);
    QTRY_COMPARE(viewer.browser()->url().fileName(), QString("clipper.html"));
    pressF1On("Logger");
    QTRY_COMPARE(viewer.browser()->url().fileName(), QString("logger.html"));
    QCOMPARE(helpLaunches().size(), 1);
    // A transformer that has a page of its own shows it.
    pressF1On("AttributeManager");
    QTRY_COMPARE(viewer.browser()->url().fileName(), QString("attributemanager.html"));

    // The Help menu's entries go to the same viewer.
    clickHelpEntry("help_dov_keyboard_shortcuts");
    QTRY_COMPARE(viewer.browser()->url().fileName(), QString("shortcuts.html"));
    clickHelpEntry("help_help_contents");
    QTRY_COMPARE(viewer.browser()->url().fileName(), QString("index.html"));
    QCOMPARE(helpLaunches().size(), 1);
  }

  // A help page that names the key running the workspace names the key the
  // Run menu shows for it.
  void helpPagesNameTheRunMenuKeys()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Exposed);
    if (QTest::currentTestFailed())
      return;
    QMenu* run = DovApp::mainWindow()->runMenu();
    emit run->aboutToShow();
    QStringList menuKeys;
    for (QAction* action : run->actions())
      for (const QKeySequence& key : action->shortcuts())
        menuKeys << key.toString(QKeySequence::PortableText);
    const QRegularExpression runs(R"(([A-Za-z0-9+]+) runs the workspace|run it with ([A-Za-z0-9+]+))");
    const QDir help(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "help");
    int named = 0;
    for (const QString& name : help.entryList({"*.html"}, QDir::Files)) {
      QFile page(help.filePath(name));
      QVERIFY(page.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(page.readAll());
      for (auto it = runs.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        QVERIFY2(menuKeys.contains(key), qPrintable(name + ": " + key + " not in " + menuKeys.join(", ")));
        ++named;
      }
    }
    QVERIFY(named >= 2);
  }

  // The Transformer Description dock starts at the transformer reference;
  // a transformer's page asked for with the help viewer goes to the running
  // viewer as well as into the dock.
  void transformerHelpReachesDockAndViewer()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    auto* description = window->findChild<QTextBrowser*>("TransformerDescriptionBrowser");
    QVERIFY(description);
    QCOMPARE(description->source().fileName(), QString("transformers.html"));
    QVERIFY(description->toPlainText().contains("Transformer Reference"));

    QVEXHelpApp viewer;
    viewer.setStartupArguments({"VEX_KEYWORD", "help_index"});
    window->showTransformerHelp("vxttopic_Logger", false);
    QCOMPARE(description->source().fileName(), QString("logger.html"));
    QVERIFY(QVEXHelpAssistant::instance()->requests().isEmpty());
    window->showTransformerHelp("vxttopic_Clipper", true);
    QCOMPARE(description->source().fileName(), QString("clipper.html"));
    QTRY_COMPARE(viewer.browser()->url().fileName(), QString("clipper.html"));
    QVERIFY(helpLaunches().isEmpty());
    // An empty keyword leaves both as they are.
    window->showTransformerHelp(QString(), true);
    QCOMPARE(description->source().fileName(), QString("clipper.html"));
  }

  // The real viewer program: the first F1 starts it at the Clipper's page,
  // the second hands the Logger's page to it; there is one viewer.
  void f1StartsTheRealViewer()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    Launcher::record(false);
    const QString log = dir.filePath("viewer.log");
    // The viewer started by the program inherits these.
    qputenv("VEX_STANDIN_TEMP_DIR", platform::seams::Folders::tempFolder().toLocal8Bit());
    qputenv("VEX_STANDIN_CONFIG_DIR", platform::seams::Folders::settingsFolder().toLocal8Bit());
    qputenv("VEX_STANDIN_LOG_FILE", log.toLocal8Bit());
    const QByteArray testsuite = qgetenv("VEX_STANDIN_TESTSUITE");
    qunsetenv("VEX_STANDIN_TESTSUITE");
    const auto shown = [&](const char* page) {
      QFile f(log);
      return f.open(QIODevice::ReadOnly) && f.readAll().contains(page);
    };
    pressF1On("Clipper");
    const bool first = QTest::qWaitFor([&] { return shown("clipper.html"); }, 30000);
    pressF1On("Logger");
    const bool second = QTest::qWaitFor([&] { return shown("logger.html"); }, 15000);
    // The viewer's lock names its process.
    QFile lock(vexhelp::lockFilePath());
    qint64 pid = 0;
    if (lock.open(QIODevice::ReadOnly))
      pid = lock.readLine().trimmed().toLongLong();
    qputenv("VEX_STANDIN_TESTSUITE", testsuite);
    qunsetenv("VEX_STANDIN_LOG_FILE");
    qunsetenv("VEX_STANDIN_TEMP_DIR");
    qunsetenv("VEX_STANDIN_CONFIG_DIR");
    if (pid > 0)
      ::kill(pid_t(pid), SIGTERM);
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(pid > 0);
  }

  // Without a viewer to start, the user hears of it.
  void viewerThatCannotStartIsReported()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    Launcher::record(false);
    QSignalSpy unavailable(QVEXHelpAssistant::instance(), &QVEXHelpAssistant::viewerUnavailable);
    QTest::keyClick(DovApp::mainWindow(), Qt::Key_F1);
    QCOMPARE(unavailable.count(), 1);
    QCOMPARE(unavailable.first().first().toStringList(), (QStringList{"VEX_KEYWORD", "dov_index"}));
    QCOMPARE(DovApp::mainWindow()->dovStatusBar()->leftMessage(),
             QString("The help viewer could not be started."));
  }

  void helpKeys_data()
  {
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("key");
    QTest::newRow("blanks and a slash") << "Calculated Values/Strings"
                                        << "vxttopic_Calculated_Values_Strings";
    QTest::newRow("every replaced character") << ":.|@!-=\\/ "
                                              << "vxttopic___________";
    QTest::newRow("ampersand and letters stay") << "Filters & Routers"
                                                << "vxttopic_Filters_&_Routers";
    QTest::newRow("nothing to replace") << "Filters"
                                        << "vxttopic_Filters";
  }
  void helpKeys()
  {
    QFETCH(QString, display);
    QFETCH(QString, key);
    QCOMPARE(dovhelp::categoryHelpKey(display), key);
  }

  void packageAndExchangeKeys()
  {
    QCOMPARE(dovhelp::packageTransformerHelpKey("Splitter"), QString("vexpackage_vxt_Splitter"));
    QCOMPARE(dovhelp::exchangeTransformerHelpKey("Splitter", true), QString("vexpackage_vxt_Splitter"));
    QCOMPARE(dovhelp::exchangeTransformerHelpKey("Splitter", false), QString("vexbrelk_vxt_Splitter"));
    QVERIFY(!dovhelp::showTopic(QString()));
    QVERIFY(QVEXHelpAssistant::instance()->requests().isEmpty());
    // A key the help has no page for travels as a page built from the description.
    QVERIFY(dovhelp::showTransformerTopic("vexbrelk_vxt_Splitter", "Splitter", "Splits <things>."));
    const QStringList request = QVEXHelpAssistant::instance()->requests().last();
    QCOMPARE(request.first(), QString("text/html"));
    QVERIFY(request.last().contains("Splits &lt;things&gt;."));
    QVERIFY(QVEXHelpEngine::instance()->isKeywordForHtml("vexbrelk_vxt_Splitter"));
  }
};

QTEST_MAIN(TestDovelHelp)
#include "tst_dovelhelp.moc"
