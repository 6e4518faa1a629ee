#pragma once
// POSIX socket helpers of the breakpoint channel: loopback only, blocking
// calls bounded by poll, frames read through the one decoder.

#include <QByteArray>
#include <QString>

namespace vexcomm::socket {

enum class ReadResult
{
  Frame,
  Closed,
  TimedOut,
  Refused,
  Woken
};

// A non-blocking listening socket on 127.0.0.1; -1 on failure.
// `boundPort` gets the port.
int listenLoopback(int port, int* boundPort);
// A connected socket to 127.0.0.1:port; -1 on failure.
int connectLoopback(int port, int timeoutMs);
// One connection waiting at `listenFd`, without waiting: the connected
// (blocking) socket, or -1 with `*error` 0 when none waits, else the errno
// (EMFILE and its kin pass; anything else means the socket failed).
int acceptWaiting(int listenFd, int* error);
bool isTransientAcceptError(int error);
// Reads one frame body. `timeoutMs` 0 waits without limit; `wakeFd` (or
// -1) ends the wait early. Refused: the frame is damaged (`error` says how).
ReadResult readFrame(int fd, int wakeFd, int timeoutMs, QByteArray* body, QString* error);
// Writes every byte; false when the peer is gone.
bool writeAll(int fd, const QByteArray& bytes);
void closeFd(int fd);

} // namespace vexcomm::socket
