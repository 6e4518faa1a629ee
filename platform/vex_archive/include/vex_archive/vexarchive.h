#pragma once
// Reads an archive (".vpkg", ".vxwt"):
//   {"vexarchive": 1, "entries": [{"path": "workspace.vxw", "data": "<Base64>"}]}
// Entry paths are relative and use "/". An entry whose path is absolute,
// holds a ".." part or is otherwise unusable (VEXSafePath), or would lead
// out of the target folder through a link, is never written: it is skipped,
// listed in skippedEntries() and logged as a warning.

#include "vexdirectory.h"
#include "vexfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class VEXArchive
{
public:
  explicit VEXArchive(const VEXFile& file);

  // Writes every acceptable entry below `folder` (created when missing),
  // each file atomically. Answers the number of files written, -1 when the
  // archive cannot be read (missing, not JSON, wrong form or version).
  int extractAll(const VEXDirectory& folder);

  // Reading without extracting (package descriptions, template properties).
  bool isReadable() const;
  QString errorString() const;
  // Every entry path in archive order, acceptable or not.
  QStringList entryPaths() const;
  // The bytes of one acceptable entry; `found` tells whether it exists.
  QByteArray entryData(const QString& path, bool* found = nullptr) const;

  // Entries refused by the last extractAll (and at reading, for entries
  // whose path is unusable), each as "<path>: <reason>".
  QStringList skippedEntries() const;

private:
  void read() const;

  QString path_;
  mutable bool read_ = false;
  mutable bool readable_ = false;
  mutable QString error_;
  mutable QStringList paths_;
  mutable QList<QByteArray> data_;
  mutable QStringList refused_; // reasons for unusable paths, found at reading
  QStringList skipped_;
};
