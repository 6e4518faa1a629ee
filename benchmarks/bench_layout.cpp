// Speed of Tools > Apply Auto-Layout on the generated "rows" workspace of
// 1,000 transformers (benchworkspaces.h: chains with fan-outs that merge
// back, a bookmark every five rows, an annotation on every row, half of the
// annotations made free here) on an offscreen canvas: writing the graph,
// the real dot run on it, reading dot's output back, executing the layout
// (every position, the bend points, the canvas brought up to date), then
// undo and redo. Wall time of each step and of the events it leaves.
// Run: build/bin/bench_layout
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "benchcanvasdelegate.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovtoolsautolayoutaction.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTransformers = 1000;

// Members are destroyed in reverse order, so the canvas goes before the document it shows, and the
// document before the delegate it was given. Keep the delegate declared first.
struct Workspace
{
  benchsetup::CanvasDelegate delegate;
  std::unique_ptr<DovSuperDoc> doc;
  std::unique_ptr<DovCanvas> canvas;
  DovToolsAutolayoutAction action{nullptr};
  int nodes = 0;

  Workspace()
  {
    doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    WorkspaceLoader(doc.get(), benchws::workspaceFile(QStringLiteral("rows"), kTransformers))
        .loadFile(true, true, 0);
    // Every other row's annotation is let go: free annotations to host.
    bool detach = false;
    // The flag starts false, so of annotations 0, 1, 2, 3 it is 1 and 3 that lose their host. This
    // happens before the canvas is made, which then loads the document in its final state.
    for (DovAnnotationNode* annotation : doc->mainDocument()->annotationNodes()) {
      if (detach)
        annotation->attach(DovObject::INVALID_ID);
      detach = !detach;
    }
    nodes = int(doc->mainDocument()->getNodes(0x7d).size());
    canvas = std::make_unique<DovCanvas>(doc->mainDocument());
    canvas->resize(1920, 1080);
    canvas->show();
    // The scene is filled from the event loop; leaving before it is complete would charge the rest
    // of the loading to the first timed step.
    while (canvas->sceneController()->isLoading())
      QCoreApplication::processEvents();
    benchsetup::settleScene(canvas->scene());
  }

  DovSuperDocOperationStack* stack() const { return doc->operationStack; }
};

// Empty until a benchmark first asks for it, because the canvas is a widget and needs the
// QApplication that main makes.
std::unique_ptr<Workspace> shared;

// Every benchmark gets the same document, so one that applies a layout must undo it before it
// returns.
Workspace& workspace()
{
  if (!shared)
    shared = std::make_unique<Workspace>();
  return *shared;
}

template <typename Step>
double timed(Step step)
{
  QElapsedTimer timer;
  timer.start();
  step();
  // Inside the measurement on purpose: repaints and other work the step only queued count towards
  // it.
  QCoreApplication::processEvents();
  return timer.nsecsElapsed() / 1e9;
}

// dot's answer for the workspace as it stands, made outside the timing.
QString dotOutput(Workspace& w)
{
  w.action.beginRun(w.canvas.get());
  const QString output = w.action.runDot(w.action.graphText()).output;
  w.action.endRun();
  return output;
}

void BM_BuildGraph(benchmark::State& state)
{
  Workspace& w = workspace();
  qsizetype size = 0;
  for (auto _ : state) {
    // Only beginRun is on the clock; the text is fetched afterwards for its size.
    state.SetIterationTime(timed([&] { w.action.beginRun(w.canvas.get()); }));
    size = w.action.graphText().size();
    w.action.endRun();
  }
  state.counters["nodes"] = w.nodes;
  state.counters["graphKB"] = double(size) / 1024;
}

void BM_DotRun(benchmark::State& state)
{
  Workspace& w = workspace();
  // The text is taken once and the run closed, so the loop times nothing but runDot.
  w.action.beginRun(w.canvas.get());
  const QString graph = w.action.graphText();
  w.action.endRun();
  qsizetype output = 0;
  for (auto _ : state) {
    DovToolsAutolayoutAction::DotResult result;
    state.SetIterationTime(timed([&] { result = w.action.runDot(graph); }));
    if (result.exitCode != 0 || result.output.isEmpty()) {
      state.SkipWithError("dot failed");
      break;
    }
    output = result.output.size();
  }
  state.counters["outputKB"] = double(output) / 1024;
}

void BM_ReadOutput(benchmark::State& state)
{
  Workspace& w = workspace();
  const QString output = dotOutput(w);
  // dotOutput ended its own run, so another is opened here and stays open for all the parsing.
  w.action.beginRun(w.canvas.get());
  int moved = 0;
  for (auto _ : state) {
    // New maps each time, so every pass fills empty ones.
    DovToolsAutolayoutAction::GeometryMap positions;
    DovToolsAutolayoutAction::GeometryMap boxes;
    state.SetIterationTime(timed([&] { w.action.parseDotOutput(output, QPointF(), positions, boxes); }));
    moved = int(positions.size());
  }
  w.action.endRun();
  state.counters["positions"] = moved;
}

void BM_ApplyLayout(benchmark::State& state)
{
  Workspace& w = workspace();
  const QString output = dotOutput(w);
  int entries = 0;
  for (auto _ : state) {
    w.action.beginRun(w.canvas.get());
    state.SetIterationTime(timed([&] { w.action.applyDotOutput(output); }));
    w.action.endRun();
    // Read before the undo, which takes the index back. With the stack at 0 beforehand, 1 means
    // the whole layout became a single undo entry.
    entries = w.stack()->currentIndex();
    w.stack()->undoLast();
    QCoreApplication::processEvents();
  }
  if (entries != 1)
    state.SkipWithError("the layout made no entry");
}

// The layout is applied once, and each iteration starts and ends with it applied: one direction is
// timed, the other only restores the state.
void BM_UndoRedo(benchmark::State& state, bool undo)
{
  Workspace& w = workspace();
  const QString output = dotOutput(w);
  w.action.beginRun(w.canvas.get());
  w.action.applyDotOutput(output);
  w.action.endRun();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    if (undo) {
      state.SetIterationTime(timed([&] { w.stack()->undoLast(); }));
      w.stack()->redoLast();
    } else {
      w.stack()->undoLast();
      // Handles the undo's events now, or the timed redo would pay for them.
      QCoreApplication::processEvents();
      state.SetIterationTime(timed([&] { w.stack()->redoLast(); }));
    }
    QCoreApplication::processEvents();
  }
  w.stack()->undoLast();
  QCoreApplication::processEvents();
}

// Manual time makes the reported figure the sum passed to SetIterationTime, so untimed work within
// a loop stays out of it.
void add(const char* name, const std::function<void(benchmark::State&)>& fn, int iterations)
{
  benchmark::RegisterBenchmark(name, fn)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(iterations);
}

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  if (QStandardPaths::findExecutable(QStringLiteral("dot")).isEmpty()) {
    fprintf(stderr, "bench_layout: Graphviz dot is not on the search path\n");
    return 1;
  }
  add("BuildGraph", BM_BuildGraph, 5);
  add("DotRun", BM_DotRun, 3);
  add("ReadOutput", BM_ReadOutput, 5);
  add("ApplyAutoLayout", BM_ApplyLayout, 3);
  add(
      "Undo", [](benchmark::State& s) { BM_UndoRedo(s, true); }, 3);
  add(
      "Redo", [](benchmark::State& s) { BM_UndoRedo(s, false); }, 3);
  benchsetup::runRegisteredBenchmarks(argc, argv);
  // Left to static destruction, the canvas would outlive the QApplication, which ends with main.
  shared.reset();
  return 0;
}
