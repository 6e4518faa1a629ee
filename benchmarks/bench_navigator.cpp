// Speed of the navigator on the generated "rows" workspaces (10,000 and
// 50,000 transformers): building the tree of a canvas and showing it (the
// first rows painted), a canvas selection reaching the tree and a tree
// selection reaching the canvas, deleting 1,000 transformers and undoing it
// with the tree shown (brought up to date after each change as the main
// window does) beside the same edits without a tree, a refresh that finds
// nothing changed, and a search over every parameter.
// Run: build/bin/bench_navigator [--benchmark_filter=rows/10000]
#include "benchcanvasdelegate.h"
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "objectdeleteoperation.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kSelected = 1000;

struct Workspace
{
  benchsetup::CanvasDelegate delegate;
  std::unique_ptr<DovSuperDoc> doc;
  std::unique_ptr<DovCanvas> canvas;
  std::unique_ptr<DovWorkspaceDocumentView> tree;
  QList<DovObjectID> selection;
  QTimer refresh;

  explicit Workspace(int transformers)
  {
    doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    WorkspaceLoader(doc.get(), benchws::workspaceFile(QStringLiteral("rows"), transformers))
        .loadFile(true, true, 0);
    for (DovObject* object : doc->mainDocument()->getAllObjects())
      if (object->objectType() == DovObjProps::Transformer && selection.size() < kSelected)
        selection << object->id();
    canvas = std::make_unique<DovCanvas>(doc->mainDocument());
    canvas->resize(1600, 1000);
    canvas->show();
    while (canvas->sceneController()->property("loading").toBool())
      QCoreApplication::processEvents();
    benchsetup::settleScene(canvas->scene());
    // As the navigator pane does: one refresh after the changes of a burst.
    refresh.setSingleShot(true);
    refresh.setInterval(0);
    QObject::connect(&refresh, &QTimer::timeout, [this] {
      if (tree)
        tree->rebuild(false);
    });
    QObject::connect(doc->operationStack, &DovSuperDocOperationStack::currentItemChanged, &refresh,
                     qOverload<>(&QTimer::start));
  }
  DovMainDoc* main() const { return doc->mainDocument(); }
  void showTree()
  {
    tree = std::make_unique<DovWorkspaceDocumentView>(canvas.get(), nullptr);
    tree->resize(350, 1000);
    tree->show();
    QCoreApplication::processEvents();
  }
};

std::unique_ptr<Workspace> s_workspace;
int s_size = 0;

Workspace& workspace(int transformers)
{
  if (!s_workspace || s_size != transformers) {
    s_workspace.reset();
    s_workspace = std::make_unique<Workspace>(transformers);
    s_size = transformers;
  }
  return *s_workspace;
}

// Never inlined, so that a profiler can collect the timed steps alone
// (valgrind --tool=callgrind --toggle-collect='*timed<*').
template <typename Step>
[[gnu::noinline]] double timed(Step step)
{
  QElapsedTimer timer;
  timer.start();
  step();
  QCoreApplication::processEvents();
  return timer.nsecsElapsed() / 1e9;
}

void BM_Build(benchmark::State& state)
{
  Workspace& w = workspace(int(state.range(0)));
  for (auto _ : state) {
    w.tree.reset();
    state.SetIterationTime(timed([&] {
      w.showTree();
      w.tree->viewport()->repaint();
    }));
  }
  state.counters["topRows"] = w.tree->model()->rowCount();
}

void BM_Refresh(benchmark::State& state)
{
  Workspace& w = workspace(int(state.range(0)));
  if (!w.tree)
    w.showTree();
  for (auto _ : state)
    state.SetIterationTime(timed([&] {
      w.tree->rebuild(false);
      w.tree->viewport()->repaint();
    }));
}

// The group of all transformers starts closed: it is opened as the user
// who follows the canvas in the tree opens it.
QModelIndex openTransformersGroup(Workspace& w)
{
  DovWorkspaceDocumentModel* model = w.tree->documentModel();
  QModelIndex group;
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, 0).data().toString().startsWith(QLatin1String("Transformers")))
      group = model->index(r, 0);
  w.tree->expand(group);
  QCoreApplication::processEvents();
  return group;
}

void BM_CanvasToTree(benchmark::State& state)
{
  Workspace& w = workspace(int(state.range(0)));
  if (!w.tree)
    w.showTree();
  openTransformersGroup(w);
  // As in the program: the user works on the canvas, so the tree does not
  // select back on it.
  w.canvas->activateWindow();
  w.canvas->setFocus();
  QCoreApplication::processEvents();
  if (w.tree->hasFocus())
    state.SkipWithError("the tree kept the focus");
  int i = 0;
  int reached = 0;
  for (auto _ : state) {
    const DovObjectID id = w.selection.at((i++ * 97) % w.selection.size());
    state.SetIterationTime(timed([&] { w.tree->selectObjectId(id); }));
    const QModelIndexList selected = w.tree->selectionModel()->selectedIndexes();
    reached +=
        !selected.isEmpty() && w.tree->documentModel()->itemFromIndex(selected.first())->objectId() == id;
  }
  state.counters["reached"] = double(reached) / double(state.iterations());
}

void BM_TreeToCanvas(benchmark::State& state)
{
  Workspace& w = workspace(int(state.range(0)));
  if (!w.tree)
    w.showTree();
  DovWorkspaceDocumentModel* model = w.tree->documentModel();
  const QModelIndex group = openTransformersGroup(w);
  w.tree->activateWindow();
  w.tree->setFocus();
  QCoreApplication::processEvents();
  int i = 0;
  int reached = 0;
  for (auto _ : state) {
    const QModelIndex index = model->index((i++ * 97) % model->rowCount(group), 0, group);
    state.SetIterationTime(timed(
        [&] { w.tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect); }));
    const auto selected = w.canvas->selectedObjects();
    reached +=
        selected.size() == 1 && selected.first()->objectId() == model->itemFromIndex(index)->objectId();
  }
  state.counters["reached"] = double(reached) / double(state.iterations());
}

void BM_DeleteUndo(benchmark::State& state, bool withTree)
{
  Workspace& w = workspace(int(state.range(0)));
  if (withTree && !w.tree)
    w.showTree();
  if (!withTree)
    w.tree.reset();
  double deletes = 0;
  double undos = 0;
  for (auto _ : state) {
    const double d = timed([&] {
      (new ObjectDeleteOperation(w.main(), w.selection, false, true))
          ->execute(QStringLiteral("Delete"), false);
    });
    const double u = timed([&] { w.doc->operationStack->undoLast(); });
    deletes += d;
    undos += u;
    state.SetIterationTime(d + u);
  }
  state.counters["deleteMs"] = 1000 * deletes / double(state.iterations());
  state.counters["undoMs"] = 1000 * undos / double(state.iterations());
}

void BM_Search(benchmark::State& state)
{
  Workspace& w = workspace(int(state.range(0)));
  if (!w.tree)
    w.showTree();
  const char* texts[] = {"Logger", "''Attr OR Filter", "**row*_5?"};
  int i = 0;
  for (auto _ : state) {
    const QString text = QString::fromLatin1(texts[i++ % 3]);
    state.SetIterationTime(timed([&] {
      w.tree->onEmbeddedSearch(text);
      QCoreApplication::processEvents();
    }));
  }
  w.tree->onEmbeddedSearch(QString());
  QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  for (int size : {10000, 50000}) {
    const std::string rows = "rows/" + std::to_string(size) + "/";
    auto add = [&](const std::string& name, auto fn, int iterations) {
      benchmark::RegisterBenchmark((rows + name).c_str(), fn)
          ->Arg(size)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(iterations);
    };
    add("BuildAndShow", BM_Build, 5);
    add("RefreshUnchanged", BM_Refresh, 5);
    add("CanvasSelectsTree", BM_CanvasToTree, 50);
    add("TreeSelectsCanvas", BM_TreeToCanvas, 50);
    add("SearchAllParameters", BM_Search, 6);
    add(
        "Delete1000AndUndo/NoTree", [](benchmark::State& s) { BM_DeleteUndo(s, false); }, 3);
    add(
        "Delete1000AndUndo/TreeShown", [](benchmark::State& s) { BM_DeleteUndo(s, true); }, 3);
  }
  benchsetup::runRegisteredBenchmarks(argc, argv);
  s_workspace.reset();
  return 0;
}
