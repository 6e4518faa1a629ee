// Speed of the everyday edits on the generated "rows" workspace of 10,000
// transformers (benchworkspaces.h), each with and without a canvas showing
// it: deleting 1,000 selected transformers as the Delete key does (one
// "Delete Selected Objects" through the operation stack, neighbours
// reconnected) and undoing it; copying 1,000 objects to the clipboard and
// pasting them back ("Paste Objects from Clipboard"). Wall time of the edit
// itself and of the events it leaves (the canvas's updates), set-up and the
// step that puts the workspace back excluded. A large removal hides its
// items at once and destroys them from the event loop: "settledMs" is the
// delete until its last item is destroyed. The items of a delete that its
// undo can put back exactly are kept hidden instead ("keptItems"), until
// the delete leaves the history. "cpuMs" is the thread's processor time of
// the timed step, which other work on the machine disturbs less than the
// wall time.
// "Program/": the same workspace opened in the program itself (main window,
// document controller, the canvas's own actions, as the keys reach them):
// Select All (Ctrl+A) over every object, Delete of all of them with the
// question about the readers and writers answered, and its undo; Delete
// of the 1,000 transformers selected on the canvas, and its undo; and
// closing the workspace with them selected, until its scene has gone.
// Run: build/bin/bench_edit [--benchmark_filter=Canvas|Program]
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "benchcanvasdelegate.h"
#include "clipboardtransfer.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovconstactions.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmainwindow.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "objectdeleteoperation.h"

#include "seams/dialogscript.h"
#include "seams/folders.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kTransformers = 10000;
constexpr int kSelected = 1000;

struct Workspace
{
  benchsetup::CanvasDelegate delegate;
  std::unique_ptr<DovSuperDoc> doc;
  std::unique_ptr<DovCanvas> canvas;
  QList<DovObjectID> selection;

  explicit Workspace(bool withCanvas)
  {
    doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    WorkspaceLoader(doc.get(), benchws::workspaceFile(QStringLiteral("rows"), kTransformers))
        .loadFile(true, true, 0);
    // The first transformers in document order: ten whole rows, a selection
    // a user draws around one part of the workspace.
    for (DovObject* object : doc->mainDocument()->getAllObjects())
      if (object->objectType() == DovObjProps::Transformer && selection.size() < kSelected)
        selection << object->id();
    if (withCanvas) {
      canvas = std::make_unique<DovCanvas>(doc->mainDocument());
      canvas->resize(1920, 1080);
      canvas->show();
      while (canvas->sceneController()->property("loading").toBool())
        QCoreApplication::processEvents();
      benchsetup::settleScene(canvas->scene());
    }
  }

  DovMainDoc* main() const { return doc->mainDocument(); }
  // Runs the event loop until the canvas has destroyed the items that a
  // large removal hid and left for later; answers the wall time in seconds.
  double settleRetiredItems() const
  {
    QElapsedTimer timer;
    timer.start();
    while (canvas && canvas->sceneController()->retiredItemCount() > 0)
      QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e9;
  }
  DovSuperDocOperationStack* stack() const { return doc->operationStack; }
  int sceneItems() const { return canvas ? int(canvas->scene()->items().size()) : 0; }
};

// Loaded once for each kind and released in main while the application
// still exists: widgets must not outlive it.
std::unique_ptr<Workspace> shared[2];

Workspace& workspace(bool withCanvas)
{
  std::unique_ptr<Workspace>& slot = shared[withCanvas ? 1 : 0];
  if (!slot) {
    // One workspace at a time, so that the other's canvas does not take part.
    shared[withCanvas ? 0 : 1].reset();
    slot = std::make_unique<Workspace>(withCanvas);
  }
  return *slot;
}

double threadCpuSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// Processor time of the timed steps, added up.
double s_cpuSeconds = 0;

// Runs `step` and the events it leaves; answers the wall time in seconds.
// Never inlined, so that a profiler can collect the timed steps alone
// (valgrind --tool=callgrind --toggle-collect='*timed<*').
template <typename Step>
[[gnu::noinline]] double timed(Step step)
{
  const double cpuStart = threadCpuSeconds();
  QElapsedTimer timer;
  timer.start();
  step();
  QCoreApplication::processEvents();
  const double wall = timer.nsecsElapsed() / 1e9;
  s_cpuSeconds += threadCpuSeconds() - cpuStart;
  return wall;
}

// Adds the counter of the processor time of a benchmark's timed steps.
void reportCpu(benchmark::State& state)
{
  state.counters["cpuMs"] =
      1000 * s_cpuSeconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  s_cpuSeconds = 0;
}

void deleteSelection(Workspace& w)
{
  (new ObjectDeleteOperation(w.main(), w.selection, false, true))
      ->execute(QStringLiteral("Delete Selected Objects"), false);
}

void BM_Delete(benchmark::State& state, bool withCanvas)
{
  Workspace& w = workspace(withCanvas);
  const int before = int(w.main()->getAllObjects().size());
  int after = 0;
  int kept = 0;
  double settled = 0;
  s_cpuSeconds = 0;
  for (auto _ : state) {
    const double edit = timed([&] { deleteSelection(w); });
    state.SetIterationTime(edit);
    // Until the last removed item is destroyed, from the start of the delete.
    settled += edit + w.settleRetiredItems();
    after = int(w.main()->getAllObjects().size());
    kept = w.canvas ? w.canvas->sceneController()->keptItemCount() : 0;
    w.stack()->undoLast();
    QCoreApplication::processEvents();
  }
  reportCpu(state);
  state.counters["keptItems"] = kept;
  state.counters["objectsRemoved"] = before - after;
  state.counters["settledMs"] = 1000 * settled / double(state.iterations());
  state.counters["sceneItems"] = w.sceneItems();
}

void BM_UndoDelete(benchmark::State& state, bool withCanvas)
{
  Workspace& w = workspace(withCanvas);
  const int before = int(w.main()->getAllObjects().size());
  s_cpuSeconds = 0;
  for (auto _ : state) {
    deleteSelection(w);
    QCoreApplication::processEvents();
    w.settleRetiredItems();
    state.SetIterationTime(timed([&] { w.stack()->undoLast(); }));
  }
  reportCpu(state);
  if (int(w.main()->getAllObjects().size()) != before)
    state.SkipWithError("the undo did not give every object back");
  state.counters["sceneItems"] = w.sceneItems();
}

void BM_Copy(benchmark::State& state, bool withCanvas)
{
  Workspace& w = workspace(withCanvas);
  s_cpuSeconds = 0;
  for (auto _ : state)
    state.SetIterationTime(timed([&] { copySelectionToClipboard(w.main(), w.selection); }));
  reportCpu(state);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  state.counters["clipKB"] = data ? data->data(clipboardformat::kWorkspaceXml).size() / 1024.0 : 0;
}

void BM_Paste(benchmark::State& state, bool withCanvas)
{
  Workspace& w = workspace(withCanvas);
  copySelectionToClipboard(w.main(), w.selection);
  const int before = int(w.main()->getAllObjects().size());
  int after = 0;
  s_cpuSeconds = 0;
  for (auto _ : state) {
    bool pasted = false;
    state.SetIterationTime(
        timed([&] { pasted = pasteObjectsFromClipboard(w.main(), QPointF(20000, 5000)); }));
    if (!pasted) {
      state.SkipWithError("the paste failed");
      break;
    }
    after = int(w.main()->getAllObjects().size());
    w.stack()->undoLast();
    QCoreApplication::processEvents();
    w.settleRetiredItems();
  }
  reportCpu(state);
  state.counters["objectsAdded"] = after - before;
  state.counters["sceneItems"] = w.sceneItems();
}

// The program with the workspace open, made on first use and ended in main
// while the application still exists.
struct Program
{
  DovApp app;
  DovCanvas* canvas = nullptr;
  QAction* selectAllAction = nullptr;
  QAction* deleteAction = nullptr;
  QAction* undoAction = nullptr;
  QList<DovObjectID> firstTransformers;
  // A transformer in the middle of the workspace (see reopen), and the size
  // of the "rows" workspace open.
  DovObjectID middleTransformer = DovObject::INVALID_ID;
  int transformers = kTransformers;

  // This process's own folder, removed when it ends.
  QString ownFolder;

  bool start()
  {
    ownFolder = platform::seams::useTemporaryFolders();
    platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
    app.commandLineInfo().parse({QStringLiteral("vexdovel")});
    if (!app.init())
      return false;
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1920, 1080);
    window->show();
    if (!reopen())
      return false;
    // The keys' own entries: Ctrl+A of the window, Delete and Ctrl+Z as the
    // canvas and the window serve them.
    for (QAction* action : window->findChildren<QAction*>())
      if (action->objectName() == dovconst::kActEditSelectAll && !selectAllAction)
        selectAllAction = action;
      else if (action->objectName() == dovconst::kActEditUndo && !undoAction)
        undoAction = action;
    return selectAllAction && deleteAction && undoAction;
  }
  // Opens the workspace (again) until its canvas has every item.
  bool reopen()
  {
    DovApp::activeDocumentController()->openFile(ownCopy(), -1);
    canvas = DovApp::mainWindow()->currentCanvas();
    if (!canvas)
      return false;
    while (canvas->sceneController()->isLoading())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    benchsetup::settleScene(canvas->scene());
    deleteAction = nullptr;
    for (QAction* action : canvas->actions())
      if (action->objectName() == dovconst::kActEditNodeDelete)
        deleteAction = action;
    firstTransformers.clear();
    middleTransformer = DovObject::INVALID_ID;
    // The main line's manager in the middle of the middle row: its
    // neighbours and connections lie as they do at every size (the
    // transformer in the middle of the document order opens a row, fed by
    // its group's reader, whose connection is longer where the row lies
    // further from the middle of its group).
    const QString middleName = QStringLiteral("Manager_%1_5_3").arg(transformers / 200);
    for (DovObject* object : document()->getAllObjects())
      if (object->objectType() == DovObjProps::Transformer) {
        if (firstTransformers.size() < kSelected)
          firstTransformers << object->id();
        if (object->name() == middleName)
          middleTransformer = object->id();
      }
    return deleteAction != nullptr;
  }
  // The program locks the workspace it opens, as another session would find
  // it: each process opens its own copy of the shared generated file, so
  // that two of them run side by side.
  QString ownCopy() const
  {
    const QString shared = benchws::workspaceFile(QStringLiteral("rows"), transformers);
    const QString copy = ownFolder + QLatin1Char('/') + QFileInfo(shared).fileName();
    if (!QFileInfo::exists(copy))
      QFile::copy(shared, copy);
    return copy;
  }
  // The "rows" workspace of `count` transformers in place of the one open.
  bool openRows(int count)
  {
    if (count == transformers)
      return true;
    unselect();
    // The edits of the cases before are given up: the close asks nothing.
    DovApp::activeDocument()->operationStack->reset();
    DovApp::activeDocumentController()->closeDocument(false);
    while (DovCanvasSceneController::scenesBeingDestroyed() > 0)
      QCoreApplication::processEvents();
    transformers = count;
    return reopen();
  }
  DovMainDoc* document() const { return DovApp::activeDocument()->mainDocument(); }
  int objects() const { return int(document()->getAllObjects().size()); }
  // Runs the work an edit leaves for the event loop (items destroyed in
  // slices, paints, deferred refreshes) before the next step, so that none
  // of it is counted in the next timed step; the passes do not depend on
  // whether the edit left items to destroy.
  void settle() const
  {
    while (canvas->sceneController()->retiredItemCount() > 0)
      QCoreApplication::processEvents();
    // Wall time: under a profiler the same work takes tens of times longer,
    // so VEX_BENCH_SETTLE_MS lengthens it there.
    static const int settleMs = [] {
      const int asked = qEnvironmentVariableIntValue("VEX_BENCH_SETTLE_MS");
      return asked > 0 ? asked : 30;
    }();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < settleMs)
      QCoreApplication::processEvents();
  }
  // Escape on the canvas.
  void unselect() const
  {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &escape);
    QCoreApplication::processEvents();
  }
  // Selects everything (Ctrl+A) or the first transformers, as the user did.
  void select(bool all) const
  {
    unselect();
    if (all)
      selectAllAction->trigger();
    else
      canvas->selectObjects(firstTransformers);
    QCoreApplication::processEvents();
  }
  // Delete on the canvas; the question about readers and writers left
  // without feature types is answered Yes when it comes.
  bool deleteSelection(bool all) const
  {
    if (all)
      platform::seams::DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
    deleteAction->trigger();
    return platform::seams::DialogScript::pendingAnswers() == 0;
  }
};

std::unique_ptr<Program> s_program;

Program* program()
{
  if (!s_program) {
    shared[0].reset();
    shared[1].reset();
    s_program = std::make_unique<Program>();
    if (!s_program->start())
      return nullptr;
  }
  return s_program.get();
}

void BM_ProgramSelectAll(benchmark::State& state)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not open the workspace");
    return;
  }
  int selected = 0;
  s_cpuSeconds = 0;
  for (auto _ : state) {
    p->unselect();
    state.SetIterationTime(timed([&] { p->selectAllAction->trigger(); }));
    selected = int(p->canvas->selectedObjects().size());
  }
  reportCpu(state);
  p->unselect();
  state.counters["selected"] = selected;
}

void BM_ProgramDelete(benchmark::State& state, bool all)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not open the workspace");
    return;
  }
  const int before = p->objects();
  int after = 0;
  s_cpuSeconds = 0;
  for (auto _ : state) {
    p->select(all);
    bool answered = false;
    state.SetIterationTime(timed([&] { answered = p->deleteSelection(all); }));
    after = p->objects();
    p->settle();
    p->undoAction->trigger();
    p->settle();
    if (!answered || p->objects() != before) {
      state.SkipWithError("the delete asked otherwise or its undo did not give every object back");
      break;
    }
  }
  reportCpu(state);
  p->unselect();
  state.counters["objectsRemoved"] = before - after;
}

void BM_ProgramUndoDelete(benchmark::State& state, bool all)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not open the workspace");
    return;
  }
  const int before = p->objects();
  s_cpuSeconds = 0;
  for (auto _ : state) {
    p->select(all);
    p->deleteSelection(all);
    p->settle();
    state.SetIterationTime(timed([&] { p->undoAction->trigger(); }));
    p->settle();
    if (p->objects() != before) {
      state.SkipWithError("the undo did not give every object back");
      break;
    }
  }
  reportCpu(state);
  p->unselect();
  state.counters["sceneItems"] = int(p->canvas->scene()->items().size());
}

// Closing the workspace with the 1,000 transformers selected, through the
// document controller as File > Close does, until the scene has gone; the
// workspace is opened again (not timed) for the next iteration and the
// cases after this one.
void BM_ProgramCloseSelected(benchmark::State& state)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not open the workspace");
    return;
  }
  s_cpuSeconds = 0;
  for (auto _ : state) {
    p->select(false);
    state.SetIterationTime(timed([&] {
      DovApp::activeDocumentController()->closeDocument(false);
      while (DovCanvasSceneController::scenesBeingDestroyed() > 0)
        QCoreApplication::processEvents();
    }));
    if (!p->reopen()) {
      state.SkipWithError("the workspace did not open again");
      break;
    }
  }
  reportCpu(state);
}

// One small edit in the program at each size of the "rows" workspace, the
// transformer in the middle of the middle row shown in the middle of the
// view at 100 %: an edit costs what it touches, so these stay flat as the
// workspace grows. Move: the node dragged 10 units and back, a bracketed
// gesture of the scene controller, one undoable change each way. Delete:
// the node selected and deleted with the canvas's Delete. Undo: the undo
// of that delete. Paste: the node copied once, pasted back.
enum class OneEdit
{
  Move,
  Delete,
  Undo,
  Paste
};

void BM_ProgramOneEdit(benchmark::State& state, OneEdit edit, int transformers)
{
  Program* p = program();
  if (!p || !p->openRows(transformers)) {
    state.SkipWithError("the program did not open the workspace");
    return;
  }
  const DovObjectID id = p->middleTransformer;
  DovGraphicsItem* item = p->canvas->sceneController()->itemForObject(id);
  auto* node = dynamic_cast<QGraphicsItem*>(item);
  if (!node) {
    state.SkipWithError("no item for the middle transformer");
    return;
  }
  p->unselect();
  p->canvas->setZoomLevel(100);
  p->canvas->view()->centerOn(node);
  QCoreApplication::processEvents();
  const int before = p->objects();
  if (edit == OneEdit::Paste)
    copySelectionToClipboard(p->document(), {id});
  s_cpuSeconds = 0;
  qreal step = 10;
  for (auto _ : state) {
    switch (edit) {
    case OneEdit::Move:
      state.SetIterationTime(timed([&] {
        DovCanvasSceneController* controller = p->canvas->sceneController();
        controller->startUpdates();
        node->moveBy(step, 0);
        controller->endUpdates();
      }));
      step = -step;
      break;
    case OneEdit::Delete:
      p->canvas->selectObjects({id});
      QCoreApplication::processEvents();
      state.SetIterationTime(timed([&] { p->deleteSelection(false); }));
      p->settle();
      p->undoAction->trigger();
      p->settle();
      break;
    case OneEdit::Undo:
      p->canvas->selectObjects({id});
      QCoreApplication::processEvents();
      p->deleteSelection(false);
      p->settle();
      state.SetIterationTime(timed([&] { p->undoAction->trigger(); }));
      p->settle();
      break;
    case OneEdit::Paste:
      state.SetIterationTime(
          timed([&] { pasteObjectsFromClipboard(p->document(), node->sceneBoundingRect().bottomLeft()); }));
      p->undoAction->trigger();
      p->settle();
      break;
    }
  }
  reportCpu(state);
  p->unselect();
  if (p->objects() != before)
    state.SkipWithError("the workspace did not come back to what it was");
}

void add(const char* name, void (*fn)(benchmark::State&, bool), bool withCanvas, int iterations)
{
  benchmark::RegisterBenchmark((std::string(withCanvas ? "Canvas/" : "NoCanvas/") + name).c_str(),
                               [fn, withCanvas](benchmark::State& state) { fn(state, withCanvas); })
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
  for (bool withCanvas : {false, true}) {
    add("Delete1000", BM_Delete, withCanvas, 5);
    add("UndoDelete1000", BM_UndoDelete, withCanvas, 5);
    add("Copy1000", BM_Copy, withCanvas, 5);
    add("Paste1000", BM_Paste, withCanvas, 5);
  }
  auto addProgram = [](const char* name, auto fn, int iterations) {
    benchmark::RegisterBenchmark((std::string("Program/") + name).c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations);
  };
  addProgram("SelectAll", BM_ProgramSelectAll, 3);
  addProgram(
      "DeleteAll", [](benchmark::State& state) { BM_ProgramDelete(state, true); }, 3);
  addProgram(
      "UndoDeleteAll", [](benchmark::State& state) { BM_ProgramUndoDelete(state, true); }, 3);
  addProgram(
      "Delete1000", [](benchmark::State& state) { BM_ProgramDelete(state, false); }, 5);
  addProgram(
      "UndoDelete1000", [](benchmark::State& state) { BM_ProgramUndoDelete(state, false); }, 5);
  addProgram("Close1000Selected", BM_ProgramCloseSelected, 3);
  for (const int size : {1000, 10000, 50000})
    for (const auto& [name, edit] : {std::pair<const char*, OneEdit>("MoveOne", OneEdit::Move),
                                     std::pair<const char*, OneEdit>("DeleteOne", OneEdit::Delete),
                                     std::pair<const char*, OneEdit>("UndoDeleteOne", OneEdit::Undo),
                                     std::pair<const char*, OneEdit>("PasteOne", OneEdit::Paste)})
      benchmark::RegisterBenchmark(
          (std::string("Program/") + name + "/" + std::to_string(size)).c_str(),
          [edit = edit, size](benchmark::State& state) { BM_ProgramOneEdit(state, edit, size); })
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(edit == OneEdit::Move ? 40 : 10);
  benchsetup::runRegisteredBenchmarks(argc, argv);
  shared[0].reset();
  shared[1].reset();
  s_program.reset();
  return 0;
}
