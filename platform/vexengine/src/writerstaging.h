#pragma once
// A writer's private folder beside its destination: created exclusively
// under a name nobody can predict, readable by its owner alone, so that no
// link planted in a shared output folder can redirect what a run writes or
// removes. Files are written inside it and renamed onto their destinations
// on commit; what is left is removed file by file, never following a link
// and never removing a folder that holds anything but plain files.
//
// The name carries the host and the process: ".<base>.vexpart-<host>-<pid>-XXXXXX".
// A later run writing into the same folder removes what a run of this host
// that no longer runs left behind.

#include <QString>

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
  QString filePath(const QString& name) const;
  bool exists(const QString& name) const;
  // Renames a staged file onto target (replacing a file, never a folder).
  bool moveOut(const QString& name, const QString& target, QString* error);
  void remove();

  // Removes the staging folders in folder that dead runs of this host left:
  // only folders of this user holding nothing but plain files.
  static void removeLeftovers(const QString& folder);

private:
  QString path_;
};
