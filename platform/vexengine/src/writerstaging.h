#pragma once
// A writer's private folder beside its destination: created exclusively
// under a name nobody can predict, readable by its owner alone, and held by
// its descriptor from then on. Whoever else may write the output folder can
// rename the private folder or plant a link at its name; nothing here
// resolves that name again, so a link redirects neither what the run
// writes nor what it removes. Files are written inside it (through
// filePath(), which reaches the held folder) and renamed from it onto
// their destinations on commit; what is left is removed file by file.
//
// The name carries the host and the process: ".<base>.vexpart-<host>-<pid>-XXXXXX",
// and a marker file inside holds them again with a random token. A later
// run writing into the same folder removes what a run of this host that no
// longer runs left behind, when the marker proves the folder was a run's.

#include <QString>
#include <QStringList>

#include <sys/types.h>

class WriterStaging
{
public:
  WriterStaging() = default;
  ~WriterStaging(); // removes what was not moved out
  WriterStaging(const WriterStaging&) = delete;
  WriterStaging& operator=(const WriterStaging&) = delete;

  // folder: where the destination goes; base: a reminder of the destination
  // in the staging folder's name.
  bool create(const QString& folder, const QString& base, QString* error);
  // A path to name inside the held folder (through /proc/self/fd), valid
  // whatever the folder is called by now.
  QString filePath(const QString& name) const;
  // The held folder's descriptor, for openat() and the like.
  int descriptor() const { return folder_; }
  bool exists(const QString& name) const;
  // True when the disk of the held folder has no room left.
  bool diskFull() const;
  // Whether moveOut() may put a file at target: a name in the output
  // folder that is free or a plain file's.
  bool canReplace(const QString& target, QString* error) const;
  // Renames a staged file onto target, which is in the output folder:
  // replaces a plain file, never a folder or a link.
  bool moveOut(const QString& name, const QString& target, QString* error);
  void remove();
  // What the run should be told: the private folder was renamed or
  // replaced by someone else while it ran.
  QStringList warnings() const { return warnings_; }

  // Stops before the staged files are written (every feature kept in the
  // spill by then) when the failure switch
  // "staging.beforeCommit" names a file: writes the private folder's path
  // there and waits (30 s at most) until the file is removed, so that a
  // test can act as a co-user of the output folder meanwhile.
  void waitForCoUser() const;

  // Removes the staging folders in folder that dead runs of this host left:
  // only folders of this user, marked as a run's, holding nothing but plain
  // files.
  static void removeLeftovers(const QString& folder);

private:
  bool stillNamed() const;

  int output_ = -1; // the output folder, opened once
  int folder_ = -1; // the private folder in it
  QString outputPath_;
  QString name_; // the private folder's name at creation
  dev_t device_ = 0;
  ino_t inode_ = 0;
  QStringList warnings_;
};
