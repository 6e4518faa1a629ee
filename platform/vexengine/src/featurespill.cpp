#include "featurespill.h"

#include <seams/failures.h>

#include <QDataStream>
#include <QDir>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

enum Tag : char
{
  Null,
  Bool,
  Int32,
  Int64,
  Double,
  Text,
  Other
};

constexpr qsizetype kBuffer = 1 << 20;

// What the spill leaves free on its disk: 512 MB, or a twentieth of a
// small disk.
qint64 diskReserve(const struct statvfs& disk)
{
  const qint64 size = qint64(disk.f_blocks) * qint64(disk.f_frsize);
  return std::min<qint64>(qint64(512) << 20, size / 20);
}

template <typename T>
void put(std::string& out, T value)
{
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

bool FeatureSpill::open(int folder, const QString& name, const QString& shownFolder, QString* error)
{
  shownFolder_ = shownFolder;
  // Made new in the held folder, never through a name someone could replace.
  const int fd = openat(folder, QFile::encodeName(name).constData(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  if (!file_.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    *error = file_.errorString();
    return false;
  }
  buffer_.reserve(size_t(kBuffer) + 4096);
  return true;
}

// Every feature stays in the spill until the commit writes them all again,
// beside it: the guard counts the spill and about as much again for the
// output to come, so that a run whose output outgrows the disk stops while
// the disk still has room for the user's other work, instead of filling it
// at commit.
bool FeatureSpill::roomFor(qint64 bytes, QString* error) const
{
  struct statvfs disk
  {};
  if (fstatvfs(file_.handle(), &disk) != 0)
    return true; // nothing to measure by: the write itself says when the disk is full
  qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
  if (platform::seams::Failures::isOn(QStringLiteral("spill.diskLow")))
    free = 0;
  const qint64 spill = file_.size() + bytes;
  if (free - bytes - spill >= diskReserve(disk))
    return true;
  *error = QStringLiteral("stopped before the disk fills: %1 MB free on the disk of %2 after %3 MB of "
                          "features kept for the output, which needs about as much again when written")
               .arg(free >> 20)
               .arg(QDir::toNativeSeparators(shownFolder_))
               .arg(file_.size() >> 20);
  return false;
}

bool FeatureSpill::flush(QString* error)
{
  if (!buffer_.empty() && !roomFor(qint64(buffer_.size()), error))
    return false;
  // A write cut short (a disk filling) sets no error; the next one says why.
  for (qint64 at = 0; at < qint64(buffer_.size());) {
    const qint64 wrote = file_.write(buffer_.data() + at, qint64(buffer_.size()) - at);
    if (wrote <= 0) {
      *error = file_.errorString();
      return false;
    }
    at += wrote;
  }
  buffer_.clear();
  return true;
}

bool FeatureSpill::append(const Entry& entry, QString* error)
{
  put(buffer_, entry.type);
  put(buffer_, qint32(entry.values.size()));
  for (const auto& v : entry.values) {
    put(buffer_, v.first);
    const QVariant& value = v.second;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      buffer_.push_back(Null);
      break;
    case QMetaType::Bool:
      buffer_.push_back(Bool);
      buffer_.push_back(char(value.toBool()));
      break;
    case QMetaType::Int:
      buffer_.push_back(Int32);
      put(buffer_, qint32(value.toInt()));
      break;
    case QMetaType::LongLong:
      buffer_.push_back(Int64);
      put(buffer_, qint64(value.toLongLong()));
      break;
    case QMetaType::Double:
      buffer_.push_back(Double);
      put(buffer_, value.toDouble());
      break;
    case QMetaType::QString: {
      const QString& text = *static_cast<const QString*>(value.constData());
      buffer_.push_back(Text);
      put(buffer_, qint32(text.size()));
      buffer_.append(reinterpret_cast<const char*>(text.constData()), size_t(text.size()) * sizeof(QChar));
      break;
    }
    default: {
      QByteArray bytes;
      QDataStream stream(&bytes, QIODevice::WriteOnly);
      stream.setVersion(QDataStream::Qt_6_0);
      stream << value;
      if (stream.status() != QDataStream::Ok) {
        *error = QStringLiteral("a value of the type %1 cannot be kept")
                     .arg(QString::fromLatin1(value.typeName()));
        return false;
      }
      buffer_.push_back(Other);
      put(buffer_, qint32(bytes.size()));
      buffer_.append(bytes.constData(), size_t(bytes.size()));
    }
    }
  }
  put(buffer_, qint32(entry.wkb.size()));
  buffer_.append(entry.wkb.constData(), size_t(entry.wkb.size()));
  return qsizetype(buffer_.size()) < kBuffer || flush(error);
}

bool FeatureSpill::rewind(QString* error)
{
  if (!flush(error))
    return false;
  if (!file_.seek(0)) {
    *error = file_.errorString();
    return false;
  }
  buffer_.clear();
  at_ = 0;
  return true;
}

// Makes size bytes readable at at_, reading on from the file.
bool FeatureSpill::ensure(qint64 size)
{
  if (at_ + size <= qsizetype(buffer_.size()))
    return true;
  buffer_.erase(0, size_t(at_));
  at_ = 0;
  const qint64 wanted = std::max<qint64>(kBuffer, size);
  const qsizetype had = qsizetype(buffer_.size());
  buffer_.resize(size_t(wanted));
  const qint64 got = file_.read(buffer_.data() + had, wanted - had);
  buffer_.resize(size_t(had + qsizetype(std::max<qint64>(got, 0))));
  return size <= qsizetype(buffer_.size());
}

bool FeatureSpill::take(void* out, qsizetype size)
{
  if (!ensure(size))
    return false;
  std::memcpy(out, buffer_.data() + at_, size_t(size));
  at_ += size;
  return true;
}

bool FeatureSpill::next(Entry* entry)
{
  qint32 count = 0;
  if (!take(&entry->type, sizeof entry->type) || !take(&count, sizeof count) || count < 0)
    return false;
  entry->values.resize(count);
  for (auto& v : entry->values) {
    char tag = Null;
    if (!take(&v.first, sizeof v.first) || !take(&tag, 1))
      return false;
    switch (tag) {
    case Null:
      v.second = QVariant();
      break;
    case Bool: {
      char b = 0;
      if (!take(&b, 1))
        return false;
      v.second = QVariant(b != 0);
      break;
    }
    case Int32: {
      qint32 n = 0;
      if (!take(&n, sizeof n))
        return false;
      v.second = QVariant(int(n));
      break;
    }
    case Int64: {
      qint64 n = 0;
      if (!take(&n, sizeof n))
        return false;
      v.second = QVariant(qlonglong(n));
      break;
    }
    case Double: {
      double d = 0;
      if (!take(&d, sizeof d))
        return false;
      v.second = QVariant(d);
      break;
    }
    case Text: {
      qint32 length = 0;
      if (!take(&length, sizeof length) || length < 0 || !ensure(qint64(length) * 2))
        return false;
      v.second = QVariant(QString(reinterpret_cast<const QChar*>(buffer_.data() + at_), length));
      at_ += qint64(length) * 2;
      break;
    }
    case Other: {
      qint32 length = 0;
      if (!take(&length, sizeof length) || length < 0 || !ensure(length))
        return false;
      QDataStream stream(QByteArray::fromRawData(buffer_.data() + at_, length));
      stream.setVersion(QDataStream::Qt_6_0);
      stream >> v.second;
      at_ += length;
      if (stream.status() != QDataStream::Ok)
        return false;
      break;
    }
    default:
      return false;
    }
  }
  qint32 length = 0;
  if (!take(&length, sizeof length) || length < 0 || !ensure(length))
    return false;
  if (length > 0)
    entry->wkb = QByteArray(buffer_.data() + at_, length);
  else
    entry->wkb.clear();
  at_ += length;
  return true;
}

void FeatureSpill::close()
{
  file_.close();
  buffer_ = std::string();
  at_ = 0;
}
