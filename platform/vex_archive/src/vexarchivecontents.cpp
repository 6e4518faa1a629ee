/*
 * Collects named blocks of bytes in memory and saves them as one indented JSON document. Adding
 * goes through put(), which compares paths exactly and keeps one entry per path, in the order the
 * paths first came in. write() reads that list without changing it, so it can be called again
 * after more additions.
 */
#include "vex_archive/vexarchivecontents.h"

#include "archiveform.h"
#include "vexobj/obsoletestrings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Paths travel through the interface as bytes of the local 8-bit encoding
// (UTF-8 here).
QString elementText(const vex::v1_1::IStringArray& list, uint32_t index)
{
  // The length is passed on explicitly, so the conversion does not depend on a terminating zero.
  VEXObsoleteStringImp element;
  list.getElement(index, element);
  return QString::fromLocal8Bit(element.data(), int(element.length()));
}

bool readFile(const QString& path, QByteArray& bytes)
{
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return false;
  bytes = file.readAll();
  // readAll() has no way to report a failure in its result, so the file's error state decides. An
  // empty file counts as read.
  return file.error() == QFileDevice::NoError;
}

} // namespace

// A replaced entry keeps its position. With replaceExisting false the earlier data stays and the
// caller is not told.
void VEXArchiveContents::put(const QString& entryPath, const QByteArray& data, bool replaceExisting)
{
  for (auto& entry : entries_) {
    if (entry.first == entryPath) {
      if (replaceExisting)
        entry.second = data;
      return;
    }
  }
  entries_.append({entryPath, data});
}

bool VEXArchiveContents::addFiles(const vex::v1_1::IStringArray& files, vex::v1_1::IStringArray& missing,
                                  bool replaceExisting)
{
  bool all = true;
  for (uint32_t i = 0; i < files.elementCount(); ++i) {
    const QString path = elementText(files, i);
    QByteArray bytes;
    if (!readFile(path, bytes)) {
      missing.appendCString(path.toLocal8Bit().constData());
      all = false;
      continue;
    }
    // Only the file name is kept: /a/x.txt and /b/x.txt both become "x.txt", and replaceExisting
    // decides whose bytes remain.
    put(QFileInfo(path).fileName(), bytes, replaceExisting);
  }
  return all;
}

bool VEXArchiveContents::addFile(const QString& file, const QString& entryPath)
{
  QByteArray bytes;
  if (!vexarchive::unsafePathReason(entryPath).isEmpty() || !readFile(file, bytes))
    return false;
  put(entryPath, bytes, true);
  return true;
}

bool VEXArchiveContents::addData(const QString& entryPath, const QByteArray& data)
{
  if (!vexarchive::unsafePathReason(entryPath).isEmpty())
    return false;
  put(entryPath, data, true);
  return true;
}

QStringList VEXArchiveContents::entryPaths() const
{
  QStringList paths;
  for (const auto& entry : entries_)
    paths << entry.first;
  return paths;
}

bool VEXArchiveContents::write(const QString& path) const
{
  QJsonArray entries;
  for (const auto& entry : entries_) {
    // A JSON string cannot hold arbitrary bytes, hence Base64; its output is plain ASCII, so
    // fromLatin1() loses nothing.
    entries.append(QJsonObject{{QStringLiteral("path"), entry.first},
                               {QStringLiteral("data"), QString::fromLatin1(entry.second.toBase64())}});
  }
  const QJsonObject root{{QStringLiteral("vexarchive"), vexarchive::kFormVersion},
                         {QStringLiteral("entries"), entries}};
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
  // QSaveFile replaces the target only in commit(), so a short write leaves an existing file as it
  // was.
  return out.write(bytes) == bytes.size() && out.commit();
}
