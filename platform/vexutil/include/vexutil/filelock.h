#pragma once
// The lock file beside a working folder: a live process holds flock(LOCK_EX)
// on it for as long as it uses the folder.

#include <QString>

namespace vexutil::ex {

class FileLock
{
public:
  // folder + ".lock".
  static QString lockfilePath(const QString& folder);

  explicit FileLock(const QString& folder);
  QString folder() const { return folder_; }

  // True when a live process holds the lock.
  bool isHeld() const;
  // Removes the folder and its lock file unless the lock is held; true when
  // both are gone afterwards. A link in the folder's place is removed
  // itself, never followed.
  bool removeFile();

private:
  QString folder_;
};

// FileLock(sub).removeFile() for every sub-folder of the base folder.
void purgeLockedSubdirectories(const QString& baseFolder);

} // namespace vexutil::ex
