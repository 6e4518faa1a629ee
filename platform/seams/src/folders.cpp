/*
 * Works out where the program finds its install, user, settings, temporary, cache, fixture and key
 * folders. Each getter tries an override set in the process, then an environment variable, then a
 * default. The overrides sit in one mutex-guarded hash, and useTemporaryFolders() fills it through
 * the public setters to move a test away from the user's real folders. Among the getters, only the
 * default temporary folder is created on demand; the others just return a path.
 */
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

#include <sys/stat.h>
#include <unistd.h>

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
  // Owns the test folder: replacing it with a new one, or a normal end of the process, deletes the
  // old one with its content.
  std::unique_ptr<QTemporaryDir> temporary;
};

State& state()
{
  static State s;
  return s;
}

QString withSlash(QString path)
{
  // cleanPath() strips a trailing slash, so callers that join names directly need it put back. An
  // empty path stays empty rather than becoming the root "/".
  if (!path.isEmpty() && !path.endsWith('/'))
    path += '/';
  return path;
}

QString overrideOf(Folder f)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  // A missing entry and an empty override both read as empty, so setting "" brings back the
  // environment variable or the default.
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

// True when path is a folder of this user's own that no one else can enter:
// not a symbolic link, owned by the user, mode 0700 or narrower.
bool isPrivateFolder(const QString& path)
{
  // lstat() describes a link itself, so a link to a folder fails S_ISDIR. Mask 0077 keeps the
  // group and other bits: 0700 gives 0 and passes, 0750 gives 0050 and fails.
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

// The default temporary folder <system temp>/vex-<user>, made with mode 0700.
// One that is someone else's, a link or open to others is never used: the
// program then works from a fresh private folder of its own for its run.
QString privateTempFolder()
{
  static QMutex mutex;
  static QString fallback;
  QMutexLocker lock(&mutex);
  // A fallback chosen earlier is kept for later calls and made again if it was deleted; if it is
  // no longer private, the choice starts over.
  if (!fallback.isEmpty()) {
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    if (isPrivateFolder(fallback))
      return fallback;
    fallback.clear();
  }
  const QString folder = QDir::cleanPath(QDir::tempPath() + "/vex-" + userName());
  const QByteArray native = QFile::encodeName(folder);
  struct stat st;
  // A folder of the user's own that earlier runs left open to others is narrowed.
  if (::mkdir(native.constData(), 0700) != 0 && ::lstat(native.constData(), &st) == 0 &&
      S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0077) != 0)
    ::chmod(native.constData(), 0700);
  if (isPrivateFolder(folder))
    return folder;
  // mkdtemp() creates the folder with mode 0700 and writes the name it picked over the X's in this
  // buffer, so the buffer must be writable and is read back afterwards.
  QByteArray pattern =
      QFile::encodeName(QDir::cleanPath(QDir::tempPath() + "/vex-" + userName() + "-XXXXXX"));
  if (::mkdtemp(pattern.data()) && isPrivateFolder(QFile::decodeName(pattern))) {
    fallback = QFile::decodeName(pattern);
    qWarning("The temporary folder '%s' is not the user's own; using '%s' instead.", qPrintable(folder),
             pattern.constData());
    return fallback;
  }
  return folder;
}

} // namespace

QString Folders::installFolder()
{
  QString v = overrideOf(Folder::Install);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_HOME");
  // applicationDirPath() needs an application object. Without one the link to the running binary
  // is resolved and its last part cut off: "/opt/x/bin/tool" gives "/opt/x/bin".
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
    v = privateTempFolder();
  return QDir::cleanPath(v);
}
void Folders::setTempFolder(const QString& folder) { setOverride(Folder::Temp, folder); }

QString Folders::cacheFolder()
{
  QString v = overrideOf(Folder::Cache);
  if (v.isEmpty())
    v = fromEnvironment("VEX_STANDIN_CACHE_DIR");
  // The user's own cache folder: one home's caches are never another's.
  if (v.isEmpty())
    v = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/vex";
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
  // Follows the settings folder, so moving that moves the keys too unless they have a folder of
  // their own.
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
    // The new folder is made before the old one is deleted. The lock must end before the setters
    // are called, as they take the same non-recursive mutex.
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
  // The fixture root is not redirected above, so the keys come from the configured or installed
  // fixtures. Without such a folder the test's key folder stays empty.
  if (fixtureKeys.exists()) {
    for (const QFileInfo& fi : fixtureKeys.entryInfoList(QDir::Files)) {
      const QString target = root + "/keys/" + fi.fileName();
      QFile::copy(fi.absoluteFilePath(), target);
      // copy() carries over the source's permissions; this leaves the copied key readable and
      // writable by its owner alone.
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
  }
  return root;
}

} // namespace platform::seams
