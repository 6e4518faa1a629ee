// The small programs' figures: a second vexhelp start handing its request to
// the running viewer until the page is shown; vextrellan's window from
// construction to its first paint; a 100,000-line translation log streaming
// into the log page, with the longest stall of the window's event loop; the
// engine's expression parser on a long flat sum.

#include "helpmain.h"
#include "mainwindow.h"
#include "qvexhelpapp.h"

#include <qvexext/qvexstartpage.h>
#include <qvexlog/qvexlogfilewidget.h>
#include <seams/dialogscript.h>
#include <seams/folders.h>
#include <seams/reset.h>
#include <ui/web/helpbrowser.h>
#include <vexengine/engineexpression.h>
#include <vexuicore/session.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Waits for a condition, serving the event loop.
bool waitFor(const std::function<bool()>& done, int ms)
{
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Records when the watched widget first paints.
class PaintWatch : public QObject
{
public:
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      painted = true;
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

static void BM_HelpSecondStartToPageShown(benchmark::State& state)
{
  QLockFile lock(vexhelp::lockFilePath());
  lock.tryLock(0);
  QVEXHelpApp viewer;
  viewer.show();
  const QStringList topics{"vxttopic_Clipper", "vxttopic_Logger"};
  int n = 0;
  for (auto _ : state) {
    const QString topic = topics.at(n++ % 2);
    const QString page = topic == "vxttopic_Clipper" ? "clipper.html" : "logger.html";
    QElapsedTimer clock;
    clock.start();
    QProcess second;
    second.start(QStringLiteral(VEX_BENCH_HOME) + "vexhelp", {"VEX_KEYWORD", topic});
    if (!waitFor([&] { return viewer.browser()->url().fileName() == page; }, 10000)) {
      state.SkipWithError("the viewer did not show the page");
      break;
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    second.waitForFinished(5000);
  }
}
BENCHMARK(BM_HelpSecondStartToPageShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_TrellanWindowToFirstPaint(benchmark::State& state)
{
  QString error;
  vex::v1_1::ISession* session = ui::core::createAndInitializeVEXSession("VEX_TRANSLATOR", true, error);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<MainWindow>();
    window->init(session);
    PaintWatch watch;
    window->startPage()->installEventFilter(&watch);
    window->show();
    if (!waitFor([&] { return watch.painted; }, 10000)) {
      state.SkipWithError("the window did not paint");
      break;
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    window.reset();
  }
  ui::core::destroyVEXSession(session);
}
BENCHMARK(BM_TrellanWindowToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_TrellanLog100kLines(benchmark::State& state)
{
  QTemporaryDir dir;
  QJsonArray lines;
  for (int i = 0; i < 100000; ++i)
    lines.append(
        QStringLiteral("INFORM|Feature %1 of 100000 read from roads and written to the destination").arg(i));
  const QString script = dir.filePath("log.json");
  {
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
      return;
    f.write(QJsonDocument(QJsonObject{{"log", lines}}).toJson(QJsonDocument::Compact));
  }
  qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.toLocal8Bit());
  QString error;
  vex::v1_1::ISession* session = ui::core::createAndInitializeVEXSession("VEX_TRANSLATOR", true, error);
  MainWindow window;
  window.init(session);
  window.show();
  window.hideStartPage();
  const QString workspace = QStringLiteral(VEX_BENCH_SOURCE) + "examples/sample.vxw";
  qint64 worstStall = 0;
  for (auto _ : state) {
    window.logWidget()->clear();
    QSignalSpy done(window.translator(), &QVEXTranslator::translationDone);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 stall = 0;
    // A timer that fires every 5 ms while the loop is free: the largest gap
    // between its ticks is the longest time the window did not answer.
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      stall = std::max(stall, now - last);
      last = now;
    });
    probe.start();
    window.translator()->run({workspace, {}, {}, QString()});
    if (!waitFor([&] { return done.count() > 0; }, 120000)) {
      state.SkipWithError("the run did not end");
      break;
    }
    // The log page has every line.
    waitFor([&] { return window.logWidget()->lines().size() >= 100000; }, 30000);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    probe.stop();
    worstStall = std::max(worstStall, stall);
  }
  state.counters["longest_stall_ms"] = double(worstStall);
  state.counters["lines"] = double(window.logWidget()->lines().size());
  qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  ui::core::destroyVEXSession(session);
}
BENCHMARK(BM_TrellanLog100kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A Tester clause or Calculator line of state.range(0) terms, parsed: the
// time per term stays the same as the text grows (linear parsing).
static void BM_ExpressionParseLongSum(benchmark::State& state)
{
  QStringList terms;
  for (int i = 0; i < state.range(0); ++i)
    terms << QStringLiteral("@Value(area) * 1.5");
  const QString text = terms.join(QStringLiteral(" + ")) + QStringLiteral(" > 'it''s'");
  for (auto _ : state) {
    EngineExpression e;
    QString error;
    if (!e.parse(text, &error))
      state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExpressionParseLongSum)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  qputenv("VEX_STANDIN_HOME", VEX_BENCH_HOME);
  qputenv("VEX_STANDIN_FIXTURES", VEX_BENCH_FIXTURES);
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication app(argc, argv);
  QTemporaryDir folders;
  qputenv("VEX_STANDIN_TEMP_DIR", (folders.path() + "/temp").toLocal8Bit());
  qputenv("VEX_STANDIN_CONFIG_DIR", (folders.path() + "/config").toLocal8Bit());
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
