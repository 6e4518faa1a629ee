/*
 * Plays the engine's side of the breakpoint channel for tests, and also keeps idle or half-spoken
 * peers on a port. Outgoing requests go through `sendRequest` on one client connection; the
 * program's own requests arrive on a second connection, which a server thread serves through
 * `Handler`. The recorded requests and the prepared answers are shared between that thread and the
 * test under `m_mutex`. `authenticate` has to come first, since `sendRequest` fails without a
 * client, and `sendServerPort` then opens the way back. An asynchronous "FEATURE" blocks on a
 * thread of its own, so the test can answer it meanwhile.
 */
#include "seams/fakeenginedebugclient.h"

#include "vexcommsocket.h"

#include "vexcomm/vexcommclient.h"
#include "vexcomm/vexcommrequesthandler.h"
#include "vexcomm/vexcommserver.h"
#include "vexobj/obsoletestrings.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

#include <vector>

#include <poll.h>
#include <sys/socket.h>

namespace platform::seams {

// Serves the program's requests on the fake's own server thread.
class FakeEngineDebugClient::Handler : public VEXCommRequestHandler
{
public:
  explicit Handler(FakeEngineDebugClient* owner) : m_owner(owner) {}

  int handleRequest(const char* word, vex::v1_1::IStringArray& list) override
  {
    VEXObsoleteStringArrayImp& arguments = static_cast<VEXObsoleteStringArrayImp&>(list);
    QStringList request{QString::fromLatin1(word)};
    request += arguments.toStringList();
    // Recorded before the answer is chosen, so refused words show up in `receivedRequests` too.
    // `record` takes `m_mutex` itself, which is not recursive, so this call must stay outside the
    // locked block below.
    m_owner->record(request);
    const QByteArray upper = QByteArray(word).toUpper();
    QMap<QByteArray, int> counts;
    QList<QByteArray> rawReport;
    bool useRawReport = false;
    {
      // The answers are copied out under the lock, so a test may change them while a reply is
      // being built.
      QMutexLocker lock(&m_owner->m_mutex);
      counts = m_owner->m_hitCounts;
      rawReport = m_owner->m_rawReport;
      useRawReport = m_owner->m_useRawReport;
    }
    if (upper == "HITCOUNT") {
      // The list carries both arguments and reply, so the id is copied out before the list is
      // cleared. An id without a count answers "0".
      const QByteArray id = arguments.elementCount() > 0 ? arguments.byteList().first() : QByteArray();
      arguments.clearElements();
      arguments.appendCString(QByteArray::number(counts.value(id)).constData());
      return VEXCommRequestProtocol::SuccessResult;
    }
    if (upper == "HITCOUNT_REPORT") {
      arguments.clearElements();
      if (useRawReport) {
        for (const QByteArray& element : std::as_const(rawReport))
          arguments.appendIString(VEXObsoleteStringImp(element));
        return VEXCommRequestProtocol::SuccessResult;
      }
      // Ids and counts alternate in key order: counts of {"a": 2, "b": 5} give the elements "a",
      // "2", "b", "5".
      for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        arguments.appendCString(it.key().constData());
        arguments.appendCString(QByteArray::number(it.value()).constData());
      }
      return VEXCommRequestProtocol::SuccessResult;
    }
    // The list is left as it came, so the request's arguments are also the reply's elements.
    if (upper == "AUTH" || upper == "MODE" || upper == "STATE" || upper == "UPDATE")
      return VEXCommRequestProtocol::SuccessResult;
    arguments.clearElements();
    return VEXCommRequestProtocol::FailureResult;
  }

private:
  // Not owned: the fake owns this handler and joins the server thread before its members are
  // destroyed.
  FakeEngineDebugClient* m_owner;
};

FakeEngineDebugClient::FakeEngineDebugClient(int debugPort, const QByteArray& secret)
    : m_debugPort(debugPort), m_secret(secret), m_handler(std::make_unique<Handler>(this))
{}

FakeEngineDebugClient::~FakeEngineDebugClient()
{
  // The order matters. Dropping the connection ends a "FEATURE" that waits without limit, so the
  // join in `waitAsync` can finish; closing the server then makes `acceptConnection` return false,
  // so the server thread can be joined before its server is destroyed.
  dropConnection();
  waitAsync();
  if (m_server)
    m_server->close();
  if (m_serverThread.joinable())
    m_serverThread.join();
}

int FakeEngineDebugClient::authenticate(const QByteArray& clientId, const QByteArray* secretOverride)
{
  m_client = std::make_unique<VEXCommClient>(m_debugPort);
  m_client->setTimeout(m_timeoutMs);
  // The client gets no credentials, so `connect` sends no "AUTH" of its own. The explicit request
  // below is the only one, which lets a test offer a wrong secret and see the debugger's result.
  if (!m_client->connect())
    return VEXCommRequestProtocol::FailureResult;
  return sendRequest("AUTH", {clientId, secretOverride ? *secretOverride : m_secret});
}

int FakeEngineDebugClient::sendServerPort()
{
  if (!m_server) {
    m_server = std::make_unique<VEXCommServer>(0, m_handler.get());
    m_server->setSecret(m_secret);
    // Port 0 takes any free port; the number sent to the program is the one the server reports
    // afterwards.
    if (!m_server->listen(0))
      return VEXCommRequestProtocol::FailureResult;
    VEXCommServer* server = m_server.get();
    m_serverThread = std::thread([server] {
      // The inner loop serves one client until its connection ends, the outer one then waits for
      // the next, so the program may reconnect. `close` ends both.
      while (server->acceptConnection()) {
        while (server->handleRequest()) {
        }
      }
    });
  }
  return sendRequest("SERVER_PORT", {QByteArray::number(m_server->port())});
}

int FakeEngineDebugClient::sendFeature(const QList<QByteArray>& arguments)
{
  return sendRequest("FEATURE", arguments);
}

void FakeEngineDebugClient::sendFeatureAsync(const QList<QByteArray>& arguments)
{
  // Joins the previous "FEATURE" first, because assigning to a `std::thread` that is still
  // joinable terminates the process. This blocks while the earlier stop is unanswered.
  waitAsync();
  m_featureDone = false;
  m_featureThread = std::thread([this, arguments] {
    // The result is stored before the done flag, so whoever sees `featureDone` true reads the
    // result of this call.
    m_featureResult = sendFeature(arguments);
    m_featureDone = true;
  });
}

bool FakeEngineDebugClient::waitFeatureDone(int milliseconds)
{
  QDeadlineTimer deadline(milliseconds);
  while (!m_featureDone && !deadline.hasExpired())
    QThread::msleep(5);
  // Joins only when the flag is set; after a time-out the thread goes on waiting for its answer
  // and can be waited for again.
  if (m_featureDone)
    waitAsync();
  return m_featureDone;
}

void FakeEngineDebugClient::waitAsync()
{
  if (m_featureThread.joinable())
    m_featureThread.join();
}

int FakeEngineDebugClient::sendRequest(const QByteArray& word, const QList<QByteArray>& arguments,
                                       QList<QByteArray>* reply)
{
  if (!m_client)
    return VEXCommRequestProtocol::FailureResult;
  VEXObsoleteStringArrayImp list;
  for (const QByteArray& argument : arguments)
    list.appendIString(VEXObsoleteStringImp(argument));
  const int result = m_client->performRequest(word.constData(), list);
  // The list is replaced only by a decoded reply. When the call fails earlier, `reply` receives
  // the request's own arguments.
  if (reply)
    *reply = list.byteList();
  return result;
}

int FakeEngineDebugClient::sendDisc() { return sendRequest("DISC", {}); }

void FakeEngineDebugClient::dropConnection()
{
  if (m_client)
    m_client->disconnect();
}

bool FakeEngineDebugClient::peerClosesAfter(int port, const QByteArray& bytes, int milliseconds)
{
  const int fd = vexcomm::socket::connectLoopback(port, milliseconds);
  // A connection that cannot be made counts as closed by the peer.
  if (fd < 0)
    return true;
  vexcomm::socket::writeAll(fd, bytes);
  QDeadlineTimer deadline(milliseconds);
  bool closed = false;
  char buffer[4096];
  while (!closed && !deadline.hasExpired()) {
    pollfd waitFor{fd, POLLIN, 0};
    if (::poll(&waitFor, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
      break;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    // Zero is an orderly close and a negative value an error such as a reset; both count as
    // closed. Bytes the peer sends are thrown away and the wait goes on until the deadline.
    closed = got <= 0;
  }
  vexcomm::socket::closeFd(fd);
  return closed;
}

void FakeEngineDebugClient::setHitCounts(const QMap<QByteArray, int>& counts)
{
  QMutexLocker lock(&m_mutex);
  m_hitCounts = counts;
}

void FakeEngineDebugClient::setRawHitCountReport(const QList<QByteArray>& elements)
{
  QMutexLocker lock(&m_mutex);
  m_rawReport = elements;
  // Stays set, so from here on the raw elements answer "HITCOUNT_REPORT", even when the list is
  // empty. Later `setHitCounts` calls then affect "HITCOUNT" only.
  m_useRawReport = true;
}

QList<QStringList> FakeEngineDebugClient::receivedRequests() const
{
  QMutexLocker lock(&m_mutex);
  return m_received;
}

QStringList FakeEngineDebugClient::modeRequests() const
{
  QStringList modes;
  for (const QStringList& request : receivedRequests()) {
    // `value` yields an empty string when the index is missing, so a "MODE" without an argument
    // adds an empty entry.
    if (request.value(0).compare(QLatin1String("MODE"), Qt::CaseInsensitive) == 0)
      modes << request.value(1);
  }
  return modes;
}

int FakeEngineDebugClient::serverPort() const { return m_server ? m_server->port() : 0; }

void FakeEngineDebugClient::setTimeout(int milliseconds)
{
  // Kept as well as passed on, because `authenticate` makes a new client and gives it this value.
  m_timeoutMs = milliseconds;
  if (m_client)
    m_client->setTimeout(milliseconds);
}

void FakeEngineDebugClient::record(const QStringList& request)
{
  QMutexLocker lock(&m_mutex);
  m_received.append(request);
}

HeldConnections::HeldConnections(int port, int count, const QByteArray& bytes)
{
  m_thread = std::thread([this, port, count, bytes] {
    // Every slot starts at -1, so the first pass opens them all; a negative `count` gives no
    // slots.
    std::vector<int> fds(size_t(qMax(0, count)), -1);
    while (!m_stop) {
      for (int& fd : fds) {
        if (fd >= 0) {
          pollfd waitFor{fd, POLLIN, 0};
          char byte = 0;
          // The poll does not wait, so one quiet peer never delays the others. Readable with
          // nothing to receive means the server closed the connection; a received byte is dropped
          // and the slot stays open.
          if (::poll(&waitFor, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0) {
            vexcomm::socket::closeFd(fd);
            fd = -1;
          }
        }
        if (fd < 0) {
          // A failed attempt leaves the slot at -1 and is not counted; the next pass tries again.
          fd = vexcomm::socket::connectLoopback(port, 200);
          if (fd >= 0) {
            ++m_opened;
            if (!bytes.isEmpty())
              vexcomm::socket::writeAll(fd, bytes);
          }
        }
      }
      QThread::msleep(10);
    }
    for (int fd : fds)
      vexcomm::socket::closeFd(fd);
  });
}

HeldConnections::~HeldConnections()
{
  m_stop = true;
  m_thread.join();
}

} // namespace platform::seams
