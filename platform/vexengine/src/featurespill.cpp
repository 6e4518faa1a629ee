#include "featurespill.h"

bool FeatureSpill::open(const QString& path, QString* error)
{
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
    *error = file_.errorString();
    return false;
  }
  stream_.setDevice(&file_);
  stream_.setVersion(QDataStream::Qt_6_0);
  return true;
}

bool FeatureSpill::append(const Entry& entry, QString* error)
{
  stream_ << entry.type << qint32(entry.values.size());
  for (const auto& v : entry.values)
    stream_ << v.first << v.second;
  stream_ << entry.wkb;
  if (stream_.status() != QDataStream::Ok) {
    *error = file_.errorString();
    return false;
  }
  return true;
}

bool FeatureSpill::rewind(QString* error)
{
  if (!file_.flush() || !file_.seek(0)) {
    *error = file_.errorString();
    return false;
  }
  stream_.resetStatus();
  return true;
}

bool FeatureSpill::next(Entry* entry)
{
  if (stream_.atEnd())
    return false;
  qint32 count = 0;
  stream_ >> entry->type >> count;
  entry->values.resize(qMax(0, count));
  for (auto& v : entry->values)
    stream_ >> v.first >> v.second;
  stream_ >> entry->wkb;
  return stream_.status() == QDataStream::Ok;
}

void FeatureSpill::close()
{
  stream_.setDevice(nullptr);
  file_.close();
}
