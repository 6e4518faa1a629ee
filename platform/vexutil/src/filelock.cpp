#include "vexutil/filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vexutil::ex {

QString FileLock::lockfilePath(const QString& folder)
{
  QString path = QDir::cleanPath(folder);
  return path + QStringLiteral(".lock");
}

FileLock::FileLock(const QString& folder) : folder_(QDir::cleanPath(folder)) {}

bool FileLock::isHeld() const
{
  const QByteArray lockPath = QFile::encodeName(lockfilePath(folder_));
  const int fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false; // no lock file: free
  bool held = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    held = (errno == EWOULDBLOCK);
  else
    ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

bool FileLock::removeFile()
{
  const QString lockPath = lockfilePath(folder_);
  const QByteArray encoded = QFile::encodeName(lockPath);
  const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    // Keep the lock while removing so that no process takes the folder over
    // half-way.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
  }
  // A link in the folder's place goes itself: what it points at is never
  // the folder's (removeRecursively follows no link below it).
  const QFileInfo folder(folder_);
  if (folder.isSymLink())
    QFile::remove(folder_);
  else if (folder.isDir())
    QDir(folder_).removeRecursively();
  QFile::remove(lockPath);
  if (fd >= 0)
    ::close(fd);
  return !QFileInfo::exists(folder_) && !QFileInfo(folder_).isSymLink() && !QFileInfo::exists(lockPath);
}

void purgeLockedSubdirectories(const QString& baseFolder)
{
  const QDir base(baseFolder);
  const QStringList subs = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& sub : subs)
    FileLock(base.filePath(sub)).removeFile();
}

} // namespace vexutil::ex
