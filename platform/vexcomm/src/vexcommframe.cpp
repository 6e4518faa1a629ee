/*
 * Turns requests and replies into length-prefixed frames and back. On the way in, `FrameDecoder`
 * cuts the byte stream into bodies, and `decodeRequestBody` or `decodeReplyBody` then reads the
 * fields through `BodyReader`, which checks each length against the bytes left. On the way out,
 * the encoders build the body first, and `withTotal` puts its size in front. A caller feeds bytes
 * until a frame is ready, takes it, and feeds the remainder again.
 */
#include "vexcomm/vexcommframe.h"

#include <QtEndian>

#include <cstring>

namespace vexcomm {
namespace {

void appendU32(QByteArray& out, uint32_t value)
{
  char bytes[4];
  qToBigEndian(value, bytes);
  out.append(bytes, 4);
}

void appendList(QByteArray& out, const QList<QByteArray>& elements)
{
  appendU32(out, uint32_t(elements.size()));
  for (const QByteArray& element : elements) {
    appendU32(out, uint32_t(element.size()));
    out.append(element);
  }
}

QByteArray withTotal(const QByteArray& body)
{
  QByteArray frame;
  frame.reserve(body.size() + 4);
  appendU32(frame, uint32_t(body.size()));
  frame.append(body);
  return frame;
}

// Reads big-endian fields from a body, never past its end.
class BodyReader
{
public:
  explicit BodyReader(const QByteArray& body) : m_data(body.constData()), m_size(uint32_t(body.size())) {}

  bool readU32(uint32_t* value)
  {
    // `m_pos` never exceeds `m_size`, so this unsigned subtraction cannot wrap. Each read keeps
    // that true by advancing only after its check.
    if (m_size - m_pos < 4)
      return false;
    *value = qFromBigEndian<uint32_t>(m_data + m_pos);
    m_pos += 4;
    return true;
  }

  bool readBytes(uint32_t length, QByteArray* out)
  {
    // Compared with what is left rather than as `m_pos + length`, which could wrap for a length
    // near 2^32 and pass the check.
    if (length > m_size - m_pos)
      return false;
    *out = QByteArray(m_data + m_pos, int(length));
    m_pos += length;
    return true;
  }

  // Every element takes at least its 4-byte length, so a count that cannot
  // fit in what is left is refused before any list storage is reserved.
  bool readList(QList<QByteArray>* out, QString* error)
  {
    uint32_t count = 0;
    if (!readU32(&count)) {
      *error = QStringLiteral("frame ends before its element count");
      return false;
    }
    // With 8 bytes left at most 2 elements fit, so a count of 3 is refused here. A count that
    // passes can still fail below, when a length overruns the body.
    if (count > (m_size - m_pos) / 4) {
      *error = QStringLiteral("element count %1 overruns the frame").arg(count);
      return false;
    }
    out->clear();
    out->reserve(int(count));
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t length = 0;
      QByteArray element;
      if (!readU32(&length) || !readBytes(length, &element)) {
        *error = QStringLiteral("element %1 overruns the frame").arg(i);
        return false;
      }
      out->append(element);
    }
    return true;
  }

  bool atEnd() const { return m_pos == m_size; }

private:
  const char* m_data;
  uint32_t m_size;
  uint32_t m_pos = 0;
};

bool setError(QString* error, const QString& text)
{
  if (error)
    *error = text;
  return false;
}

} // namespace

// The word "HITCOUNT" with the one argument "7" gives a body of 4 + 8 + 4 + 4 + 1 = 21 bytes, so
// the total reads 21 and the frame has 25 bytes.
QByteArray encodeRequest(const Request& request)
{
  QByteArray body;
  appendU32(body, uint32_t(request.word.size()));
  body.append(request.word);
  appendList(body, request.arguments);
  return withTotal(body);
}

QByteArray encodeReply(const Reply& reply)
{
  QByteArray body;
  // A negative result travels as its two's complement: -1 is sent as FF FF FF FF, and
  // `decodeReplyBody` casts it back to -1.
  appendU32(body, uint32_t(reply.result));
  appendList(body, reply.elements);
  return withTotal(body);
}

bool decodeRequestBody(const QByteArray& body, Request& out, QString* error)
{
  if (uint32_t(body.size()) > kMaxFrameBytes)
    return setError(error, QStringLiteral("request frame over 64 MiB"));
  BodyReader reader(body);
  uint32_t wordLength = 0;
  // Fields are written to `out` as they are read, so after a false return it may be partly filled
  // and must not be used.
  if (!reader.readU32(&wordLength) || !reader.readBytes(wordLength, &out.word))
    return setError(error, QStringLiteral("request word overruns the frame"));
  QString listError;
  if (!reader.readList(&out.arguments, &listError))
    return setError(error, QStringLiteral("request arguments: ") + listError);
  // Left-over bytes mean that the total and the inner lengths disagree, so the whole frame is
  // refused.
  if (!reader.atEnd())
    return setError(error, QStringLiteral("request frame has bytes after its arguments"));
  return true;
}

bool decodeReplyBody(const QByteArray& body, Reply& out, QString* error)
{
  if (uint32_t(body.size()) > kMaxFrameBytes)
    return setError(error, QStringLiteral("reply frame over 64 MiB"));
  BodyReader reader(body);
  uint32_t result = 0;
  if (!reader.readU32(&result))
    return setError(error, QStringLiteral("reply frame ends before its result"));
  out.result = int32_t(result);
  QString listError;
  if (!reader.readList(&out.elements, &listError))
    return setError(error, QStringLiteral("reply elements: ") + listError);
  if (!reader.atEnd())
    return setError(error, QStringLiteral("reply frame has bytes after its elements"));
  return true;
}

FrameDecoder::State FrameDecoder::feed(const char* data, int size, int* consumed)
{
  *consumed = 0;
  if (m_state == Failed)
    return m_state;
  // Takes nothing while a finished frame waits: `consumed` is 0 until `takeFrame` is called, so a
  // caller that only keeps feeding makes no progress.
  if (m_state == FrameReady)
    return m_state;
  int taken = 0;
  // The total may arrive split over several calls; its bytes collect in `m_header` until all four
  // are there.
  while (taken < size && m_headerBytes < 4)
    m_header[m_headerBytes++] = data[taken++];
  if (m_headerBytes < 4) {
    *consumed = taken;
    return m_state;
  }
  // True until the first body byte is stored, so the total is read and checked before any storage
  // grows. A total of 0 passes through and gives an empty frame at once.
  if (m_total == 0 && m_body.isEmpty()) {
    m_total = qFromBigEndian<uint32_t>(m_header);
    if (m_total > m_maxFrameBytes) {
      // Picks the largest unit that divides the limit evenly: 65536 is shown as "64 KiB", 1000 as
      // "1000 bytes".
      const QString limit = m_maxFrameBytes % (1024u * 1024u) == 0
                                ? QStringLiteral("%1 MiB").arg(m_maxFrameBytes / (1024u * 1024u))
                            : m_maxFrameBytes % 1024u == 0
                                ? QStringLiteral("%1 KiB").arg(m_maxFrameBytes / 1024u)
                                : QStringLiteral("%1 bytes").arg(m_maxFrameBytes);
      m_error = QStringLiteral("frame of %1 bytes exceeds the %2 limit").arg(m_total).arg(limit);
      m_state = Failed;
      *consumed = taken;
      return m_state;
    }
  }
  // Stops at the frame's end: with a total of 10, 4 bytes stored and 20 offered, it takes 6 and
  // leaves 14 for the next frame.
  const uint32_t wanted = m_total - uint32_t(m_body.size());
  const int chunk = int(qMin<uint32_t>(wanted, uint32_t(size - taken)));
  m_body.append(data + taken, chunk);
  taken += chunk;
  *consumed = taken;
  if (uint32_t(m_body.size()) == m_total)
    m_state = FrameReady;
  return m_state;
}

uint32_t FrameDecoder::bytesWanted() const
{
  if (m_state != NeedMore)
    return 0;
  if (m_headerBytes < 4)
    return uint32_t(4 - m_headerBytes);
  // Until `feed` has read a total, the branch above answers instead, so this difference counts
  // body bytes only.
  return m_total - uint32_t(m_body.size());
}

QByteArray FrameDecoder::takeFrame()
{
  QByteArray body;
  // In any other state the result is empty and a partial frame is kept. An empty result can also
  // be a real frame with total 0, so check `state` first.
  if (m_state == FrameReady) {
    body.swap(m_body);
    m_headerBytes = 0;
    m_total = 0;
    m_state = NeedMore;
  }
  return body;
}

void FrameDecoder::reset()
{
  // The only way out of `Failed`; the size limit is kept.
  m_state = NeedMore;
  m_headerBytes = 0;
  m_total = 0;
  m_body.clear();
  m_error.clear();
}

} // namespace vexcomm
