#pragma once
// A file path with the small file operations the engine interface offers.
// Output goes through a QSaveFile, committed by close() (or by the
// destructor when the caller forgot), so a failed write never leaves a
// half-written file behind.

#include "vexdirectory.h"

#include <QString>
#include <memory>

class QSaveFile;
class QTextStream;

class VEXFile
{
public:
  VEXFile();
  VEXFile(const VEXDirectory& folder, const QString& name, int caseSensitivity = 0, bool flag = false);
  VEXFile(const QString& path); // NOLINT: implicit, callers pass texts
  VEXFile(const VEXFile& other);
  VEXFile& operator=(const VEXFile& other);
  ~VEXFile();

  // "/" separators for 2, native ones otherwise (the same on this system).
  QString path(int separatorType = VEXDirectory::kSlashTrailing) const;
  QString folderPath(int separatorType = VEXDirectory::kSlashTrailing) const;
  VEXDirectory folder() const;
  QString fileName() const;
  // The name without its last extension.
  QString baseName() const;
  // The last extension: without the dot for syntax 1, with it otherwise.
  QString extension(int syntax = 1) const;
  bool exists() const;

  // Creates an empty file (and its folder) unless it exists.
  bool create();
  // Opens for writing (truncating once committed); stream() then writes to it.
  bool openForOutput();
  bool isOpen() const;
  QTextStream& stream();
  // Commits what was written; false when the file could not be written.
  bool close();

private:
  QString path_;
  std::unique_ptr<QSaveFile> output_;
  std::unique_ptr<QTextStream> stream_;
};
