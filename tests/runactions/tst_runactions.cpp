// The run commands on the real main window and engine: partial runs by key
// (from, to, just, between) with feature caching on and off, checked against
// the objects the engine was told to run; the stale-upstream and variable
// retriever questions both ways; the question about the file limit; the
// graph walks behind them; the hover marks of the objects a run would run;
// the Run menu and the run button's menu.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentgraphicsitem.h"
#include "dovfileactions.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovobjectstorunhighlighter.h"
#include "dovpromptbeforerunmode.h"
#include "dovrunaction.h"
#include "dovrunbreakpointmode.h"
#include "dovrunfeaturecachingmode.h"
#include "dovrunfulltranslationaction.h"
#include "dovrunpauseworkspaceaction.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtranswndmgr.h"
#include "enginetesthelpers.h"
#include "invalidupstreamcachesearcher.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/resource.h>

using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

using Ids = QList<DovObjectID>;

const QString kFixture = QStringLiteral(VEX_RUNACTIONS_FIXTURES "/runactions.vxw");

void setCaching(bool on)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"),
                                                  on);
}

void showActive(QWidget* window)
{
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
}

// Copies the workspace into the folder, opens it and shows its canvas with
// every object in view.
DovMainDoc* openWorkspace(const QTemporaryDir& dir, const QString& source = kFixture)
{
  const QString target = dir.filePath("plan.vxw");
  QFile::copy(source, target);
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(target, -1);
  DovSuperDoc* doc = DovApp::activeDocument();
  DovApp::mainWindow()->tabWidget()->setActiveDocument(doc->primaryDocument());
  DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
  if (canvas) {
    (void)QTest::qWaitFor([canvas] { return !canvas->scene()->itemsBoundingRect().isEmpty(); }, 10000);
    canvas->zoomToExtents();
  }
  return doc->mainDocument();
}

DovNetworkNode* node(DovDoc* doc, DovObjectID id)
{
  return dynamic_cast<DovNetworkNode*>(doc->objectWithID(id));
}

// Gives the output ports of the nodes up-to-date feature caches, as a
// caching run that carried features through them leaves them.
void makeCachesUpToDate(DovSuperDoc* superDoc, const Ids& ids)
{
  if (ids.isEmpty())
    return;
  DovFeatureCacheManager* caches = superDoc->featureCacheManager;
  QVERIFY(caches);
  caches->validateCacheDir();
  const bool was = ui::core::SettingsManager::instance()->getRunWithFeatureCaching();
  setCaching(true);
  superDoc->objectsToRun.clear();
  for (DovObjectID id : ids)
    superDoc->objectsToRun << node(superDoc->mainDocument(), id);
  caches->updateCacheBeforeRun();
  for (DovObjectID id : ids)
    for (DovFeatPort* port : node(superDoc->mainDocument(), id)->outputs()) {
      QFile file(port->featureStoreFile());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("#VXS 1 {\"featureType\":\"t\"}\n");
    }
  caches->updateCacheAfterRun(DovFeatureCacheManager::Succeeded);
  superDoc->objectsToRun.clear();
  for (DovObjectID id : ids)
    for (DovFeatPort* port : node(superDoc->mainDocument(), id)->outputs())
      QCOMPARE(port->cacheState(), int(DovObjProps::CacheUpToDate));
  setCaching(was);
}

// The node ids the engine was told to run ("OBJECTS" of the RUN element).
QSet<DovObjectID> runObjects(const QJsonObject& run)
{
  QSet<DovObjectID> ids;
  const QString text = run.value("run").toObject().value("OBJECTS").toString();
  for (const QString& id : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    ids.insert(id.toULongLong());
  return ids;
}

// Selects the objects on the canvas and waits until the polled shortcut
// actions have seen the selection.
void select(DovCanvas* canvas, const Ids& ids)
{
  canvas->setObjectsSelected({}, canvas->visibleObjects().values());
  canvas->selectObjects(ids);
  canvas->view()->setFocus();
  QTest::qWait(450); // two idle ticks
}

QStringList boxTexts()
{
  QStringList texts;
  for (const DialogRecord& record : DialogScript::records())
    if (record.kind == QLatin1String("messagebox") && !record.texts.isEmpty())
      texts << record.texts.first();
  return texts;
}

QString boxInformative(const QString& text)
{
  for (const DialogRecord& record : DialogScript::records())
    if (record.kind == QLatin1String("messagebox") && !record.texts.isEmpty() && record.texts.first() == text)
      return record.texts.value(1);
  return QString();
}

QSet<DovObjectID> toSet(const Ids& ids) { return QSet<DovObjectID>(ids.cbegin(), ids.cend()); }

// The ids of the canvas items that carry the run mark.
QSet<DovObjectID> markedIds(DovCanvas* canvas, DovDoc* doc)
{
  QSet<DovObjectID> marked;
  for (DovObject* object : doc->getAllObjects()) {
    // The mark is on the object's item when it can be selected (a
    // connection), else on its top-level item (a node, whose own item is its
    // banner).
    DovGraphicsItem* item = canvas->sceneController()->itemForObject(object->id());
    if (item && !(item->flags() & QGraphicsItem::ItemIsSelectable))
      item = item->topLevelItem();
    QList<int> stack;
    if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
      stack = top->highlightStack();
    else if (auto* component = dynamic_cast<DovComponentGraphicsItem*>(item))
      stack = component->highlightStack();
    if (stack.contains(int(DovObjProps::IncludeInRun)))
      marked.insert(object->id());
  }
  return marked;
}

QAction* findAction(QWidget* widget, const QString& id)
{
  for (QAction* action : widget->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

// A workspace of `count` Logger transformers, one output each.
QString writeLoggers(const QTemporaryDir& dir, int count)
{
  QString xml =
      QStringLiteral("VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<WORKSPACE FORMAT_VERSION=\"1\" VEX_BUILD_NUM=\"24627\" TYPE=\"0\" NEXT_ID=\"%1\">\n"
                     "<DOCUMENT TITLE=\"Main\" GUID=\"\" IS_VISIBLE=\"true\" ZOOM_SCALE=\"100\" "
                     "VIEW_POSITION=\"0 0\" UID=\"doc-Main\"><PROPERTIES>"
                     "<PROPERTY NAME=\"VEX_DOCUMENT_GUID\" VALUE=\"5d1e6c0a-1111-4a51-9e0f-0b7c1a2d3e41\"/>"
                     "</PROPERTIES><TRANSFORMERS>\n")
          .arg(count + 2);
  for (int i = 1; i <= count; ++i)
    xml += QStringLiteral(
               "<TRANSFORMER ID=\"%1\" UID=\"64-%1\" TYPE=\"Logger\" VERSION=\"1\" NAME=\"Logger_%1\" "
               "POSITION=\"%2 %3\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" "
               "PARMS_EDITED=\"false\" LAST_PARM_EDIT=\"24000\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">"
               "<XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Logger_%1\"/>"
               "<XFORM_PARM PARM_NAME=\"LOG_LEVEL\" PARM_VALUE=\"Information\"/>"
               "<PORT ID=\"%1.1\" DIR=\"in\" NAME=\"Input\"/><PORT ID=\"%1.2\" DIR=\"out\" "
               "NAME=\"Logged\"/></TRANSFORMER>\n")
               .arg(i)
               .arg((i % 32) * 300)
               .arg(-(i / 32) * 200);
  xml += QStringLiteral("</TRANSFORMERS></DOCUMENT></WORKSPACE>\n");
  const QString path = dir.filePath(QStringLiteral("loggers.vxw"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(xml.toUtf8());
  return path;
}

// Sets the soft limit of open files for the life of the object.
class FileLimit
{
public:
  explicit FileLimit(rlim_t soft)
  {
    getrlimit(RLIMIT_NOFILE, &m_saved);
    rlimit changed = m_saved;
    changed.rlim_cur = soft;
    m_ok = setrlimit(RLIMIT_NOFILE, &changed) == 0;
  }
  ~FileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
  bool ok() const { return m_ok; }

private:
  rlimit m_saved{};
  bool m_ok = false;
};

const QString kStale = QStringLiteral("Caches required to run translation are missing or stale");
const QString kRetriever = QStringLiteral("VariableRetriever used without corresponding VariableSetter");
const QString kFileLimit = QStringLiteral("Reaching File Limit");

} // namespace

class TestRunActions : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    m_record = std::make_unique<QTemporaryDir>();
    qputenv("VEX_STANDIN_ENGINE_RECORD", m_record->filePath("record.jsonl").toLocal8Bit());
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    setCaching(false);
  }
  void cleanup()
  {
    setCaching(false);
    VEX_SEAMS_CHECK();
  }

  // The graph walks on the fixture: closures, links, the run kinds of a
  // node, custom-transformer contents and the stale-cache search.
  void closures()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainDoc* doc = openWorkspace(dir);
    QVERIFY(doc);
    auto ids = [](const QSet<DovObject*>& objects) {
      QSet<DovObjectID> result;
      for (DovObject* object : objects)
        result.insert(object->id());
      return result;
    };
    // Downstream of the zones reader: the node, all below it and the links
    // leaving each of them.
    QCOMPARE(ids(DovRunAction::downstreamObjects({node(doc, 2)}, 0)),
             toSet({2, 4, 5, 6, 21, 22, 9, 10, 11, 23, 24}));
    QCOMPARE(ids(DovRunAction::upstreamObjects({node(doc, 4)}, 0)), toSet({4, 3, 1, 2, 7, 8, 9}));
    // Enabled connections only: what lies only beyond a disabled link is left out.
    doc->objectWithID(11)->setEnabled(false);
    QCOMPARE(ids(DovRunAction::downstreamObjects({node(doc, 4)}, 2)), toSet({4, 6, 10}));
    QCOMPARE(ids(DovRunAction::upstreamLinks(node(doc, 5), 2)), QSet<DovObjectID>());
    QCOMPARE(ids(DovRunAction::upstreamLinks(node(doc, 5), 0)), toSet({11}));
    doc->objectWithID(11)->setEnabled(true);
    // Run kinds: inputs offer "to", none "just"; outputs add "from".
    QCOMPARE(DovRunAction::runKindsFor(node(doc, 2)), (QList<int>{2, 0}));
    QCOMPARE(DovRunAction::runKindsFor(node(doc, 3)), (QList<int>{1, 0}));
    QCOMPARE(DovRunAction::runKindsFor(node(doc, 6)), (QList<int>{1}));
    // A custom transformer's definition is walked once.
    QSet<DovDoc*> visited;
    auto* zoneFilter = dynamic_cast<DovTransformerNode*>(doc->objectWithID(20));
    QVERIFY(zoneFilter && zoneFilter->subDocument());
    QCOMPARE(ids(DovRunAction::subDocumentObjects(zoneFilter->subDocument(), 0, visited)),
             toSet({15, 16, 17, 18, 19}));
    QCOMPARE(visited.size(), 1);
    // Ids: missing and non-node ids are skipped, the order kept.
    QCOMPARE(DovRunAction::nodesForIds(doc, {5, 999, 11, 3}).size(), 2);
    QCOMPARE(DovRunAction::nodesForIds(doc, {5, 999, 11, 3}).first()->id(), DovObjectID(5));
    QCOMPARE(DovRunAction::canvasObjectsForIds(doc, {5, 999, 11}).size(), 2);

    // Stale search: through stale nodes, nearest first; not past an
    // up-to-date node; start nodes never examined.
    InvalidUpstreamCacheSearcher none;
    none.traverseNetwork(QList<DovNetworkNode*>{node(doc, 4)});
    QList<DovObjectID> stale;
    for (DovNetworkNode* found : none.staleNodes())
      stale << found->id();
    QCOMPARE(toSet(stale), toSet({1, 2, 3}));
    QVERIFY(stale.indexOf(3) < stale.indexOf(1)); // a chain: the nearer first
    makeCachesUpToDate(DovApp::activeDocument(), {3});
    InvalidUpstreamCacheSearcher behindUpToDate;
    behindUpToDate.traverseNetwork(QList<DovNetworkNode*>{node(doc, 4)});
    QCOMPARE(behindUpToDate.staleNodes().size(), 1);
    QCOMPARE(behindUpToDate.staleNodes().first()->id(), DovObjectID(2));
    InvalidUpstreamCacheSearcher start;
    start.traverseNetwork(QList<DovNetworkNode*>{node(doc, 1)});
    QVERIFY(start.staleNodes().isEmpty());
  }

  // Partial runs by key on the real window: the nodes the engine runs, the
  // questions asked and what each answer does.
  void partialRuns_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("caching");
    QTest::addColumn<Ids>("selected");
    QTest::addColumn<Ids>("upToDate");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<Ids>("runs"); // empty: no run

    const QStringList none;
    QTest::newRow("from, upstream up to date")
        << "F6" << true << Ids{4} << Ids{1, 2, 3, 21} << QStringList{"Yes"} << QStringList{kRetriever}
        << Ids{4, 5, 6, 22};
    QTest::newRow("from, stale upstream, run adds it")
        << "F6" << true << Ids{4} << Ids{} << QStringList{"Yes", "Yes"} << QStringList{kStale, kRetriever}
        << Ids{1, 2, 3, 4, 5, 6, 22};
    QTest::newRow("from, stale upstream, cancel")
        << "F6" << true << Ids{4} << Ids{} << QStringList{"No"} << QStringList{kStale} << Ids{};
    QTest::newRow("from, caching off") << "F6" << false << Ids{4} << Ids{} << none << none << Ids{};
    QTest::newRow("from, bookmark and its contents")
        << "F6" << true << Ids{13} << Ids{} << none << none << Ids{1, 2, 3, 4, 5, 6, 21, 22};
    QTest::newRow("retriever with a setter")
        << "F6" << true << Ids{5, 21} << Ids{1, 2, 3, 4} << none << none << Ids{5, 21, 22};
    QTest::newRow("retriever alone, cancel")
        << "F6" << true << Ids{5} << Ids{1, 2, 3, 4} << QStringList{"No"} << QStringList{kRetriever} << Ids{};
    QTest::newRow("to, caching off, stale chain included")
        << "Shift+F6" << false << Ids{5} << Ids{} << none << none << Ids{1, 2, 3, 4, 5};
    QTest::newRow("to, caching on, up to date upstream")
        << "Shift+F6" << true << Ids{5} << Ids{1, 2, 3} << none << none << Ids{4, 5};
    QTest::newRow("just, a reader") << "Ctrl+Alt+F6" << true << Ids{2} << Ids{} << none << none << Ids{2};
    QTest::newRow("just, a node with inputs")
        << "Ctrl+Alt+F6" << true << Ids{3} << Ids{1} << none << none << Ids{};
    QTest::newRow("just, caching off") << "Ctrl+Alt+F6" << false << Ids{2} << Ids{} << none << none << Ids{};
    QTest::newRow("between") << "Ctrl+Shift+F6" << true << Ids{1, 4} << Ids{2} << none << none
                             << Ids{1, 3, 4};
    QTest::newRow("between, stale upstream") << "Ctrl+Shift+F6" << true << Ids{3, 4} << Ids{}
                                             << QStringList{"Yes"} << QStringList{kStale} << Ids{1, 2, 3, 4};
    QTest::newRow("between, one node") << "Ctrl+Shift+F6" << true << Ids{4} << Ids{} << none << none << Ids{};
    QTest::newRow("between, caching off")
        << "Ctrl+Shift+F6" << false << Ids{1, 4} << Ids{} << none << none << Ids{};
    // Run Workspace with caching on: the nodes whose caches are not up to
    // date, and the nodes without outputs (which keep no cache) that they feed.
    QTest::newRow("workspace, every cache up to date")
        << "F5" << true << Ids{} << Ids{1, 2, 3, 4, 5, 20, 21, 22} << none << none << Ids{};
    QTest::newRow("workspace, one stale node")
        << "F5" << true << Ids{} << Ids{1, 2, 3, 5, 20, 21, 22} << QStringList{"Yes"}
        << QStringList{kRetriever} << Ids{4, 5, 6, 22};
  }
  void partialRuns()
  {
    QFETCH(QString, key);
    QFETCH(bool, caching);
    QFETCH(Ids, selected);
    QFETCH(Ids, upToDate);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, questions);
    QFETCH(Ids, runs);

    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openWorkspace(dir);
    makeCachesUpToDate(DovApp::activeDocument(), upToDate);
    setCaching(caching);
    DovCanvas* canvas = window->currentCanvas();
    select(canvas, selected);
    for (const QString& answer : answers)
      DialogScript::push("messagebox", answer);

    QTest::keySequence(canvas->view(), QKeySequence(key));
    QCOMPARE(boxTexts(), questions);
    // The stale question names the stale nodes, the nearer of a chain first.
    const QString staleList = boxInformative(kStale);
    if (QByteArray(QTest::currentDataTag()).startsWith("from, stale"))
      QVERIFY2(staleList.contains("<li>AttributeManager</li>") && staleList.contains("<li>roads</li>") &&
                   staleList.contains("<li>zones</li>") &&
                   staleList.indexOf("AttributeManager") < staleList.indexOf("roads"),
               qPrintable(staleList));
    if (QByteArray(QTest::currentDataTag()) == "between, stale upstream")
      QVERIFY2(staleList.contains("<li>roads</li>") && staleList.contains("<li>zones</li>"),
               qPrintable(staleList));
    if (runs.isEmpty()) {
      if (key == "F5")
        QTRY_VERIFY(window->logWidget()->lines().contains(
            "Nothing to run for translation. All caches are up-to-date."));
      QTest::qWait(300);
      QVERIFY(!window->isTranslationRunning());
      QVERIFY(enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).isEmpty());
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).size(), 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isTranslationRunning(), 15000);
    const QJsonObject run =
        enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).first();
    QCOMPARE(runObjects(run), toSet(runs));
    QCOMPARE(run.value("run").toObject().value("CACHING").toString(),
             caching ? QString("true") : QString("false"));
  }

  // The question about the number of cached outputs: 512 outputs under a
  // limit of 1024 files run without it; 513 ask, "Cancel" runs nothing and
  // "Run" runs them all.
  void fileLimit_data()
  {
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("512") << 512 << QString() << true;
    QTest::newRow("513, cancel") << 513 << "No" << false;
    QTest::newRow("513, run") << 513 << "Yes" << true;
  }
  void fileLimit()
  {
    QFETCH(int, outputs);
    QFETCH(QString, answer);
    QFETCH(bool, runs);
    FileLimit limit(1024);
    QVERIFY(limit.ok());
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    openWorkspace(dir, writeLoggers(dir, outputs));
    setCaching(true);
    DovCanvas* canvas = window->currentCanvas();
    canvas->selectAll();
    canvas->view()->setFocus();
    QTest::qWait(450);
    if (!answer.isEmpty())
      DialogScript::push("messagebox", answer);
    QTest::keySequence(canvas->view(), QKeySequence("F6"));
    if (answer.isEmpty()) {
      QVERIFY(boxTexts().isEmpty());
    } else {
      QCOMPARE(boxTexts(), QStringList{kFileLimit});
      const QString informative = boxInformative(kFileLimit);
      QVERIFY2(informative.contains("cache limit of 512 outputs") && informative.contains("(currently 513)"),
               qPrintable(informative));
      QCOMPARE(DialogScript::records().last().title, QString("Running With Feature Caching Enabled"));
    }
    if (!runs) {
      QTest::qWait(300);
      QVERIFY(enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).isEmpty());
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).size(), 1, 30000);
    QCOMPARE(
        runObjects(enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).first())
            .size(),
        outputs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isTranslationRunning(), 30000);
  }

  // The file-limit rule itself: no limit, only network nodes outside
  // collapsed bookmarks count.
  void fileLimitCounting()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainDoc* doc = openWorkspace(dir);
    DovMainWindow* window = DovApp::mainWindow();
    // Clipper (3 outputs, its rejected port among them), a connection and an
    // annotation under a limit of 3 files: one output allowed, three counted.
    const QList<DovObject*> objects{doc->objectWithID(4), doc->objectWithID(10), doc->objectWithID(14)};
    {
      FileLimit limit(3);
      QVERIFY(limit.ok());
      DialogScript::push("messagebox", "No");
      QVERIFY(!window->confirmCachingRun(objects));
      QVERIFY(boxInformative(kFileLimit).contains("(currently 3)"));
      QVERIFY(window->confirmCachingRun({doc->objectWithID(10), doc->objectWithID(14)}));
    }
    {
      // A platform that reports no limit: no question.
      FileLimit limit(0);
      QVERIFY(limit.ok());
      QVERIFY(window->confirmCachingRun(objects));
    }
    QCOMPARE(boxTexts().size(), 1);
  }

  // Hovering a run command marks exactly the objects it would run; leaving
  // it, or hovering another entry, removes the marks.
  void hoverMarksObjectsToRun()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    showActive(window);
    DovMainDoc* doc = openWorkspace(dir);
    makeCachesUpToDate(DovApp::activeDocument(), {1, 2, 3, 21});
    setCaching(true);
    DovCanvas* canvas = window->currentCanvas();
    select(canvas, {4});

    QMenu* selected = window->runMenu()->findChild<QMenu*>("Run Selected");
    QVERIFY(selected);
    auto* from = qobject_cast<DovRunAction*>(findAction(selected, "FileRunFrom"));
    auto* to = qobject_cast<DovRunAction*>(findAction(selected, "FileRunTo"));
    QVERIFY(from && to);
    QTRY_VERIFY(from->isEnabled());
    // The user opens Run > Run Selected and rests on "Run From Selected".
    QTest::mouseClick(window->menuBar(), Qt::LeftButton, {},
                      window->menuBar()->actionGeometry(window->runMenu()->menuAction()).center());
    QTRY_VERIFY(window->runMenu()->isVisible());
    window->runMenu()->setActiveAction(selected->menuAction());
    QTRY_VERIFY(selected->isVisible());
    QTest::mouseMove(selected, selected->actionGeometry(from).center());
    QTRY_VERIFY(DovObjectsToRunHighlighter::activeHighlighter());
    // Clipper, what lies below it and the connections into and out of them.
    const QSet<DovObjectID> fromSet = toSet({4, 5, 6, 22, 8, 9, 10, 11, 24});
    QCOMPARE(markedIds(canvas, doc), fromSet);
    QVERIFY(window->grab().save(QDir::temp().filePath("runactions-hover.png")));
    // Another entry: its own objects only.
    QTest::mouseMove(selected, selected->actionGeometry(to).center());
    QTRY_COMPARE(markedIds(canvas, doc), toSet({4, 8, 9}));
    // Leaving the menu removes every mark.
    selected->hide();
    window->runMenu()->hide();
    QTRY_VERIFY(!DovObjectsToRunHighlighter::activeHighlighter());
    QCOMPARE(markedIds(canvas, doc), QSet<DovObjectID>());
  }

  // The Run menu and the run button's menu list their commands in order.
  void runMenuEntries()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    QMenu* selected = window->runMenu()->findChild<QMenu*>("Run Selected");
    QVERIFY(selected);
    QCOMPARE(selected->title(), QString("Run &Selected"));
    QStringList ids;
    QStringList keys;
    for (QAction* action : selected->actions()) {
      ids << action->objectName();
      keys << action->shortcut().toString(QKeySequence::PortableText);
      QCOMPARE(action->parent(), selected);
    }
    QCOMPARE(ids, (QStringList{"FileRunFrom", "FileRunThis", "FileRunTo", "FileRunBetween"}));
    QCOMPARE(keys, (QStringList{"F6", "Ctrl+Alt+F6", "Shift+F6", "Ctrl+Shift+F6"}));
    QCOMPARE(selected->actions().first()->text(), QString("Run &From Selected"));
    QCOMPARE(selected->actions().first()->toolTip(), QString("Run From Selected"));
    // Each partial run shows its own drawn picture.
    QSet<QByteArray> pictures;
    for (const char* key : {"from", "this", "to", "between"}) {
      const QString path = QString(":/images/translation_run_%1.svg").arg(key);
      QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    for (QAction* action : selected->actions()) {
      const QImage image = action->icon().pixmap(24, 24).toImage();
      QVERIFY(!image.isNull());
      pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(pictures.size(), 4);
    QVERIFY(findAction(window->runMenu(), "ViewFeatureCounts"));
    // The partial runs are registered under "Run" and polled by their keys.
    const QList<QAction*> run = window->toolBarManager()->actions("Run");
    QVERIFY(run.contains(selected->actions().first()));
    QVERIFY(window->shortcutActions().contains(qobject_cast<QVEXAction*>(selected->actions().first())));
  }

  // The Run/Pause command, Rerun, Stop and the three run-mode toggles in
  // each state of the window: what each offers, whether it is enabled and
  // checked. Idle with every cache up to date, Run stays enabled and only
  // reports that there is nothing to run.
  void runStateTable_data()
  {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("runEnabled");
    QTest::addColumn<bool>("rerunEnabled");
    QTest::addColumn<bool>("stopEnabled");
    QTest::addColumn<bool>("togglesEnabled");
    using A = DovRunPauseWorkspaceAction;
    QTest::newRow("idle") << "idle" << int(A::ShowsRun) << "&Run Workspace"
                          << "Run Workspace" << true << true << false << true;
    QTest::newRow("idle, caching on, caches up to date")
        << "upToDate" << int(A::ShowsCachesUpToDate) << "&Run Workspace"
        << "Feature Caches are up-to-date\nFeature Caching is on" << true << true << false << true;
    QTest::newRow("running") << "running" << int(A::ShowsPause) << "Pause"
                             << "Pause Translation" << true << false << true << false;
    QTest::newRow("paused") << "paused" << int(A::ShowsContinue) << "&Continue"
                            << "Continue running translation" << true << false << true << false;
    QTest::newRow("debugging, no breakpoint reached") << "debugging" << int(A::ShowsRun) << "&Run Workspace"
                                                      << "Run Workspace" << false << false << true << false;
  }
  void runStateTable()
  {
    QFETCH(QString, state);
    QFETCH(int, display);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(bool, runEnabled);
    QFETCH(bool, rerunEnabled);
    QFETCH(bool, stopEnabled);
    QFETCH(bool, togglesEnabled);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    DovMainDoc* doc = openWorkspace(dir);
    QVERIFY(doc);
    if (state == "upToDate") {
      // Nodes without outputs keep no cache: with every cache up to date
      // nothing feeds them anew, so they do not run either.
      Ids all;
      for (DovNetworkNode* n : doc->networkNodes())
        if (!n->outputs().isEmpty())
          all << n->id();
      makeCachesUpToDate(DovApp::activeDocument(), all);
      setCaching(true);
    }
    window->setTranslationRunning(state == "running" || state == "paused" || state == "debugging");
    window->setTranslationPaused(state == "paused");
    window->setDebugging(state == "debugging");

    DovRunPauseWorkspaceAction run(window, nullptr);
    DovRunFullTranslationAction rerun(window, nullptr);
    DovFileStopAction stop(window);
    DovPromptBeforeRunMode prompt(nullptr);
    DovRunFeatureCachingMode caching(nullptr);
    DovRunBreakpointMode breakpoints(nullptr);
    for (QVEXAction* action :
         std::initializer_list<QVEXAction*>{&run, &rerun, &stop, &prompt, &caching, &breakpoints})
      action->updateState();
    QCOMPARE(run.displayState(), display);
    QCOMPARE(run.text(), text);
    QCOMPARE(run.toolTip(), tip);
    QCOMPARE(run.isEnabled(), runEnabled);
    QCOMPARE(rerun.isEnabled(), rerunEnabled);
    QCOMPARE(stop.isEnabled(), stopEnabled);
    for (QAction* toggle : std::initializer_list<QAction*>{&prompt, &caching, &breakpoints})
      QCOMPARE(toggle->isEnabled(), togglesEnabled);
    QCOMPARE(caching.isChecked(), state == "upToDate");
    QVERIFY(!prompt.isChecked());
    QVERIFY(!breakpoints.isChecked());

    if (state == "upToDate") {
      run.trigger();
      QTRY_VERIFY(window->logWidget()->lines().contains(
          "Nothing to run for translation. All caches are up-to-date."));
      QTest::qWait(300);
      QVERIFY(enginetest::readEngineRecord(qEnvironmentVariable("VEX_STANDIN_ENGINE_RECORD")).isEmpty());
      QVERIFY(!window->isTranslationRunning());
    }
    window->setDebugging(false);
    window->setTranslationPaused(false);
    window->setTranslationRunning(false);
  }

private:
  std::unique_ptr<QTemporaryDir> m_record;
};

QTEST_MAIN(TestRunActions)
#include "tst_runactions.moc"
