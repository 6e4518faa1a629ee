#pragma once
// The wire form of the breakpoint channel and its one decoder, used by both
// ends (server and client) and by the fuzz entry.
//
// Request: u32 total, u32 word length, word, u32 count, per argument u32
// length + bytes. Reply: u32 total, i32 result, u32 count, elements alike.
// All integers big-endian; the total counts the bytes after it.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace vexcomm {

// Frames above this size are refused before anything is allocated for them.
constexpr uint32_t kMaxFrameBytes = 64u * 1024u * 1024u;
// A connection that has not authenticated yet may send no larger frame:
// "AUTH" carries an identifier and a secret, nothing more.
constexpr uint32_t kMaxAuthFrameBytes = 64u * 1024u;

struct Request
{
  QByteArray word;
  QList<QByteArray> arguments;
};

struct Reply
{
  int32_t result = 0;
  QList<QByteArray> elements;
};

QByteArray encodeRequest(const Request& request);
QByteArray encodeReply(const Reply& reply);

// Reads the body of one frame (the bytes after the total). False with
// `error` set when a length or count overruns the body or bytes are left
// over; nothing is allocated beyond the body's own size.
bool decodeRequestBody(const QByteArray& body, Request& out, QString* error);
bool decodeReplyBody(const QByteArray& body, Reply& out, QString* error);

// Cuts a byte stream into frame bodies. Storage grows only with the bytes
// fed, never with the total a peer announces; a total above the limit
// (`kMaxFrameBytes` unless given) is an error at once.
class FrameDecoder
{
public:
  explicit FrameDecoder(uint32_t maxFrameBytes = kMaxFrameBytes) : m_maxFrameBytes(maxFrameBytes) {}

  enum State
  {
    NeedMore,
    FrameReady,
    Failed
  };

  // Takes up to `size` bytes, at most to the end of the current frame;
  // `consumed` tells how many were taken.
  State feed(const char* data, int size, int* consumed);
  // How many more bytes the current frame needs (4 while no total is read).
  uint32_t bytesWanted() const;
  State state() const { return m_state; }
  // Whether some bytes of a frame arrived and its end did not.
  bool midFrame() const { return m_state == NeedMore && m_headerBytes > 0; }
  // The completed body; the decoder then starts on the next frame.
  QByteArray takeFrame();
  QString errorText() const { return m_error; }
  void reset();

private:
  uint32_t m_maxFrameBytes = kMaxFrameBytes;
  State m_state = NeedMore;
  char m_header[4] = {0, 0, 0, 0};
  int m_headerBytes = 0;
  uint32_t m_total = 0;
  QByteArray m_body;
  QString m_error;
};

} // namespace vexcomm
