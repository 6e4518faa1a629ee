#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Puts a new file in place of the files it replaces without ever leaving
// the user with neither the old nor the new copy:
//  1. the new file is copied under a temporary name into the target folder
//     and compared with its source;
//  2. every replaced file is renamed to a backup name in its own folder;
//  3. when all renames succeeded, the copy is renamed to the first free name
//     for the wanted path (uniqueFileName) and the backups are deleted.
// On any failure the backups are renamed back and the copy is removed.
class FileReplacement
{
public:
  FileReplacement(const QString& source, const QStringList& replacedFiles);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // True when the new file is at installedPath() and the replaced files are
  // gone; false when everything is as it was before.
  bool install(const QString& wantedPath);

  QString installedPath() const { return m_installedPath; }
  // Why install() failed ("" after success).
  QString errorString() const { return m_error; }
  // Backups that could not be deleted after a successful installation
  // (they no longer carry their old suffix, so nothing loads them).
  QStringList leftoverBackups() const { return m_leftoverBackups; }

private:
  bool copyToTemporary(const QString& folder);
  bool moveReplacedAside();
  void restoreReplaced();
  void removeTemporary();

  QString m_source;
  QStringList m_replaced;
  QString m_temporary;
  QList<QPair<QString, QString>> m_backups; // (original, backup)
  QString m_installedPath;
  QString m_error;
  QStringList m_leftoverBackups;
};
