#include "qvexext/qvexapplication.h"

#include "qvexext/qvexhelpassistant.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/calls.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <memory>

namespace {
// The application object made by createQApplication, if any.
QPointer<QApplication>& createdApplication()
{
  static QPointer<QApplication> app;
  return app;
}
} // namespace

void setGlobalQtApplicationAttributes(int argc, char** argv)
{
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void initializeQApplication()
{
  // Nothing to prepare beyond what the application object does itself; the
  // organisation name keeps the programs' standard folders together.
  if (QCoreApplication::organizationName().isEmpty())
    QCoreApplication::setOrganizationName(QStringLiteral("vex"));
}

QApplication* createQApplication(int* argc, char** argv, bool gui)
{
  Q_UNUSED(gui);
  auto* app = new QApplication(*argc, argv);
  createdApplication() = app;
  return app;
}

void destroyQApplication()
{
  delete createdApplication().data();
  createdApplication() = nullptr;
}

void setApplicationName(const QString& name, bool flag)
{
  Q_UNUSED(flag);
  QCoreApplication::setApplicationName(name);
  // The display name falls back to the application name. Set explicitly,
  // Qt would append it to every window title, which already names the
  // program with its version.
  if (QGuiApplication::applicationDisplayName() != name)
    QGuiApplication::setApplicationDisplayName(name);
}

void initializeTransformersLocalization() {}
void initializeVexFilesLocalization() {}
void initializeAppSpecificLocalization(const QString& key) { Q_UNUSED(key); }

void initApplicationIcon(QWidget* window, const QString& key)
{
  const QIcon icon = QVEXResourceManager::getResourceIcon(QStringLiteral("app:") + key);
  if (window)
    window->setWindowIcon(icon);
  else
    QGuiApplication::setWindowIcon(icon);
}

void QVEXShowMainWindow(qint64 startMilliseconds, bool recovering, QMainWindow* window)
{
  if (!window)
    return;
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  const QString key = QStringLiteral("Window States/") + window->objectName();
  const QByteArray geometry = settings->value(key).toByteArray();
  if (!geometry.isEmpty())
    window->restoreGeometry(geometry);
  window->show();
  QVEXLogManager::instance()->log(QStringLiteral("Start-up took %1 ms%2")
                                      .arg(QDateTime::currentMSecsSinceEpoch() - startMilliseconds)
                                      .arg(recovering ? QStringLiteral(" (recovering)") : QString()),
                                  2, QStringLiteral("startup"));
}

// This installation sends no requests of its own: both pages of the help
// say what to do instead.
void showContactSupportPage()
{
  platform::seams::Calls::record(QStringLiteral("qvexext"), QStringLiteral("showContactSupportPage"));
  QVEXHelpAssistant::instance()->showHelp(QStringLiteral("support_center"));
}

void checkForUpdates(QWidget* parent)
{
  platform::seams::Calls::record(QStringLiteral("qvexext"), QStringLiteral("checkForUpdates"),
                                 {parent ? parent->objectName() : QString()});
  QVEXHelpAssistant::instance()->showHelp(QStringLiteral("check_for_updates"));
}

QString QVEXVersionForTitleBar() { return QStringLiteral("2024.0"); }

QString QVEXVersionNameFromBuild(int build)
{
  if (build >= 24000 && build <= 24999)
    return QStringLiteral("2024.0");
  return {};
}
