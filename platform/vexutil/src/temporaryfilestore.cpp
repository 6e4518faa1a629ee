/*
 * Gives each store a uniquely named folder in which temporary files and folders are made and later
 * cleared. Stores join a process-wide set when constructed and leave it when destroyed, so that
 * the free removeTempObjects() can clear them all; a mutex guards the set. If the folder could not
 * be made, base_ is empty and requests give empty results.
 */
#include "vexutil/temporaryfilestore.h"

#include "vexutil/filelock.h"
#include "vexutil/vexutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTemporaryDir>

namespace vexutil::ex {

namespace {

// The open stores of the process, for removeTempObjects().
QMutex& storesMutex()
{
  static QMutex mutex;
  return mutex;
}

QSet<TemporaryFileStore*>& openStores()
{
  static QSet<TemporaryFileStore*> stores;
  return stores;
}

QString newFolder(const QString& parent, const QString& prefix)
{
  if (!QDir().mkpath(parent))
    return {};
  QTemporaryDir dir(parent + '/' + prefix + QStringLiteral("XXXXXX"));
  if (!dir.isValid())
    return {};
  // The folder has to outlive dir, which would otherwise delete it on return.
  dir.setAutoRemove(false);
  return dir.path();
}

} // namespace

TemporaryFileStore::TemporaryFileStore(const QString& nameOrFolder, bool removeOnDestroy, bool perProcess)
    : removeOnDestroy_(removeOnDestroy)
{
  const QString pid = QString::number(QCoreApplication::applicationPid());
  // A slash or an existing directory makes the argument a parent folder, anything else a name
  // prefix. With perProcess, "abc" in process 42 gives "abc_42_" and six random characters.
  const bool isFolder = nameOrFolder.contains('/') || QFileInfo(nameOrFolder).isDir();
  if (isFolder)
    base_ = newFolder(nameOrFolder, QStringLiteral("store_") + pid + '_');
  else
    base_ = newFolder(vexTempDir(), (nameOrFolder.isEmpty() ? QStringLiteral("store") : nameOrFolder) +
                                        (perProcess ? '_' + pid + '_' : QStringLiteral("_")));
  const QMutexLocker lock(&storesMutex());
  openStores().insert(this);
}

TemporaryFileStore::~TemporaryFileStore()
{
  {
    // Leaving the set first keeps a removeTempObjects() on another thread from reaching a store
    // that is being destroyed.
    const QMutexLocker lock(&storesMutex());
    openStores().remove(this);
  }
  if (!removeOnDestroy_ || base_.isEmpty())
    return;
  removeTempObjects();
  QDir().rmdir(base_); // only when nothing locked was left behind
}

QString TemporaryFileStore::makeTempDir(const QString& prefix)
{
  return base_.isEmpty() ? QString() : newFolder(base_, prefix);
}

VEXFile TemporaryFileStore::makeTempFile(const QString& nameTemplate, const QString& suffix)
{
  if (base_.isEmpty())
    return VEXFile();
  const QString path = tempFileName(base_, nameTemplate, suffix);
  return path.isEmpty() ? VEXFile() : VEXFile(path);
}

void TemporaryFileStore::removeTempObjects()
{
  if (base_.isEmpty())
    return;
  const QDir base(base_);
  const QFileInfoList entries = base.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      FileLock(entry.filePath()).removeFile();
    } else if (entry.fileName().endsWith(QLatin1String(".lock"))) {
      // A lock file goes with its folder; one without a folder is stale.
      const QString folder = entry.filePath().chopped(5);
      // Chopping five characters takes ".lock" off: "a.lock" belongs to the folder "a".
      if (!QFileInfo(folder).isDir() && !FileLock(folder).isHeld())
        QFile::remove(entry.filePath());
    } else {
      QFile::remove(entry.filePath());
    }
  }
}

void removeTempObjects()
{
  // Held for the whole loop, so that no store is destroyed during it. The member function must not
  // take this mutex, which is not recursive.
  const QMutexLocker lock(&storesMutex());
  for (TemporaryFileStore* store : std::as_const(openStores()))
    store->removeTempObjects();
}

} // namespace vexutil::ex
