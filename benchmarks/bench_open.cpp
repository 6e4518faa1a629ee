// The whole open path of vexdovel, as the user waits for it: start-up with
// a workspace file on the command line (main window, document controller,
// tabs, docks and panels, notifier, scene), the first painted frame of the
// canvas, the end of the load, the longest time the event loop did not
// answer, peak resident memory, and then closing the workspace or quitting
// the program with the workspace open; and the first paint of the main
// window at all (while the file is still read, the window paints too).
// When closing, `closeSettled` is the time until a scene destroyed in slices
// after the close has gone, and `closeStall` the longest time without
// answering from the close until then.
//
// Run: build/bin/bench_open            every case, each in its own process
//      build/bin/bench_open rows 10000 quit|close   one case, one line
//      build/bin/bench_open file <workspace> quit  one case on a file of one's own
// BENCH_SAVE=<file> saves the workspace there once the canvas has made all
// its items (what the canvas told the document, and the picture a save
// keeps): to compare builds. BENCH_MALLOCSTATS=1 prints the allocator's
// account (held, free in its caches, returned) once all items are made, when
// the peak is reached; BENCH_SMAPS=<file> copies the process's map there
// then (what each library and the program's code hold). BENCH_NAVIGATOR_AT_ONCE=1 builds the
// navigator's tree in one pass instead of in slices from the event loop.
// The workspaces are those of bench_canvas (benchworkspaces.h), and "small":
// N unconnected small transformers (the hostile-file generator's shape),
// opened only to be quit: the 100,000 case is the one that must stay under
// 2 GB.
#include "benchsetup.h"
#include "benchworkspaces.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"

#include "dovhostilefiles.h"
#include "dovmodeltesthooks.h"
#include "seams/catalogue.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"

#include <qvexext/qvexapplication.h>
#include <qvexres/qvexresourcemanager.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QApplication>
#include <QBasicTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTimerEvent>
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <limits>
#include <sys/resource.h>

namespace {

QElapsedTimer clock_;

// CPU time of the process so far (user and system), in ms: on a loaded
// machine it says more than the wall clock.
qint64 cpuMs()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// True when the canvas's scene holds an item of the workspace (not only the
// empty-canvas hint, shown or hidden while the file is read).
bool showsContent(DovCanvas* canvas)
{
  if (canvas->sceneController()->isBlankCanvasHintShown())
    return false;
  const QList<QGraphicsItem*> items = canvas->scene()->items();
  return std::any_of(items.cbegin(), items.cend(),
                     [](QGraphicsItem* item) { return item->type() == DovGraphicsItem::TopLevelType; });
}

// Delivers every event as QApplication does and notes the end of the first
// paint of the main window, and of a canvas viewport whose scene shows
// something of the workspace.
class BenchApplication : public QApplication
{
public:
  using QApplication::QApplication;
  qint64 firstPaint = -1;
  qint64 firstPaintCpu = -1;
  qint64 firstWindowPaint = -1;

  bool notify(QObject* receiver, QEvent* event) override
  {
    const bool paint = event->type() == QEvent::Paint;
    const bool result = QApplication::notify(receiver, event);
    if (paint && firstWindowPaint < 0 && receiver->isWidgetType() && DovApp::instance() &&
        DovApp::mainWindow() && static_cast<QWidget*>(receiver)->window() == DovApp::mainWindow())
      firstWindowPaint = clock_.elapsed();
    if (paint && firstPaint < 0)
      if (auto* view = qobject_cast<DovGraphicsView*>(receiver->parent()))
        if (view->viewport() == receiver && view->scene() && view->isVisible())
          if (auto* canvas = qobject_cast<DovCanvas*>(view->parentWidget()))
            if (showsContent(canvas)) {
              firstPaint = clock_.elapsed();
              firstPaintCpu = cpuMs();
            }
    return result;
  }
};

// A 5 ms timer: the longest gap between two of its events is the longest
// time the program did not answer input.
class StallProbe : public QObject
{
public:
  qint64 longest = 0;
  qint64 last = -1;
  // Every gap over 50 ms, from and to (ms since the clock started).
  QList<QPair<qint64, qint64>> gaps;
  void start()
  {
    last = clock_.elapsed();
    m_timer.start(5, Qt::PreciseTimer, this);
  }
  void stop() { m_timer.stop(); }

protected:
  void timerEvent(QTimerEvent* event) override
  {
    if (event->timerId() != m_timer.timerId())
      return;
    const qint64 now = clock_.elapsed();
    longest = std::max(longest, now - last);
    if (now - last > 50)
      gaps.append({last, now});
    last = now;
  }

private:
  QBasicTimer m_timer;
};

DovCanvas* activeCanvas()
{
  DovMainWindow* window = DovApp::mainWindow();
  if (!window)
    return nullptr;
  for (DovCanvas* canvas : window->findChildren<DovCanvas*>())
    if (canvas->isVisible())
      return canvas;
  return nullptr;
}

// True while the canvas still makes items in the background (a controller
// without that notion has finished when the open returned).
bool stillLoading(DovCanvas* canvas)
{
  return canvas && canvas->sceneController()->property("loading").toBool();
}

double peakResidentMB()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// The allocator's own account, when the allocator is tcmalloc (looked up at
// run time: the sanitizer builds have their own).
void printAllocatorStats()
{
  using GetStats = void (*)(char*, int);
  if (auto getStats = reinterpret_cast<GetStats>(dlsym(RTLD_DEFAULT, "MallocExtension_GetStats"))) {
    QByteArray text(8192, '\0');
    getStats(text.data(), int(text.size()));
    std::fprintf(stderr, "%s", text.constData());
  }
}

int runOne(int argc, char** argv, const QString& kind, int transformers, bool closeFirst)
{
  QString file;
  {
    // The file is made (once per size) before anything is timed.
    QCoreApplication generator(argc, argv);
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    DovModelTestHooks::setDeterministicKeys(true);
    if (kind == QLatin1String("small")) {
      const QString folder = QDir::tempPath() + QStringLiteral("/vex-bench-canvas");
      QDir().mkpath(folder);
      file = folder + QStringLiteral("/small-%1.vxw").arg(transformers);
      if (!QFileInfo::exists(file)) {
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            !out.write(dovHostileWorkspace(DovHostileShape::Transformers, transformers)) || !out.commit()) {
          std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
          return 1;
        }
      }
    } else if (kind == QLatin1String("file")) {
      file = QString::fromLocal8Bit(argv[2]);
    } else {
      file = benchws::workspaceFile(kind, transformers);
    }
  }
  QByteArray fileArgument = file.toLocal8Bit();
  QByteArray program = "vexdovel";
  char* programArgv[] = {program.data(), fileArgument.data(), nullptr};
  int programArgc = 2;

  clock_.start();
  const qint64 clockStart = clock_.msecsSinceReference();
  ui::core::SettingsManager::initFromAppArguments(programArgc, programArgv);
  setGlobalQtApplicationAttributes(programArgc, programArgv);
  BenchApplication application(programArgc, programArgv);
  QVEXResourceManager::useIconTheme();
  platform::seams::useTemporaryFolders();
  platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
  DovSettingsMgr::setHideTour(true);
  const qint64 setUp = clock_.elapsed();
  const qint64 setUpCpu = cpuMs();

  StallProbe probe;
  probe.start();
  qint64 initDone = 0;
  qint64 loaded = 0;
  qint64 loadedCpu = 0;
  qint64 closeTime = -1;
  qint64 closeSettled = -1;
  qint64 closeStall = -1;
  qint64 longestStall = 0;
  QList<QPair<qint64, qint64>> openGaps;
  qint64 quitStart = 0;
  int topLevelItems = 0;
  {
    // BENCH_NAVIGATOR_AT_ONCE=1 builds the navigator's tree in one pass, as
    // it once was, to compare the longest time without answering.
    if (qEnvironmentVariableIsSet("BENCH_NAVIGATOR_AT_ONCE"))
      DovNavigatorView::setObjectsBuiltAtOnce(std::numeric_limits<qsizetype>::max());
    DovApp app;
    if (!app.init()) {
      std::fprintf(stderr, "the program did not start\n");
      return 1;
    }
    initDone = clock_.elapsed();
    // The program's event loop, until the canvas painted and finished loading.
    QElapsedTimer guard;
    guard.start();
    DovCanvas* canvas = nullptr;
    while (guard.elapsed() < 600000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      canvas = activeCanvas();
      if (application.firstPaint >= 0 && canvas && !stillLoading(canvas))
        break;
    }
    loaded = clock_.elapsed();
    loadedCpu = cpuMs();
    probe.stop();
    longestStall = probe.longest;
    openGaps = probe.gaps;
    if (canvas)
      for (QGraphicsItem* item : canvas->scene()->items())
        if (item->type() == DovGraphicsItem::TopLevelType)
          ++topLevelItems;
    if (qEnvironmentVariableIsSet("BENCH_MALLOCSTATS"))
      printAllocatorStats();
    if (const QString mapTo = qEnvironmentVariable("BENCH_SMAPS"); !mapTo.isEmpty()) {
      QFile map(QStringLiteral("/proc/self/smaps"));
      QSaveFile out(mapTo);
      if (map.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
        out.write(map.readAll());
        out.commit();
      }
    }
    if (const QString saveTo = qEnvironmentVariable("BENCH_SAVE"); !saveTo.isEmpty())
      if (!DovApp::activeDocumentController()->saveContentTo(saveTo))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(saveTo));
    if (closeFirst) {
      QElapsedTimer closing;
      closing.start();
      openGaps = probe.gaps;
      probe.gaps.clear();
      probe.longest = 0;
      probe.start();
      DovApp::activeDocumentController()->closeDocument(false);
      QCoreApplication::processEvents();
      closeTime = closing.elapsed();
      // A large scene is destroyed from the event loop after the close: until
      // the last of it has gone, and the longest time without answering from
      // the close on.
      while (DovCanvasSceneController::scenesBeingDestroyed() > 0 && closing.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      closeSettled = closing.elapsed();
      probe.stop();
      closeStall = probe.longest;
    }
    quitStart = clock_.elapsed();
    DovApp::mainWindow()->close();
    QCoreApplication::processEvents();
  }
  const qint64 quitTime = clock_.elapsed() - quitStart;
  // BENCH_STALLS=1 lists the gaps on stderr, also on the monotonic clock (in
  // seconds, as `perf record -k CLOCK_MONOTONIC` stamps its samples), so a
  // profile can be cut to them.
  if (qEnvironmentVariableIsSet("BENCH_STALLS"))
    for (const auto& [from, to] : openGaps + (closeFirst ? probe.gaps : QList<QPair<qint64, qint64>>()))
      std::fprintf(stderr, "gap %lld ms at %lld-%lld ms (monotonic %.3f-%.3f s)\n", (long long)(to - from),
                   (long long)(from - setUp), (long long)(to - setUp), (clockStart + from) / 1000.0,
                   (clockStart + to) / 1000.0);
  std::printf(
      "%s\t%d\t%lld\t%lld\t%lld\t%lld\t%lld\t%.0f\t%lld\t%lld\t%d\t%lld\t%lld\t%lld\t%lld\t%lld\n",
      qPrintable(kind), transformers, (long long)setUp, (long long)(initDone - setUp),
      (long long)(application.firstPaint - setUp), (long long)(loaded - setUp), (long long)longestStall,
      peakResidentMB(), (long long)closeTime, closeFirst ? -1LL : (long long)quitTime, topLevelItems,
      (long long)(application.firstPaintCpu - setUpCpu), (long long)(loadedCpu - setUpCpu),
      (long long)(application.firstWindowPaint - setUp), (long long)closeSettled, (long long)closeStall);
  std::fflush(stdout);
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  benchsetup::prepareEnvironment();
  qputenv("QT_LOGGING_RULES", "*=false");
  if (argc >= 4)
    return runOne(argc, argv, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt(),
                  QByteArray(argv[3]) == "close");

  // Every case in a process of its own, so each peak memory is its own.
  QCoreApplication app(argc, argv);
  std::printf("# times in ms from QApplication made; memory in MB\n");
  std::printf("kind\tsize\tsetUp\tinit\tfirstPaint\tloaded\tlongestStall\tpeakMB\tclose\tquit\ttopLevel\t"
              "firstPaintCpu\tloadedCpu\twindowPaint\tcloseSettled\tcloseStall\n");
  std::fflush(stdout);
  const QList<QPair<QString, int>> cases = {
      {"rows", 1000}, {"rows", 10000}, {"rows", 50000}, {"fanin", 10000}, {"small", 100000}};
  for (const auto& [kind, size] : cases)
    for (const char* mode : {"quit", "close"}) {
      if (kind == QLatin1String("small") && QByteArray(mode) == "close")
        continue;
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QCoreApplication::applicationFilePath(), {kind, QString::number(size), QString(mode)});
      child.waitForFinished(-1);
      std::printf("%s", child.readAllStandardOutput().constData());
      std::fflush(stdout);
    }
  return 0;
}
