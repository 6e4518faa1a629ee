// Speed of the docks that follow the selection, in the program itself on
// the generated "rows" workspace of 10,000 transformers (benchworkspaces.h),
// with the "Parameter Editor" and "Schema Preview" docks open:
// - SelectTransformer: another transformer selected on the canvas until the
//   Parameter Editor shows its form (the dock reads the selection after the
//   event, so the time includes the event loop turn);
// - Select1000: 1,000 transformers selected until the multi-selection
//   chooser shows the first of them;
// - SchemaPreviewFill: the schema preview of a port with 1,000 attributes,
//   from the selection until the tree holds them;
// - SchemaPreviewFilter: one keystroke in the preview's filter line over
//   those 1,000 rows, until the tree shows the result;
// - SelectConnection: a feature connection selected on the canvas until the
//   Parameter Editor shows its style form;
// - FeatureConnectionsRefresh/0: the open "Feature Type Connections" panel
//   refreshed after a change of the history that left every port and
//   connection as it was (a parameter, a position);
// - FeatureConnectionsRefresh/1: the panel rebuilt for the workspace's every
//   port and connection, as after a change of ports or connections.
// Wall time of the step and the events it leaves (manual time).
// Run: build/bin/bench_details
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovlinkdetailsitem.h"
#include "dovmaindoc.h"
#include "dovmainwindow.h"
#include "dovmultinodedetailsitem.h"
#include "dovnodedetailsdlg.h"
#include "dovnodedetailsitem.h"
#include "dovschemapreviewdetailsitem.h"
#include "dovschemapreviewdlg.h"
#include "dovsuperdoc.h"
#include "dovtransformerdetailsitem.h"
#include "qvexfeaturetypeconnectionsdialog.h"
#include "schemapreviewtreeview.h"

#include "ads/DockWidget.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexitemviews.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kTransformers = 10000;
constexpr int kSelected = 1000;
constexpr int kAttributes = 1000;

struct Program
{
  DovApp app;
  DovCanvas* canvas = nullptr;
  QList<DovObjectID> transformers;
  QList<DovObjectID> links;
  DovRecordNode* wide = nullptr;

  bool start()
  {
    platform::seams::useTemporaryFolders();
    platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
    app.commandLineInfo().parse({QStringLiteral("vexdovel")});
    if (!app.init())
      return false;
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1920, 1080);
    window->show();
    DovApp::activeDocumentController()->openFile(
        benchws::workspaceFile(QStringLiteral("rows"), kTransformers), -1);
    canvas = window->currentCanvas();
    if (!canvas)
      return false;
    while (canvas->sceneController()->isLoading())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    benchsetup::settleScene(canvas->scene());
    window->showParameterEditor();
    window->showSchemaPreview();
    QCoreApplication::processEvents();
    DovMainDoc* doc = DovApp::activeDocument()->mainDocument();
    for (DovObject* object : doc->getAllObjects()) {
      if (object->objectType() == DovObjProps::Transformer && transformers.size() < kSelected)
        transformers << object->id();
      if (!wide && object->objectType() == DovObjProps::RecordNode)
        if (auto* record = dynamic_cast<DovRecordNode*>(object); record && record->isSourceNode())
          wide = record;
    }
    for (DovFeatLink* link : doc->featureLinks())
      if (links.size() < kSelected)
        links << link->id();
    // A reader feature type 1,000 attributes wide, as a wide table reads.
    if (!wide || !wide->featureType())
      return false;
    for (int i = int(wide->featureType()->attributes().size()); i < kAttributes; ++i)
      wide->featureType()->addAttribute({QStringLiteral("attribute_%1").arg(i, 4, 10, QLatin1Char('0')),
                                         i % 3 ? QStringLiteral("vex_buffer") : QStringLiteral("vex_int32"),
                                         QString(), QString()});
    // The canvas takes the new attributes in (the node grows to fit them)
    // before anything is timed.
    settle();
    return transformers.size() == kSelected;
  }
  // Lets the canvas take in what the document reported (a selection, the
  // node growing to fit its attributes): otherwise the first iteration of a
  // measurement times that delivery, a hundred times one keystroke.
  void settle()
  {
    auto* notifier =
        qobject_cast<DovDocCanvasNotifier*>(DovApp::activeDocument()->mainDocument()->appNotifier());
    for (int round = 0;
         round < 1000 && notifier && (notifier->isBatchPending() || notifier->hasPendingChanges()); ++round)
      QCoreApplication::processEvents();
    benchsetup::settleScene(canvas->scene());
  }
  DovNodeDetailsDlg* panel() const { return DovApp::mainWindow()->detailsPanel(); }
  DovSchemaPreviewDlg* preview() const { return DovApp::mainWindow()->findChild<DovSchemaPreviewDlg*>(); }
};

std::unique_ptr<Program> s_program;

Program* program()
{
  if (!s_program) {
    s_program = std::make_unique<Program>();
    if (!s_program->start())
      return nullptr;
  }
  return s_program.get();
}

template <typename Done>
bool waitFor(Done done)
{
  for (int round = 0; round < 10000 && !done(); ++round)
    QCoreApplication::processEvents();
  return done();
}

void BM_SelectTransformer(benchmark::State& state)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not start");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    const DovObjectID id = p->transformers.at((n++ * 37) % p->transformers.size());
    QElapsedTimer timer;
    timer.start();
    p->canvas->selectObjects({id});
    const bool shown = waitFor([&] {
      auto* item = dynamic_cast<DovTransformerDetailsItem*>(p->panel()->currentItem());
      return item && item->objectIds() == QList<DovObjectID>{id} && item->formView();
    });
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    if (!shown)
      state.SkipWithError("the form did not show");
  }
}

void BM_Select1000(benchmark::State& state)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (auto _ : state) {
    p->canvas->selectObjects({p->transformers.first()});
    waitFor([&] { return dynamic_cast<DovTransformerDetailsItem*>(p->panel()->currentItem()) != nullptr; });
    QElapsedTimer timer;
    timer.start();
    p->canvas->selectObjects(p->transformers);
    const bool shown = waitFor([&] {
      auto* multi = dynamic_cast<DovMultiNodeDetailsItem*>(p->panel()->currentItem());
      return multi && multi->innerItem();
    });
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    if (!shown)
      state.SkipWithError("the chooser did not show");
    auto* multi = dynamic_cast<DovMultiNodeDetailsItem*>(p->panel()->currentItem());
    state.counters["entries"] = multi ? multi->chooser()->count() : 0;
  }
}

void BM_SchemaPreviewFill(benchmark::State& state)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (auto _ : state) {
    p->canvas->selectObjects({p->transformers.first()});
    waitFor([&] { return p->preview()->currentItem() != nullptr; });
    QElapsedTimer timer;
    timer.start();
    p->canvas->selectObjects({p->wide->id()});
    const bool shown = waitFor([&] {
      DovSchemaPreviewDetailsItem* item = p->preview()->currentItem();
      return item && item->schemaModel()->rowCount() > 0 &&
             item->schemaModel()->rowCount(item->schemaModel()->index(0, 0)) >= kAttributes;
    });
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    if (!shown)
      state.SkipWithError("the schema did not show");
  }
}

void BM_SchemaPreviewFilter(benchmark::State& state)
{
  Program* p = program();
  if (!p) {
    state.SkipWithError("the program did not start");
    return;
  }
  p->canvas->selectObjects({p->wide->id()});
  waitFor([&] { return p->preview()->currentItem() != nullptr; });
  DovSchemaPreviewDetailsItem* item = p->preview()->currentItem();
  if (!item) {
    state.SkipWithError("the schema did not show");
    return;
  }
  p->settle();
  const QString typed = QStringLiteral("attribute_09");
  int n = 0;
  for (auto _ : state) {
    const int length = n++ % typed.size();
    QLineEdit* line = item->filterLine();
    // The keystroke that extends the text to length + 1.
    line->setText(typed.left(length));
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed.at(length)));
    QCoreApplication::sendEvent(line, &key);
    item->treeView()->viewport()->repaint();
    QCoreApplication::processEvents();
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
  }
}

void BM_SelectConnection(benchmark::State& state)
{
  Program* p = program();
  if (!p || p->links.isEmpty()) {
    state.SkipWithError("the program did not start");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    const DovObjectID id = p->links.at((n++ * 37) % p->links.size());
    QElapsedTimer timer;
    timer.start();
    p->canvas->selectObjects({id});
    const bool shown = waitFor([&] {
      auto* item = dynamic_cast<DovFeatureLinkDetailsItem*>(p->panel()->currentItem());
      return item && item->objectIds() == QList<DovObjectID>{id} && item->form();
    });
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    if (!shown)
      state.SkipWithError("the form did not show");
  }
}

void BM_FeatureConnectionsRefresh(benchmark::State& state)
{
  Program* p = program();
  DovMainWindow* window = DovApp::mainWindow();
  ads::CDockWidget* dock = p ? window->dockWindow(DovMainWindow::kDockFeatureTypeConnections) : nullptr;
  auto* panel = dock ? qobject_cast<QVEXFeatureTypeConnectionsDialog*>(dock->widget()) : nullptr;
  if (!panel) {
    state.SkipWithError("the program did not start");
    return;
  }
  window->showDockWidget(DovMainWindow::kDockFeatureTypeConnections);
  QCoreApplication::processEvents();
  const bool rebuild = state.range(0) != 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    if (rebuild)
      panel->rebuild();
    else
      panel->refresh();
    panel->connectionsView()->viewport()->repaint();
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
  }
  state.counters["ports"] = panel->sourcesModel()->rowCount() + panel->destinationsModel()->rowCount();
  state.counters["connections"] = panel->connectionsModel()->rowCount();
  dock->toggleView(false);
}

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  auto add = [](const char* name, auto fn, int iterations) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(iterations);
  };
  add("Program/SelectTransformer", BM_SelectTransformer, 20);
  add("Program/Select1000", BM_Select1000, 5);
  add("Program/SchemaPreviewFill", BM_SchemaPreviewFill, 10);
  add("Program/SchemaPreviewFilter", BM_SchemaPreviewFilter, 24);
  add("Program/SelectConnection", BM_SelectConnection, 20);
  for (int rebuild : {0, 1})
    benchmark::RegisterBenchmark("Program/FeatureConnectionsRefresh", BM_FeatureConnectionsRefresh)
        ->Arg(rebuild)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
  benchsetup::runRegisteredBenchmarks(argc, argv);
  s_program.reset();
  return 0;
}
