// Loading generated hostile workspaces (one dimension grown to 10,000,
// 100,000 and 1,000,000 elements): the model's load alone, and the load
// put on a canvas as the program opens a file; and the other hostile
// inputs of the window: the bookmark navigator over many bookmarks, a paste
// of many objects, an engine status line of many characters. Report only:
// whatever the figures, nothing fails. A file beyond the load limits is
// refused before anything is built from it; its row then times the refusal
// (counter "refused" = 1). Memory: the peak resident memory of the row
// above what the process held before it (glibc's allocator, freed memory
// handed back between rows). "gapMs": the longest time the event loop did
// not come round during the row, as a 5 ms timer sees it (the longest a
// click waits for the window). Run: build/bin/bench_hostile
// [--benchmark_filter=LoadModel]
#include "benchcanvasdelegate.h"
#include "benchsetup.h"
#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "qdovstatusbar.h"
#include "qvexbookmarknavigator.h"

#include "dovhostilefiles.h"
#include "dovio.h"
#include "dovloadprogress.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "seams/catalogue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QMainWindow>
#include <QTimer>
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

// The longest interval between two firings of a 5 ms timer while it runs:
// how long input would have waited for the window at worst.
class GapProbe
{
public:
  GapProbe()
  {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { fired(); });
    m_clock.start();
    m_timer.start();
  }
  // Lets the timer fire once more (closing the last interval) and answers
  // the longest interval in milliseconds.
  double longestMs()
  {
    QCoreApplication::processEvents();
    fired();
    m_timer.stop();
    return double(m_longest) / 1e6;
  }

private:
public:
  // When the longest interval ended, in milliseconds from the start.
  double longestEndedAtMs() const { return double(m_longestEnd) / 1e6; }
  double sinceStartMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

private:
  void fired()
  {
    const qint64 now = m_clock.nsecsElapsed();
    if (now - m_last > m_longest) {
      m_longest = now - m_last;
      m_longestEnd = now;
    }
    m_last = now;
  }
  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  qint64 m_longest = 0;
  qint64 m_longestEnd = 0;
};

// Runs the event loop until the canvas has put every object on its scene
// (or two minutes passed); answers whether it finished.
bool waitForCanvas(DovCanvas& canvas)
{
  QElapsedTimer clock;
  clock.start();
  QCoreApplication::processEvents();
  while (canvas.sceneController()->isLoading() && clock.elapsed() < 120'000)
    QCoreApplication::processEvents();
  // What the last slice posted (its paint). Not the scene's item list: with
  // no index Qt sorts every item for it, seconds on a large scene.
  for (int round = 0; round < 3; ++round)
    QCoreApplication::processEvents();
  return !canvas.sceneController()->isLoading();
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
  double items = 0, refused = 0, growth = 0, gap = 0, finished = 0, bindMs = 0, readMs = 0, gapAt = 0;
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
    GapProbe probe;
    bool loaded = false;
    {
      // As the program reads a file: the window's events between objects.
      DovLoadProgress::Scope progress(
          [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
      loaded = WorkspaceLoader(doc.get(), path).loadFile(true, true, 0);
    }
    readMs = probe.sinceStartMs();
    refused = loaded ? 0 : 1;
    if (loaded) {
      QElapsedTimer bind;
      bind.start();
      DovCanvas canvas(doc->mainDocument());
      canvas.resize(1920, 1080);
      canvas.show();
      bindMs = double(bind.nsecsElapsed()) / 1e6;
      finished = waitForCanvas(canvas) ? 1 : 0;
      gap = probe.longestMs();
      gapAt = probe.longestEndedAtMs();
      items = int(canvas.scene()->items().size());
      state.PauseTiming();
    } else {
      gap = probe.longestMs();
      state.PauseTiming();
    }
    if (peakKnown)
      growth = std::max(growth, statusMB("VmHWM:") - before);
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["sceneItems"] = items;
  state.counters["refused"] = refused;
  state.counters["finished"] = finished;
  state.counters["gapMs"] = gap;
  state.counters["openRSS_MB"] = growth;
  // Making the canvas for the loaded document and showing it.
  state.counters["bindMs"] = bindMs;
  // The file's read, and when the longest gap ended (from the row's start).
  state.counters["readMs"] = readMs;
  state.counters["gapEndMs"] = gapAt;
  label(state, shape, bytes);
  QFile::remove(path);
}

// Args: N bookmarks. Listing the navigator's bookmarks of a loaded file
// (what each refresh of the tool-bar list does first).
void BM_BookmarkNavigator(benchmark::State& state)
{
  const int n = int(state.range(0));
  qint64 bytes = 0;
  const QString path = hostileFile(DovHostileShape::Bookmarks, n, &bytes);
  auto doc = std::make_unique<DovSuperDoc>(nullptr);
  if (path.isEmpty() || !WorkspaceLoader(doc.get(), path).loadFile(true, true, 0)) {
    state.SkipWithError("cannot load the file");
    QFile::remove(path);
    return;
  }
  double listed = 0;
  const qint64 checksBefore = QVEXBookmarkNavigator::containmentChecks();
  for (auto _ : state)
    listed = double(QVEXBookmarkNavigator::listedBookmarks(doc->mainDocument()).size());
  state.counters["listed"] = listed;
  state.counters["checksPerListing"] =
      double(QVEXBookmarkNavigator::containmentChecks() - checksBefore) / double(state.iterations());
  label(state, DovHostileShape::Bookmarks, bytes);
  QFile::remove(path);
}

// Args: N transformers. Copying all of them from one workspace and pasting
// them into an empty one shown on a canvas, until the canvas has them all.
void BM_PasteObjects(benchmark::State& state)
{
  const int n = int(state.range(0));
  qint64 bytes = 0;
  const QString path = hostileFile(DovHostileShape::Transformers, n, &bytes);
  auto source = std::make_unique<DovSuperDoc>(nullptr);
  if (path.isEmpty() || !WorkspaceLoader(source.get(), path).loadFile(true, true, 0)) {
    state.SkipWithError("cannot load the file");
    QFile::remove(path);
    return;
  }
  QFile::remove(path);
  QList<DovObjectID> all;
  for (DovObject* object : source->mainDocument()->getAllObjects())
    if (object->isTopLevel())
      all << object->id();
  copySelectionToClipboard(source->mainDocument(), all);
  source.reset();
  double objects = 0, items = 0, growth = 0, gap = 0, finished = 0, callMs = 0, gapAt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double before = statusMB("VmRSS:");
    const bool peakKnown = resetPeakRss();
    benchsetup::CanvasDelegate delegate;
    auto doc = std::make_unique<DovSuperDoc>(nullptr);
    doc->setDelegate(&delegate);
    doc->clear();
    {
      DovCanvas canvas(doc->mainDocument());
      canvas.resize(1920, 1080);
      canvas.show();
      waitForCanvas(canvas);
      state.ResumeTiming();
      GapProbe probe;
      QElapsedTimer call;
      call.start();
      const bool pasted = pasteObjectsFromClipboard(doc->mainDocument(), QPointF(0, 0));
      callMs = double(call.nsecsElapsed()) / 1e6;
      finished = pasted && waitForCanvas(canvas) ? 1 : 0;
      gap = probe.longestMs();
      gapAt = probe.longestEndedAtMs();
      state.PauseTiming();
      objects = double(doc->mainDocument()->getAllObjects().size());
      items = int(canvas.scene()->items().size());
      if (peakKnown)
        growth = std::max(growth, statusMB("VmHWM:") - before);
    }
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["sceneItems"] = items;
  state.counters["finished"] = finished;
  state.counters["gapMs"] = gap;
  state.counters["pasteRSS_MB"] = growth;
  // The paste's own call, before the canvas takes what it brought.
  state.counters["pasteCallMs"] = callMs;
  state.counters["gapEndMs"] = gapAt;
  state.SetLabel(QStringLiteral("%1 transformers").arg(n).toStdString());
}

// Args: N characters. An engine status line in the main window's status
// bar, the window at 1600 pixels: the window's width afterwards and the
// memory the line took.
void BM_StatusLine(benchmark::State& state)
{
  const int n = int(state.range(0));
  QString line;
  line.reserve(n);
  for (int i = 0; line.size() < n; ++i)
    line += QStringLiteral("Reading feature %1; ").arg(i);
  line.truncate(n);
  double width = 0, growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const double before = statusMB("VmRSS:");
    const bool peakKnown = resetPeakRss();
    QMainWindow window;
    auto* bar = new QDovStatusBar(&window);
    window.setStatusBar(bar);
    window.resize(1600, 900);
    window.show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    bar->setRightMessage(line);
    QCoreApplication::processEvents();
    window.repaint();
    state.PauseTiming();
    width = window.width();
    if (peakKnown)
      growth = std::max(growth, statusMB("VmHWM:") - before);
    state.ResumeTiming();
  }
  state.counters["windowWidth"] = width;
  state.counters["statusRSS_MB"] = growth;
  state.SetLabel(QStringLiteral("%1 characters").arg(n).toStdString());
}

void modelArgs(benchmark::internal::Benchmark* b)
{
  for (int shape = 0; shape < dovHostileShapes().size(); ++shape)
    for (int n : {10000, 100000, 1000000})
      b->Args({shape, n});
}

// Not at 1,000,000 (refused or a single object), but for the long text of
// one annotation (45 MB). Nor 100,000 transformers side by side: the
// canvas holds about 40 KB a node shown, so that row would take 4 GB (the
// README has the program's figures for it). Stacked ones are never drawn
// whole (a crowded view draws them plain): 25,000, 50,000 and 100,000.
void canvasArgs(benchmark::internal::Benchmark* b)
{
  for (int shape = 0; shape < dovHostileShapes().size(); ++shape) {
    const auto kind = DovHostileShape(shape);
    const bool nodes = kind == DovHostileShape::Transformers || kind == DovHostileShape::StackedNodes;
    for (int n : {10000, 100000})
      if (!nodes || n < 100000)
        b->Args({shape, n});
    if (kind == DovHostileShape::StackedNodes)
      for (int n : {25000, 50000, 100000})
        b->Args({shape, n});
    if (kind == DovHostileShape::LongText)
      b->Args({shape, 1000000});
  }
}
} // namespace

BENCHMARK(BM_LoadModel)->Apply(modelArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenOnCanvas)->Apply(canvasArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BookmarkNavigator)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Not 100,000: on the canvas that is 4 GB of items (see above).
BENCHMARK(BM_PasteObjects)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StatusLine)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
