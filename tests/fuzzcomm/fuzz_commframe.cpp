// Fuzz entry of the breakpoint channel's frame decoder: the bytes arrive in
// pieces whose sizes the input's first byte chooses, every completed frame
// is read as a request and as a reply, and whatever decodes must encode
// back to exactly the bytes it came from. A refused frame ends the stream,
// as it ends the connection.
#include "vexcomm/vexcommframe.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
  if (!condition) {
    std::fprintf(stderr, "frame decoder: %s\n", what);
    std::abort();
  }
}

QByteArray withTotal(const QByteArray& body)
{
  QByteArray frame(4, '\0');
  const uint32_t total = uint32_t(body.size());
  frame[0] = char(total >> 24);
  frame[1] = char(total >> 16);
  frame[2] = char(total >> 8);
  frame[3] = char(total);
  return frame + body;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  const int piece = 1 + data[0] % 13;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  int left = int(size - 1);
  vexcomm::FrameDecoder decoder;
  while (left > 0) {
    int consumed = 0;
    const auto state = decoder.feed(bytes, qMin(piece, left), &consumed);
    check(consumed >= 0 && consumed <= qMin(piece, left), "consumed more than it was given");
    bytes += consumed;
    left -= consumed;
    if (state == vexcomm::FrameDecoder::Failed)
      return 0;
    if (state != vexcomm::FrameDecoder::FrameReady) {
      check(consumed > 0, "took nothing while it needs more");
      continue;
    }
    const QByteArray body = decoder.takeFrame();
    check(uint32_t(body.size()) <= vexcomm::kMaxFrameBytes, "a frame over the limit was completed");
    vexcomm::Request request;
    QString error;
    if (vexcomm::decodeRequestBody(body, request, &error))
      check(vexcomm::encodeRequest(request) == withTotal(body), "a request does not encode back");
    else
      check(!error.isEmpty(), "a refused request gives no reason");
    vexcomm::Reply reply;
    if (vexcomm::decodeReplyBody(body, reply, &error))
      check(vexcomm::encodeReply(reply) == withTotal(body), "a reply does not encode back");
  }
  return 0;
}
