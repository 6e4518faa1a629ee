#include "seams/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace platform::seams {

namespace {

enum class Folder
{
  Install,
  User,
  Settings,
  Temp,
  Cache,
  Fixtures,
  Keys
};

struct State
{
  QMutex mutex;
  QHash<int, QString> overrides;
  std::unique_ptr<QTemporaryDir> temporary;
};

State& state()
{
  static State s;
  return s;
}

QString withSlash(QString path)
{
  if (!path.isEmpty() && !path.endsWith('/'))
    path += '/';
  return path;
}

QString overrideOf(Folder f)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.overrides.value(int(f));
}

void setOverride(Folder f, const QString& value)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.overrides.insert(int(f), value);
}

QString fromEnvironment(const char* name) { return qEnvironmentVariable(name); }

QString userName()
{
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty())
    user = qEnvironmentVariable("LOGNAME");
  if (user.isEmpty())
    user = QStringLiteral("user");
  return user;
}

} // namespace

QString Folders::installFolder()
{
  QString v = overrideOf(Folder::Install);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_HOME");
  if (v.isEmpty()) {
    if (QCoreApplication::instance())
      v = QCoreApplication::applicationDirPath();
    else
      v = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
  }
  return withSlash(QDir::cleanPath(v));
}
void Folders::setInstallFolder(const QString& folder) { setOverride(Folder::Install, folder); }

QString Folders::userResourceFolder()
{
  QString v = overrideOf(Folder::User);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_USER_DIR");
  if (v.isEmpty())
    v = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vex";
  return QDir::cleanPath(v);
}
void Folders::setUserResourceFolder(const QString& folder) { setOverride(Folder::User, folder); }

QString Folders::settingsFolder()
{
  QString v = overrideOf(Folder::Settings);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_CONFIG_DIR");
  if (v.isEmpty())
    v = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vex";
  return QDir::cleanPath(v);
}
void Folders::setSettingsFolder(const QString& folder) { setOverride(Folder::Settings, folder); }

QString Folders::tempFolder()
{
  QString v = overrideOf(Folder::Temp);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_TEMP_DIR");
  if (v.isEmpty())
    v = QDir::tempPath() + "/vex-" + userName();
  return QDir::cleanPath(v);
}
void Folders::setTempFolder(const QString& folder) { setOverride(Folder::Temp, folder); }

QString Folders::cacheFolder()
{
  QString v = overrideOf(Folder::Cache);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_CACHE_DIR");
  if (v.isEmpty())
    v = tempFolder() + "/cache";
  return QDir::cleanPath(v);
}
void Folders::setCacheFolder(const QString& folder) { setOverride(Folder::Cache, folder); }

QString Folders::fixtureRoot()
{
  QString v = overrideOf(Folder::Fixtures);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_FIXTURES");
  if (v.isEmpty())
    v = installFolder() + "fixtures/";
  return withSlash(QDir::cleanPath(v));
}
void Folders::setFixtureRoot(const QString& folder) { setOverride(Folder::Fixtures, folder); }

QString Folders::keyFolder()
{
  QString v = overrideOf(Folder::Keys);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_KEY_DIR");
  if (v.isEmpty())
    v = settingsFolder() + "/keys";
  return QDir::cleanPath(v);
}
void Folders::setKeyFolder(const QString& folder) { setOverride(Folder::Keys, folder); }

void Folders::clearOverrides()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.overrides.clear();
}

QString useTemporaryFolders()
{
  QString root;
  {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.temporary = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vex-test-XXXXXX");
    root = s.temporary->path();
  }
  const QStringList subs = {"user", "config", "temp", "temp/cache", "keys"};
  for (const QString& sub : subs)
    QDir().mkpath(root + "/" + sub);
  Folders::setUserResourceFolder(root + "/user");
  Folders::setSettingsFolder(root + "/config");
  Folders::setTempFolder(root + "/temp");
  Folders::setCacheFolder(root + "/temp/cache");
  Folders::setKeyFolder(root + "/keys");

  // The fixture key pair, so that fixture files encrypted under it open.
  const QDir fixtureKeys(Folders::fixtureRoot() + "keys");
  if (fixtureKeys.exists()) {
    for (const QFileInfo& fi : fixtureKeys.entryInfoList(QDir::Files)) {
      const QString target = root + "/keys/" + fi.fileName();
      QFile::copy(fi.absoluteFilePath(), target);
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
  }
  return root;
}

} // namespace platform::seams
