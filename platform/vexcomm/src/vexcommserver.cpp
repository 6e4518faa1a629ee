/*
 * Serves one authenticated peer at a time on a loopback port, turning frames into handler calls
 * and results into reply frames. listen() must succeed first; acceptConnection() then waits until
 * a peer offers the right secret, and handleRequest() answers one request per call until it
 * returns false. Peers that have yet to authenticate wait in m_pending with their own decoder and
 * deadline, and the one that succeeds has its descriptor moved to m_connectionFd. close() sets
 * m_closed and writes to the wake pipe, which ends the polls of both waiting methods.
 */
#include "vexcomm/vexcommserver.h"

#include "vexcommsocket.h"

#include "vexcomm/vexcommlog.h"
#include "vexcomm/vexcommrequesthandler.h"
#include "vexobj/obsoletestrings.h"

#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool wordIs(const QByteArray& word, const char* expected)
{
  // Case is ignored, so "auth" counts as "AUTH" both when a peer authenticates and when
  // handleRequest() strips a repeated one.
  return qstricmp(word.constData(), expected) == 0;
}

} // namespace

VEXCommServer::VEXCommServer(int flags, VEXCommRequestHandler* handler) : m_handler(handler)
{
  Q_UNUSED(flags);
  if (sodium_init() < 0)
    vexcomm::logError(QStringLiteral("the random and crypto library failed to start"));
  // Both ends are non-blocking, so the write in close() cannot hang. If the pipe cannot be made,
  // both ends stay -1 and listen() refuses to start, since no wait could then be ended.
  if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_wakePipe[0] = -1;
    m_wakePipe[1] = -1;
  }
}

VEXCommServer::~VEXCommServer()
{
  // The descriptors closed below are the ones the serving thread polls, so that thread must have
  // left acceptConnection() and handleRequest() before destruction begins.
  close();
  dropConnection();
  dropPending();
  vexcomm::socket::closeFd(m_listenFd);
  vexcomm::socket::closeFd(m_wakePipe[0]);
  vexcomm::socket::closeFd(m_wakePipe[1]);
}

int VEXCommServer::listen(int port)
{
  // Returns 1 on success and 0 on failure. A second call is refused while a listener exists, as it
  // would overwrite the open descriptor, and a closed server cannot be started again.
  if (m_listenFd >= 0 || m_closed || m_wakePipe[0] < 0)
    return 0;
  int bound = 0;
  m_listenFd = vexcomm::socket::listenLoopback(port, &bound);
  if (m_listenFd < 0)
    return 0;
  // With port 0 the system picks a free port, so the bound port is kept rather than the requested
  // one.
  m_port = bound;
  return 1;
}

void VEXCommServer::setSecret(const QByteArray& secret)
{
  QMutexLocker lock(&m_secretMutex);
  m_secret = secret;
}

bool VEXCommServer::checkSecret(const QByteArray& offered) const
{
  // Both sides are hashed first, so the comparison takes the same time
  // whatever the offered length and wherever the first difference is.
  unsigned char expectedHash[crypto_generichash_BYTES];
  unsigned char offeredHash[crypto_generichash_BYTES];
  bool haveSecret = false;
  {
    QMutexLocker lock(&m_secretMutex);
    haveSecret = !m_secret.isEmpty();
    crypto_generichash(expectedHash, sizeof expectedHash,
                       reinterpret_cast<const unsigned char*>(m_secret.constData()), size_t(m_secret.size()),
                       nullptr, 0);
  }
  crypto_generichash(offeredHash, sizeof offeredHash,
                     reinterpret_cast<const unsigned char*>(offered.constData()), size_t(offered.size()),
                     nullptr, 0);
  const bool same = sodium_memcmp(expectedHash, offeredHash, sizeof expectedHash) == 0;
  // With no secret set, an empty offer would hash to the same value as the empty m_secret;
  // haveSecret makes that case fail.
  return haveSecret && same;
}

// Drops the previous connection, then loops over poll until a peer authenticates (true) or the
// server is closed or its poll or listener fails (false). Peers still pending when one succeeds
// are kept for the next call.
bool VEXCommServer::acceptConnection()
{
  dropConnection();
  for (;;) {
    if (m_closed || m_listenFd < 0) {
      dropPending();
      return false;
    }
    // Slot 0 is the listener, slot 1 the wake pipe, and slot i + 2 belongs to m_pending[i]. The
    // loop below relies on that match, so entries are erased or admitted only after it.
    std::vector<pollfd> fds;
    fds.reserve(m_pending.size() + 2);
    fds.push_back({m_listenFd, POLLIN, 0});
    fds.push_back({m_wakePipe[0], POLLIN, 0});
    int timeout = -1;
    for (const Pending& pending : m_pending) {
      fds.push_back({pending.fd, POLLIN, 0});
      // The nearest deadline sets the wait: peers with 300 and 1200 ms left give 300, and with
      // nobody pending it stays -1, which waits without limit. The cap of 60000 keeps the value
      // within int; a longer deadline just takes another round.
      const int left = int(qBound(qint64(0), pending.deadline.remainingTime(), qint64(60000)));
      timeout = timeout < 0 ? left : qMin(timeout, left);
    }
    const int ready = ::poll(fds.data(), nfds_t(fds.size()), timeout);
    if (ready < 0 && errno != EINTR) {
      dropPending();
      return false;
    }
    // Tested before the peers, so a close wins over an "AUTH" that arrived in the same poll.
    if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLNVAL))) {
      dropPending();
      return false;
    }

    // What the waiting peers sent goes first, so a client that has sent its
    // "AUTH" is served before any newcomer can push it out.
    int authenticated = -1;
    for (size_t i = 0; i < m_pending.size(); ++i) {
      Pending& pending = m_pending[i];
      if (ready > 0 && fds[i + 2].revents != 0) {
        const PendingState state = readPending(pending);
        if (state == PendingState::Authenticated) {
          authenticated = pending.fd;
          // The descriptor now belongs to this method's result; -1 lets the erase below remove the
          // entry and keeps dropPending() from closing the live connection.
          pending.fd = -1;
          break;
        }
        if (state == PendingState::Closed)
          continue;
      }
      // Also reached by a peer that sent part of a frame: the deadline is set once on admission,
      // so trickling bytes does not extend it.
      if (pending.deadline.hasExpired()) {
        // Said before the close, so that the log has it once the peer sees it.
        noteSilent();
        vexcomm::socket::closeFd(pending.fd);
        pending.fd = -1;
      }
    }
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const Pending& pending) { return pending.fd < 0; }),
                    m_pending.end());
    if (authenticated >= 0) {
      m_authenticated = true;
      m_connectionFd = authenticated;
      // close() may have run while the "AUTH" was being answered, so the flag is read again before
      // the connection is reported as usable.
      if (m_closed) {
        dropConnection();
        dropPending();
        return false;
      }
      return true;
    }
    if (ready > 0 && (fds[0].revents & POLLIN))
      admitPending();
  }
}

void VEXCommServer::admitPending()
{
  // A few at a time, so that a flood of connections cannot push a client
  // out before its "AUTH", already on its way, has been read.
  const int batch = qMax(1, m_maxPending / 2);
  // With m_maxPending 8 and 8 peers waiting, one round takes in at most 4 and evicts at most the 4
  // oldest; the other 4 are polled again before more arrive.
  for (int taken = 0; taken < batch; ++taken) {
    int error = 0;
    const int fd = vexcomm::socket::acceptWaiting(m_listenFd, &error);
    if (fd < 0) {
      if (error != 0 && vexcomm::socket::isTransientAcceptError(error)) {
        // Out of descriptors: the oldest waiting peer makes room, or the
        // server waits a moment instead of spinning on the queue.
        if (!m_pending.empty()) {
          vexcomm::socket::closeFd(m_pending.front().fd);
          m_pending.erase(m_pending.begin());
          noteEvicted();
        } else {
          ::poll(nullptr, 0, 50);
        }
      } else if (error != 0) {
        vexcomm::logError(QStringLiteral("the breakpoint server could not accept a connection"));
      }
      // One eviction per call is enough: the connection that could not be accepted is still
      // queued, so the next poll reports the listener readable and the accept is tried again.
      return;
    }
    // Entries are appended in order of arrival, so the front is the oldest. Evicting before the
    // append keeps the list within m_maxPending.
    if (int(m_pending.size()) >= m_maxPending) {
      vexcomm::socket::closeFd(m_pending.front().fd);
      m_pending.erase(m_pending.begin());
      noteEvicted();
    }
    Pending pending;
    pending.fd = fd;
    // The lower bound of 1 matters because QDeadlineTimer takes a negative time as "never
    // expires", which would let a silent peer wait forever.
    pending.deadline = QDeadlineTimer(qMax(1, m_authTimeoutMs));
    m_pending.push_back(std::move(pending));
  }
}

void VEXCommServer::noteEvicted()
{
  // Logs at most once a second but loses no count until then: evictions at 0, 200, 400 and 1100 ms
  // give one message for 1 connection and, at 1100 ms, one for 3.
  ++m_evictedSinceLog;
  if (m_evictionLog.isValid() && m_evictionLog.elapsed() < 1000)
    return;
  vexcomm::logWarning(QStringLiteral("closed %1 breakpoint connection(s) that waited without \"AUTH\" while "
                                     "%2 others did")
                          .arg(m_evictedSinceLog)
                          .arg(m_maxPending));
  m_evictedSinceLog = 0;
  m_evictionLog.start();
}

void VEXCommServer::noteSilent()
{
  // Limited like noteEvicted(), with its own counter and timer, so a burst of one kind does not
  // hold back the message about the other.
  ++m_silentSinceLog;
  if (m_silentLog.isValid() && m_silentLog.elapsed() < 1000)
    return;
  vexcomm::logWarning(QStringLiteral("closed %1 breakpoint connection(s) that sent no \"AUTH\" within %2 ms")
                          .arg(m_silentSinceLog)
                          .arg(m_authTimeoutMs));
  m_silentSinceLog = 0;
  m_silentLog.start();
}

// Reads what has arrived without waiting for more. The decoder lives in the Pending entry, so a
// frame split over several polls resumes where it stopped.
VEXCommServer::PendingState VEXCommServer::readPending(Pending& pending)
{
  const auto close = [&pending] {
    vexcomm::socket::closeFd(pending.fd);
    pending.fd = -1;
    return PendingState::Closed;
  };
  char buffer[4096];
  for (;;) {
    // Never more than the frame still needs: what follows "AUTH" stays in
    // the socket for `handleRequest`.
    const size_t wanted = qMin<size_t>(sizeof buffer, pending.decoder.bytesWanted());
    // Accepted sockets are blocking; MSG_DONTWAIT keeps one slow peer from stalling the others in
    // the accept loop.
    const ssize_t got = ::recv(pending.fd, buffer, wanted, MSG_DONTWAIT);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        return PendingState::Waiting;
      return close();
    }
    if (got == 0) {
      if (pending.decoder.midFrame())
        vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged request: truncated "
                                         "frame: the peer closed the connection mid-frame"));
      return close();
    }
    int consumed = 0;
    const vexcomm::FrameDecoder::State state = pending.decoder.feed(buffer, int(got), &consumed);
    if (state == vexcomm::FrameDecoder::Failed) {
      vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged request: ") +
                        pending.decoder.errorText());
      return close();
    }
    if (state == vexcomm::FrameDecoder::FrameReady) {
      if (!authenticate(pending.fd, pending.decoder.takeFrame()))
        return close();
      return PendingState::Authenticated;
    }
  }
}

bool VEXCommServer::authenticate(int fd, const QByteArray& body)
{
  vexcomm::Request request;
  QString error;
  if (!vexcomm::decodeRequestBody(body, request, &error)) {
    vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged request: ") + error);
    return false;
  }
  if (!wordIs(request.word, "AUTH")) {
    vexcomm::logWarning(QStringLiteral("closed a breakpoint connection that sent a request before \"AUTH\""));
    return false;
  }
  // Argument 0 is the client identifier and argument 1 the secret; the size test must come first,
  // as at(1) needs two elements.
  if (request.arguments.size() < 2 || !checkSecret(request.arguments.at(1))) {
    vexcomm::logWarning(QStringLiteral("closed a breakpoint connection whose \"AUTH\" did not carry this "
                                       "run's secret"));
    return false;
  }
  // The handler sees "AUTH" with the client identifier only: the secret
  // goes no further than the comparison above.
  VEXObsoleteStringArrayImp list;
  list.appendIString(VEXObsoleteStringImp(request.arguments.at(0)));
  request.arguments.clear();
  const int result = m_handler ? m_handler->handleRequest(request.word.constData(), list)
                               : int(VEXCommRequestProtocol::FailureResult);
  vexcomm::Reply reply;
  reply.result = result;
  reply.elements = list.byteList();
  // The reply goes out before the result is judged, so a client the handler turns away with
  // CleanDisconnectResult still gets its answer. False makes readPending() close the descriptor.
  return vexcomm::socket::writeAll(fd, vexcomm::encodeReply(reply)) &&
         result != VEXCommRequestProtocol::CleanDisconnectResult;
}

// Reads one request, passes it to the handler and writes the reply. Each false after a read has
// begun also drops the connection, so the caller has to go back to acceptConnection().
bool VEXCommServer::handleRequest()
{
  const int fd = m_connectionFd;
  if (fd < 0 || m_closed || !m_authenticated)
    return false;
  QByteArray body;
  QString error;
  // The 0 lets an idle client stay connected without limit between requests; once a frame has
  // begun, readFrame() applies its own limit. Only a damaged frame is logged, while an ordinary
  // disconnect or a wake ends quietly.
  switch (vexcomm::socket::readFrame(fd, m_wakePipe[0], 0, &body, &error)) {
  case vexcomm::socket::ReadResult::Frame:
    break;
  case vexcomm::socket::ReadResult::Refused:
    vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged request: ") + error);
    dropConnection();
    return false;
  case vexcomm::socket::ReadResult::TimedOut:
  case vexcomm::socket::ReadResult::Closed:
  case vexcomm::socket::ReadResult::Woken:
    dropConnection();
    return false;
  }

  vexcomm::Request request;
  if (!vexcomm::decodeRequestBody(body, request, &error)) {
    vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged request: ") + error);
    dropConnection();
    return false;
  }
  body.clear();

  // A repeated "AUTH" reaches the handler with the identifier only.
  if (wordIs(request.word, "AUTH"))
    request.arguments = request.arguments.mid(0, 1);

  VEXObsoleteStringArrayImp list;
  for (const QByteArray& argument : qAsConst(request.arguments))
    list.appendIString(VEXObsoleteStringImp(argument));
  request.arguments.clear();
  const int result = m_handler ? m_handler->handleRequest(request.word.constData(), list)
                               : int(VEXCommRequestProtocol::FailureResult);

  vexcomm::Reply reply;
  reply.result = result;
  reply.elements = list.byteList();
  // Read afresh because the connection may have been dropped while the handler ran; -1 then means
  // there is nobody to reply to.
  const int current = m_connectionFd;
  if (current < 0 || !vexcomm::socket::writeAll(current, vexcomm::encodeReply(reply))) {
    dropConnection();
    return false;
  }
  if (result == VEXCommRequestProtocol::CleanDisconnectResult) {
    dropConnection();
    return false;
  }
  return true;
}

void VEXCommServer::close()
{
  // The exchange lets just the first call act, so the destructor can call close() again after an
  // explicit one.
  if (m_closed.exchange(true))
    return;
  if (m_wakePipe[1] >= 0) {
    const char wake = 1;
    // The byte is not read back by either wait, so the pipe stays readable and later polls end at
    // once too.
    ssize_t written = ::write(m_wakePipe[1], &wake, 1);
    Q_UNUSED(written);
  }
  // The wake pipe ends a wait in accept or in a read; the serving thread
  // then drops its connection itself, so no descriptor is closed under it.
  if (m_listenFd >= 0)
    ::shutdown(m_listenFd, SHUT_RDWR);
}

void VEXCommServer::dropPending()
{
  for (Pending& pending : m_pending)
    vexcomm::socket::closeFd(pending.fd);
  m_pending.clear();
}

void VEXCommServer::dropConnection()
{
  // Taking the descriptor and leaving -1 in one atomic step means that two calls cannot close the
  // same number twice; with no connection, closeFd() gets -1 and does nothing.
  const int fd = m_connectionFd.exchange(-1);
  vexcomm::socket::closeFd(fd);
  m_authenticated = false;
}
