#pragma once
// A workspace opened from a template archive (".vxwt"): where the archive
// was unpacked and what its workspace carries besides the documents.

#include "dovfeaturecache.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class DovTemplateDoc
{
public:
  // The archive the document was opened from.
  QString templatePath;
  // The folder the archive was unpacked into (a run takes it as its folder).
  QString folder;
  // folder + "/workspace.vxw".
  QString workspacePath;
  // Archive entries that were not unpacked (absolute paths, ".." parts),
  // each as "<path>: <reason>".
  QStringList refusedEntries;
  // The template properties of the workspace ("RUN_ONLY", ...).
  QHash<QString, QString> properties;
  // The CACHES element of the template's workspace, none when absent.
  std::optional<DovFeatureCacheInfo> caches;

  bool isRunOnly() const { return properties.value(QStringLiteral("RUN_ONLY")) == QLatin1String("true"); }

  // Unpacks every acceptable entry of the archive below `folder` and never
  // anywhere else. Answers the number of files written, -1 when the archive
  // cannot be read (`error` then says why); refused entries are appended to
  // `refused`.
  static int extractArchive(const QString& archivePath, const QString& folder, QStringList* refused,
                            QString* error);
};
