/*
 * Packs features into a byte buffer, moves it to a disk file, then unpacks them in the same order.
 * The calls must run open(), append() for each feature, rewind() once, next() until it returns
 * false, then close(). One buffer serves both directions: up to rewind() it holds bytes waiting
 * for flush(), afterwards bytes that ensure() has read and take() has not yet handed out, with at_
 * as the reading place. append() and next() mirror each other, so a change of the layout in one
 * needs the same change in the other.
 */
#include "featurespill.h"

#include "vexengine/decimaltext.h"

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

// The byte before each value that tells next() how to read what follows. Null has no bytes after
// it, and a tag outside this list makes next() return false.
enum Tag : char
{
  Null,
  Bool,
  Int32,
  Int64,
  Double,
  Text,
  Other,
  Decimal // a real with a text of its own: the double, then the text as Text
};

constexpr qsizetype kBuffer = 1 << 20;

// What the spill leaves free on its disk: 512 MB, or a twentieth of a
// small disk.
qint64 diskReserve(const struct statvfs& disk)
{
  // f_blocks counts units of f_frsize bytes. The two limits meet at 10 GB: a 4 GB disk keeps about
  // 205 MB free, a 100 GB disk 512 MB.
  const qint64 size = qint64(disk.f_blocks) * qint64(disk.f_frsize);
  return std::min<qint64>(qint64(512) << 20, size / 20);
}

// Copied with memcpy because out can lie at any address: the tag bytes leave the numbers after
// them unaligned. Returns the place behind the value, for the next call.
template <typename T>
char* putAt(char* out, T value)
{
  std::memcpy(out, &value, sizeof value);
  return out + sizeof value;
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
  // More than kBuffer, because append() adds a whole entry before it compares the size with the
  // limit.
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
  // The size of the file after this write. Adding 1 MB to a 300 MB spill on a large disk needs 1 +
  // 301 + 512 = 814 MB free: the write, the output to come and the reserve.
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
    // Zero counts as failure too, or the loop would not end.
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
  // The entry's size first, so that the buffer grows once a feature.
  others_.resize(0);
  // Three int32: the type, the count of values and the geometry's length. An entry with an int,
  // the text "ab" and no geometry takes 12 + (5 + 4) + (5 + 4 + 4) = 34 bytes, where each 5 is a
  // column and its tag.
  size_t size = 3 * sizeof(qint32) + size_t(entry.wkb.size());
  for (const auto& v : entry.values) {
    const QVariant& value = v.second;
    size += sizeof(qint32) + 1;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      break;
    case QMetaType::Bool:
      size += 1;
      break;
    case QMetaType::Int:
      size += sizeof(qint32);
      break;
    case QMetaType::LongLong:
    case QMetaType::Double:
      size += sizeof(qint64);
      break;
    case QMetaType::QString:
      size += sizeof(qint32) + size_t(static_cast<const QString*>(value.constData())->size()) * sizeof(QChar);
      break;
    default: {
      if (DecimalText::holds(value)) {
        size += sizeof(double) + sizeof(qint32) +
                size_t(static_cast<const DecimalText*>(value.constData())->text.size()) * sizeof(QChar);
        break;
      }
      // Streamed in this pass, as the size is not known otherwise; others_ keeps the bytes in
      // order for the second pass. A type that cannot be streamed fails here, before buffer_ has
      // been touched.
      QByteArray bytes;
      QDataStream stream(&bytes, QIODevice::WriteOnly);
      stream.setVersion(QDataStream::Qt_6_0);
      stream << value;
      if (stream.status() != QDataStream::Ok) {
        *error = QStringLiteral("a value of the type %1 cannot be kept")
                     .arg(QString::fromLatin1(value.typeName()));
        return false;
      }
      size += sizeof(qint32) + size_t(bytes.size());
      others_.append(bytes);
    }
    }
  }
  // The second pass writes through a bare pointer with no bounds checks, so its cases must take
  // exactly the bytes counted above.
  const size_t at = buffer_.size();
  buffer_.resize(at + size);
  char* o = buffer_.data() + at;
  o = putAt(o, entry.type);
  o = putAt(o, qint32(entry.values.size()));
  qsizetype other = 0;
  for (const auto& v : entry.values) {
    o = putAt(o, v.first);
    const QVariant& value = v.second;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      *o++ = Null;
      break;
    case QMetaType::Bool:
      *o++ = Bool;
      *o++ = char(value.toBool());
      break;
    case QMetaType::Int:
      *o++ = Int32;
      o = putAt(o, qint32(*static_cast<const int*>(value.constData())));
      break;
    case QMetaType::LongLong:
      *o++ = Int64;
      o = putAt(o, qint64(*static_cast<const qlonglong*>(value.constData())));
      break;
    case QMetaType::Double:
      *o++ = Double;
      o = putAt(o, *static_cast<const double*>(value.constData()));
      break;
    case QMetaType::QString: {
      const QString& text = *static_cast<const QString*>(value.constData());
      *o++ = Text;
      o = putAt(o, qint32(text.size()));
      std::memcpy(o, text.constData(), size_t(text.size()) * sizeof(QChar));
      o += size_t(text.size()) * sizeof(QChar);
      break;
    }
    default: {
      if (DecimalText::holds(value)) {
        const auto* number = static_cast<const DecimalText*>(value.constData());
        *o++ = Decimal;
        o = putAt(o, number->value);
        o = putAt(o, qint32(number->text.size()));
        std::memcpy(o, number->text.constData(), size_t(number->text.size()) * sizeof(QChar));
        o += size_t(number->text.size()) * sizeof(QChar);
        break;
      }
      const QByteArray& bytes = others_.at(other++);
      *o++ = Other;
      o = putAt(o, qint32(bytes.size()));
      std::memcpy(o, bytes.constData(), size_t(bytes.size()));
      o += bytes.size();
    }
    }
  }
  o = putAt(o, qint32(entry.wkb.size()));
  if (!entry.wkb.isEmpty())
    std::memcpy(o, entry.wkb.constData(), size_t(entry.wkb.size()));
  return qsizetype(buffer_.size()) < kBuffer || flush(error);
}

bool FeatureSpill::rewind(QString* error)
{
  // Writes the rest while buffer_ still holds bytes to be written. Afterwards it holds bytes read
  // back, so neither append() nor a second rewind() may follow.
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
  // Moves the bytes not yet taken to the front and fills up behind them. With 6 bytes left and 8
  // wanted, it reads up to 1048570 more.
  buffer_.erase(0, size_t(at_));
  at_ = 0;
  const qint64 wanted = std::max<qint64>(kBuffer, size);
  const qsizetype had = qsizetype(buffer_.size());
  buffer_.resize(size_t(wanted));
  const qint64 got = file_.read(buffer_.data() + had, wanted - had);
  buffer_.resize(size_t(had + qsizetype(std::max<qint64>(got, 0))));
  return size <= qsizetype(buffer_.size());
}

// Takes an entry field by field in the order append() laid it down. False means that no whole
// entry could be taken, at the end or where bytes do not decode; entry may then be partly filled.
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
      // QString copies the characters, as the next ensure() may move or overwrite them. The length
      // counts UTF-16 units, hence two bytes each.
      v.second = QVariant(QString(reinterpret_cast<const QChar*>(buffer_.data() + at_), length));
      at_ += qint64(length) * 2;
      break;
    }
    case Decimal: {
      double d = 0;
      qint32 length = 0;
      if (!take(&d, sizeof d) || !take(&length, sizeof length) || length < 0 || !ensure(qint64(length) * 2))
        return false;
      v.second =
          DecimalText::variant(d, QString(reinterpret_cast<const QChar*>(buffer_.data() + at_), length));
      at_ += qint64(length) * 2;
      break;
    }
    case Other: {
      qint32 length = 0;
      if (!take(&length, sizeof length) || length < 0 || !ensure(length))
        return false;
      // Reads in place without a copy, so buffer_ must not change until the value is out.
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
  // Set either way, because the caller may reuse one entry and would otherwise keep the geometry
  // of the feature before.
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
  // A new string, since clear() would keep the megabyte allocated.
  buffer_ = std::string();
  at_ = 0;
}
