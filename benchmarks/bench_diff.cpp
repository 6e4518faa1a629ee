// Speed of the workspace comparison: two generated workspaces of N
// transformers (1.2 N connections, 200 feature types) that differ in about
// 1 % of their objects, compared whole; and two "rows" workspaces
// (benchworkspaces.h) with 1 % of their transformers changed, compared once
// they have compared before (their parameter forms made) and for the first
// time (every form made during the comparison, as on entering compare mode).
#include "ui/wksp/diff/workspace.h"

#include "benchworkspaces.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include "seams/catalogue.h"
#include "ui/param/model/form.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kReaderDatasets = 4;
constexpr int kWriterDatasets = 2;
constexpr int kFeatureTypesPerDataset = 200 / (kReaderDatasets + kWriterDatasets) + 1;
constexpr int kFeatureTypes = 200;

// Readers' feature types feed a chain of attribute managers with a logger
// on every fifth step; loggers feed the writers' feature types until there
// are 1.2 connections per transformer.
std::unique_ptr<DovSuperDoc> generate(int transformers)
{
  DovModelBuilder b;
  b.setting(QStringLiteral("TITLE"), QStringLiteral("Generated workspace"));
  QList<std::pair<DovObjectID, QString>> sources;
  QList<std::pair<DovObjectID, QString>> sinks;
  for (int f = 0; f < kFeatureTypes; ++f) {
    const int dataset = f / kFeatureTypesPerDataset;
    const bool reader = dataset < kReaderDatasets;
    const QString name = QStringLiteral("ft_%1").arg(f);
    const QString keyword = QStringLiteral("%1_%2")
                                .arg(reader ? QStringLiteral("CSV") : QStringLiteral("PACKSTORE"))
                                .arg(dataset);
    const DovModelBuilder::Attributes attributes{
        {"ID", "vex_int32"}, {"NAME", "vex_char(80)"}, {QStringLiteral("A%1").arg(f), "vex_real64"}};
    if (reader)
      sources << std::make_pair(b.reader(QStringLiteral("CSV"), name, attributes, keyword),
                                QStringLiteral("out:") + name);
    else
      sinks << std::make_pair(b.writer(QStringLiteral("PACKSTORE"), name, attributes, keyword),
                              QStringLiteral("in:") + name);
  }
  DovObjectID previous = sources[0].first;
  QString previousPort = sources[0].second;
  QList<DovObjectID> loggers;
  for (int i = 0; i < transformers; ++i) {
    if (i % 5 == 4) {
      const DovObjectID logger =
          b.transformer(QStringLiteral("Logger"), QStringLiteral("Logger_%1").arg(i), QPointF(300.0 * i, 200),
                        {{"LOG_PREFIX", QStringLiteral("step %1").arg(i)}});
      b.link(previous, previousPort, logger, QStringLiteral("in:Input"));
      loggers << logger;
      continue;
    }
    const DovObjectID manager = b.transformer(QStringLiteral("AttributeManager"),
                                              QStringLiteral("Manager_%1").arg(i), QPointF(300.0 * i, 0));
    // Every reader feature type enters the chain somewhere.
    const int source = i % 50 == 0 ? (i / 50) % int(sources.size()) : -1;
    b.link(source >= 0 ? sources[source].first : previous,
           source >= 0 ? sources[source].second : previousPort, manager, QStringLiteral("in:Input"));
    previous = manager;
    previousPort = QStringLiteral("out:Output");
  }
  const int wanted = transformers * 12 / 10;
  int links = int(b.superDoc()->mainDocument()->featureLinks().size());
  for (int i = 0; links < wanted && !loggers.isEmpty(); ++i, ++links) {
    const auto& sink = sinks[i % sinks.size()];
    b.link(loggers[i % loggers.size()], QStringLiteral("out:Logged"), sink.first, sink.second);
  }
  return b.build();
}

DovTransformerNode* transformerNamed(const QHash<QString, DovTransformerNode*>& byName, const QString& name)
{
  return byName.value(name);
}

// About 1 % of the objects change: parameters of 0.5 % of the transformers,
// the enabled state of 0.25 %, 0.25 % more transformers, and two feature
// types gain an attribute.
void changeOnePercent(DovSuperDoc* doc, int transformers)
{
  DovMainDoc* main = doc->mainDocument();
  QHash<QString, DovTransformerNode*> byName;
  for (DovTransformerNode* node : main->transformerNodes())
    byName.insert(node->name(), node);
  for (int i = 4; i < transformers; i += 200)
    if (auto* logger = transformerNamed(byName, QStringLiteral("Logger_%1").arg(i)))
      logger->setParameterValue(QStringLiteral("LOG_PREFIX"), QStringLiteral("changed %1").arg(i), false);
  for (int i = 0; i < transformers; i += 400)
    if (auto* manager = transformerNamed(byName, QStringLiteral("Manager_%1").arg(i)))
      manager->setEnabled(false);
  for (int i = 0; i < transformers / 400; ++i)
    main->addTransformer(QStringLiteral("Logger"), -1, true, true);
  int touched = 0;
  for (DovRecordNode* record : main->recordNodes()) {
    if (touched == 2)
      break;
    if (record->featureType()) {
      record->featureType()->addAttribute({QStringLiteral("EXTRA"), QStringLiteral("vex_int32"), {}, {}});
      ++touched;
    }
  }
}

struct Pair
{
  std::unique_ptr<DovSuperDoc> before;
  std::unique_ptr<DovSuperDoc> after;
};

Pair& workspaces(int transformers)
{
  static std::map<int, Pair> pairs;
  auto it = pairs.find(transformers);
  if (it == pairs.end()) {
    Pair pair{generate(transformers), generate(transformers)};
    changeOnePercent(pair.after.get(), transformers);
    it = pairs.emplace(transformers, std::move(pair)).first;
  }
  return it->second;
}

void BM_CompareWorkspaces(benchmark::State& state)
{
  const int transformers = int(state.range(0));
  Pair& pair = workspaces(transformers);
  // The first comparison of a pair builds the comparison form of every
  // transformer, which later ones reuse: at 50,000 a run is a single
  // iteration, and whether it was the first decided the figure (2.5 s
  // against 0.7 s). It is made once here and reported on its own.
  double firstMs = 0;
  {
    const auto start = std::chrono::steady_clock::now();
    ui::wksp::diff::Workspace first(*pair.before, *pair.after);
    benchmark::DoNotOptimize(first.mainDocument());
    firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  std::size_t changes = 0;
  for (auto _ : state) {
    ui::wksp::diff::Workspace result(*pair.before, *pair.after);
    const auto& main = *result.mainDocument();
    changes = main.transformers().modified.size() + main.transformers().added.size() +
              main.readerRecords().modified.size() + main.writerRecords().modified.size();
    benchmark::DoNotOptimize(changes);
  }
  state.counters["transformers"] = transformers;
  state.counters["links"] = double(pair.before->mainDocument()->featureLinks().size());
  state.counters["changes"] = double(changes);
  state.counters["firstMs"] = firstMs;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["maxRSS_MB"] = double(usage.ru_maxrss) / 1024.0;
  state.SetComplexityN(transformers);
}

// The part of the comparison spent in the documents' comparison caches:
// filling (which builds the parameter forms of every transformer, feature
// type and dataset) and emptying both main documents' caches.
void BM_PrepareComparisonCaches(benchmark::State& state)
{
  const int transformers = int(state.range(0));
  Pair& pair = workspaces(transformers);
  for (auto _ : state) {
    pair.before->mainDocument()->prepareComparisonCache();
    pair.after->mainDocument()->prepareComparisonCache();
    pair.before->mainDocument()->clearComparisonCache();
    pair.after->mainDocument()->clearComparisonCache();
  }
  state.counters["transformers"] = transformers;
  state.SetComplexityN(transformers);
}

// The engine's own share: matching and comparing every transformer,
// junction, dataset, feature type and connection of the two main documents
// with their comparison caches already filled.
void BM_CompareComponents(benchmark::State& state)
{
  using namespace ui::wksp::diff;
  const int transformers = int(state.range(0));
  Pair& pair = workspaces(transformers);
  DovMainDoc* before = pair.before->mainDocument();
  DovMainDoc* after = pair.after->mainDocument();
  before->prepareComparisonCache();
  after->prepareComparisonCache();
  QList<DatasetMgr*> readersBefore, writersBefore, readersAfter, writersAfter;
  before->getDatasets(readersBefore, writersBefore);
  after->getDatasets(readersAfter, writersAfter);
  QList<DovRecordNode*> recordReadersBefore, recordWritersBefore, recordReadersAfter, recordWritersAfter;
  collectRecordNodes(*before, recordReadersBefore, recordWritersBefore);
  collectRecordNodes(*after, recordReadersAfter, recordWritersAfter);
  for (auto _ : state) {
    const Transformers t(before->nonJunctionTransformerNodes(), after->nonJunctionTransformerNodes());
    const Junctions j(before->junctionNodes(), after->junctionNodes());
    const Datasets readers(readersBefore, readersAfter, true);
    const Datasets writers(writersBefore, writersAfter, false);
    const Records readerRecords(recordReadersBefore, recordReadersAfter);
    const Records writerRecords(recordWritersBefore, recordWritersAfter);
    const Links links(before->featureLinks(), after->featureLinks());
    benchmark::DoNotOptimize(t.modified.size() + links.identical.size());
  }
  before->clearComparisonCache();
  after->clearComparisonCache();
  state.counters["transformers"] = transformers;
  state.SetComplexityN(transformers);
}

// 1 % of the transformers of a rows workspace change: parameters of 0.5 %,
// the enabled state of 0.25 %, and 0.25 % more transformers.
void changeRowsOnePercent(DovSuperDoc* doc)
{
  DovMainDoc* main = doc->mainDocument();
  const QList<DovTransformerNode*> nodes = main->nonJunctionTransformerNodes();
  const int count = int(nodes.size());
  for (int i = 0; i < count; i += 200) {
    const QStringList names = nodes[i]->diffForm()->parameterNames();
    if (!names.isEmpty())
      nodes[i]->setParameterValue(names.first(), QStringLiteral("changed %1").arg(i), false);
  }
  for (int i = 100; i < count; i += 400)
    nodes[i]->setEnabled(false);
  for (int i = 0; i < count / 400; ++i)
    main->addTransformer(QStringLiteral("Logger"), -1, true, true);
}

struct RowsPair
{
  std::unique_ptr<DovSuperDoc> before;
  std::unique_ptr<DovSuperDoc> after;
};

RowsPair rowsPair(int transformers)
{
  RowsPair pair{benchws::rowsWorkspace(transformers), benchws::rowsWorkspace(transformers)};
  changeRowsOnePercent(pair.after.get());
  return pair;
}

std::size_t changesOf(const ui::wksp::diff::Workspace& result)
{
  const auto& main = *result.mainDocument();
  return main.transformers().modified.size() + main.transformers().added.size() +
         main.transformers().deleted.size() + main.links().modified.size();
}

// Two rows workspaces that have been compared before: their forms exist.
void BM_CompareRowsWorkspaces(benchmark::State& state)
{
  const int transformers = int(state.range(0));
  static std::map<int, RowsPair> pairs;
  auto it = pairs.find(transformers);
  if (it == pairs.end()) {
    it = pairs.emplace(transformers, rowsPair(transformers)).first;
    ui::wksp::diff::Workspace warmUp(*it->second.before, *it->second.after);
    benchmark::DoNotOptimize(changesOf(warmUp));
  }
  std::size_t changes = 0;
  for (auto _ : state) {
    ui::wksp::diff::Workspace result(*it->second.before, *it->second.after);
    changes = changesOf(result);
    benchmark::DoNotOptimize(changes);
  }
  state.counters["transformers"] = transformers;
  state.counters["changes"] = double(changes);
  state.SetComplexityN(transformers);
}

// Freshly made rows workspaces compared for the first time, every
// parameter form made during the comparison; making the workspaces is not
// timed.
void BM_FirstCompareRowsWorkspaces(benchmark::State& state)
{
  const int transformers = int(state.range(0));
  std::size_t changes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RowsPair pair = rowsPair(transformers);
    state.ResumeTiming();
    {
      ui::wksp::diff::Workspace result(*pair.before, *pair.after);
      changes = changesOf(result);
      benchmark::DoNotOptimize(changes);
    }
    state.PauseTiming();
    pair = RowsPair();
    state.ResumeTiming();
  }
  state.counters["transformers"] = transformers;
  state.counters["changes"] = double(changes);
}

} // namespace

BENCHMARK(BM_CompareRowsWorkspaces)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FirstCompareRowsWorkspaces)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CompareComponents)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_PrepareComparisonCaches)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CompareWorkspaces)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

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
