// Speed of compare mode in the running program, on two generated "rows"
// workspaces of 10,000 transformers:
//  - EnterCompareMode: from compareFiles until every item of both sides is
//    made and the cards listed (1 % of the loggers changed on the right),
//    with the longest time the window did not answer (longestStallMs);
//  - EnterCompareModeInView: from compareFiles until what the user sees is
//    there: both canvases have made and painted the region in view (with
//    its marks) and the cards are listed; the rest of the items still comes
//    in slices. Its longest pause is counted up to then and, separately,
//    until every item is made;
//  - both wait for the two navigators to show their trees as well;
//  - Recompare: a re-comparison as after one edit of the left side;
//  - CopyToLeft / UndoCopyToLeft: Copy to Left of 1,000 changed loggers as
//    one history entry, and its undo.
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovdiffmanager.h"
#include "dovdiffmergebuilder.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffsummaryview.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovgraphicsview.h"
#include "dovmaindoc.h"
#include "dovmainwindow.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QSet>
#include <QTimer>

namespace {

constexpr int kTransformers = 10000;

// The rows workspace with the prefix of every `step`-th logger changed.
QString changedFile(int step)
{
  const QString file =
      QDir::tempPath() +
      QStringLiteral("/vex-bench-canvas/rows-%1-changed-%2.vxw").arg(kTransformers).arg(step);
  if (!QFileInfo::exists(file)) {
    auto doc = benchws::rowsWorkspace(kTransformers);
    int logger = 0;
    for (DovObject* object : doc->mainDocument()->getAllObjects())
      if (auto* node = dynamic_cast<DovTransformerNode*>(object);
          node && node->name().startsWith(QLatin1String("Logger_")) && logger++ % step == 0)
        node->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("changed"), false);
    WorkspaceSaver(doc.get(), file, false, false, QString()).saveAll(true, true);
  }
  return file;
}

DovDiffManager* manager() { return DovApp::mainWindow()->diffManager(); }

// Runs the event loop until `done`; answers the longest time between two
// passes of the loop, which is how long the window did not answer.
qint64 runUntil(const std::function<bool()>& done)
{
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer probe;
  probe.setInterval(5);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  probe.start();
  while (!done() && clock.elapsed() < 600000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  longest = std::max(longest, clock.elapsed() - last);
  return longest;
}

// Both navigators show their trees (each side's is built in passes while
// the canvases load).
bool navigatorsShown()
{
  DovDiffView* view = manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
  if (!view)
    return false;
  for (DovDiffNavigatorView* navigator :
       {view->workspaceView()->leftNavigator(), view->workspaceView()->rightNavigator()})
    if (!navigator || !navigator->isVisible())
      return false;
  return true;
}

bool sidesDrawn()
{
  if (manager()->isComparing() || !manager()->isCompareActive())
    return false;
  DovDiffView* view = manager()->tabWidget()->currentView();
  if (!view)
    return false;
  for (DovCanvas* canvas : {static_cast<DovCanvas*>(view->workspaceView()->leftCanvas()),
                            static_cast<DovCanvas*>(view->workspaceView()->rightCanvas())})
    if (!canvas || !canvas->isVisible() || canvas->sceneController()->isLoading())
      return false;
  const DovDiffSummaryView* cards = view->summaryView()->leftView();
  return cards && cards->model()->rowCount() > 0 && navigatorsShown();
}

QList<DovCanvas*> sideCanvases()
{
  DovDiffView* view = manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
  if (!view)
    return {};
  return {view->workspaceView()->leftCanvas(), view->workspaceView()->rightCanvas()};
}

bool cardsListed()
{
  DovDiffView* view = manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
  const DovDiffSummaryView* cards = view ? view->summaryView()->leftView() : nullptr;
  return cards && cards->isVisible() && cards->model()->rowCount() > 0;
}

// Counts the paints of the canvases' viewports once their region in view
// is made: the first paint of a node makes the parts it keeps for that
// (its title, its ports' pictures), the second shows them.
class PaintWatch : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      for (DovCanvas* canvas : sideCanvases())
        if (canvas && canvas->view() && canvas->view()->viewport() == watched &&
            canvas->sceneController()->isViewLoaded())
          ++painted[canvas];
    return false;
  }
  QHash<DovCanvas*, int> painted;
};

bool inViewDrawn(const PaintWatch& watch)
{
  if (manager()->isComparing() || !manager()->isCompareActive())
    return false;
  const QList<DovCanvas*> canvases = sideCanvases();
  if (canvases.size() != 2)
    return false;
  for (DovCanvas* canvas : canvases)
    if (!canvas || !canvas->isVisible() || !canvas->sceneController()->isViewLoaded() ||
        watch.painted.value(canvas) < 2)
      return false;
  return cardsListed() && navigatorsShown();
}

// Objects whose stored rectangle meets the canvas's visible area but have no
// item: none once the region in view is made.
int missingInView(DovCanvas* canvas)
{
  const QRectF visible = canvas->visibleSceneRect();
  const QRectF area(visible.left(), -visible.bottom(), visible.width(), visible.height());
  int missing = 0;
  for (DovObject* object : canvas->document()->getAllObjects())
    if (auto* node = dynamic_cast<DovNode*>(object);
        node && node->isTopLevel() && area.intersects(node->boundingRect().normalized()) &&
        !canvas->sceneController()->existingItemForObject(node->id()))
      ++missing;
  return missing;
}

void closeComparison()
{
  manager()->closeDiff();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The scenes of the comparison just closed go in slices from the event
  // loop; the next entry is timed without them.
  runUntil([] { return DovCanvasSceneController::scenesBeingDestroyed() == 0; });
}

void compareAndWait(const QString& left, const QString& right)
{
  manager()->compareFiles(left, right);
  runUntil(sidesDrawn);
}

void BM_EnterCompareMode(benchmark::State& state)
{
  const QString left = benchws::workspaceFile(QStringLiteral("rows"), kTransformers);
  const QString right = changedFile(10);
  qint64 stall = 0;
  for (auto _ : state) {
    manager()->compareFiles(left, right);
    stall = std::max(stall, runUntil(sidesDrawn));
    state.PauseTiming();
    closeComparison();
    state.ResumeTiming();
  }
  state.counters["longestStallMs"] = double(stall);
}
BENCHMARK(BM_EnterCompareMode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EnterCompareModeInView(benchmark::State& state)
{
  const QString left = benchws::workspaceFile(QStringLiteral("rows"), kTransformers);
  const QString right = changedFile(10);
  qint64 stall = 0;
  qint64 stallUntilAllMade = 0;
  int missing = 0;
  double allMadeMs = 0;
  for (auto _ : state) {
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    manager()->compareFiles(left, right);
    stall = std::max(stall, runUntil([&watch] { return inViewDrawn(watch); }));
    state.PauseTiming();
    qApp->removeEventFilter(&watch);
    for (DovCanvas* canvas : sideCanvases())
      missing += missingInView(canvas);
    stallUntilAllMade = std::max(stallUntilAllMade, runUntil(sidesDrawn));
    allMadeMs += double(clock.elapsed());
    closeComparison();
    state.ResumeTiming();
  }
  state.counters["longestStallMs"] = double(stall);
  state.counters["stallUntilAllMadeMs"] = double(stallUntilAllMade);
  state.counters["allMadeMs"] = allMadeMs / double(state.iterations());
  // Nodes in view without an item when the figure was taken: 0.
  state.counters["missingInView"] = double(missing);
}
BENCHMARK(BM_EnterCompareModeInView)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Recompare(benchmark::State& state)
{
  compareAndWait(benchws::workspaceFile(QStringLiteral("rows"), kTransformers), changedFile(10));
  for (auto _ : state) {
    manager()->recompareNow();
    runUntil(sidesDrawn);
  }
  manager()->closeDiff();
}
BENCHMARK(BM_Recompare)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CopyToLeft(benchmark::State& state)
{
  compareAndWait(benchws::workspaceFile(QStringLiteral("rows"), kTransformers), changedFile(1));
  DovDiffView* view = manager()->tabWidget()->currentView();
  const DovDiffPair pair = *view->summaryView()->activePair();
  DovSuperDoc* left = manager()->loader().leftSuperDoc();
  // Every card ticked, as a user who chose them all.
  const DovDiffSplitSummaryView::SummaryViews cards = view->summaryView()->activeSummaryViews();
  const QList<DovDiffSummaryItem*> items = cards.left->allCardItems();
  for (DovDiffSummaryItem* item : items)
    item->setCheckState(Qt::Checked);
  state.counters["changes"] = double(items.size());
  qint64 undoMs = 0;
  for (auto _ : state) {
    manager()->disableAutoRecompare();
    DovDiffMergeBuilder builder;
    builder.mergeCheckedItems(cards.model, pair.left, pair.right);
    builder.execute();
    QCoreApplication::processEvents();
    state.PauseTiming();
    QElapsedTimer undo;
    undo.start();
    left->operationStack->undoLast();
    QCoreApplication::processEvents();
    undoMs = std::max(undoMs, undo.elapsed());
    manager()->enableAutoRecompare();
    state.ResumeTiming();
  }
  state.counters["undoMs"] = double(undoMs);
  manager()->closeDiff();
}
BENCHMARK(BM_CopyToLeft)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  qputenv("QT_LOGGING_RULES", "*=false");
  QApplication application(argc, argv);
  benchsetup::useStarterCatalogue();
  platform::seams::useTemporaryFolders();
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  DovSettingsMgr::setHideTour(true);
  DovApp app;
  if (!app.init())
    return 1;
  DovApp::mainWindow()->resize(1600, 1000);
  DovApp::mainWindow()->show();
  const int result = benchsetup::runRegisteredBenchmarks(argc, argv);
  DovApp::mainWindow()->close();
  return result;
}
