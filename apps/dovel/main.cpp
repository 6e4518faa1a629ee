#include "dovapp.h"

#include "dovplatform.h"

#include "qvexres/qvexresourcemanager.h"

#include <QApplication>

int main(int argc, char** argv)
{
  ui::core::SettingsManager::initFromAppArguments(argc, argv);
  setGlobalQtApplicationAttributes(argc, argv);
  QApplication application(argc, argv);
  // Before any action asks the theme for its icon.
  QVEXResourceManager::useIconTheme();
  int exitCode = 1;
  {
    DovApp app;
    if (app.init())
      exitCode = app.run();
    else
      exitCode = app.earlyExitCode();
  }
  return exitCode;
}
