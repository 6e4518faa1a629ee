#include "vxteditorwindow.h"

#include "qvexext/qvexapplication.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexsplashscreen.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/namedconnectionmachineid.h"
#include "vexobj/vexobj.h"
#include "vexuicore/session.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv)
{
  ui::core::SettingsManager::initFromAppArguments(argc, argv);
  createQApplication(&argc, argv, true);
  QVEXResourceManager::useIconTheme();
  initializeAppSpecificLocalization(QStringLiteral("vexmendrel"));
  auto* splash = new QVEXSplashScreen("vexmendrel", QGuiApplication::primaryScreen());
  splash->show();
  splash->raise();
  QCoreApplication::processEvents();
  setApplicationName(QStringLiteral("VEX Mendrel"), false);

  QString error;
  vex::v1_1::ISession* session =
      ui::core::createAndInitializeVEXSession(QStringLiteral("VEX_MENDREL"), true, error);
  if (!session) {
    QVEXMessageBox::showError(splash, error, QString(), QObject::tr("VEX Mendrel"));
    ui::core::destroyVEXSession(session);
    delete splash;
    destroyQApplication();
    return 1;
  }
  setNamedConnectionMachineID(VEX_getMachineUUID());

  int exitCode = 0;
  {
    VxtEditorWindow window;
    splash->finish(&window);
    window.show();
    openCommandLineFiles(&window, argc, argv);
    exitCode = QApplication::exec();
  }
  ui::core::destroyVEXSession(session);
  delete splash;
  destroyQApplication();
  return exitCode;
}
