// Opening the user parameter manager over a workspace with 200 user
// parameters (10 groups and 190 parameters of the common kinds, each group
// holding ten): the dialog built, the workspace's form handed to it, shown
// and painted offscreen once.
// Run: build/bin/bench_userparams

#include "benchsetup.h"
#include "dovmodelbuilder.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexuserparametermgr.h"

#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "ui/param/model/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kGroups = 10;
constexpr int kParameters = 200 - kGroups;
constexpr int kPerGroup = 10;

// The GUI line and value of the n-th parameter, cycling through the kinds
// users make most.
QPair<QString, QString> userParameter(int n)
{
  const QString name = QStringLiteral("UP%1").arg(n, 3, 10, QLatin1Char('0'));
  const QString prompt = QStringLiteral(" User Parameter %1:").arg(n);
  switch (n % 8) {
  case 0:
    return {"GUI TEXT " + name + prompt, "text"};
  case 1:
    return {"GUI INTEGER " + name + " 0%1000" + prompt, "10"};
  case 2:
    return {"GUI CHOICE " + name + " Low%Medium%High" + prompt, "Low"};
  case 3:
    return {"GUI CHECKBOX " + name + " YES%NO" + prompt, "NO"};
  case 4:
    return {"GUI OPTIONAL FILENAME " + name + " All_Files(*)|*" + prompt, ""};
  case 5:
    return {"GUI OPTIONAL DIRNAME " + name + prompt, "/data"};
  case 6:
    return {"GUI OPTIONAL PASSWORD " + name + " not_used" + prompt, ""};
  default:
    return {"GUI OPTIONAL FLOAT " + name + " 0%1" + prompt, "0.5"};
  }
}

std::unique_ptr<DovSuperDoc> userParameterWorkspace()
{
  DovModelBuilder builder;
  for (int n = 0; n < kParameters; ++n) {
    const auto [line, value] = userParameter(n);
    const int group = n / kPerGroup;
    builder.userParameter(QStringLiteral("UP%1").arg(n, 3, 10, QLatin1Char('0')), line, value,
                          group < kGroups ? QStringLiteral("GROUP%1").arg(group) : QString());
  }
  return builder.build();
}

void BM_OpenUserParameterManager(benchmark::State& state)
{
  platform::seams::useTemporaryFolders();
  platform::seams::resetAll();
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  benchsetup::useStarterCatalogue();
  std::unique_ptr<DovSuperDoc> workspace = userParameterWorkspace();
  GlobalParameterMgr* parameters = workspace->mainDocument()->globalParameterMgr();
  const ui::param::def::Form form = parameters->getQuery(UserParameterKind)->definition();
  int rows = 0;
  double dialogMs = 0, formMs = 0, paintMs = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    auto manager = std::make_unique<QVEXUserParameterMgr>(parameters, nullptr);
    dialogMs += clock.nsecsElapsed() / 1e6;
    clock.start();
    manager->setForm(form, QString());
    formMs += clock.nsecsElapsed() / 1e6;
    clock.start();
    manager->show();
    QCoreApplication::processEvents(); // the layout and show events
    const QPixmap painted = manager->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    paintMs += clock.nsecsElapsed() / 1e6;
    {
      // The iterator registers with the tree's model: it must be gone
      // before the dialog that owns the tree is.
      QTreeWidgetItemIterator it(manager->controller()->parameterTree());
      for (rows = 0; *it; ++it)
        ++rows;
    }
    // Closing is not opening.
    state.PauseTiming();
    manager.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  // Where the time goes: the empty dialog, the builder filled with the
  // workspace's form, showing and the first paint.
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["rows"] = rows;
  state.counters["dialog_ms"] = dialogMs / n;
  state.counters["form_ms"] = formMs / n;
  state.counters["paint_ms"] = paintMs / n;
}
BENCHMARK(BM_OpenUserParameterManager)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
