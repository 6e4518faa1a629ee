#include "dovapp.h"
#include "dovcommandlineusage.h"

#include "dovplatform.h"

#include "qvexres/qvexresourcemanager.h"
#include "ui/web/webview.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
  // Answered before anything starts: no display, session or splash needed.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  if (DovCommandLineUsage::isAsked(arguments)) {
    std::fputs(DovCommandLineUsage::text().toLocal8Bit().constData(), stdout);
    return 0;
  }
  ui::core::SettingsManager::initFromAppArguments(argc, argv);
  setGlobalQtApplicationAttributes(argc, argv);
  int exitCode = 1;
  {
    QApplication application(argc, argv);
    // Before any action asks the theme for its icon.
    QVEXResourceManager::useIconTheme();
    DovApp app;
    if (app.init())
      exitCode = app.run();
    else
      exitCode = app.earlyExitCode();
  }
  // The browser engine shut down with the application object; its helper
  // processes would otherwise end only after this one, for the system to
  // collect, while a script waiting on the program still sees them.
  ui::web::WebView::endEngineHelpers();
  return exitCode;
}
