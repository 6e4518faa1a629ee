#pragma once
// Folders and files of the programs.

#include <tmk/exceptions.h>

#include <QString>
#include <QStringList>
#include <QTemporaryFile>

namespace ui::core {

// A file operation that failed.
class FileException : public tmk::ex::Throwable
{
public:
  explicit FileException(const QString& message, const QString& path = {});
  QString path() const { return path_; }

private:
  QString path_;
};

// The install folder, always ending with "/".
QString vexHome();
QString userHome();
// The user resource folder.
QString userAppDataDirectory();
// The temporary folder, created on demand.
QString tempDir();
// "transformer": user folder + "/transformers", then install folder + "transformers".
QStringList resourceDirectories(const QString& kind);

// Setting "Most Recent Path <kind>".
void setMostRecentPath(const QString& path, int kind);
QString getMostRecentPath(int kind);
// The folder of the most recent path: the path itself when it is a folder,
// else the folder holding it (opening a file records the file's own path).
QString getMostRecentFolder(int kind);

bool fileExists(const QString& path);
bool directoryExists(const QString& path);
// False when the source is missing, or the destination exists and overwrite is off.
bool copyFile(const QString& source, const QString& destination, bool overwrite);
// QDir::cleanPath, separators "/".
QString prettyUpFileName(const QString& path);
// dir/base + suffix, or dir/base_2 + suffix, ... when taken.
QString createUniqueFilePath(const QString& dir, const QString& base, const QString& suffix);
// Characters outside [A-Za-z0-9._ -] become "_" ("/" kept with allowPath).
QString validFileName(const QString& name, bool allowPath);

// A temporary file in tempDir().
class TemporaryFile : public QTemporaryFile
{
  Q_OBJECT
public:
  explicit TemporaryFile(const QString& templateName);
};

} // namespace ui::core
