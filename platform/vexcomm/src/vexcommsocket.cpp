/*
 * Wraps the socket calls of the channel for both ends: listening, connecting, accepting, and
 * moving whole frames. Only the listening socket stays non-blocking; connected ones are handed out
 * blocking, which writeAll() depends on. readFrame() polls before each read and passes the bytes
 * to a FrameDecoder until one frame is complete, and it can be ended early through a second
 * descriptor.
 */
#include "vexcommsocket.h"

#include "vexcomm/vexcommframe.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vexcomm::socket {
namespace {

sockaddr_in loopbackAddress(int port)
{
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

constexpr int kMidFrameTimeoutMs = 5000;

int remainingMs(const QDeadlineTimer& deadline, int timeoutMs)
{
  // For poll, -1 means no limit. A limited wait that has run out must therefore give 0, never a
  // negative number.
  if (timeoutMs <= 0)
    return -1;
  return int(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

int listenLoopback(int port, int* boundPort)
{
  // Non-blocking, so that acceptWaiting() returns when the queue is empty instead of holding its
  // caller.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = loopbackAddress(port);
  // A deep queue: connections are taken in as fast as they come and sorted
  // out by their "AUTH", so a burst of peers never refuses the real one.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 128) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  // Port 0 makes bind choose a free port, and only getsockname tells which one it was.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *boundPort = ntohs(address.sin_port);
  return fd;
}

int connectLoopback(int port, int timeoutMs)
{
  if (port < 1 || port > 65535)
    return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0)
    return -1;
  sockaddr_in address = loopbackAddress(port);
  int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // A non-blocking connect normally reports EINPROGRESS, and poll then bounds the wait. The socket
  // turns writable on failure as well as on success, so SO_ERROR decides which it was; a poll that
  // times out returns 0 and counts as failure.
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd waitFor{fd, POLLOUT, 0};
    rc = ::poll(&waitFor, 1, timeoutMs > 0 ? timeoutMs : -1) == 1 ? 0 : -1;
    int soError = 0;
    socklen_t length = sizeof soError;
    if (rc == 0 && (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0 || soError != 0))
      rc = -1;
  }
  if (rc != 0) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

int acceptWaiting(int listenFd, int* error)
{
  *error = 0;
  for (;;) {
    // On Linux the accepted socket does not inherit the listener's non-blocking mode, so without
    // SOCK_NONBLOCK here it is blocking.
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      return fd;
    }
    // ECONNABORTED concerns a peer that gave up while queued, so the next one is tried.
    if (errno == EINTR || errno == ECONNABORTED)
      continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      *error = errno;
    return -1;
  }
}

bool isTransientAcceptError(int error)
{
  // Shortages of descriptors or memory, which can pass once something is released; the listener
  // itself still works.
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

ReadResult readFrame(int fd, int wakeFd, int timeoutMs, QByteArray* body, QString* error)
{
  QDeadlineTimer deadline(timeoutMs > 0 ? timeoutMs : 0);
  FrameDecoder decoder;
  bool started = false;
  char buffer[64 * 1024];
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, remainingMs(deadline, timeoutMs));
    if (ready < 0) {
      if (errno == EINTR)
        continue;
      return ReadResult::Closed;
    }
    if (ready == 0) {
      // A timeout between frames is harmless to the stream, but one inside a frame leaves it cut
      // in the middle, so the caller is told Refused.
      if (started) {
        *error =
            QStringLiteral("truncated frame: the rest did not arrive within %1 ms").arg(kMidFrameTimeoutMs);
        return ReadResult::Refused;
      }
      return ReadResult::TimedOut;
    }
    // Checked before the data, so a wake wins even when request bytes are ready.
    if (wakeFd >= 0 && fds[1].revents != 0)
      return ReadResult::Woken;
    // Never more than the frame still needs, so the next frame's bytes
    // stay in the socket for the next call.
    const size_t wanted = qMin<size_t>(sizeof buffer, decoder.bytesWanted());
    const ssize_t got = ::recv(fd, buffer, wanted, 0);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN)
        continue;
      return ReadResult::Closed;
    }
    if (got == 0) {
      if (decoder.midFrame()) {
        *error = QStringLiteral("truncated frame: the peer closed the connection mid-frame");
        return ReadResult::Refused;
      }
      return ReadResult::Closed;
    }
    // With timeoutMs 0 or 20000 the first bytes start a 5000 ms limit for the rest; with 3000 the
    // original deadline runs on and covers the whole frame. This happens once per frame, so later
    // bytes do not renew it.
    if (!started && (timeoutMs <= 0 || timeoutMs > kMidFrameTimeoutMs)) {
      // Once a frame has begun, its rest must follow promptly, whatever the
      // wait for its start was: a stalled half frame never holds a thread.
      timeoutMs = kMidFrameTimeoutMs;
      deadline = QDeadlineTimer(kMidFrameTimeoutMs);
    }
    started = true;
    int consumed = 0;
    const FrameDecoder::State state = decoder.feed(buffer, int(got), &consumed);
    if (state == FrameDecoder::Failed) {
      *error = decoder.errorText();
      return ReadResult::Refused;
    }
    if (state == FrameDecoder::FrameReady) {
      *body = decoder.takeFrame();
      return ReadResult::Frame;
    }
  }
}

bool writeAll(int fd, const QByteArray& bytes)
{
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that could end the
    // process. A send may take only part of the bytes, hence the loop; EAGAIN would count as
    // failure, so the socket must be blocking.
    const ssize_t sent = ::send(fd, data, size_t(left), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += sent;
    left -= sent;
  }
  return true;
}

void closeFd(int fd)
{
  // A negative descriptor is ignored, so callers need no check, but their variable is unchanged
  // and must be reset if it is used again.
  if (fd >= 0)
    ::close(fd);
}

} // namespace vexcomm::socket
