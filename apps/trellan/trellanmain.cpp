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
    if (a.contains(needsQuotes)) {
      a.replace(QLatin1String("\""), QLatin1String("\"\""));
      a = QLatin1Char('"') + a + QLatin1Char('"');
    }
    converted << a;
  }
  return converted.join(QLatin1Char(','));
}

int run(int argc, char** argv)
{
  ui::core::SettingsManager::initFromAppArguments(argc, argv);
  createQApplication(&argc, argv, true);
  const qint64 startTime = QDateTime::currentMSecsSinceEpoch();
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

  int exitCode = 1;
  {
    MainWindow window;
    if (window.init(session) != 0) {
      ui::core::destroyVEXSession(session);
      delete splash;
      destroyQApplication();
      return 1;
    }
    QVEXShowMainWindow(startTime, false, &window);
    window.startPage()->load();
    splash->finish(&window);
    const QString files = startFileText(QCoreApplication::arguments(), isTestsuiteEnv(argc, argv));
    if (!files.isEmpty())
      window.startFile(files, QString());
    exitCode = QApplication::exec();
    // A last translation that failed says so in the exit status too.
    if (exitCode == 0 && window.lastResult() == 1)
      exitCode = 1;
  }
  if (stats)
    stats->endSession();
  ui::core::destroyVEXSession(session);
  delete splash;
  destroyQApplication();
  return exitCode;
}

} // namespace vextrellan
