#include "csvrecordreader.h"

namespace {

const QString kTooLong = QStringLiteral("Maximum number of characters allowed reached.");

char mostUsedSeparator(const QByteArray& line)
{
  const char candidates[] = {',', ';', '\t', '|'};
  int counts[4] = {0, 0, 0, 0};
  bool quoted = false;
  for (const char c : line) {
    if (c == '"')
      quoted = !quoted;
    for (int i = 0; i < 4 && !quoted; ++i)
      if (c == candidates[i])
        ++counts[i];
  }
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (counts[i] > counts[best])
      best = i;
  return candidates[best];
}

} // namespace

bool CsvRecordReader::isUtf8(const QByteArray& bytes)
{
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* end = p + bytes.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    unsigned int code = 0;
    if ((*p & 0xE0) == 0xC0) {
      more = 1;
      code = *p & 0x1F;
    } else if ((*p & 0xF0) == 0xE0) {
      more = 2;
      code = *p & 0x0F;
    } else if ((*p & 0xF8) == 0xF0) {
      more = 3;
      code = *p & 0x07;
    } else {
      return false;
    }
    if (end - p <= more)
      return false;
    for (int i = 1; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80)
        return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    static const unsigned int smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    p += more + 1;
  }
  return true;
}

bool CsvRecordReader::open(const QString& path, char separator, int skipLines, QString* error)
{
  path_ = path;
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read %1: %2").arg(path, file_.errorString());
    return false;
  }
  line_ = 0;
  QByteArray skipped;
  for (int i = 0; i < skipLines && !file_.atEnd(); ++i)
    if (!readLine(&skipped, error))
      return false;
  dataStart_ = file_.pos();
  firstLine_ = line_;
  if (dataStart_ == 0) {
    // A byte order mark is not part of the first field's name.
    const QByteArray head = file_.peek(3);
    if (head == QByteArray("\xEF\xBB\xBF"))
      dataStart_ = 3;
  }
  separator_ = separator;
  if (!separator_) {
    file_.seek(dataStart_);
    separator_ = mostUsedSeparator(file_.readLine(64 * 1024));
  }
  rewind();
  return true;
}

void CsvRecordReader::rewind()
{
  file_.seek(dataStart_);
  line_ = firstLine_;
}

bool CsvRecordReader::readCappedLine(QIODevice* device, QByteArray* buffer, QByteArray* line)
{
  // QIODevice::readLine(maxSize) would allocate the cap for every line.
  if (buffer->size() < kMaxRecordBytes + 2)
    buffer->resize(kMaxRecordBytes + 2);
  const qint64 read = device->readLine(buffer->data(), kMaxRecordBytes + 2);
  if (read <= 0) {
    line->clear();
    return true;
  }
  *line = QByteArray(buffer->constData(), qsizetype(read));
  return read <= kMaxRecordBytes;
}

bool CsvRecordReader::readLine(QByteArray* line, QString* error)
{
  const bool fits = readCappedLine(&file_, &buffer_, line);
  ++line_;
  if (!fits) {
    *error = QStringLiteral("Cannot read %1 line %2: %3 A line holds at most %4 bytes")
                 .arg(path_)
                 .arg(line_)
                 .arg(kTooLong)
                 .arg(kMaxRecordBytes);
    return false;
  }
  if (line->contains('\0')) {
    *error = QStringLiteral("Cannot read %1 line %2: the line holds a NUL byte; the file holds binary data, "
                            "not text")
                 .arg(path_)
                 .arg(line_);
    return false;
  }
  if (!isUtf8(*line)) {
    *error = QStringLiteral("Cannot read %1 line %2: the line is not UTF-8 text").arg(path_).arg(line_);
    return false;
  }
  return true;
}

bool CsvRecordReader::next(QList<QByteArray>* fields, QString* error)
{
  fields->clear();
  QByteArray line;
  // Blank lines between records hold no record.
  do {
    if (file_.atEnd())
      return false;
    if (!readLine(&line, error))
      return false;
  } while (line == "\n" || line == "\r\n" || line.isEmpty());
  recordLine_ = line_;
  QByteArray field;
  bool quoted = false;
  bool inQuote = false;
  qint64 recordBytes = 0;
  for (;;) {
    recordBytes += line.size();
    if (recordBytes > kMaxRecordBytes) {
      *error = QStringLiteral("Cannot read %1 line %2: %3 A record holds at most %4 bytes")
                   .arg(path_)
                   .arg(recordLine_)
                   .arg(kTooLong)
                   .arg(kMaxRecordBytes);
      return false;
    }
    qsizetype end = line.size();
    qsizetype ending = 0;
    if (end > 0 && line.at(end - 1) == '\n') {
      ending = (end > 1 && line.at(end - 2) == '\r') ? 2 : 1;
      end -= ending;
    }
    const char* data = line.constData();
    for (qsizetype i = 0; i < end; ++i) {
      const char c = data[i];
      if (inQuote) {
        if (c != '"') {
          field += c;
        } else if (i + 1 < end && data[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          inQuote = false;
        }
      } else if (c == separator_) {
        fields->append(field.isEmpty() ? QByteArray() : field);
        field.clear();
        quoted = false;
      } else if (c == '"' && field.isEmpty() && !quoted) {
        inQuote = true;
        quoted = true;
      } else {
        field += c;
      }
    }
    if (!inQuote)
      break;
    // A line break inside quotes is the value's own, as the file holds it.
    if (ending == 0 || file_.atEnd()) {
      *error = QStringLiteral("Cannot read %1: the quoted value that starts on line %2 is not closed before "
                              "the end of the file")
                   .arg(path_)
                   .arg(recordLine_);
      return false;
    }
    field += line.mid(end);
    if (!readLine(&line, error))
      return false;
  }
  fields->append(field.isEmpty() ? QByteArray() : field);
  return true;
}
