/*
 * File and folder helpers: standard locations, remembered paths, copying and the making of file
 * names. Locations come from the platform's Folders class, while recent paths are kept in
 * SettingsManager under one key per kind.
 */
#include "vexuicore/files.h"

#include "vexuicore/settingsmanager.h"

#include <seams/folders.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ui::core {

// The path is kept apart from the message, so a handler can use it without parsing text.
FileException::FileException(const QString& message, const QString& path)
    : tmk::ex::Throwable(QStringList{message}), path_(path)
{}

QString vexHome() { return platform::seams::Folders::installFolder(); }

QString userHome() { return QDir::homePath(); }

QString userAppDataDirectory() { return platform::seams::Folders::userResourceFolder(); }

QString tempDir()
{
  const QString folder = platform::seams::Folders::tempFolder();
  // Created on each call, so callers such as TemporaryFile can open files there at once.
  QDir().mkpath(folder);
  return folder;
}

QStringList resourceDirectories(const QString& kind)
{
  // Accepts singular or plural: "template" and "templates" both give "templates".
  const QString sub = kind.endsWith(QLatin1Char('s')) ? kind : kind + QLatin1Char('s');
  // The user's folder is listed before the installed one. No slash is added after vexHome(), so
  // that path has to end in one.
  return {userAppDataDirectory() + "/" + sub, vexHome() + sub};
}

void setMostRecentPath(const QString& path, int kind)
{
  SettingsManager::instance()->setValue(kValue, QStringLiteral("Most Recent Path %1").arg(kind), path);
}

QString getMostRecentPath(int kind)
{
  return SettingsManager::instance()->getSettingString(
      kValue, QStringLiteral("Most Recent Path %1").arg(kind), QString());
}

QString getMostRecentFolder(int kind)
{
  const QString path = getMostRecentPath(kind);
  if (path.isEmpty())
    return path;
  const QFileInfo info(QDir::fromNativeSeparators(path));
  // A path that is gone counts as a file when its name has a suffix.
  const bool namesFile = info.isFile() || (!info.exists() && !info.suffix().isEmpty());
  return namesFile ? QDir::toNativeSeparators(info.path()) : path;
}

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool directoryExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool copyFile(const QString& source, const QString& destination, bool overwrite)
{
  if (!QFileInfo(source).isFile())
    return false;
  if (QFileInfo::exists(destination)) {
    // Canonical paths see through symbolic links, so a link to the source counts as the same file
    // and the source is not removed below. Without overwrite the result is false, and for the same
    // file it is true.
    if (!overwrite || QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
      return overwrite; // copying a file onto itself leaves it as it is
    // QFile::copy() does not replace an existing file, so the old one has to go first.
    if (!QFile::remove(destination))
      return false;
  }
  // QFile::copy() does not create missing folders.
  QDir().mkpath(QFileInfo(destination).absolutePath());
  return QFile::copy(source, destination);
}

QString prettyUpFileName(const QString& path)
{
  if (path.isEmpty())
    return path;
  return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

QString createUniqueFilePath(const QString& dir, const QString& base, const QString& suffix)
{
  const QString folder = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
  QString candidate = folder + base + suffix;
  // Numbering starts at 2: "log.txt", then "log_2.txt", "log_3.txt". Nothing is created, so a
  // second call returns the same path until the file exists.
  for (int n = 2; QFileInfo::exists(candidate); ++n)
    candidate = folder + base + QStringLiteral("_%1").arg(n) + suffix;
  return candidate;
}

QString validFileName(const QString& name, bool allowPath)
{
  QString out = name;
  for (QChar& c : out) {
    // Letters outside ASCII are replaced too: "Zoë/a:b" becomes "Zo__a_b", or "Zo_/a_b" with
    // allowPath.
    const bool plain =
        (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') ||
                               c == QLatin1Char(' ') || c == QLatin1Char('-'))) ||
        (allowPath && c == QLatin1Char('/'));
    if (!plain)
      c = QLatin1Char('_');
  }
  return out;
}

TemporaryFile::TemporaryFile(const QString& templateName)
    : QTemporaryFile(tempDir() + "/" + (templateName.isEmpty() ? QStringLiteral("vex_XXXXXX") : templateName))
{}

} // namespace ui::core
