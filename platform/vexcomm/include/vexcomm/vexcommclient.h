#pragma once
// The calling end of the breakpoint channel: one connection to a server on
// 127.0.0.1. Calls are serialised by a mutex (the GUI thread and the
// program's request thread share one client) and time out after 5000 ms,
// except "FEATURE", which waits for the user.

#include "vexcomm/vexcommframe.h"
#include "vexcomm/vexcommrequestprotocol.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>

namespace vex::v1_1 {
class IStringArray;
}

class VEXCommClient
{
public:
  explicit VEXCommClient(int port);
  ~VEXCommClient();
  VEXCommClient(const VEXCommClient&) = delete;
  VEXCommClient& operator=(const VEXCommClient&) = delete;

  // The identifier and secret `connect` authenticates with; without them
  // `connect` sends no "AUTH".
  void setCredentials(const QByteArray& clientId, const QByteArray& secret);
  // Connects to 127.0.0.1 and, with credentials, authenticates; false when
  // either fails (the client is then not connected).
  bool connect();
  bool isConnected() const { return m_fd.load() >= 0; }
  // The peer's result, TimeoutResult after the time-out (the connection is
  // then closed, since a late reply would answer the wrong request), or
  // FailureResult when not connected or the reply frame is refused.
  int performRequest(const char* word, vex::v1_1::IStringArray& argumentsAndReply);
  // Milliseconds; 0 waits without limit.
  void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
  int timeout() const { return m_timeoutMs; }
  int port() const { return m_port; }
  // Closes the connection; a call blocked on another thread returns.
  void disconnect();

private:
  int m_port = 0;
  std::atomic<int> m_fd{-1};
  std::atomic<int> m_timeoutMs{5000};
  QByteArray m_clientId;
  QByteArray m_secret;
  QMutex m_mutex;
};
