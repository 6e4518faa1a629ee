/*
 * Finds the temporary and cache folders, making them when needed, and creates uniquely named files
 * and folders. The naming functions really create what they name, so that nobody else can take the
 * name in between; they return an empty result on failure, and removing the item is left to the
 * caller. The quoting functions pass straight through to ui::core.
 */
#include "vexutil/vexutil.h"

#include "seams/calls.h"
#include "seams/failures.h"
#include "seams/folders.h"
#include "vexuicore/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace vexutil {

namespace {

const QString kRandomRun = QStringLiteral("XXXXXX");

QString folderOrTemp(const QString& folder)
{
  return folder.isEmpty() ? vexTempDir() : QDir::cleanPath(folder);
}

} // namespace

void initializeVexTempDir(const QString& folder)
{
  platform::seams::Calls::record(QStringLiteral("vexutil"), QStringLiteral("initializeVexTempDir"), {folder});
  platform::seams::Folders::setTempFolder(folder);
}

QString vexTempDir()
{
  const QString folder = platform::seams::Folders::tempFolder();
  QDir().mkpath(folder);
  return folder;
}

QString vexCacheDir()
{
  // Made for this user alone: caches hold the user's data.
  const QString folder = platform::seams::Folders::cacheFolder();
  // mkdir() makes only the last level, so the parent comes first. A folder that exists keeps its
  // permissions.
  if (!QFileInfo::exists(folder)) {
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
  }
  return folder;
}

QString tempFileName(const QString& folder, const QString& nameTemplate, const QString& suffix)
{
  if (platform::seams::Failures::isOn(QStringLiteral("tempFileName")))
    return {};
  QString name = nameTemplate;
  const int run = name.lastIndexOf(kRandomRun);
  if (run < 0)
    name += kRandomRun;
  // QTemporaryFile replaces the last run of "X"s, so the suffix must not
  // hold one of its own: the random part goes into the template only.
  const QString base = folderOrTemp(folder);
  if (!QDir(base).exists())
    return {};
  // With a suffix the probe only supplies a random name: for "a_XXXXXX" and ".txt" it may open
  // a_k3Fq9Z, and a_k3Fq9Z.txt is then created. If that fails, the next round draws another name,
  // up to 100 times. The probe's own file goes at the end of each round.
  for (int attempt = 0; attempt < 100; ++attempt) {
    QTemporaryFile probe(base + '/' + name);
    probe.setAutoRemove(true);
    if (!probe.open())
      return {};
    const QString candidate = probe.fileName() + suffix;
    if (suffix.isEmpty()) {
      // Here the probe's file is itself the result and must stay.
      probe.setAutoRemove(false);
      return probe.fileName();
    }
    QFile file(candidate);
    // NewOnly: the name is ours only when we created it.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      file.close();
      return candidate;
    }
  }
  return {};
}

QByteArray tempDirName(const QString& base, const QString& nameTemplate)
{
  // Folders share the failure switch of tempFileName().
  if (platform::seams::Failures::isOn(QStringLiteral("tempFileName")))
    return {};
  QString name = nameTemplate.isEmpty() ? QStringLiteral("dov_publish_XXXXXX") : nameTemplate;
  if (!name.contains(kRandomRun))
    name += kRandomRun;
  const QString folder = folderOrTemp(base);
  if (!QDir(folder).exists())
    return {};
  QTemporaryDir dir(folder + '/' + name);
  if (!dir.isValid())
    return {};
  dir.setAutoRemove(false);
  return dir.path().toLocal8Bit();
}

QString rawQuotifyForMappingFile(const QString& argument, const QString& extra)
{
  return ui::core::rawQuotifyForMappingFile(argument, extra);
}

QString rawUnquotifyFromMappingFile(const QString& token)
{
  return ui::core::rawUnquotifyFromMappingFile(token);
}

} // namespace vexutil
