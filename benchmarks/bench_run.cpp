// Speed of what a run shows while it runs, measured with the longest gap of
// a 16 ms timer on the GUI thread (how long the window stops answering):
// 100,000 engine log lines through the log watcher into the log view, and
// one feature-count payload for every connection of the 10,000-transformer
// workspace through the counter's socket and the model to the count labels
// (made for the connections in view; the others make theirs when drawn).
// Run: build/bin/bench_run (it starts itself as the engine that writes the
// lines).
#include "benchsetup.h"
#include "exampleworkspaces.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovfeaturecounter.h"
#include "dovfeaturecountitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlinkfeaturecountitem.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "qvexlog/qvexlogevent.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexlog/qvexlogwatcher.h"
#include "seams/catalogue.h"
#include "vexutil/interprocesssender.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int kLogLines = 100000;
constexpr int kTransformers = 10000;
const char* const kEmitLines = "--emit-lines";

// The engine's side of the log benchmark: the lines as the engine writes
// them, a link in every tenth.
int emitLines(int count)
{
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0)
      std::printf("INFORM|Running {{link:xf;%d:Transformer_%d}} line %d\n", i, i, i);
    else
      std::printf("INFORM|Feature %d passed the translation step of line %d\n", i, i);
  }
  std::fflush(stdout);
  return 0;
}

// Counts events of one kind that reach an object.
class EventCounter : public QObject
{
public:
  EventCounter(QObject* watched, QEvent::Type type) : type_(type) { watched->installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == type_)
      ++count;
    return false;
  }

private:
  QEvent::Type type_;
};

// Runs the event loop until done() answers true (checked at every tick of a
// 16 ms timer) or the limit passes; answers the time taken and the longest
// gap between two ticks, in milliseconds.
struct Timing
{
  double totalMs = 0;
  double longestGapMs = 0;
  bool finished = false;
};

Timing runUntil(const std::function<bool()>& done, int limitMs, const std::function<void()>& start)
{
  Timing timing;
  QEventLoop loop;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(16);
  QElapsedTimer clock;
  qint64 lastTick = 0;
  QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
    const qint64 now = clock.nsecsElapsed();
    timing.longestGapMs = qMax(timing.longestGapMs, (now - lastTick) / 1e6);
    lastTick = now;
    if (done()) {
      timing.finished = true;
      loop.quit();
    } else if (now / 1000000 > limitMs) {
      loop.quit();
    }
  });
  clock.start();
  ticker.start();
  start();
  loop.exec();
  timing.totalMs = clock.nsecsElapsed() / 1e6;
  return timing;
}

void report(benchmark::State& state, const Timing& timing)
{
  state.counters["total_ms"] = timing.totalMs;
  state.counters["longest_gap_ms"] = timing.longestGapMs;
  if (!timing.finished)
    state.SkipWithError("did not finish within the limit");
}

// The engine's lines through the watcher (on its own thread, as the runner
// has it) into a shown log view; the view's paints and the log events it
// receives are counted.
void BM_LogLines(benchmark::State& state)
{
  for (auto _ : state) {
    QVEXLogFileWidget view(QStringLiteral("bench_log"), nullptr);
    view.resize(900, 500);
    view.show();
    QCoreApplication::processEvents();
    QVEXLogManager::instance()->registerView(QStringLiteral("bench"), &view);
    EventCounter paints(view.textView()->viewport(), QEvent::Paint);
    EventCounter batches(&view, QVEXLogEvent::eventType());

    QProcess process;
    QThread watcherThread;
    auto* watcher = new QVEXLogWatcher(&process, QString());
    watcher->sourceName = QStringLiteral("bench");
    watcher->moveToThread(&watcherThread);
    watcherThread.start();
    watcher->listen();

    QTextDocument* document = view.textView()->document();
    const Timing timing = runUntil(
        [&] { return view.hasLines() && document->blockCount() >= kLogLines; }, 60000,
        [&] {
          process.start(QCoreApplication::applicationFilePath(), {kEmitLines, QString::number(kLogLines)});
        });
    report(state, timing);
    state.counters["lines"] = double(view.lines().size());
    state.counters["blocks"] = double(document->blockCount());
    state.counters["log_events"] = batches.count;
    state.counters["paints"] = paints.count;

    process.waitForFinished(5000);
    watcherThread.quit();
    watcherThread.wait();
    delete watcher;
    QVEXLogManager::instance()->unregisterView(QStringLiteral("bench"), &view);
  }
}

// Gives every document of the workspace the canvas's change notifier.
class CanvasDelegate : public DovSuperDocDelegate
{
public:
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

QString workspacePath()
{
  static const QString path = [] {
    const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-run");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/large.vxw");
    auto doc = examples::largeWorkspace(kTransformers);
    WorkspaceSaver(doc.get(), file, false, false, QString()).saveAll(true, true);
    return file;
  }();
  return path;
}

// One payload naming every connection of the large workspace, sent through
// the counter's socket as the engine sends it; done when every connection's
// label shows its count, then the view is painted once.
void BM_CountPayload(benchmark::State& state)
{
  CanvasDelegate delegate;
  auto doc = std::make_unique<DovSuperDoc>(nullptr);
  doc->setDelegate(&delegate);
  doc->clear();
  WorkspaceLoader(doc.get(), workspacePath()).loadFile(true, true, 0);
  auto canvas = std::make_unique<DovCanvas>(doc->mainDocument());
  canvas->resize(1920, 1080);
  canvas->show();
  benchsetup::settleScene(canvas->scene());

  const QList<DovFeatLink*> links = doc->mainDocument()->featureLinks();
  QList<DovLinkComponentGraphicsItem*> items;
  for (DovFeatLink* link : links)
    if (auto* item = dynamic_cast<DovLinkComponentGraphicsItem*>(
            canvas->itemDelegate()->selectableItemForObject(link->id())))
      items << item;

  DovFeatureCounter counter(nullptr);
  counter.setDocument(doc.get());
  long long increment = 0;
  for (auto _ : state) {
    ++increment;
    counter.reset();
    QHash<QByteArray, qint64> payload;
    payload.reserve(links.size());
    for (DovFeatLink* link : links)
      payload.insert("c 1 " + QByteArray::number(link->id()), increment);
    QByteArray bytes;
    {
      QDataStream stream(&bytes, QIODevice::WriteOnly);
      stream << payload;
    }
    const QString expected = QString::number(increment);
    vexutil::InterprocessSender sender(counter.serverName());
    // When the model had every count (to the tick), apart from the labels.
    QElapsedTimer sent;
    double modelMs = -1;
    const Timing timing = runUntil(
        [&] {
          if (modelMs < 0 && links.last()->countText() == expected && links.first()->countText() == expected)
            modelMs = sent.nsecsElapsed() / 1e6;
          // Every connection shows its count: with a label when it is in
          // view, else it waits for its label until it is first drawn.
          for (DovLinkComponentGraphicsItem* item : std::as_const(items)) {
            DovLinkFeatureCountItem* label = item->featureCountItem();
            if (label ? (!label->isVisible() || label->label() != expected) : !item->isCountLabelDeferred())
              return false;
          }
          canvas->view()->viewport()->repaint();
          return true;
        },
        30000,
        [&] {
          sent.start();
          sender.send(bytes);
        });
    report(state, timing);
    state.counters["model_ms"] = modelMs;
    state.counters["connections"] = double(items.size());
    int labels = 0;
    for (DovLinkComponentGraphicsItem* item : std::as_const(items))
      labels += item->featureCountItem() ? 1 : 0;
    state.counters["labels"] = labels;
    state.counters["payload_bytes"] = double(bytes.size());
  }
  canvas.reset();
}

} // namespace

BENCHMARK(BM_LogLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CountPayload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], kEmitLines) == 0)
    return emitLines(std::atoi(argv[2]));
  benchsetup::prepareEnvironment();
  QApplication app(argc, argv);
  benchsetup::useStarterCatalogue();
  return benchsetup::runRegisteredBenchmarks(argc, argv);
}
