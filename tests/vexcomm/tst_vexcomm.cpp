// The breakpoint channel on its own: the wire form, one decoder refusing
// hostile frames at both ends without growing, the "AUTH" gate of the
// server, the client's time-outs and the thread that suspends itself.

#include "seams/fakeenginedebugclient.h"
#include "seams/seamstest.h"
#include "vexcomm/qvexselfsuspendiblethread.h"
#include "vexcomm/vexcommclient.h"
#include "vexcomm/vexcommframe.h"
#include "vexcomm/vexcommlog.h"
#include "vexcomm/vexcommrequesthandler.h"
#include "vexcomm/vexcommserver.h"
#include "vexobj/obsoletestrings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QtEndian>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Shared by the servers and by the clients meant to pass; the refused cases below are cut or
// altered copies of this text.
const QByteArray kSecret = "00112233445566778899aabbccddeeff";

// Writes the high byte first, so u32(4) gives 00 00 00 04. The explicit length of 4 keeps the zero
// bytes, which would otherwise end the string.
QByteArray u32(uint32_t value)
{
  char bytes[4];
  qToBigEndian(value, bytes);
  return QByteArray(bytes, 4);
}

// Puts a correct total before a body, so the frame as a whole is well formed and a refusal must
// come from what the body claims inside.
QByteArray frameOf(const QByteArray& body) { return u32(uint32_t(body.size())) + body; }

QByteArray requestFrame(const QByteArray& word, const QList<QByteArray>& arguments)
{
  return vexcomm::encodeRequest({word, arguments});
}

// Records what the server hands to its handler; answers every word with
// success and echoes the arguments, "SLOW" and "FEATURE" after a pause.
class RecordingHandler : public VEXCommRequestHandler
{
public:
  // Runs on the serving thread while the test reads through taken(). The lock is held for the
  // whole call, pauses included, so taken() waits until a running "SLOW" or "FEATURE" is over.
  int handleRequest(const char* word, vex::v1_1::IStringArray& list) override
  {
    // An unchecked downcast: it holds only as long as the server passes its arguments in a
    // VEXObsoleteStringArrayImp.
    auto& arguments = static_cast<VEXObsoleteStringArrayImp&>(list);
    QMutexLocker lock(&mutex);
    // The word is stored in the case it was sent in, although the comparisons below ignore case;
    // authentication() relies on this for "auth".
    requests.append(QStringList{QString::fromLatin1(word)} + arguments.toStringList());
    // Longer than the 2000 ms bound in clientTimesOutExceptFeature(), so a client that sat out the
    // reply instead of timing out would fail there.
    if (qstricmp(word, "SLOW") == 0)
      QThread::msleep(2500);
    // Four times the 150 ms time-out the test sets, so a "FEATURE" that succeeds shows that the
    // time-out was not applied to it.
    if (qstricmp(word, "FEATURE") == 0)
      QThread::msleep(600);
    if (qstricmp(word, "BYE") == 0)
      return CleanDisconnectResult;
    // The list is left as it came in, which is what makes the reply an echo.
    return 0;
  }

  QList<QStringList> taken()
  {
    QMutexLocker lock(&mutex);
    return requests;
  }

  QMutex mutex;
  QList<QStringList> requests;
};

// A server serving on a thread of its own until the fixture ends.
struct ServedServer
{
  // The secret, the time-out and the listening socket are all set up before the thread starts, so
  // the thread never sees a half-configured server. Port 0 lets the system pick a free port, which
  // tests read back with server.port().
  explicit ServedServer(int authTimeoutMs = 5000) : server(0, &handler)
  {
    server.setSecret(kSecret);
    server.setAuthTimeout(authTimeoutMs);
    server.listen(0);
    // The inner loop serves one connection until handleRequest() returns false, then the outer one
    // takes the next; a false from acceptConnection() ends the thread.
    thread = std::thread([this] {
      while (server.acceptConnection()) {
        while (server.handleRequest()) {
        }
      }
    });
  }
  ~ServedServer()
  {
    // Closing comes first because the thread leaves its loops only when the server calls return
    // false; join() alone would wait on a server still accepting. Without the join, destroying a
    // running std::thread would terminate the process.
    server.close();
    thread.join();
  }
  // Declared before the server, which holds a pointer to it: members are destroyed in reverse
  // order, so the handler outlives the server.
  RecordingHandler handler;
  VEXCommServer server;
  std::thread thread;
};

// A hand-made peer: accepts one connection, reads a little, writes the
// given bytes and keeps the connection open for a while.
struct RawServer
{
  explicit RawServer(const QByteArray& answer, int holdMs = 3000)
  {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and the system chooses one; getsockname() below finds out
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 1);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // The answer and the hold time are captured by value, since the thread goes on after the
    // constructor's parameters are gone.
    thread = std::thread([this, answer, holdMs] {
      const int peer = ::accept(fd, nullptr, nullptr);
      // Also the way out when no client ever came: the destructor's shutdown() makes the waiting
      // accept() fail.
      if (peer < 0)
        return;
      char buffer[512];
      pollfd waitFor{peer, POLLIN, 0};
      // Waits up to 2 s for the request, so the answer normally follows it. Whatever arrives is
      // discarded, and the answer is sent even if nothing did.
      if (::poll(&waitFor, 1, 2000) > 0)
        ::recv(peer, buffer, sizeof buffer, 0);
      ::send(peer, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
      // Ends early when the client closes or sends more, otherwise after holdMs. A client left
      // with half a reply therefore first meets silence and then a closed connection.
      pollfd closeWait{peer, POLLIN, 0};
      ::poll(&closeWait, 1, holdMs);
      ::close(peer);
    });
  }
  ~RawServer()
  {
    ::shutdown(fd, SHUT_RDWR);
    // The descriptor is closed only after the join, so its number cannot be reused while the
    // thread may still be using it.
    thread.join();
    ::close(fd);
  }
  int fd = -1;
  int port = 0;
  std::thread thread;
};

// Local peers that connect and hold their connections: silent, or having
// sent the bytes given (half a frame, say).
struct HeldPeers
{
  HeldPeers(int port, int count, const QByteArray& bytes = QByteArray())
  {
    for (int i = 0; i < count; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(uint16_t(port));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      // Success means only that the kernel completed the handshake; the server may not have
      // accepted yet. Failed sockets are left out of fds, so callers compare its size with the
      // count they asked for.
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        if (!bytes.isEmpty())
          ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        fds.push_back(fd);
      } else {
        ::close(fd);
      }
    }
  }
  ~HeldPeers()
  {
    for (int fd : fds)
      ::close(fd);
  }
  // How many of them the server has closed by now.
  int closedCount() const
  {
    int closed = 0;
    for (int fd : fds) {
      pollfd waitFor{fd, POLLIN, 0};
      char byte = 0;
      // Polls without waiting. A readable socket whose recv() gives 0 (closed) or -1 (reset)
      // counts as closed. MSG_PEEK leaves any real data in place, so the count can be taken
      // repeatedly.
      if (::poll(&waitFor, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0)
        ++closed;
    }
    return closed;
  }
  std::vector<int> fds;
};

// Resident memory of this process in kB.
qint64 residentKb()
{
  // Picks the number out of a line such as "VmRSS:   12345 kB", giving 12345. The result is 0 if
  // the file cannot be opened or has no such line.
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return 0;
}

class SuspendingThread : public QVEXSelfSuspendibleThread
{
public:
  void run() override
  {
    // Must come before ready is set: the test may call resume() as soon as it sees ready, and
    // clearing the flag after that would wipe out the resume and leave suspend() waiting.
    clearResumeFlag();
    ready = true;
    suspend();
    done = true;
  }
  // Atomic because the test thread reads these while run() writes them.
  std::atomic<bool> ready{false};
  std::atomic<bool> done{false};
};

} // namespace

// Each test runs between init() and cleanup(), which collect the channel's log lines in m_log, so
// tests can check that a refusal was logged and what the line does not reveal.
class TestVexComm : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    m_log.clear();
    // Log lines can come from a serving thread as well as from the test's own, hence the lock here
    // and around each reading of m_log.
    vexcomm::setLogSink([this](QtMsgType, const QString& text) {
      QMutexLocker lock(&m_logMutex);
      m_log << text;
    });
  }
  void cleanup()
  {
    // The sink captures this object, so it is taken out again after each test.
    vexcomm::setLogSink({});
    VEX_SEAMS_CHECK();
  }

  void frames_data()
  {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::newRow("no arguments") << QByteArray("DISC") << QList<QByteArray>{};
    // The codec carries an empty word without complaint; refusing it is left to the server, as
    // serverClosesHostileConnections() checks.
    QTest::newRow("empty word") << QByteArray() << QList<QByteArray>{QByteArray()};
    // The length of 3 is given because the zero byte would otherwise end the string after "a".
    QTest::newRow("embedded zeros") << QByteArray("FEATURE")
                                    << QList<QByteArray>{QByteArray("a\0b", 3), QByteArray(), "13"};
    // 300 arguments need more than one byte of the count field (300 is 0x12c), so a wrong byte
    // order would show.
    QTest::newRow("many") << QByteArray("HITCOUNT_REPORT") << QList<QByteArray>(300, QByteArray("x", 1));
  }

  void frames()
  {
    QFETCH(QByteArray, word);
    QFETCH(QList<QByteArray>, arguments);
    // For "DISC" without arguments the body is 4 bytes of word length, 4 of word and 4 of count:
    // the total says 12 and the frame has 16 bytes.
    const QByteArray frame = requestFrame(word, arguments);
    // Big-endian, the total counting the bytes after it.
    QCOMPARE(qFromBigEndian<uint32_t>(frame.constData()), uint32_t(frame.size() - 4));
    QCOMPARE(qFromBigEndian<uint32_t>(frame.constData() + 4), uint32_t(word.size()));
    vexcomm::Request request;
    QString error;
    // The body decoders expect the bytes after the total, hence mid(4) here and for the reply.
    QVERIFY2(vexcomm::decodeRequestBody(frame.mid(4), request, &error), qPrintable(error));
    QCOMPARE(request.word, word);
    QCOMPARE(request.arguments, arguments);

    // A negative result checks that the sign survives the unsigned 32-bit field.
    const QByteArray replyFrame = vexcomm::encodeReply({-1, arguments});
    vexcomm::Reply reply;
    QVERIFY(vexcomm::decodeReplyBody(replyFrame.mid(4), reply, &error));
    QCOMPARE(reply.result, -1);
    QCOMPARE(reply.elements, arguments);

    // Fed one byte at a time the decoder gives the same body.
    vexcomm::FrameDecoder decoder;
    for (int i = 0; i < frame.size(); ++i) {
      int consumed = 0;
      // FrameReady may appear at the last byte only: an earlier one would hand out a cut body, a
      // later one would hold back a complete request.
      const auto state = decoder.feed(frame.constData() + i, 1, &consumed);
      QCOMPARE(consumed, 1);
      QCOMPARE(state == vexcomm::FrameDecoder::FrameReady, i == frame.size() - 1);
    }
    QCOMPARE(decoder.takeFrame(), frame.mid(4));
  }

  void hostileBodies_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("asRequest");
    // Claims 0xfffffff0 bytes where 4 are left. Read as a signed 32-bit number this is -16, so a
    // signed comparison would let it through.
    QTest::newRow("word overruns") << (u32(0xfffffff0) + "MODE") << true;
    // The count promises over two thousand million elements and no byte follows, so it must be
    // checked against what is left before room is made for them.
    QTest::newRow("count overruns") << (u32(4) + "MODE" + u32(0x7fffffff)) << true;
    QTest::newRow("element overruns") << (u32(4) + "MODE" + u32(1) + u32(1000) + "ab") << true;
    QTest::newRow("bytes after the list") << (u32(4) + "DISC" + u32(0) + "X") << true;
    QTest::newRow("no count") << (u32(4) + "DISC") << true;
    // Two bytes, where the result field alone takes four.
    QTest::newRow("reply without result") << QByteArray("\0\0", 2) << false;
    QTest::newRow("reply count overruns") << (u32(0) + u32(0xffffffff)) << false;
  }

  void hostileBodies()
  {
    QFETCH(QByteArray, body);
    QFETCH(bool, asRequest);
    QString error;
    if (asRequest) {
      vexcomm::Request request;
      QVERIFY(!vexcomm::decodeRequestBody(body, request, &error));
    } else {
      vexcomm::Reply reply;
      QVERIFY(!vexcomm::decodeReplyBody(body, reply, &error));
    }
    QVERIFY(!error.isEmpty());
  }

  void decoderRefusesHugeTotalsAtOnce()
  {
    // Only the four bytes of the total are fed, so the refusal cannot depend on any body arriving.
    // The second value is the smallest one over the limit.
    for (uint32_t total : {0xffffffffu, vexcomm::kMaxFrameBytes + 1}) {
      vexcomm::FrameDecoder decoder;
      const QByteArray header = u32(total);
      int consumed = 0;
      QCOMPARE(decoder.feed(header.constData(), 4, &consumed), vexcomm::FrameDecoder::Failed);
      QVERIFY(decoder.errorText().contains(QLatin1String("64 MiB")));
    }
  }

  // Hostile frames to the server close only that connection; the server
  // stays up, grows by little, and the next client is served.
  void serverClosesHostileConnections_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("4 GB length") << (u32(0xffffffff) + "AUTH");
    QTest::newRow("over 64 MiB") << u32(vexcomm::kMaxFrameBytes + 1);
    // The total is right here and the frame arrives complete; only the count inside the body is
    // false.
    QTest::newRow("overrunning count") << frameOf(u32(4) + "AUTH" + u32(0x40000000));
    // The whole frame has 65 bytes. The first 20 are the total, the word with its length, the
    // count of 2 and the length of "vexengine", so the server is left waiting for the name itself.
    QTest::newRow("truncated") << requestFrame("AUTH", {"vexengine", kSecret}).left(20);
    QTest::newRow("empty word") << requestFrame("", {});
    // Before "AUTH" no frame may be larger than "AUTH" could need.
    QTest::newRow("large frame first") << (u32(vexcomm::kMaxAuthFrameBytes + 1) + "AUTH");
  }

  void serverClosesHostileConnections()
  {
    QFETCH(QByteArray, bytes);
    // The truncated frame breaks no rule, it just never ends, so only the "AUTH" time-out closes
    // it; 800 ms fits well inside the 3000 ms allowed below.
    ServedServer served(800);
    const qint64 before = residentKb();
    QVERIFY(platform::seams::FakeEngineDebugClient::peerClosesAfter(served.server.port(), bytes, 3000));
    // In kB, so the bound is 50 MiB, less than one frame of the largest permitted size.
    QVERIFY(residentKb() - before < 50 * 1024);
    QVERIFY(served.handler.taken().isEmpty());
    {
      QMutexLocker lock(&m_logMutex);
      QVERIFY(!m_log.isEmpty());
    }

    platform::seams::FakeEngineDebugClient engine(served.server.port(), kSecret);
    QCOMPARE(engine.authenticate(), 0);
    QCOMPARE(engine.sendRequest("MODE", {"CONTINUE"}), 0);
  }

  void authentication_data()
  {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right secret") << requestFrame("AUTH", {"vexengine", kSecret}) << true;
    QTest::newRow("lower-case word") << requestFrame("auth", {"vexengine", kSecret}) << true;
    // Differs from the right secret in the last digit only, so a comparison that stops early would
    // accept it.
    QTest::newRow("wrong secret") << requestFrame("AUTH", {"vexengine", "00112233445566778899aabbccddeefe"})
                                  << false;
    QTest::newRow("secret prefix") << requestFrame("AUTH", {"vexengine", kSecret.left(8)}) << false;
    QTest::newRow("no secret") << requestFrame("AUTH", {"vexengine"}) << false;
    QTest::newRow("feature first") << requestFrame("FEATURE", {"{}", "", "13"}) << false;
    QTest::newRow("server port first") << requestFrame("SERVER_PORT", {"4242"}) << false;
  }

  void authentication()
  {
    QFETCH(QByteArray, first);
    QFETCH(bool, accepted);
    // The default time-out of 5000 ms is longer than the 1500 ms waited below, so a connection
    // seen closed was refused and did not merely time out.
    ServedServer served;
    const bool closed =
        platform::seams::FakeEngineDebugClient::peerClosesAfter(served.server.port(), first, 1500);
    const QList<QStringList> taken = served.handler.taken();
    if (accepted) {
      // The handler sees "AUTH" and the identifier, never the secret.
      QCOMPARE(taken.size(), 1);
      // Skips the total and the word length, 4 bytes each, to reach the word as sent: "auth" is
      // expected back as "auth".
      QCOMPARE(taken.first(),
               (QStringList{QString::fromLatin1(first.mid(8, 4)), QStringLiteral("vexengine")}));
    } else {
      QVERIFY(closed);
      QVERIFY(taken.isEmpty());
      QMutexLocker lock(&m_logMutex);
      QVERIFY(!m_log.isEmpty());
      QVERIFY(!m_log.join(' ').contains(QString::fromLatin1(kSecret)));
    }
  }

  void silentClientIsClosed()
  {
    ServedServer served(300);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(
        platform::seams::FakeEngineDebugClient::peerClosesAfter(served.server.port(), QByteArray(), 3000));
    // The server's limit is 300 ms; the wide margin allows for a slow machine yet stays under the
    // 3000 ms wait.
    QVERIFY(timer.elapsed() < 2500);
    QMutexLocker lock(&m_logMutex);
    QVERIFY(m_log.join(' ').contains(QLatin1String("AUTH")));
  }

  // Local peers holding connections, silent or stalled in half a frame,
  // never delay a client that authenticates: it is served at once, however
  // long the server lets them wait, and they are closed in their time.
  void heldConnectionsDoNotDelayAClient_data()
  {
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("six silent") << 6 << QByteArray();
    // Nine bytes are the total, the word length and the "A" of "AUTH".
    QTest::newRow("six in half an AUTH") << 6 << requestFrame("AUTH", {"x", kSecret}).left(9);
    QTest::newRow("forty silent") << 40 << QByteArray();
  }

  void heldConnectionsDoNotDelayAClient()
  {
    QFETCH(int, count);
    QFETCH(QByteArray, bytes);
    // The held peers may stay for 1500 ms, far beyond the client's 400 ms, so a client queued
    // behind even one of them would fail to connect.
    ServedServer served(1500);
    HeldPeers held(served.server.port(), count, bytes);
    QCOMPARE(int(held.fds.size()), count);
    QTest::qWait(50); // the server has taken them in

    // The second round shows that the server goes back to accepting after a client leaves, with
    // the held peers possibly still there.
    for (int round = 0; round < 2; ++round) {
      VEXCommClient client(served.server.port());
      client.setCredentials("vexengine", kSecret);
      client.setTimeout(400);
      QElapsedTimer timer;
      timer.start();
      QVERIFY2(client.connect(), qPrintable(QStringLiteral("round %1").arg(round)));
      QVERIFY(timer.elapsed() < 400);
      VEXObsoleteStringArrayImp list(QStringList{QStringLiteral("a")});
      QCOMPARE(client.performRequest("ECHO", list), 0);
      client.disconnect();
    }
    QTRY_COMPARE_WITH_TIMEOUT(held.closedCount(), count, 4000);
    // Counted in a line now and then, not a line each.
    QMutexLocker lock(&m_logMutex);
    QVERIFY2(m_log.filter(QStringLiteral("sent no")).size() <= 3, qPrintable(m_log.join('\n')));
  }

  // A flood of connections keeps at most the pending limit open: the
  // oldest go at once (logged once, not once each), and a client still
  // gets through.
  void pendingConnectionsAreBounded()
  {
    RecordingHandler handler;
    VEXCommServer server(0, &handler);
    server.setSecret(kSecret);
    // 20 s is far beyond the waits below, so whatever closes here is closed by the pending limit
    // and not by the time-out.
    server.setAuthTimeout(20000);
    server.setMaxPendingConnections(4);
    QVERIFY(server.listen(0));
    std::thread serving([&server] {
      while (server.acceptConnection()) {
        while (server.handleRequest()) {
        }
      }
    });
    {
      HeldPeers held(server.port(), 30);
      // 30 connections less the 4 allowed leaves 26 to be closed. The pause and the exact
      // comparison after it make sure the server does not go on to close more.
      QTRY_VERIFY_WITH_TIMEOUT(held.closedCount() >= 26, 3000);
      QTest::qWait(50);
      QCOMPARE(held.closedCount(), 26);
      VEXCommClient client(server.port());
      client.setCredentials("vexengine", kSecret);
      client.setTimeout(400);
      QVERIFY(client.connect());
      // The client is itself pending until it authenticates, so it pushes out one more of the
      // oldest: 27.
      QCOMPARE(held.closedCount(), 27);
      QMutexLocker lock(&m_logMutex);
      QVERIFY2(m_log.filter(QStringLiteral("waited without")).size() <= 2, qPrintable(m_log.join('\n')));
    }
    // As in ServedServer, closing ends the loops so that the join can return.
    server.close();
    serving.join();
  }

  void clientAuthenticatesAndDisconnectsCleanly()
  {
    ServedServer served;
    VEXCommClient client(served.server.port());
    client.setCredentials("vexdovel", kSecret);
    QVERIFY(client.connect());
    VEXObsoleteStringArrayImp list(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(client.performRequest("ECHO", list), 0);
    // The list goes both ways: performRequest() sends it as arguments and leaves the reply's
    // elements in it.
    QCOMPARE(list.toStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    VEXObsoleteStringArrayImp none;
    QCOMPARE(client.performRequest("BYE", none), int(VEXCommRequestProtocol::CleanDisconnectResult));

    VEXCommClient wrong(served.server.port());
    wrong.setCredentials("vexdovel", "nope");
    // connect() includes the "AUTH" exchange when credentials are set, so a refused secret makes
    // it fail even though the socket itself connected.
    QVERIFY(!wrong.connect());
    QVERIFY(!wrong.isConnected());
  }

  void clientTimesOutExceptFeature()
  {
    ServedServer served;
    VEXCommClient client(served.server.port());
    client.setCredentials("vexdovel", kSecret);
    QVERIFY(client.connect());
    // Set after connect(), so the short limit applies to the requests and not to the
    // authentication.
    client.setTimeout(150);
    VEXObsoleteStringArrayImp list;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(client.performRequest("SLOW", list), int(VEXCommRequestProtocol::TimeoutResult));
    QVERIFY(timer.elapsed() < 2000);
    // The late reply would answer the wrong request: the connection is gone.
    QVERIFY(!client.isConnected());
    // Without a connection the answer is FailureResult, distinct from the TimeoutResult of the
    // request that broke it.
    QCOMPARE(client.performRequest("ECHO", list), int(VEXCommRequestProtocol::FailureResult));

    VEXCommClient waiting(served.server.port());
    waiting.setCredentials("vexdovel", kSecret);
    // Retried because the serving thread may still be inside the handler's 2500 ms pause for
    // "SLOW" and cannot take a new connection until that returns.
    QTRY_VERIFY(waiting.connect());
    waiting.setTimeout(150);
    // "FEATURE" waits for the user: no time-out, here the handler's pause.
    QCOMPARE(waiting.performRequest("FEATURE", list), 0);
  }

  void clientRefusesHostileReplies_data()
  {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("4 GB length") << u32(0xffffffff);
    // A complete frame with a correct total of 8: result 0, then a count with no elements behind
    // it.
    QTest::newRow("overrunning count") << frameOf(u32(0) + u32(0x10000000));
    // Ten bytes are the total, the result and half of the count; the rest never comes.
    QTest::newRow("truncated") << vexcomm::encodeReply({0, {"abcdef"}}).left(10);
  }

  void clientRefusesHostileReplies()
  {
    QFETCH(QByteArray, reply);
    RawServer peer(reply, 400);
    // No credentials are set, so connect() sends no "AUTH" and the peer's prepared bytes answer
    // the request below.
    VEXCommClient client(peer.port);
    QVERIFY(client.connect());
    const qint64 before = residentKb();
    VEXObsoleteStringArrayImp list;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(client.performRequest("HITCOUNT", list), int(VEXCommRequestProtocol::FailureResult));
    QVERIFY(timer.elapsed() < 3000);
    QVERIFY(!client.isConnected());
    QVERIFY(residentKb() - before < 50 * 1024);
    QMutexLocker lock(&m_logMutex);
    QVERIFY(!m_log.isEmpty());
  }

  void listensOnLoopbackOnly()
  {
    ServedServer served;
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    QVERIFY(tcp.open(QIODevice::ReadOnly));
    const QByteArray local =
        "0100007F:" + QByteArray::number(served.server.port(), 16).toUpper().rightJustified(4, '0');
    const QByteArray any =
        "00000000:" + QByteArray::number(served.server.port(), 16).toUpper().rightJustified(4, '0');
    const QByteArray table = tcp.readAll();
    QVERIFY(table.contains(local));
    QVERIFY(!table.contains(any));
  }

  // A resume that comes before the thread waits is kept, every time.
  void resumeBeforeSuspendIsKept()
  {
    // Between setting ready and waiting in suspend() there is a short gap that resume() may or may
    // not hit; many rounds make it likely that both orders occur.
    for (int round = 0; round < 300; ++round) {
      SuspendingThread thread;
      thread.start();
      while (!thread.ready)
        QThread::yieldCurrentThread();
      thread.resume();
      // A lost resume would leave the thread waiting and make this return false after 2 s.
      QVERIFY(thread.wait(2000));
      QVERIFY(thread.done);
    }
  }

  // Numbered stops: only an answer to the open stop releases it, once; an
  // answer to an earlier stop or a repeated one is dropped and the thread
  // stays at its stop until the right answer comes.
  void onlyTheOpenStopsAnswerResumes()
  {
    struct StopThread : QVEXSelfSuspendibleThread
    {
      void run() override
      {
        // The number is stored before suspending, so the test can read it while the thread is
        // stopped.
        first = beginStop();
        suspend();
        second = beginStop();
        suspend();
      }
      std::atomic<quint64> first{0};
      std::atomic<quint64> second{0};
    } thread;
    thread.start();
    QTRY_VERIFY(thread.isSuspended() && thread.first != 0);
    const quint64 first = thread.first;
    // Neither 0 nor a number not yet given out may release the stop, and after both refusals it
    // must still be pending.
    QVERIFY(!thread.resumeStop(0));
    QVERIFY(!thread.resumeStop(first + 1));
    QVERIFY(thread.isStopPending(first));
    QVERIFY(thread.resumeStop(first));
    // Waiting for second first matters: just after the release the thread may still look suspended
    // from its first stop.
    QTRY_VERIFY(thread.second != 0 && thread.isSuspended());
    QVERIFY(!thread.resumeStop(first));
    QVERIFY(!thread.isStopPending(first));
    QVERIFY(thread.isStopPending(thread.second));
    // Gives a thread released by mistake time to run on, so that the next check would notice.
    QTest::qWait(20);
    QVERIFY(thread.isSuspended());
    QVERIFY(thread.resumeStop(thread.second));
    // The answer used up the stop, so a repeat is refused whether or not the thread has finished
    // yet.
    QVERIFY(!thread.resumeStop(thread.second));
    QVERIFY(thread.wait(2000));
  }

  void destructorReleasesASuspendedThread()
  {
    auto* thread = new SuspendingThread;
    thread->start();
    // Deleting only once the thread is really waiting makes sure the destructor has a suspended
    // thread to release.
    QTRY_VERIFY(thread->isSuspended());
    QElapsedTimer timer;
    timer.start();
    delete thread;
    QVERIFY(timer.elapsed() < 2000);
  }

private:
  QMutex m_logMutex;
  QStringList m_log;
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestVexComm)
#include "tst_vexcomm.moc"
