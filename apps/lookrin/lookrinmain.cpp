#include "lookrinmain.h"

#include <qtsingleapplication.h>
#include <qvexargumentinterpreter.h>
#include <qvexext/qvexapplication.h>
#include <qvexlkcontroller.h>
#include <vexuicore/files.h>
#include <vexuicore/settingsmanager.h>

#include <cstdio>
#include <memory>

namespace vexlookrin {

void defaultPluginPath()
{
  if (qEnvironmentVariableIsSet("QT_PLUGIN_PATH"))
    return;
  QString home = ui::core::vexHome();
  while (home.endsWith(QLatin1Char('/')))
    home.chop(1);
  qputenv("QT_PLUGIN_PATH", QStringLiteral("%1/%2").arg(home, QStringLiteral("qtplugins")).toLocal8Bit());
}

int run(int argc, char** argv)
{
  defaultPluginPath();
  setGlobalQtApplicationAttributes(argc, argv);
  auto application = std::make_unique<QtSingleApplication>(argc, argv, true);
  ui::core::SettingsManager::initFromAppArguments(argc, argv);
  QVEXArgumentInterpreter interpreter;
  if (interpreter.interpret(QCoreApplication::arguments()) != 0) {
    // The interpreter's own reason, for whoever typed the command line.
    std::fprintf(stderr, "%s\n", qPrintable(interpreter.errorText()));
    return 1;
  }
  if (interpreter.reuseRunningInstance() && application->isRunning() &&
      application->sendMessage(interpreter.argumentsForRunningInstance().join(QLatin1Char('\n')), 5000))
    return 0;
  auto controller = std::make_unique<QVEXLKController>(nullptr);
  const int result = controller->exec(application.get(), interpreter);
  controller.reset();
  return result;
}

} // namespace vexlookrin
