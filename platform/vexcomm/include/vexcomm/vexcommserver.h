#pragma once
// The serving end of the breakpoint channel: listens on 127.0.0.1 only and
// serves one authenticated connection at a time on the thread that calls
// it (the program's request thread, the engine's server thread).
//
// A connection must open with "AUTH" carrying the client identifier and the
// run's secret; a wrong secret, any other word first, or the auth time-out
// without "AUTH" closes it with a logged warning. Connections that have not
// authenticated yet are read side by side while the server waits for a
// client, so peers that stay silent or send half a frame never hold up one
// that authenticates; at most `maxPendingConnections` of them are kept
// (the oldest goes when another arrives), each with a small frame limit.
// The handler sees "AUTH" with the identifier only, never the secret.

#include "vexcomm/vexcommframe.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>

#include <atomic>
#include <vector>

class VEXCommRequestHandler;

class VEXCommServer
{
public:
  VEXCommServer(int flags, VEXCommRequestHandler* handler);
  ~VEXCommServer();
  VEXCommServer(const VEXCommServer&) = delete;
  VEXCommServer& operator=(const VEXCommServer&) = delete;

  // Non-zero on success; port 0 takes any free port.
  int listen(int port);
  int port() const { return m_port; }
  // The secret "AUTH" must carry; an empty secret refuses every client.
  void setSecret(const QByteArray& secret);
  // How long a new connection may take to send its whole "AUTH" (default
  // 1000 ms: a client sends it as soon as it is connected).
  void setAuthTimeout(int milliseconds) { m_authTimeoutMs = milliseconds; }
  int authTimeout() const { return m_authTimeoutMs; }
  // How many connections may wait for their "AUTH" at once (default 16).
  void setMaxPendingConnections(int count) { m_maxPending = count > 0 ? count : 1; }

  // Blocks until a client has connected and authenticated (true; the
  // handler has then served its "AUTH") or `close` is called (false).
  bool acceptConnection();
  // Reads one request of the authenticated connection, calls the handler,
  // writes the reply. False when the peer closed, the frame was refused, or
  // after a handler result of CleanDisconnectResult; the connection is then
  // dropped.
  bool handleRequest();
  // Closes the listening socket and the connection; wakes a thread blocked
  // in `acceptConnection` or `handleRequest`.
  void close();

  // Whether the current connection has authenticated.
  bool isAuthenticated() const { return m_authenticated; }

private:
  // A connection that has not authenticated yet.
  struct Pending
  {
    int fd = -1;
    vexcomm::FrameDecoder decoder{vexcomm::kMaxAuthFrameBytes};
    QDeadlineTimer deadline;
  };
  enum class PendingState
  {
    Waiting,
    Closed,
    Authenticated
  };

  void dropConnection();
  void dropPending();
  bool checkSecret(const QByteArray& offered) const;
  // Takes in the connections waiting at the listening socket.
  void admitPending();
  // Reads what a pending connection sent; at a whole frame, checks its
  // "AUTH" and serves it.
  PendingState readPending(Pending& pending);
  bool authenticate(int fd, const QByteArray& body);
  // Connections dropped because too many waited, or for their silence,
  // logged at most once a second each, with their number.
  void noteEvicted();
  void noteSilent();

  VEXCommRequestHandler* m_handler = nullptr;
  int m_listenFd = -1;
  std::atomic<int> m_connectionFd{-1};
  int m_wakePipe[2] = {-1, -1};
  int m_port = 0;
  int m_authTimeoutMs = 1000;
  int m_maxPending = 16;
  // Only the serving thread touches these.
  std::vector<Pending> m_pending;
  int m_evictedSinceLog = 0;
  QElapsedTimer m_evictionLog;
  int m_silentSinceLog = 0;
  QElapsedTimer m_silentLog;
  std::atomic<bool> m_closed{false};
  bool m_authenticated = false;
  mutable QMutex m_secretMutex;
  QByteArray m_secret;
};
