/*
 * Runs the program from start-up to exit code. run() prepares the settings, application,
 * termination handling and session, opens the window in an inner scope, and then cleans up. In
 * between, runWindow() shows the window, starts the files that startFileText() makes of the
 * arguments, and enters the event loop. SIGTERM and SIGINT reach that loop through a socket pair
 * kept at file scope, so they end it by the usual path.
 */
#include "trellanmain.h"

#include "mainwindow.h"

#include <qvexext/qvexapplication.h>
#include <qvexext/qvexmessagebox.h>
#include <qvexext/qvexsplashscreen.h>
#include <qvexext/qvexstartpage.h>
#include <qvexusagestats.h>
#include <vexuicore/session.h>
#include <vexuicore/settingsmanager.h>

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler writes to end 1 and the event loop reads from end 0. It is global because a
// signal handler cannot be given a context.
int terminationPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls are allowed: write() is one, Qt's
// functions are not. The byte's arrival is the message, not its value.
void onTerminate(int)
{
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

// A termination request ends the event loop as Exit does, so the window
// closes and the run's status is returned.
void quitOnTermination()
{
  // Without the pair no handler is installed, and both signals keep the action they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
    return;
  // Needs the application object to exist, which is why run() calls this after createQApplication;
  // qApp also owns the notifier.
  auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char byte = 0;
    // The byte must be taken out, or the notifier would fire again as long as it stayed unread.
    [[maybe_unused]] const auto got = ::read(terminationPipe[0], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

namespace vextrellan {

QString startFileText(const QStringList& arguments, bool testsuite)
{
  QStringList args = arguments;
  if (!args.isEmpty())
    args.removeFirst();
  if (args.contains(QStringLiteral("--") + IVEXUsageStatsOptions::cmdLineFlagEndpoint()))
    return {};
  if (args.contains(QStringLiteral("--") + IVEXUsageStatsOptions::cmdLineFlagSleepDuration()) ||
      args.isEmpty() || testsuite)
    return {};
  static const QRegularExpression needsQuotes(QStringLiteral("[,\" ]"));
  QStringList converted;
  for (QString a : std::as_const(args)) {
    // The arguments a.vxw and my file.vex give a.vxw,"my file.vex", and a"b gives "a""b". Inner
    // quotes are doubled before the outer ones are added, or the outer ones would be doubled too.
    if (a.contains(needsQuotes)) {
      a.replace(QLatin1String("\""), QLatin1String("\"\""));
      a = QLatin1Char('"') + a + QLatin1Char('"');
    }
    converted << a;
  }
  return converted.join(QLatin1Char(','));
}

int runWindow(MainWindow& window, qint64 startTime, QVEXSplashScreen* splash, bool testsuite)
{
  QVEXShowMainWindow(startTime, false, &window);
  window.startPage()->load();
  splash->finish(&window);
  const QString files = startFileText(QCoreApplication::arguments(), testsuite);
  if (!files.isEmpty())
    window.startFile(files, QString());
  int exitCode = QApplication::exec();
  // A last translation that failed says so in the exit status too.
  if (exitCode == 0 && window.lastResult() == 1)
    exitCode = 1;
  return exitCode;
}

int run(int argc, char** argv)
{
  ui::core::SettingsManager::initFromAppArguments(argc, argv);
  createQApplication(&argc, argv, true);
  // Taken after the application object is made, so the time given to QVEXShowMainWindow leaves out
  // the work before it.
  const qint64 startTime = QDateTime::currentMSecsSinceEpoch();
  quitOnTermination();
  auto* splash = new QVEXSplashScreen("vextrellan", nullptr);
  QString errorText;
  vex::v1_1::ISession* session =
      ui::core::createAndInitializeVEXSession(QStringLiteral("VEX_TRANSLATOR"), true, errorText);
  setApplicationName(QStringLiteral("VEX Trellan"));
  if (!session) {
    QVEXMessageBox::showError(splash, errorText, QString(), QGuiApplication::applicationDisplayName(),
                              QString(), QString());
    ui::core::destroyVEXSession(session);
    delete splash;
    destroyQApplication();
    return 1;
  }
  IVEXUsageStatsSession* stats = QVEXStartUsageStatsSession({}, {}, {});
  initializeAppSpecificLocalization(QStringLiteral("vextrellan"));
  initializeVexFilesLocalization();
  setApplicationName(QStringLiteral("VEX Trellan"));

  // Stays 1 if init() answers non-zero, since runWindow() is then skipped.
  int exitCode = 1;
  // The window always goes before the session and the application object:
  // a window that failed to start leaves its scope like one that ran.
  {
    MainWindow window;
    if (window.init(session) == 0)
      exitCode = runWindow(window, startTime, splash, isTestsuiteEnv(argc, argv));
  }
  if (stats)
    stats->endSession();
  ui::core::destroyVEXSession(session);
  // Made with new and freed by hand on both ways out, while the application object still exists.
  delete splash;
  destroyQApplication();
  return exitCode;
}

} // namespace vextrellan
