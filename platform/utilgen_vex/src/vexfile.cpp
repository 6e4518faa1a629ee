/*
 * Holds a cleaned path and, between openForOutput() and close(), a QSaveFile with a QTextStream on
 * top. The two are set and cleared together, and text written to the stream reaches the target
 * only when close() commits. Copies take the path alone; open output stays with its object.
 */
#include "vexfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

VEXFile::VEXFile() = default;

// An empty folder adds nothing in front, so the name then stands alone; the last two parameters
// are ignored.
VEXFile::VEXFile(const VEXDirectory& folder, const QString& name, int, bool)
    : path_(QDir::cleanPath(folder.path() + QDir::fromNativeSeparators(name)))
{}

VEXFile::VEXFile(const QString& path)
    : path_(path.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(path)))
{}

VEXFile::VEXFile(const VEXFile& other) : path_(other.path_) {}

VEXFile& VEXFile::operator=(const VEXFile& other)
{
  // Without this test, assigning a file to itself would commit and end its open output.
  if (this != &other) {
    close();
    path_ = other.path_;
  }
  return *this;
}

VEXFile::~VEXFile() { close(); }

QString VEXFile::path(int separatorType) const
{
  return separatorType == VEXDirectory::kSlashTrailing ? path_ : QDir::toNativeSeparators(path_);
}

QString VEXFile::folderPath(int separatorType) const { return folder().path(separatorType); }

VEXDirectory VEXFile::folder() const
{
  return path_.isEmpty() ? VEXDirectory() : VEXDirectory(QFileInfo(path_).path());
}

QString VEXFile::fileName() const { return QFileInfo(path_).fileName(); }

QString VEXFile::baseName() const { return QFileInfo(path_).completeBaseName(); }

QString VEXFile::extension(int syntax) const
{
  // For "a.tar.gz" this is "gz", while baseName() gives "a.tar".
  const QString suffix = QFileInfo(path_).suffix();
  if (suffix.isEmpty() || syntax == 1)
    return suffix;
  return '.' + suffix;
}

bool VEXFile::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

bool VEXFile::create()
{
  if (path_.isEmpty())
    return false;
  if (exists())
    return true;
  if (!QDir().mkpath(QFileInfo(path_).path()))
    return false;
  // When the open fails because another process was first, exists() turns that into success.
  QFile file(path_);
  // NewOnly: never truncate a file another process created meanwhile.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return exists();
  file.close();
  return true;
}

bool VEXFile::openForOutput()
{
  // Output still open is committed first, not discarded.
  close();
  if (path_.isEmpty() || !QDir().mkpath(QFileInfo(path_).path()))
    return false;
  output_ = std::make_unique<QSaveFile>(path_);
  if (!output_->open(QIODevice::WriteOnly)) {
    output_.reset();
    return false;
  }
  // The stream holds a plain pointer to output_, so it has to be destroyed first, as close() does.
  stream_ = std::make_unique<QTextStream>(output_.get());
  return true;
}

bool VEXFile::isOpen() const { return output_ != nullptr; }

QTextStream& VEXFile::stream()
{
  if (!stream_) {
    // Writing without openForOutput goes nowhere rather than crashing.
    static thread_local QString sink;
    static thread_local QTextStream nowhere(&sink);
    sink.clear();
    return nowhere;
  }
  return *stream_;
}

bool VEXFile::close()
{
  if (!output_)
    return true;
  // Flushing hands the buffered text to the file, so a write error shows in the status before the
  // commit; without a commit the old file stays.
  stream_->flush();
  const bool ok = stream_->status() == QTextStream::Ok && output_->commit();
  stream_.reset();
  output_.reset();
  return ok;
}
