// Speed of the workspace model on a workspace of 10,000 transformers and
// 12,000 connections: build, save, load, dump, lookup by id; and one
// periodic recovery save of the "rows" workspace of 10,000 transformers.
#include "benchworkspaces.h"
#include "exampleworkspaces.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovoperation.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"

#include "seams/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>
#include <sys/resource.h>
#include <time.h>

namespace {
constexpr int kTransformers = 10000;

QString scratch(const QString& name)
{
  const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-model");
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name;
}

std::unique_ptr<DovSuperDoc>& sharedSlot()
{
  static std::unique_ptr<DovSuperDoc> doc;
  return doc;
}

DovSuperDoc* sharedWorkspace()
{
  if (!sharedSlot())
    sharedSlot() = examples::largeWorkspace(kTransformers);
  return sharedSlot().get();
}

// Resident memory of the process from /proc/self/status ("VmRSS",
// "VmHWM"), in MB.
double statusMB(const char* field)
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// Starts a new high-water mark of the resident memory (Linux 4.0 and later).
bool resetPeakRss()
{
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

long minorFaults()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

double processCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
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

// Loads a file written by save into an empty super document. Only the
// load is timed (deleting the loaded workspace is not); no other workspace
// is held meanwhile, so the memory figures are the load's own: the peak
// resident memory during the load above what the process held before it.
// Cold: freed memory goes back to the system before each load, as in a
// program that opens its first workspace; warm: the memory of the previous
// load is reused, as when a second workspace is opened.
void loadBenchmark(benchmark::State& state, const QString& path, bool cold)
{
  sharedSlot().reset();
  malloc_trim(0);
  double objects = 0, links = 0, peak = 0, growth = 0, cpu = 0, faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold)
      malloc_trim(0);
    const double before = statusMB("VmRSS:");
    const bool peakKnown = resetPeakRss();
    auto doc = std::make_unique<DovSuperDoc>(nullptr);
    const double cpuStart = processCpuSeconds();
    const long faultsStart = minorFaults();
    state.ResumeTiming();
    WorkspaceLoader loader(doc.get(), path);
    if (!loader.loadFile(true, true, 0))
      state.SkipWithError("load failed");
    state.PauseTiming();
    cpu += processCpuSeconds() - cpuStart;
    faults += double(minorFaults() - faultsStart);
    if (peakKnown) {
      peak = std::max(peak, statusMB("VmHWM:"));
      growth = std::max(growth, statusMB("VmHWM:") - before);
    }
    objects = doc->mainDocument() ? doc->mainDocument()->objectCount() : 0;
    links = doc->mainDocument() ? double(doc->mainDocument()->featureLinks().size()) : 0;
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["links"] = links;
  // CPU of the process while loading (the benchmark's own CPU column also
  // counts the paused parts).
  state.counters["loadCPU_ms"] = cpu * 1000.0 / double(state.iterations());
  state.counters["peakRSS_MB"] = peak;
  state.counters["loadRSS_MB"] = growth;
  // Pages touched for the first time: what makes a cold load slower.
  state.counters["pageFaults"] = faults / double(state.iterations());
}

QString savedLargeWorkspace()
{
  const QString path = scratch(QStringLiteral("large-load.vxw"));
  WorkspaceSaver(sharedWorkspace(), path, false, false, QString()).saveAll(true, true);
  return path;
}

// Arg 1: cold, 0: warm.
void BM_Load(benchmark::State& state) { loadBenchmark(state, savedLargeWorkspace(), state.range(0) == 1); }

// The same file with a byte-order mark: read by QXmlStreamReader, the way
// every file was read before the fast tokenizer (and files from elsewhere
// still are).
void BM_LoadQtReader(benchmark::State& state)
{
  QFile saved(savedLargeWorkspace());
  QByteArray bytes = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
  bytes.insert(bytes.indexOf('\n') + 1, "\xEF\xBB\xBF");
  const QString path = scratch(QStringLiteral("large-load-bom.vxw"));
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
    state.SkipWithError("cannot write the file");
    return;
  }
  out.close();
  loadBenchmark(state, path, state.range(0) == 1);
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

// One periodic save of the recovery copy, as the timer makes it on the
// window's thread: the whole workspace serialised and written.
void BM_RecoverySave(benchmark::State& state)
{
  auto doc = benchws::rowsWorkspace(kTransformers);
  DovModelTestHooks::setRecoveryFolder(scratch(QStringLiteral("recovery")));
  DovModelTestHooks::setRecoveryInterval(0);
  doc->filePath = scratch(QStringLiteral("rows.vxw"));
  doc->operationStack->setModified(true);
  const QString copy = DovSuperDocRecoveryManager::copyPathFor(doc->filePath);
  for (auto _ : state)
    doc->recoveryManager->save(QString());
  if (!QFile::exists(copy))
    state.SkipWithError("no recovery copy written");
  state.counters["bytes"] = double(QFile(copy).size());
  doc->recoveryManager->unlink();
}
} // namespace

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5)->ArgName("cold")->Arg(1)->Arg(0);
BENCHMARK(BM_LoadQtReader)->Unit(benchmark::kMillisecond)->Iterations(5)->ArgName("cold")->Arg(1)->Arg(0);
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LookupById);
BENCHMARK(BM_RecoverySave)->Unit(benchmark::kMillisecond)->Iterations(5);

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
