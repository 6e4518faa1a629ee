// Speed of the canvas on a workspace of 10,000 transformers and about
// 12,000 connections: putting it on a canvas (scene items made), one repaint
// of a 1920x1080 view at 100 % and at 25 %, moving one node through the
// change notifier and back, and zooming to the extents.
#include "exampleworkspaces.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "seams/catalogue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <typeinfo>

namespace {
constexpr int kTransformers = 10000;

// Gives every document of the workspace the canvas's change notifier.
class CanvasDelegate : public DovSuperDocDelegate
{
public:
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

QString workspacePath()
{
  static const QString path = [] {
    const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-canvas");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/large.vxw");
    auto doc = examples::largeWorkspace(kTransformers);
    WorkspaceSaver(doc.get(), file, false, false, QString()).saveAll(true, true);
    return file;
  }();
  return path;
}

struct LoadedWorkspace
{
  CanvasDelegate delegate;
  std::unique_ptr<DovSuperDoc> doc;
  LoadedWorkspace()
  {
    doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    WorkspaceLoader(doc.get(), workspacePath()).loadFile(true, true, 0);
  }
};

// Runs the event loop until the scene holds `minimum` items or stops growing.
int settleScene(QGraphicsScene* scene)
{
  int last = -1;
  for (int round = 0; round < 50; ++round) {
    QCoreApplication::processEvents();
    const int now = int(scene->items().size());
    if (now == last)
      break;
    last = now;
  }
  return last;
}

// Prints how many scene items of each class the canvas holds (BENCH_ITEMS=1).
void printItemCensus(QGraphicsScene* scene)
{
  std::map<std::string, int> counts;
  const QList<QGraphicsItem*> items = scene->items();
  for (QGraphicsItem* item : items)
    ++counts[typeid(*item).name()];
  std::fprintf(stderr, "scene items: %d\n", int(items.size()));
  for (const auto& [name, count] : counts)
    std::fprintf(stderr, "%8d  %s\n", count, name.c_str());
}

struct SharedCanvas
{
  LoadedWorkspace workspace;
  std::unique_ptr<DovCanvas> canvas;
  SharedCanvas()
  {
    canvas = std::make_unique<DovCanvas>(workspace.doc->mainDocument());
    canvas->resize(1920, 1080);
    canvas->show();
    settleScene(canvas->scene());
    if (qEnvironmentVariableIsSet("BENCH_ITEMS"))
      printItemCensus(canvas->scene());
    if (qEnvironmentVariableIsSet("BENCH_BSP"))
      canvas->scene()->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
  }
};

// Made on first use and released in main while the application still
// exists: widgets must not outlive it.
std::unique_ptr<SharedCanvas> sharedCanvas;

SharedCanvas& shared()
{
  if (!sharedCanvas)
    sharedCanvas = std::make_unique<SharedCanvas>();
  return *sharedCanvas;
}

void BM_LoadOntoCanvas(benchmark::State& state)
{
  int items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LoadedWorkspace workspace;
    state.ResumeTiming();
    DovCanvas canvas(workspace.doc->mainDocument());
    canvas.resize(1920, 1080);
    items = settleScene(canvas.scene());
  }
  state.counters["sceneItems"] = items;
}

void waitForAnimations(DovCanvas* canvas)
{
  QElapsedTimer timer;
  timer.start();
  do
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  while (canvas->isAnimating() && timer.elapsed() < 5000);
}

void repaintAt(benchmark::State& state, int zoom)
{
  DovCanvas* canvas = shared().canvas.get();
  waitForAnimations(canvas);
  canvas->setZoomLevel(zoom);
  canvas->view()->centerOn(canvas->scene()->itemsBoundingRect().center());
  QCoreApplication::processEvents();
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    canvas->view()->render(&painter);
  }
  state.counters["zoom"] = canvas->zoomLevel();
}

void BM_Repaint100(benchmark::State& state) { repaintAt(state, 100); }
void BM_Repaint25(benchmark::State& state) { repaintAt(state, 25); }

// The view's own paint event, as on screen: the viewport painted into a
// pixmap through QGraphicsView::paintEvent (the path of every real repaint;
// QGraphicsView::render above collects its items by another route).
void viewportPaintAt(benchmark::State& state, int zoom)
{
  DovCanvas* canvas = shared().canvas.get();
  waitForAnimations(canvas);
  canvas->setZoomLevel(zoom);
  canvas->view()->centerOn(canvas->scene()->itemsBoundingRect().center());
  QCoreApplication::processEvents();
  QWidget* viewport = canvas->view()->viewport();
  for (auto _ : state) {
    const QPixmap pixmap = viewport->grab();
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
  state.counters["zoom"] = canvas->zoomLevel();
}

void BM_ViewportPaint100(benchmark::State& state) { viewportPaintAt(state, 100); }
void BM_ViewportPaint25(benchmark::State& state) { viewportPaintAt(state, 25); }

// One node moved as a drag moves it: a bracketed gesture, recorded as one
// undoable change and delivered back to the canvas.
void BM_MoveNode(benchmark::State& state)
{
  DovCanvas* canvas = shared().canvas.get();
  DovCanvasSceneController* controller = canvas->sceneController();
  DovTopLevelGraphicsItem* node = nullptr;
  for (QGraphicsItem* item : canvas->scene()->items())
    if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item);
        top && top->objectInfo() && top->objectInfo()->objectType() == DovObjProps::Transformer) {
      node = top;
      break;
    }
  if (!node) {
    state.SkipWithError("no transformer on the canvas");
    return;
  }
  qreal step = 10;
  for (auto _ : state) {
    controller->startUpdates();
    node->moveBy(step, 0);
    controller->endUpdates();
    QCoreApplication::processEvents();
    step = -step;
  }
}

// The work of zooming to the extents: the content's bounding rectangle as
// DovCanvas::zoomToExtents measures it, grown by the scene margins, and the
// view fitted to it (the animation adds its own fixed duration).
void BM_ZoomToExtents(benchmark::State& state)
{
  DovCanvas* canvas = shared().canvas.get();
  waitForAnimations(canvas);
  for (auto _ : state) {
    canvas->setZoomLevel(100);
    const QRectF extents = contentBoundingRect(canvas->scene()).marginsAdded(DovCanvas::sceneMargins());
    canvas->view()->fitInView(extents, Qt::KeepAspectRatio);
    QCoreApplication::processEvents();
  }
  state.counters["zoom"] = canvas->zoomLevelOf(canvas->view()->transform());
}

} // namespace

BENCHMARK(BM_LoadOntoCanvas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Repaint100)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Repaint25)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ViewportPaint100)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ViewportPaint25)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MoveNode)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ZoomToExtents)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VEX_STANDIN_HOME"))
    qputenv("VEX_STANDIN_HOME", VEX_BENCH_HOME);
  QApplication app(argc, argv);
  platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
  DovModelTestHooks::setDeterministicKeys(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  sharedCanvas.reset();
  return 0;
}
