#pragma once
// The sending end of the feature-count channel: the engine stand-in sends
// its count payloads with it, tests send hand-made (also damaged) ones.
// Blocking calls on the calling thread; no event loop needed.

#include <QByteArray>
#include <QString>
#include <memory>

class QLocalSocket;

namespace vexutil {

class InterprocessSender
{
public:
  explicit InterprocessSender(const QString& serverName, int timeoutMs = 5000);
  // Flushes what was sent and disconnects.
  ~InterprocessSender();
  InterprocessSender(const InterprocessSender&) = delete;
  InterprocessSender& operator=(const InterprocessSender&) = delete;

  // Sends one frame (u32 big-endian length, then the payload), connecting
  // on first use; false when the server cannot be reached, the bytes could
  // not be written or the receiver closed the connection.
  bool send(const QByteArray& payload);
  // Sends the bytes as they are, without a frame (hand-made frames in tests).
  bool sendRaw(const QByteArray& bytes);
  // Closes the connection; the next send connects again.
  void disconnect();

  QString errorString() const { return error_; }

private:
  bool ensureConnected();

  QString serverName_;
  int timeoutMs_;
  std::unique_ptr<QLocalSocket> socket_;
  QString error_;
};

} // namespace vexutil
