#include "vexcomm/vexcommserver.h"

#include "vexcommsocket.h"

#include "vexcomm/vexcommlog.h"
#include "vexcomm/vexcommrequesthandler.h"
#include "vexobj/obsoletestrings.h"

#include <QMutexLocker>

#include <fcntl.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool wordIs(const QByteArray& word, const char* expected)
{
  return qstricmp(word.constData(), expected) == 0;
}

} // namespace

VEXCommServer::VEXCommServer(int flags, VEXCommRequestHandler* handler) : m_handler(handler)
{
  Q_UNUSED(flags);
  if (sodium_init() < 0)
    vexcomm::logError(QStringLiteral("the random and crypto library failed to start"));
  if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    m_wakePipe[0] = -1;
    m_wakePipe[1] = -1;
  }
}

VEXCommServer::~VEXCommServer()
{
  close();
  dropConnection();
  vexcomm::socket::closeFd(m_listenFd);
  vexcomm::socket::closeFd(m_wakePipe[0]);
  vexcomm::socket::closeFd(m_wakePipe[1]);
}

int VEXCommServer::listen(int port)
{
  if (m_listenFd >= 0 || m_closed || m_wakePipe[0] < 0)
    return 0;
  int bound = 0;
  m_listenFd = vexcomm::socket::listenLoopback(port, &bound);
  if (m_listenFd < 0)
    return 0;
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
  return haveSecret && same;
}

bool VEXCommServer::acceptConnection()
{
  dropConnection();
  if (m_closed || m_listenFd < 0)
    return false;
  const int fd = vexcomm::socket::acceptOn(m_listenFd, m_wakePipe[0]);
  if (fd < 0)
    return false;
  m_authenticated = false;
  m_connectionFd = fd;
  if (m_closed) {
    dropConnection();
    return false;
  }
  return true;
}

bool VEXCommServer::handleRequest()
{
  const int fd = m_connectionFd;
  if (fd < 0 || m_closed)
    return false;
  QByteArray body;
  QString error;
  const int timeout = m_authenticated ? 0 : m_authTimeoutMs;
  switch (vexcomm::socket::readFrame(fd, m_wakePipe[0], timeout, &body, &error)) {
  case vexcomm::socket::ReadResult::Frame:
    break;
  case vexcomm::socket::ReadResult::TimedOut:
    vexcomm::logWarning(QStringLiteral("closed a breakpoint connection that sent no \"AUTH\" within %1 ms")
                            .arg(m_authTimeoutMs));
    dropConnection();
    return false;
  case vexcomm::socket::ReadResult::Refused:
    vexcomm::logError(QStringLiteral("closed a breakpoint connection after a damaged request: ") + error);
    dropConnection();
    return false;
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

  const bool isAuth = wordIs(request.word, "AUTH");
  if (!m_authenticated) {
    if (!isAuth) {
      vexcomm::logWarning(
          QStringLiteral("closed a breakpoint connection that sent a request before \"AUTH\""));
      dropConnection();
      return false;
    }
    if (request.arguments.size() < 2 || !checkSecret(request.arguments.at(1))) {
      vexcomm::logWarning(QStringLiteral("closed a breakpoint connection whose \"AUTH\" did not carry this "
                                         "run's secret"));
      dropConnection();
      return false;
    }
    m_authenticated = true;
  }
  // The handler sees "AUTH" with the client identifier only: the secret
  // goes no further than the comparison above.
  if (isAuth)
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
  if (m_closed.exchange(true))
    return;
  if (m_wakePipe[1] >= 0) {
    const char wake = 1;
    ssize_t written = ::write(m_wakePipe[1], &wake, 1);
    Q_UNUSED(written);
  }
  // The wake pipe ends a wait in accept or in a read; the serving thread
  // then drops its connection itself, so no descriptor is closed under it.
  if (m_listenFd >= 0)
    ::shutdown(m_listenFd, SHUT_RDWR);
}

void VEXCommServer::dropConnection()
{
  const int fd = m_connectionFd.exchange(-1);
  vexcomm::socket::closeFd(fd);
  m_authenticated = false;
}
