/*
 * Reads separated text in blocks and hands out one record at a time as a list of byte fields.
 * Opening skips the leading lines, fixes where the data starts and settles the separator;
 * rewinding returns to that point. Each record is built from checked lines: one without quotes is
 * split in place, while one with quotes is assembled in a separate buffer and may span several
 * lines. The fields are views into those buffers, so they hold only until the reader moves on, and
 * a caller that keeps them longer must copy them.
 */
#include "csvrecordreader.h"

#include "runwatchdog.h"

#include <cstring>

namespace {

const QString kTooLong = QStringLiteral("Maximum number of characters allowed reached.");

// Counts the candidates outside quotes in the first line: "a,b";c;d has two semicolons and no
// comma that counts. A tie goes to the earlier candidate, so a line with none of them yields a
// comma.
char mostUsedSeparator(const QByteArray& line)
{
  const char candidates[] = {',', ';', '\t', '|'};
  int counts[4] = {0, 0, 0, 0};
  bool quoted = false;
  for (const char c : line) {
    if (c == '"')
      quoted = !quoted;
    // The first record's line ends at CR, LF or CRLF alike.
    if (!quoted && (c == '\n' || c == '\r'))
      break;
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

// Decodes each sequence instead of only checking its shape, so that overlong forms, surrogates and
// codes above 0x10FFFF are refused too.
bool CsvRecordReader::isUtf8(const QByteArray& bytes)
{
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII eight bytes at a time.
    quint64 word = 0;
    // The mask picks the top bit of each of the eight bytes; all clear means all ASCII.
    if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
      p += 8;
      continue;
    }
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
    // The sequence needs its lead byte and "more" others; a text cut off inside it is not valid.
    if (end - p <= more)
      return false;
    for (int i = 1; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80)
        return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    // Indexed by the number of following bytes: C0 80 decodes to 0, below the 0x80 that a two-byte
    // form must reach.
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
  at_ = end_ = 0;
  bufferStart_ = 0;
  ended_ = false;
  const char* skipped = nullptr;
  qsizetype size = 0;
  // Skipped lines go through readLine as well, so one that is too long, holds a NUL or is not
  // UTF-8 fails the opening.
  for (int i = 0; i < skipLines && !atEnd(); ++i)
    if (!readLine(&skipped, &size, error))
      return false;
  // The file offset of the first unread byte; the file's own position is already further on, by
  // what the buffer holds.
  dataStart_ = bufferStart_ + at_;
  firstLine_ = line_;
  if (dataStart_ == 0) {
    // A byte order mark is not part of the first field's name.
    const QByteArray head = file_.peek(3);
    if (head == QByteArray("\xEF\xBB\xBF"))
      dataStart_ = 3;
  }
  separator_ = separator;
  // A zero separator asks for detection. It reads the file directly, past the buffer, and rewind()
  // then puts both back in step.
  if (!separator_) {
    file_.seek(dataStart_);
    separator_ = mostUsedSeparator(file_.readLine(64 * 1024));
  }
  rewind();
  return true;
}

// Buffered bytes are dropped and the line count returns to its value after the skipped lines, so
// messages name the same lines on every pass.
void CsvRecordReader::rewind()
{
  file_.seek(dataStart_);
  bufferStart_ = dataStart_;
  at_ = end_ = 0;
  ended_ = false;
  line_ = firstLine_;
}

// False when the line exceeds the cap; the line then holds only its beginning. At the end of the
// device or on a failed read, the line is empty and the result true.
bool CsvRecordReader::readCappedLine(QIODevice* device, QByteArray* buffer, QByteArray* line)
{
  // QIODevice::readLine(maxSize) would allocate the cap for every line.
  if (buffer->size() < kMaxRecordBytes + 2)
    buffer->resize(kMaxRecordBytes + 2);
  // readLine keeps one byte for its terminator, so at most one byte more than the cap arrives,
  // enough to tell a line that is too long.
  const qint64 read = device->readLine(buffer->data(), kMaxRecordBytes + 2);
  if (read <= 0) {
    line->clear();
    return true;
  }
  *line = QByteArray(buffer->constData(), qsizetype(read));
  return read <= kMaxRecordBytes;
}

// Moves the unread bytes to the front and reads more behind them. This can overwrite or reallocate
// the buffer, so pointers into it must be taken anew afterwards. A failed read ends the data just
// as the end of the file does.
void CsvRecordReader::fill()
{
  constexpr qsizetype kChunk = 1 << 20;
  if (at_ > 0) {
    std::memmove(buffer_.data(), buffer_.constData() + at_, size_t(end_ - at_));
    bufferStart_ += at_;
    end_ -= at_;
    at_ = 0;
  }
  if (buffer_.size() - end_ < kChunk)
    buffer_.resize(end_ + kChunk);
  const qint64 read = file_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (read <= 0)
    ended_ = true;
  else
    end_ += qsizetype(read);
}

bool CsvRecordReader::atEnd()
{
  if (at_ == end_ && !ended_)
    fill();
  return at_ == end_;
}

// Plain ASCII without NUL, eight bytes at a time: most lines of most files.
static bool plainAscii(const char* p, qsizetype size)
{
  qsizetype i = 0;
  for (; i + 8 <= size; i += 8) {
    quint64 word;
    std::memcpy(&word, p + i, 8);
    // Subtracting 1 from each byte sets the top bit of a zero byte, and ~word rules out bytes that
    // already had it. A borrow can mark further bytes, but only when a real zero exists, so the
    // yes or no stays right.
    const quint64 zero = (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
    if ((word & 0x8080808080808080ULL) || zero)
      return false;
  }
  for (; i < size; ++i)
    if (p[i] == 0 || (uchar(p[i]) & 0x80))
      return false;
  return true;
}

// The line handed out includes its ending and points into the buffer, valid until the next fill.
bool CsvRecordReader::readLine(const char** line, qsizetype* size, QString* error)
{
  if (RunWatchdog::reached()) {
    *error =
        QStringLiteral("Cannot read %1 at line %2: %3").arg(path_).arg(line_ + 1).arg(RunWatchdog::message());
    return false;
  }
  // A line ends at LF, CRLF or a lone CR, as the CSV driver reads them.
  qsizetype searched = 0;
  for (;;) {
    const char* from = buffer_.constData() + at_;
    const qsizetype left = end_ - at_ - searched;
    const auto* found = static_cast<const char*>(std::memchr(from + searched, '\n', size_t(left)));
    // Only the part before the LF is searched, so a CR found here comes first and ends the line.
    const auto* cr = static_cast<const char*>(
        std::memchr(from + searched, '\r', size_t(found ? found - from - searched : left)));
    if (cr && cr + 1 == buffer_.constData() + end_ && !ended_) {
      // Whether an LF follows is in the next block.
      searched = cr - from;
      fill();
      continue;
    }
    if (cr) {
      *size = cr + 1 - from + (cr + 1 == found ? 1 : 0);
      break;
    }
    if (found) {
      *size = found + 1 - from;
      break;
    }
    searched = end_ - at_;
    // Without the cap, a file with no line endings would be buffered whole.
    if (ended_ || searched > kMaxRecordBytes) {
      *size = end_ - at_;
      break;
    }
    fill();
  }
  *line = buffer_.constData() + at_;
  at_ += *size;
  ++line_;
  if (*size > kMaxRecordBytes) {
    *error = QStringLiteral("Cannot read %1 line %2: %3 A line holds at most %4 bytes")
                 .arg(path_)
                 .arg(line_)
                 .arg(kTooLong)
                 .arg(kMaxRecordBytes);
    return false;
  }
  if (plainAscii(*line, *size))
    return true;
  if (std::memchr(*line, 0, size_t(*size))) {
    *error = QStringLiteral("Cannot read %1 line %2: the line holds a NUL byte; the file holds binary data, "
                            "not text")
                 .arg(path_)
                 .arg(line_);
    return false;
  }
  if (!isUtf8(QByteArray::fromRawData(*line, *size))) {
    *error = QStringLiteral("Cannot read %1 line %2: the line is not UTF-8 text").arg(path_).arg(line_);
    return false;
  }
  return true;
}

// Also returns false at the end of the data, then without setting the error; that is how a caller
// tells the end from a failure.
bool CsvRecordReader::next(QList<QByteArray>* fields, QString* error)
{
  fields->clear();
  record_.clear();
  spans_.resize(0);
  const char* line = nullptr;
  qsizetype size = 0;
  // Blank lines between records hold no record.
  do {
    if (atEnd())
      return false;
    if (!readLine(&line, &size, error))
      return false;
  } while (size == 0 || (size == 1 && (line[0] == '\n' || line[0] == '\r')) ||
           (size == 2 && line[0] == '\r' && line[1] == '\n'));
  recordLine_ = line_;
  // A line without quotes is a record of its own: its fields view the line,
  // which stays put until the next record is read.
  if (!std::memchr(line, '"', size_t(size))) {
    qsizetype end = size;
    if (line[end - 1] == '\n')
      end -= (end > 1 && line[end - 2] == '\r') ? 2 : 1;
    else if (line[end - 1] == '\r')
      end -= 1;
    // An empty remainder still yields a field: "a,," gives three, the last two empty.
    for (qsizetype i = 0;;) {
      const auto* next = static_cast<const char*>(std::memchr(line + i, separator_, size_t(end - i)));
      const qsizetype stop = next ? next - line : end;
      fields->append(stop == i ? QByteArray() : QByteArray::fromRawData(line + i, stop - i));
      if (!next)
        return true;
      i = stop + 1;
    }
  }
  qsizetype start = 0; // the field's first byte in record_
  bool quoted = false;
  bool inQuote = false;
  qint64 recordBytes = 0;
  for (;;) {
    recordBytes += size;
    // readLine limits single lines only; this sum limits a quoted value that runs over many.
    if (recordBytes > kMaxRecordBytes) {
      *error = QStringLiteral("Cannot read %1 line %2: %3 A record holds at most %4 bytes")
                   .arg(path_)
                   .arg(recordLine_)
                   .arg(kTooLong)
                   .arg(kMaxRecordBytes);
      return false;
    }
    qsizetype end = size;
    qsizetype ending = 0;
    if (end > 0 && line[end - 1] == '\n') {
      ending = (end > 1 && line[end - 2] == '\r') ? 2 : 1;
      end -= ending;
    } else if (end > 0 && line[end - 1] == '\r') {
      ending = 1;
      end -= 1;
    }
    qsizetype i = 0;
    while (i < end) {
      if (inQuote) {
        const auto* quote = static_cast<const char*>(std::memchr(line + i, '"', size_t(end - i)));
        const qsizetype stop = quote ? quote - line : end;
        record_.append(line + i, size_t(stop - i));
        i = stop;
        if (!quote)
          break;
        // A doubled quote stands for one: "a""b" gives a"b. A single one closes the quoted part.
        if (i + 1 < end && line[i + 1] == '"') {
          record_.push_back('"');
          i += 2;
        } else {
          inQuote = false;
          ++i;
        }
        continue;
      }
      const char c = line[i];
      if (c == separator_) {
        spans_.append({start, qsizetype(record_.size()) - start});
        start = qsizetype(record_.size());
        quoted = false;
        ++i;
      } else if (c == '"' && qsizetype(record_.size()) == start && !quoted) {
        inQuote = true;
        quoted = true;
        ++i;
      } else {
        // Up to the next separator: a quote inside a value is the value's own.
        const auto* next = static_cast<const char*>(std::memchr(line + i, separator_, size_t(end - i)));
        const qsizetype stop = next ? next - line : end;
        record_.append(line + i, size_t(stop - i));
        i = stop;
      }
    }
    if (!inQuote)
      break;
    // A line break inside quotes is the value's own, as the file holds it.
    if (ending == 0 || atEnd()) {
      *error = QStringLiteral("Cannot read %1: the quoted value that starts on line %2 is not closed before "
                              "the end of the file")
                   .arg(path_)
                   .arg(recordLine_);
      return false;
    }
    record_.append(line + end, size_t(ending));
    if (!readLine(&line, &size, error))
      return false;
  }
  spans_.append({start, qsizetype(record_.size()) - start});
  fields->reserve(spans_.size());
  // Views are made only now, since record_ may move while it grows; until here the spans keep
  // offsets.
  for (const auto& span : std::as_const(spans_))
    fields->append(span.second == 0 ? QByteArray()
                                    : QByteArray::fromRawData(record_.data() + span.first, span.second));
  return true;
}
