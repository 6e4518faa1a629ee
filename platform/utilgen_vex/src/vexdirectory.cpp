/*
 * Keeps a folder path in one cleaned form and lists the files in it. An empty path means no
 * folder: path() leaves it empty, and exists(), ensureExists() and filenames() treat it as absent.
 */
#include "vexdirectory.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

VEXDirectory::VEXDirectory(const QString& path)
    : path_(path.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(path)))
{}

QString VEXDirectory::path(int separatorType) const
{
  if (path_.isEmpty())
    return {};
  // The root "/" already ends in a slash and must not become "//".
  if (separatorType == kSlashTrailing)
    return path_.endsWith('/') ? path_ : path_ + '/';
  return QDir::toNativeSeparators(path_);
}

// QDir takes an empty path as the working directory, hence the test before it.
bool VEXDirectory::exists() const { return !path_.isEmpty() && QDir(path_).exists(); }

bool VEXDirectory::ensureExists() { return !path_.isEmpty() && QDir().mkpath(path_); }

QList<tmk::ex::UString<>> VEXDirectory::filenames(const tmk::ex::URegex& pattern, bool recursive,
                                                  bool withPath, bool sorted) const
{
  QStringList found;
  if (exists()) {
    QDirIterator it(path_, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
      it.next();
      const QFileInfo info = it.fileInfo();
      // Matches the bare name. With `recursive` but not `withPath`, "a/x" and "b/x" both give "x".
      if (pattern.matches(info.fileName()))
        found << (withPath ? info.filePath() : info.fileName());
    }
  }
  if (sorted)
    std::sort(found.begin(), found.end());
  QList<tmk::ex::UString<>> result;
  result.reserve(found.size());
  for (const QString& name : std::as_const(found))
    result.append(tmk::ex::UString<>(name));
  return result;
}
