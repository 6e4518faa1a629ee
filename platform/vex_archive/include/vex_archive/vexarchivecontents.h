#pragma once
// Builds an archive in the form VEXArchive reads.

#include "vexobj/istring.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class VEXArchiveContents
{
public:
  VEXArchiveContents() = default;

  // Adds each file under its file name. Files that cannot be read are
  // appended to `missing`; false when any is. With `replaceExisting` a file
  // replaces an entry of the same path, else the first one stays.
  bool addFiles(const vex::v1_1::IStringArray& files, vex::v1_1::IStringArray& missing, bool replaceExisting);
  // Adds one file under the given entry path ("caches/a.vxs"); false when the
  // file cannot be read or the path is absolute or holds "..".
  bool addFile(const QString& file, const QString& entryPath);
  // Adds bytes under the given entry path; false for an unusable path.
  bool addData(const QString& entryPath, const QByteArray& data);

  QStringList entryPaths() const;

  // Writes the archive atomically; false when it cannot be written.
  bool write(const QString& path) const;

private:
  void put(const QString& entryPath, const QByteArray& data, bool replaceExisting);

  QList<QPair<QString, QByteArray>> entries_;
};
