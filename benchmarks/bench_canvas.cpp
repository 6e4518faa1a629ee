// Speed of the canvas on generated workspaces (benchworkspaces.h): rows of
// chains at 1,000, 10,000 and 50,000 transformers, and the long chain whose
// every fifth transformer feeds one writer at 10,000. For each: putting it on
// a canvas (scene items made), one repaint of a 1920x1080 view at 100 % and
// at 25 %, a pan step and a wheel zoom step (the change and the repaint of
// the viewport), moving one node through the change notifier and back (with
// the paint events it cost), zooming to the extents (the first time after a
// load, and again), and a repaint of a few pixels where nothing lies.
// Run: build/bin/bench_canvas [--benchmark_filter=rows/10000]
// BENCH_PICTURES=<folder> writes what the canvas shows instead (the viewport
// at 100 %, 25 % and fitted to the extents, and QGraphicsView::render at
// 25 %, for rows 600 (put on the canvas at once, so the same each run),
// rows 10,000 and fanin 10,000), to compare builds.
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovplainrecord.h"
#include "dovscenetile.h"
#include "dovsuperdocview.h"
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
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>

namespace {

// Gives every document of the workspace the canvas's change notifier.
class CanvasDelegate : public DovSuperDocDelegate
{
public:
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

// The workspace the benchmarks of the moment work on.
QString currentFile;

struct LoadedWorkspace
{
  CanvasDelegate delegate;
  std::unique_ptr<DovSuperDoc> doc;
  LoadedWorkspace()
  {
    doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    WorkspaceLoader(doc.get(), currentFile).loadFile(true, true, 0);
  }
};

// Resident memory of the process now, in MB.
double residentMB()
{
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly))
    return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

// Runs the event loop until the canvas has made its items (a canvas that
// loads in slices says so through its controller's "loading" property) and
// the scene stops growing; answers the number of scene items.
int settleScene(DovCanvas* canvas)
{
  QGraphicsScene* scene = canvas->scene();
  while (canvas->sceneController()->property("loading").toBool())
    QCoreApplication::processEvents();
  return benchsetup::settleScene(scene);
}

// Prints how many scene items of each class the canvas holds (BENCH_ITEMS=1).
void printItemCensus(QGraphicsScene* scene)
{
  std::map<std::string, int> counts;
  const QList<QGraphicsItem*> items = scene->items();
  for (QGraphicsItem* item : items)
    ++counts[typeid(*item).name()];
  std::fprintf(stderr, "scene items: %d\n", int(items.size()));
  // What Qt's paint and update walks visit in every pass: the top-level
  // items (tiles, and the items no tile holds).
  int topLevel = 0, outsideTiles = 0;
  for (QGraphicsItem* item : items)
    if (!item->parentItem()) {
      ++topLevel;
      outsideTiles += isSceneTile(item) ? 0 : 1;
    }
  std::fprintf(stderr, "top-level items: %d (%d outside tiles)\n", topLevel, outsideTiles);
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
    // Pictures to compare are of items made in document order: slices made
    // as the clock allows stack items of equal z in another order each run.
    if (qEnvironmentVariableIsSet("BENCH_PICTURES"))
      for (DovObject* object : workspace.doc->mainDocument()->getAllObjects())
        canvas->sceneController()->itemForObject(object->id());
    settleScene(canvas.get());
    if (qEnvironmentVariableIsSet("BENCH_ITEMS"))
      printItemCensus(canvas->scene());
    if (qEnvironmentVariableIsSet("BENCH_BSP"))
      canvas->scene()->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
  }
};

// Made on first use for the current file and released in main while the
// application still exists: widgets must not outlive it.
std::unique_ptr<SharedCanvas> sharedCanvas;
QString sharedFile;

SharedCanvas& shared()
{
  if (!sharedCanvas || sharedFile != currentFile) {
    sharedCanvas.reset();
    sharedFile = currentFile;
    sharedCanvas = std::make_unique<SharedCanvas>();
  }
  return *sharedCanvas;
}

void BM_LoadOntoCanvas(benchmark::State& state)
{
  int items = 0;
  double resident = 0;
  // The shared canvas of another size would blur the memory figure.
  sharedCanvas.reset();
  for (auto _ : state) {
    state.PauseTiming();
    LoadedWorkspace workspace;
    state.ResumeTiming();
    DovCanvas canvas(workspace.doc->mainDocument());
    canvas.resize(1920, 1080);
    items = settleScene(&canvas);
    state.PauseTiming();
    resident = residentMB();
    state.ResumeTiming();
  }
  state.counters["sceneItems"] = items;
  state.counters["residentMB"] = resident;
}

void waitForAnimations(DovCanvas* canvas)
{
  QElapsedTimer timer;
  timer.start();
  do
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  while (canvas->isAnimating() && timer.elapsed() < 5000);
}

// One paint of the viewport and the events it leaves: nodes first shown at
// this zoom make their banner parts from the event loop, and the timed
// paints draw them.
void settleView(DovCanvas* canvas)
{
  QCoreApplication::processEvents();
  canvas->view()->viewport()->grab();
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
}

// The shared canvas at `zoom`, centred on the middle of its items, once
// its animations are over and the view has settled.
DovCanvas* showMiddleAt(int zoom)
{
  DovCanvas* canvas = shared().canvas.get();
  waitForAnimations(canvas);
  canvas->setZoomLevel(zoom);
  canvas->view()->centerOn(canvas->scene()->itemsBoundingRect().center());
  settleView(canvas);
  return canvas;
}

void repaintAt(benchmark::State& state, int zoom)
{
  DovCanvas* canvas = showMiddleAt(zoom);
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
  DovCanvas* canvas = showMiddleAt(zoom);
  QWidget* viewport = canvas->view()->viewport();
  for (auto _ : state) {
    const QPixmap pixmap = viewport->grab();
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
  state.counters["zoom"] = canvas->zoomLevel();
}

void BM_ViewportPaint100(benchmark::State& state) { viewportPaintAt(state, 100); }
void BM_ViewportPaint25(benchmark::State& state) { viewportPaintAt(state, 25); }

// One pan step as the scroll bars or a drag make it: the view scrolled by
// 40 pixels, and the viewport painted.
void BM_PanStep(benchmark::State& state)
{
  DovCanvas* canvas = showMiddleAt(100);
  QScrollBar* bar = canvas->view()->horizontalScrollBar();
  int step = 40;
  for (auto _ : state) {
    bar->setValue(bar->value() + step);
    const QPixmap pixmap = canvas->view()->viewport()->grab();
    benchmark::DoNotOptimize(pixmap.cacheKey());
    step = -step;
  }
}

// One wheel zoom step (10 %) between 40 % and 44 %, and the viewport painted.
void BM_WheelZoomStep(benchmark::State& state)
{
  DovCanvas* canvas = showMiddleAt(40);
  bool in = true;
  const quint64 recordsBefore = DovPlainRecord::madeCount();
  for (auto _ : state) {
    canvas->setZoomLevel(in ? 44 : 40);
    const QPixmap pixmap = canvas->view()->viewport()->grab();
    benchmark::DoNotOptimize(pixmap.cacheKey());
    in = !in;
  }
  // Kept plain pictures made again per step (none once all are made).
  state.counters["plainRecordsMade"] = benchmark::Counter(double(DovPlainRecord::madeCount() - recordsBefore),
                                                          benchmark::Counter::kAvgIterations);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count() const { return m_count; }

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++m_count;
    return false;
  }

private:
  int m_count = 0;
};

// One pan step as the window takes it: the scroll bar moved by 40 pixels,
// Qt scrolls what the viewport shows and paints the strip it uncovers, from
// the event loop (PanStep above paints the whole viewport after the step).
void BM_PanScroll(benchmark::State& state)
{
  DovCanvas* canvas = showMiddleAt(100);
  QScrollBar* bar = canvas->view()->horizontalScrollBar();
  PaintCounter paints(canvas->view()->viewport());
  int step = 40;
  for (auto _ : state) {
    bar->setValue(bar->value() + step);
    QCoreApplication::processEvents();
    step = -step;
  }
  state.counters["viewportPaints"] =
      benchmark::Counter(double(paints.count()), benchmark::Counter::kAvgIterations);
}

// One node moved as a drag moves it: a bracketed gesture, recorded as one
// undoable change and delivered back to the canvas.
// Moves `node` 10 units right and back again, one move per iteration, each
// a batch of the controller followed by the repaint it leaves.
void moveBackAndForth(benchmark::State& state, DovCanvasSceneController* controller, QGraphicsItem* node)
{
  DovGraphicsView* view = static_cast<DovGraphicsView*>(node->scene()->views().constFirst());
  PaintCounter paints(view->viewport());
  qreal step = 10;
  for (auto _ : state) {
    controller->startUpdates();
    node->moveBy(step, 0);
    controller->endUpdates();
    QCoreApplication::processEvents();
    step = -step;
  }
  state.counters["viewportPaints"] =
      benchmark::Counter(double(paints.count()), benchmark::Counter::kAvgIterations);
}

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
  moveBackAndForth(state, controller, node);
}

// Moving one node in the middle of the view at 100 %, so that every move
// repaints (MoveNode moves the first transformer of the scene's list, which
// may lie out of sight, depending on the order the slices made the items).
void BM_MoveVisibleNode(benchmark::State& state)
{
  DovCanvas* canvas = shared().canvas.get();
  DovCanvasSceneController* controller = canvas->sceneController();
  waitForAnimations(canvas);
  canvas->setZoomLevel(100);
  canvas->view()->centerOn(canvas->scene()->itemsBoundingRect().center());
  settleView(canvas);
  const QRectF visible = static_cast<DovGraphicsView*>(canvas->view())->visibleSceneRect();
  DovTopLevelGraphicsItem* node = nullptr;
  qreal nearest = 0;
  for (QGraphicsItem* item : canvas->scene()->items(visible)) {
    auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item);
    if (!top || !top->objectInfo() || top->objectInfo()->objectType() != DovObjProps::Transformer)
      continue;
    const QPointF offset = top->sceneBoundingRect().center() - visible.center();
    const qreal distance = QPointF::dotProduct(offset, offset);
    if (!node || distance < nearest) {
      node = top;
      nearest = distance;
    }
  }
  if (!node) {
    state.SkipWithError("no transformer in the view");
    return;
  }
  moveBackAndForth(state, controller, node);
}

// The work of zooming to the extents: the content's bounding rectangle as
// DovCanvas::zoomToExtents measures it, grown by the scene margins, and the
// view fitted to it (the animation adds its own fixed duration). A function
// of its own so that a profiler can collect it alone.
[[gnu::noinline]] void zoomToExtentsOnce(DovCanvas* canvas)
{
  canvas->setZoomLevel(100);
  const QRectF extents = contentBoundingRect(canvas->scene()).marginsAdded(DovCanvas::sceneMargins());
  canvas->view()->fitInView(extents, Qt::KeepAspectRatio);
  QCoreApplication::processEvents();
}

// Zooming to the extents again: the far-out picture's records are made
// (FirstZoomToExtents) before the timed steps.
void BM_ZoomToExtents(benchmark::State& state)
{
  DovCanvas* canvas = shared().canvas.get();
  waitForAnimations(canvas);
  zoomToExtentsOnce(canvas);
  const quint64 recordsBefore = DovPlainRecord::madeCount();
  for (auto _ : state)
    zoomToExtentsOnce(canvas);
  state.counters["zoom"] = canvas->zoomLevelOf(canvas->view()->transform());
  state.counters["plainRecordsMade"] = benchmark::Counter(double(DovPlainRecord::madeCount() - recordsBefore),
                                                          benchmark::Counter::kAvgIterations);
}

// The first zoom to the extents after a load, on a canvas of its own that
// showed only its first view: the far-out picture makes the record of every
// tile (of objects whose records the load released, from the look they
// kept).
void BM_FirstZoomToExtents(benchmark::State& state)
{
  sharedCanvas.reset();
  for (auto _ : state) {
    state.PauseTiming();
    // The earlier canvases' scenes go in slices from the event loop: gone
    // first, so that none of their slices runs inside the timed zoom.
    while (DovCanvasSceneController::scenesBeingDestroyed() > 0)
      QCoreApplication::processEvents();
    auto fresh = std::make_unique<SharedCanvas>();
    waitForAnimations(fresh->canvas.get());
    const quint64 recordsBefore = DovPlainRecord::madeCount();
    state.ResumeTiming();
    zoomToExtentsOnce(fresh->canvas.get());
    state.PauseTiming();
    state.counters["plainRecordsMade"] = double(DovPlainRecord::madeCount() - recordsBefore);
    fresh.reset();
    state.ResumeTiming();
  }
}

// The cost every repaint pays however little it shows: a 4 x 4 pixel
// corner of the view at 100 %, where nothing lies, painted through the
// view's paint event (Qt's walk over what stands at the scene's top level).
void BM_TinyRepaint(benchmark::State& state)
{
  DovCanvas* canvas = showMiddleAt(100);
  QWidget* viewport = canvas->view()->viewport();
  for (auto _ : state)
    viewport->repaint(QRect(2, 2, 4, 4));
}

// The picture a save keeps for the start page: the whole scene in a
// 400-pixel square.
void BM_SaveThumbnail(benchmark::State& state)
{
  DovCanvas* canvas = shared().canvas.get();
  waitForAnimations(canvas);
  for (auto _ : state) {
    const QImage image = DovSuperDocView::thumbnailOf(canvas->scene());
    benchmark::DoNotOptimize(image.cacheKey());
  }
}

// Registers the benchmarks of one workspace; each first selects its file.
// BENCH_REPEAT=n runs the steps after the load n times as often (to profile
// one step long enough).
void registerFor(const QString& kind, int transformers, int loads, int repeats)
{
  const int factor = std::max(1, qEnvironmentVariableIntValue("BENCH_REPEAT"));
  repeats *= factor;
  const QString file = benchws::workspaceFile(kind, transformers);
  const std::string prefix = QStringLiteral("%1/%2/").arg(kind).arg(transformers).toStdString();
  using Fn = void (*)(benchmark::State&);
  auto add = [&](const char* name, Fn fn, int iterations) {
    benchmark::RegisterBenchmark((prefix + name).c_str(),
                                 [file, fn](benchmark::State& state) {
                                   currentFile = file;
                                   fn(state);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
  };
  add("LoadOntoCanvas", BM_LoadOntoCanvas, loads);
  add("Repaint100", BM_Repaint100, repeats);
  add("Repaint25", BM_Repaint25, repeats);
  add("ViewportPaint100", BM_ViewportPaint100, repeats);
  add("ViewportPaint25", BM_ViewportPaint25, repeats);
  add("PanStep", BM_PanStep, repeats);
  add("PanScroll", BM_PanScroll, repeats);
  add("WheelZoomStep", BM_WheelZoomStep, repeats);
  add("MoveNode", BM_MoveNode, 2 * repeats);
  add("MoveVisibleNode", BM_MoveVisibleNode, 2 * repeats);
  add("ZoomToExtents", BM_ZoomToExtents, 5 * factor);
  add("TinyRepaint", BM_TinyRepaint, 20 * repeats);
  add("SaveThumbnail", BM_SaveThumbnail, 3 * factor);
  add("FirstZoomToExtents", BM_FirstZoomToExtents, 1);
}

// Writes the pictures of BENCH_PICTURES for the current file, named by
// `prefix`.
void writePictures(const QString& folder, const QString& prefix)
{
  DovCanvas* canvas = shared().canvas.get();
  settleScene(canvas);
  QGraphicsView* view = canvas->view();
  const QPointF middle = canvas->scene()->itemsBoundingRect().center();
  auto save = [&](const QImage& image, const QString& name) {
    image.save(QStringLiteral("%1/%2-%3.png").arg(folder, prefix, name));
  };
  for (const int zoom : {100, 25}) {
    waitForAnimations(canvas);
    canvas->setZoomLevel(zoom);
    view->centerOn(middle);
    settleView(canvas);
    save(view->viewport()->grab().toImage(), QStringLiteral("view%1").arg(zoom));
    if (zoom == 25) {
      QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      view->render(&painter);
      painter.end();
      save(image, QStringLiteral("render25"));
    }
  }
  canvas->setZoomLevel(100);
  const QRectF extents = contentBoundingRect(canvas->scene()).marginsAdded(DovCanvas::sceneMargins());
  view->fitInView(extents, Qt::KeepAspectRatio);
  settleView(canvas);
  save(view->viewport()->grab().toImage(), QStringLiteral("extents"));
}

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  if (const QString folder = qEnvironmentVariable("BENCH_PICTURES"); !folder.isEmpty()) {
    QDir().mkpath(folder);
    for (const auto& [kind, count] : {std::pair<QString, int>(QStringLiteral("rows"), 600),
                                      std::pair<QString, int>(QStringLiteral("rows"), 10000),
                                      std::pair<QString, int>(QStringLiteral("fanin"), 10000)}) {
      // BENCH_PICTURES_OF=rows-10000 takes the pictures of that workspace only.
      const QString name = QStringLiteral("%1-%2").arg(kind).arg(count);
      const QString only = qEnvironmentVariable("BENCH_PICTURES_OF");
      if (!only.isEmpty() && only != name)
        continue;
      currentFile = benchws::workspaceFile(kind, count);
      writePictures(folder, name);
    }
    sharedCanvas.reset();
    return 0;
  }
  registerFor(QStringLiteral("rows"), 1000, 3, 10);
  registerFor(QStringLiteral("rows"), 10000, 3, 10);
  registerFor(QStringLiteral("rows"), 50000, 1, 5);
  registerFor(QStringLiteral("fanin"), 10000, 3, 10);
  benchsetup::runRegisteredBenchmarks(argc, argv);
  sharedCanvas.reset();
  return 0;
}
