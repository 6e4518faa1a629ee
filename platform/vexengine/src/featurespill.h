#pragma once
// The features a dataset writer received, kept on disk in their own typed
// form (a value comes back with its type and every digit) until the writer
// knows the schema every feature together needs. Memory stays bounded by
// its buffer (1 MB, or the largest value) whatever the count.
//
// Each feature: its feature type and attribute count (int32), each value as
// its column (int32), a tag byte and its bytes (booleans, 32- and 64-bit
// integers, doubles, text and reals with their own text raw; any other type
// through QDataStream), then its geometry's WKB with its length.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QVariant>

#include <cstring>
#include <string>

class FeatureSpill
{
public:
  // A feature as the writer keeps it: its feature type and attributes by
  // their places in the writer's own lists, its geometry as WKB.
  struct Entry
  {
    qint32 type = 0;
    QList<QPair<qint32, QVariant>> values;
    QByteArray wkb;
  };

  // Creates name inside the folder held by the descriptor folder; messages
  // name shownFolder as the disk's.
  bool open(int folder, const QString& name, const QString& shownFolder, QString* error);
  bool append(const Entry& entry, QString* error);
  // Ends writing; next() then reads the features back in their order.
  bool rewind(QString* error);
  bool next(Entry* entry);
  void close();
  // An entry to fill for append(), kept to spare its lists' allocations.
  Entry& scratch() { return scratch_; }

private:
  bool flush(QString* error);
  bool roomFor(qint64 bytes, QString* error) const;
  bool ensure(qint64 size);
  // Inline: a feature's every value takes a few of these.
  bool take(void* out, qsizetype size)
  {
    if (at_ + size > qsizetype(buffer_.size()) && !ensure(size))
      return false;
    std::memcpy(out, buffer_.data() + at_, size_t(size));
    at_ += size;
    return true;
  }

  QFile file_;
  QString shownFolder_;
  std::string buffer_; // what is to be written, then what was read and not yet taken
  qsizetype at_ = 0;
  Entry scratch_;
  QList<QByteArray> others_; // the values of other types, streamed, of the entry being appended
};
