#pragma once
// A folder path as the engine interface passes it around (copyable).

#include "tmk/uregex.h"
#include "tmk/ustring.h"

#include <QList>
#include <QString>

class VEXDirectory
{
public:
  // Separator forms of path(): kSlashTrailing gives "/" separators and a
  // trailing "/"; the others give native separators and no trailing one.
  enum SeparatorType
  {
    kNative = 0,
    kNativeNoTrailing = 1,
    kSlashTrailing = 2
  };

  VEXDirectory() = default;
  VEXDirectory(const QString& path); // NOLINT: implicit, callers pass texts

  QString path(int separatorType = kSlashTrailing) const;
  bool exists() const;
  // Creates the folder and its parents; true when it exists afterwards.
  bool ensureExists();

  // Names of the files that match, optionally from sub-folders too, with the
  // folder path in front and sorted.
  QList<tmk::ex::UString<>> filenames(const tmk::ex::URegex& pattern, bool recursive = false,
                                      bool withPath = false, bool sorted = true) const;

  bool operator==(const VEXDirectory& other) const { return path_ == other.path_; }
  bool operator!=(const VEXDirectory& other) const { return !(*this == other); }

private:
  QString path_; // cleaned, "/" separators, no trailing "/" (except the root)
};
