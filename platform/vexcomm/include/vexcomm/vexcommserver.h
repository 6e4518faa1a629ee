#pragma once
// The serving end of the breakpoint channel: listens on 127.0.0.1 only and
// serves one connection at a time on the thread that calls it (the
// program's request thread, the engine's server thread).
//
// A connection must open with "AUTH" carrying the client identifier and the
// run's secret; a wrong secret, any other word first, or 5 s without "AUTH"
// closes it with a logged warning. The handler sees "AUTH" with the
// identifier only, never the secret.

#include "vexcomm/vexcommframe.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>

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
  // How long a new connection may stay silent before "AUTH" (default 5000 ms).
  void setAuthTimeout(int milliseconds) { m_authTimeoutMs = milliseconds; }

  // Blocks until a client connects (true) or `close` is called (false).
  bool acceptConnection();
  // Reads one request, calls the handler, writes the reply. False when the
  // peer closed, the frame was refused, authentication failed, or after a
  // handler result of CleanDisconnectResult; the connection is then dropped.
  bool handleRequest();
  // Closes the listening socket and the connection; wakes a thread blocked
  // in `acceptConnection` or `handleRequest`.
  void close();

  // Whether the current connection has authenticated.
  bool isAuthenticated() const { return m_authenticated; }

private:
  void dropConnection();
  bool checkSecret(const QByteArray& offered) const;

  VEXCommRequestHandler* m_handler = nullptr;
  int m_listenFd = -1;
  std::atomic<int> m_connectionFd{-1};
  int m_wakePipe[2] = {-1, -1};
  int m_port = 0;
  int m_authTimeoutMs = 5000;
  std::atomic<bool> m_closed{false};
  bool m_authenticated = false;
  mutable QMutex m_secretMutex;
  QByteArray m_secret;
};
