// Loading generated hostile workspaces (one dimension grown to 10,000,
// 100,000 and 1,000,000 elements): the model's load alone, and the load
// put on a canvas as the program opens a file. Report only: whatever the
// figures, nothing fails. A file beyond the load limits is refused before
// anything is built from it; its row then times the refusal (counter
// "refused" = 1). Memory: the peak resident memory of the row above what
// the process held before it (glibc's allocator, freed memory handed back
// between rows). Run: build/bin/bench_hostile [--benchmark_filter=LoadModel]
#include "benchcanvasdelegate.h"
#include "benchsetup.h"
#include "dovcanvas.h"

#include "dovhostilefiles.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "seams/catalogue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

DovHostileShape shapeOf(const benchmark::State& state) { return dovHostileShapes().at(int(state.range(0))); }

// The generated file of a row; each row removes its file when done (the
// largest is 440 MB).
QString hostileFile(DovHostileShape shape, int n, qint64* bytes)
{
  const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-hostile");
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/%1-%2.vxw")
                                    .arg(dovHostileShapeName(shape))
                                    .arg(n)
                                    .replace(QLatin1Char(' '), QLatin1Char('-'));
  QFile out(path);
  const QByteArray content = dovHostileWorkspace(shape, n);
  if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) {
    out.remove();
    return QString();
  }
  *bytes = QFileInfo(path).size();
  return path;
}

// Resident memory of the process from /proc/self/status, in MB.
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

void label(benchmark::State& state, DovHostileShape shape, qint64 bytes)
{
  state.SetLabel(QStringLiteral("%1, %2 MB")
                     .arg(dovHostileShapeName(shape))
                     .arg(double(bytes) / 1e6, 0, 'f', 1)
                     .toStdString());
}

// Args: shape index, N. Only the load is timed.
void BM_LoadModel(benchmark::State& state)
{
  const DovHostileShape shape = shapeOf(state);
  qint64 bytes = 0;
  const QString path = hostileFile(shape, int(state.range(1)), &bytes);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the file");
    return;
  }
  double objects = 0, refused = 0, growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double before = statusMB("VmRSS:");
    const bool peakKnown = resetPeakRss();
    auto doc = std::make_unique<DovSuperDoc>(nullptr);
    state.ResumeTiming();
    WorkspaceLoader loader(doc.get(), path);
    const bool loaded = loader.loadFile(true, true, 0);
    state.PauseTiming();
    refused = loaded ? 0 : 1;
    if (peakKnown)
      growth = std::max(growth, statusMB("VmHWM:") - before);
    objects = loaded && doc->mainDocument() ? doc->mainDocument()->objectCount() : 0;
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["refused"] = refused;
  state.counters["loadRSS_MB"] = growth;
  label(state, shape, bytes);
  QFile::remove(path);
}

// The load and the canvas made for it until its scene stops growing, as
// the program opens a file (without the main window around it).
void BM_OpenOnCanvas(benchmark::State& state)
{
  const DovHostileShape shape = shapeOf(state);
  qint64 bytes = 0;
  const QString path = hostileFile(shape, int(state.range(1)), &bytes);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the file");
    return;
  }
  double items = 0, refused = 0, growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double before = statusMB("VmRSS:");
    const bool peakKnown = resetPeakRss();
    benchsetup::CanvasDelegate delegate;
    auto doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    state.ResumeTiming();
    const bool loaded = WorkspaceLoader(doc.get(), path).loadFile(true, true, 0);
    refused = loaded ? 0 : 1;
    if (loaded) {
      DovCanvas canvas(doc->mainDocument());
      canvas.resize(1920, 1080);
      canvas.show();
      int last = -1;
      for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents();
        const int now = int(canvas.scene()->items().size());
        if (now == last)
          break;
        last = now;
      }
      items = last;
      state.PauseTiming();
    } else {
      state.PauseTiming();
    }
    if (peakKnown)
      growth = std::max(growth, statusMB("VmHWM:") - before);
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["sceneItems"] = items;
  state.counters["refused"] = refused;
  state.counters["openRSS_MB"] = growth;
  label(state, shape, bytes);
  QFile::remove(path);
}

void modelArgs(benchmark::internal::Benchmark* b)
{
  for (int shape = 0; shape < dovHostileShapes().size(); ++shape)
    for (int n : {10000, 100000, 1000000})
      b->Args({shape, n});
}

// Not at 1,000,000 (refused or a single object). Nor 100,000 transformers:
// the canvas holds about 40 KB a node, so that row would take 4 GB (the
// README has the program's figures for it).
void canvasArgs(benchmark::internal::Benchmark* b)
{
  for (int shape = 0; shape < dovHostileShapes().size(); ++shape)
    for (int n : {10000, 100000})
      if (DovHostileShape(shape) != DovHostileShape::Transformers || n < 100000)
        b->Args({shape, n});
}
} // namespace

BENCHMARK(BM_LoadModel)->Apply(modelArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenOnCanvas)->Apply(canvasArgs)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
