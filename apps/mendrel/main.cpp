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
#include <QTimer>

namespace {
// Ends the program at the start of its event loop once the window has been
// painted (the first paint may come while the splash screen waits for the
// window, before the loop runs).
class FirstPaintQuitter : public QObject
{
public:
  using QObject::QObject;
  bool painted() const { return painted_; }
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool painted_ = false;
};
} // namespace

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
    // For timing the start-up: end the program once its window is painted.
    FirstPaintQuitter* quitter = nullptr;
    if (qEnvironmentVariableIsSet("VEX_MENDREL_QUIT_AFTER_FIRST_PAINT")) {
      quitter = new FirstPaintQuitter(&window);
      window.installEventFilter(quitter);
    }
    // Shown before the splash screen is told to go: finish() waits for the
    // window to appear, a second when it never does.
    window.show();
    splash->finish(&window);
    openCommandLineFiles(&window, argc, argv);
    if (quitter && quitter->painted())
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    exitCode = QApplication::exec();
  }
  ui::core::destroyVEXSession(session);
  delete splash;
  destroyQApplication();
  return exitCode;
}
