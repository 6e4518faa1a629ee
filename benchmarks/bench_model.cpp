// Speed of the workspace model on a workspace of 10,000 transformers and
// 12,000 connections: build, save, load, dump, lookup by id.
#include "exampleworkspaces.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"

#include "seams/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

namespace {
constexpr int kTransformers = 10000;

QString scratch(const QString& name)
{
  const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-model");
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name;
}

DovSuperDoc* sharedWorkspace()
{
  static std::unique_ptr<DovSuperDoc> doc = examples::largeWorkspace(kTransformers);
  return doc.get();
}

void reportSize(benchmark::State& state, DovSuperDoc* doc)
{
  state.counters["objects"] = doc->mainDocument()->objectCount();
  state.counters["links"] = double(doc->mainDocument()->featureLinks().size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["maxRSS_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_Build(benchmark::State& state)
{
  for (auto _ : state) {
    auto doc = examples::largeWorkspace(kTransformers);
    benchmark::DoNotOptimize(doc.get());
  }
  reportSize(state, sharedWorkspace());
}

void BM_Save(benchmark::State& state)
{
  DovSuperDoc* doc = sharedWorkspace();
  const QString path = scratch(QStringLiteral("large.vxw"));
  for (auto _ : state) {
    WorkspaceSaver saver(doc, path, false, false, QString());
    if (!saver.saveAll(true, true))
      state.SkipWithError("save failed");
  }
  state.counters["bytes"] = double(QFile(path).size());
  reportSize(state, doc);
}

void BM_Load(benchmark::State& state)
{
  const QString path = scratch(QStringLiteral("large-load.vxw"));
  WorkspaceSaver(sharedWorkspace(), path, false, false, QString()).saveAll(true, true);
  for (auto _ : state) {
    DovSuperDoc doc(nullptr);
    WorkspaceLoader loader(&doc, path);
    if (!loader.loadFile(true, true, 0))
      state.SkipWithError("load failed");
  }
  reportSize(state, sharedWorkspace());
}

void BM_Dump(benchmark::State& state)
{
  DovSuperDoc* doc = sharedWorkspace();
  for (auto _ : state)
    benchmark::DoNotOptimize(dovDump(*doc));
}

void BM_LookupById(benchmark::State& state)
{
  DovSuperDoc* doc = sharedWorkspace();
  DovMainDoc* main = doc->mainDocument();
  std::mt19937_64 random(7);
  const DovObjectID last = doc->nextID() - 1;
  for (auto _ : state) {
    const DovObjectID id = 1 + random() % last;
    benchmark::DoNotOptimize(main->objectWithID(id));
  }
}
} // namespace

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LookupById);

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
  DovModelTestHooks::setDeterministicKeys(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
