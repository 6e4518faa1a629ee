/*
 * Loads a JSON archive on first use and either answers questions about its entries or writes them
 * to a folder. read() does its work once and fills paths_, data_ and refused_ side by side, one
 * item per entry; the accessors other than skippedEntries() call it first. extractAll() takes each
 * entry through a chain of checks, where the first reason found stops that entry but not the
 * others.
 */
#include "vex_archive/vexarchive.h"

#include "archiveform.h"
#include "vexsafepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>

namespace {
Q_LOGGING_CATEGORY(lcArchive, "vex.archive")
}

VEXArchive::VEXArchive(const VEXFile& file) : path_(file.path()) {}

void VEXArchive::read() const
{
  if (read_)
    return;
  // Set before the file is opened, so a failed read is not tried again and later changes to the
  // file go unseen.
  read_ = true;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    error_ = QStringLiteral("cannot open %1").arg(path_);
    return;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    error_ = QStringLiteral("%1 is not an archive").arg(path_);
    return;
  }
  const QJsonObject root = document.object();
  // A missing or non-numeric version reads as 0 and fails the range test below.
  const int form = root.value(QStringLiteral("vexarchive")).toInt(0);
  if (form < 1 || form > vexarchive::kFormVersion || !root.value(QStringLiteral("entries")).isArray()) {
    error_ = QStringLiteral("%1 is not an archive of a known version").arg(path_);
    return;
  }
  for (const QJsonValue& value : root.value(QStringLiteral("entries")).toArray()) {
    // A value that is no object gives an empty one, hence an empty path and a refused entry, while
    // reading goes on.
    const QJsonObject entry = value.toObject();
    const QString path = entry.value(QStringLiteral("path")).toString();
    const QJsonValue data = entry.value(QStringLiteral("data"));
    paths_ << path;
    QString reason = vexarchive::unsafePathReason(path);
    QByteArray bytes;
    if (reason.isEmpty()) {
      if (!data.isString()) {
        reason = QStringLiteral("no data");
      } else {
        // Strict decoding: one wrong character refuses the entry instead of being skipped. An
        // empty string is valid and gives an empty file.
        auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
          bytes = *decoded;
        else
          reason = QStringLiteral("data is not Base64");
      }
    }
    // Added for refused entries too, or the indexes of the three lists would drift apart.
    data_ << bytes;
    refused_ << reason;
  }
  readable_ = true;
}

bool VEXArchive::isReadable() const
{
  read();
  return readable_;
}

QString VEXArchive::errorString() const
{
  read();
  return error_;
}

QStringList VEXArchive::entryPaths() const
{
  read();
  return paths_;
}

QByteArray VEXArchive::entryData(const QString& path, bool* found) const
{
  read();
  for (int i = 0; i < paths_.size(); ++i) {
    // Refused entries count as not found; among equal paths the first usable one wins.
    if (paths_.at(i) == path && refused_.at(i).isEmpty()) {
      if (found)
        *found = true;
      return data_.at(i);
    }
  }
  if (found)
    *found = false;
  return {};
}

QStringList VEXArchive::skippedEntries() const { return skipped_; }

int VEXArchive::extractAll(const VEXDirectory& folder)
{
  skipped_.clear();
  read();
  if (!readable_)
    return -1;
  const QString root = QDir::cleanPath(folder.path(VEXDirectory::kSlashTrailing));
  if (!QDir().mkpath(root))
    return -1;
  int written = 0;
  for (int i = 0; i < paths_.size(); ++i) {
    QString reason = refused_.at(i);
    // Whatever the path check let through must still land inside the target
    // folder once links are followed, checked again after its folders exist.
    VEXSafePath target = VEXSafePath::joinRelative(root, paths_.at(i));
    if (reason.isEmpty())
      reason = target.reason();
    if (reason.isEmpty() && !QDir().mkpath(QFileInfo(target.path()).absolutePath()))
      reason = QStringLiteral("cannot create its folder");
    if (reason.isEmpty()) {
      target = VEXSafePath::joinRelative(root, paths_.at(i));
      reason = target.reason();
    }
    if (reason.isEmpty()) {
      // A link that stays inside the root passes joinRelative, so it is caught here.
      const QFileInfo info(target.path());
      if (info.isSymLink() || info.isDir())
        reason = QStringLiteral("target is a link or a folder");
    }
    if (reason.isEmpty()) {
      // A short write or failed commit leaves an existing target as it was, since QSaveFile works
      // on a temporary file until the commit.
      QSaveFile out(target.path());
      if (!out.open(QIODevice::WriteOnly) || out.write(data_.at(i)) != data_.at(i).size() || !out.commit())
        reason = QStringLiteral("cannot write it");
    }
    if (!reason.isEmpty()) {
      const QString report = paths_.at(i) + QStringLiteral(": ") + reason;
      skipped_ << report;
      qCWarning(lcArchive).noquote() << "skipped archive entry" << report << "in" << path_;
      continue;
    }
    ++written;
  }
  return written;
}
