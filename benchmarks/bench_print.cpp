// File > Print on the 10,000-transformer rows workspace (benchworkspaces.h)
// in the program's window: the preview fitted on one page, from the fit to
// the page shown (aim: under 1 s). The preview opens at 60 %, hundreds of
// pages: its progress shows and is stopped, as a user would.
//
// Run: build/bin/bench_print
// Each iteration sets 60 % again, presses Fit to Page and waits until the
// preview widget has painted the page.
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "qvexprintpreviewzoomaction.h"

#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>
#include <cstdio>

namespace {

constexpr int kTransformers = 10000;

QPrintPreviewDialog* g_dialog = nullptr;
DovFilePrintAction* g_action = nullptr;

DovFilePrintAction* printAction()
{
  for (QAction* action : DovApp::mainWindow()->findChildren<QAction*>())
    if (auto* print = qobject_cast<DovFilePrintAction*>(action))
      return print;
  return nullptr;
}

// Runs `change`, then waits for the preview's repaint; answers the time.
double timed(const std::function<void()>& change)
{
  auto* widget = g_dialog->findChild<QPrintPreviewWidget*>();
  QElapsedTimer clock;
  clock.start();
  change();
  widget->repaint();
  QCoreApplication::processEvents();
  return double(clock.nsecsElapsed()) / 1e9;
}

void resetZoom()
{
  auto* zoom = g_dialog->findChild<QVEXPrintPreviewZoomAction*>();
  const QSignalBlocker blocker(zoom);
  zoom->setValue(60);
}

void BM_PreviewFittedOnOnePage(benchmark::State& state)
{
  for (auto _ : state) {
    resetZoom();
    state.SetIterationTime(timed([] { g_action->onFitToPage(); }));
  }
  state.counters["pages"] = g_action->paintedPages();
  state.counters["zoom"] = g_dialog->findChild<QVEXPrintPreviewZoomAction*>()->value();
}

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication qapp(argc, argv);
  benchsetup::useStarterCatalogue();
  platform::seams::useTemporaryFolders();
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  DovSettingsMgr::setHideTour(true);
  DovApp app;
  app.commandLineInfo().parse({QStringLiteral("vexdovel")});
  if (!app.init())
    return 1;
  DovMainWindow* window = DovApp::mainWindow();
  window->resize(1600, 1000);
  window->show();
  DovApp::activeDocumentController()->openFile(benchws::workspaceFile(QStringLiteral("rows"), kTransformers),
                                               -1);
  window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
  DovCanvas* canvas = window->currentCanvas();
  if (!canvas) {
    std::fprintf(stderr, "no canvas\n");
    return 1;
  }
  while (canvas->sceneController()->isLoading())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  benchsetup::settleScene(canvas->scene());
  g_action = printAction();
  if (!g_action)
    return 1;
  g_action->updateState();
  benchmark::RegisterBenchmark("PreviewFittedOnOnePage", BM_PreviewFittedOnOnePage)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  bool ran = false;
  QTimer poll;
  poll.setInterval(20);
  QElapsedTimer opening;
  opening.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The first preview at 60 % has hundreds of pages: its progress shows,
    // and the user stops it, as the fit is what this measures.
    if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
      std::fprintf(stderr, "progress shown after %lld ms, stopped\n", opening.elapsed());
      progress->cancel();
      return;
    }
    g_dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!g_dialog || ran)
      return;
    ran = true;
    poll.stop();
    benchsetup::runRegisteredBenchmarks(argc, argv);
    g_dialog->reject();
  });
  poll.start();
  g_action->trigger();
  DovApp::activeDocumentController()->closeDocument(false);
  return ran ? 0 : 1;
}
