/*
 * Sends one request at a time over a loopback connection and blocks for its reply.
 * `performRequest` holds the mutex from writing to decoding, because replies carry no serial and
 * are matched to requests by order alone. `connect` must succeed first, and a transport error or
 * damaged reply closes the connection, so the caller has to connect again. `disconnect` can
 * interrupt a blocked call from another thread.
 */
#include "vexcomm/vexcommclient.h"

#include "vexcommsocket.h"

#include "vexcomm/vexcommlog.h"
#include "vexobj/obsoletestrings.h"

#include <QMutexLocker>

#include <sys/socket.h>

VEXCommClient::VEXCommClient(int port) : m_port(port) {}

VEXCommClient::~VEXCommClient() { disconnect(); }

void VEXCommClient::setCredentials(const QByteArray& clientId, const QByteArray& secret)
{
  QMutexLocker lock(&m_mutex);
  m_clientId = clientId;
  m_secret = secret;
}

bool VEXCommClient::connect()
{
  {
    QMutexLocker lock(&m_mutex);
    if (m_fd >= 0)
      return true;
    // A limit of 0 means waiting for ever for replies only; connecting then uses 5000 ms.
    const int timeout = m_timeoutMs > 0 ? m_timeoutMs.load() : 5000;
    const int fd = vexcomm::socket::connectLoopback(m_port, timeout);
    if (fd < 0)
      return false;
    m_fd = fd;
    // The lock ends with this block, since `performRequest` takes the same non-recursive mutex and
    // would otherwise deadlock.
    if (m_secret.isEmpty())
      return true;
  }
  VEXObsoleteStringArrayImp credentials;
  credentials.appendIString(VEXObsoleteStringImp(m_clientId));
  credentials.appendIString(VEXObsoleteStringImp(m_secret));
  if (performRequest("AUTH", credentials) == VEXCommRequestProtocol::SuccessResult)
    return true;
  disconnect();
  return false;
}

int VEXCommClient::performRequest(const char* word, vex::v1_1::IStringArray& argumentsAndReply)
{
  QMutexLocker lock(&m_mutex);
  const int fd = m_fd;
  if (fd < 0 || !word)
    return VEXCommRequestProtocol::FailureResult;

  vexcomm::Request request;
  request.word = QByteArray(word);
  VEXObsoleteStringImp element;
  for (uint32_t i = 0; i < argumentsAndReply.elementCount(); ++i) {
    argumentsAndReply.getElement(i, element);
    request.arguments.append(element.bytes());
  }
  // The exchange hands the descriptor over exactly once, so a `disconnect` that follows does not
  // close it a second time.
  const auto closeLocked = [this] { vexcomm::socket::closeFd(m_fd.exchange(-1)); };
  if (!vexcomm::socket::writeAll(fd, vexcomm::encodeRequest(request))) {
    closeLocked();
    return VEXCommRequestProtocol::FailureResult;
  }
  // Frees the copied arguments before a wait that may be long.
  request = vexcomm::Request();

  // A stopped engine waits as long as the user looks at its feature.
  const int timeout = qstricmp(word, "FEATURE") == 0 ? 0 : m_timeoutMs.load();
  QByteArray body;
  QString error;
  switch (vexcomm::socket::readFrame(fd, -1, timeout, &body, &error)) {
  case vexcomm::socket::ReadResult::Frame:
    break;
  case vexcomm::socket::ReadResult::TimedOut:
    // A late reply would be taken for the next request's: the connection
    // cannot be used again.
    vexcomm::logWarning(QStringLiteral("no reply to \"%1\" within %2 ms; connection closed")
                            .arg(QString::fromLatin1(word))
                            .arg(timeout));
    closeLocked();
    return VEXCommRequestProtocol::TimeoutResult;
  case vexcomm::socket::ReadResult::Refused:
    vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged reply: ") + error);
    closeLocked();
    return VEXCommRequestProtocol::FailureResult;
  case vexcomm::socket::ReadResult::Closed:
  case vexcomm::socket::ReadResult::Woken:
    closeLocked();
    return VEXCommRequestProtocol::FailureResult;
  }

  vexcomm::Reply reply;
  if (!vexcomm::decodeReplyBody(body, reply, &error)) {
    vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged reply: ") + error);
    closeLocked();
    return VEXCommRequestProtocol::FailureResult;
  }
  // Only a decoded reply replaces the caller's list; on the failures above it still holds the
  // arguments.
  argumentsAndReply.clearElements();
  for (const QByteArray& bytes : qAsConst(reply.elements))
    argumentsAndReply.appendIString(VEXObsoleteStringImp(bytes));
  return reply.result;
}

void VEXCommClient::disconnect()
{
  // The shutdown ends a read blocked on another thread; the descriptor is
  // closed only once that call has let go of the mutex.
  const int fd = m_fd.load();
  // Done without the mutex, which the blocked call holds; taking it first would wait for the very
  // read this is meant to end.
  if (fd >= 0)
    ::shutdown(fd, SHUT_RDWR);
  QMutexLocker lock(&m_mutex);
  vexcomm::socket::closeFd(m_fd.exchange(-1));
}
