#pragma once
// Test seam: a loopback stand-in for the engine's end of the breakpoint
// channel. It authenticates with the program's debugger, announces a server
// of its own, sends "FEATURE" stops and "DISC", and records the requests the
// program sends back ("MODE", "HITCOUNT", "HITCOUNT_REPORT", "STATE",
// "UPDATE"). It also lets tests send hostile frames.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

class VEXCommClient;
class VEXCommServer;

namespace platform::seams {

class FakeEngineDebugClient
{
public:
  // `debugPort` is the program's debugger port, `secret` the run's secret.
  FakeEngineDebugClient(int debugPort, const QByteArray& secret);
  ~FakeEngineDebugClient();
  FakeEngineDebugClient(const FakeEngineDebugClient&) = delete;
  FakeEngineDebugClient& operator=(const FakeEngineDebugClient&) = delete;

  // Connects to the debugger and sends "AUTH" with the identifier and the
  // secret (or `secretOverride` when not null); the debugger's result.
  int authenticate(const QByteArray& clientId = "vexengine", const QByteArray* secretOverride = nullptr);
  // Opens this fake's own server and sends "SERVER_PORT" with its port.
  int sendServerPort();
  // One stop: feature text, side-car base name, breakpoint id, then the
  // optional definition name and arguments. Blocks until the program
  // answers (no time-out, as the engine waits for the user).
  int sendFeature(const QList<QByteArray>& arguments);
  // The same on a thread of its own; `featureDone` tells when it returned.
  void sendFeatureAsync(const QList<QByteArray>& arguments);
  bool featureDone() const { return m_featureDone.load(); }
  int featureResult() const { return m_featureResult.load(); }
  // Waits for the asynchronous "FEATURE" to return; false on time-out.
  bool waitFeatureDone(int milliseconds);
  // Any request, for the refusal cases; the reply lands in `reply`.
  int sendRequest(const QByteArray& word, const QList<QByteArray>& arguments,
                  QList<QByteArray>* reply = nullptr);
  int sendDisc();
  // Drops the connection to the debugger, as a killed engine would.
  void dropConnection();
  // Writes raw bytes on a fresh connection to `port` and reports whether
  // the peer closed it within `milliseconds`.
  static bool peerClosesAfter(int port, const QByteArray& bytes, int milliseconds);

  // The answers this fake's server gives.
  void setHitCounts(const QMap<QByteArray, int>& counts);
  // A "HITCOUNT_REPORT" answer as given, pairs or not.
  void setRawHitCountReport(const QList<QByteArray>& elements);
  // Requests the program sent: the word, then the arguments.
  QList<QStringList> receivedRequests() const;
  QStringList modeRequests() const;
  int serverPort() const;
  // Milliseconds for calls other than "FEATURE" (default 5000).
  void setTimeout(int milliseconds);

private:
  class Handler;
  friend class Handler;
  void record(const QStringList& request);
  void waitAsync();

  int m_debugPort = 0;
  QByteArray m_secret;
  std::unique_ptr<VEXCommClient> m_client;
  std::unique_ptr<Handler> m_handler;
  std::unique_ptr<VEXCommServer> m_server;
  std::thread m_serverThread;
  std::thread m_featureThread;
  std::atomic<bool> m_featureDone{false};
  std::atomic<int> m_featureResult{0};
  mutable QMutex m_mutex;
  QList<QStringList> m_received;
  QMap<QByteArray, int> m_hitCounts;
  QList<QByteArray> m_rawReport;
  bool m_useRawReport = false;
  int m_timeoutMs = 5000;
};

// Other local peers on a port: `count` connections, each silent or having
// sent `bytes` (half a frame, say), kept open and opened again whenever the
// server closes one, on a thread of its own, until destroyed.
class HeldConnections
{
public:
  HeldConnections(int port, int count, const QByteArray& bytes = QByteArray());
  ~HeldConnections();
  HeldConnections(const HeldConnections&) = delete;
  HeldConnections& operator=(const HeldConnections&) = delete;

  // How many connections were opened so far, first ones and new ones.
  int opened() const { return m_opened.load(); }

private:
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_opened{0};
  std::thread m_thread;
};

} // namespace platform::seams
