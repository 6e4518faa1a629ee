#pragma once
// A private local channel between processes of one user: the socket lives in
// a folder only that user can enter, accepted peers must run as that user,
// and every connection carries one framed message (a 4-byte big-endian
// length, then the bytes) of bounded size that must arrive within a
// deadline. Whoever holds the instance lock may remove a stale socket file.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace vexipc {

// The largest message a receiver accepts; longer announced lengths are
// refused before anything is allocated.
constexpr quint32 kMaxMessageBytes = 1u << 20;
// What all messages still arriving at one receiver may add up to, and how
// many may arrive at once: many connections of the largest message each
// must not add up to more.
constexpr qint64 kMaxPendingBytes = 4 * qint64(kMaxMessageBytes);
constexpr int kMaxPendingConnections = 16;

// The stand-ins' temporary folder: $VEX_STANDIN_TEMP_DIR, else the user's
// own private <system temp>/vex-<user> (or a fresh private one).
QString defaultBaseFolder();

// <base>/ipc-<uid>, created with mode 0700. "" when it cannot be made or is
// not a folder owned by this user that nobody else may enter (another user
// made it first, or loosened it): no channel is offered then.
QString privateFolder(const QString& base = defaultBaseFolder());

// True when the peer of a connected socket runs as this process's user.
bool peerIsCurrentUser(const QLocalSocket* socket);

// The frame of one message.
QByteArray frame(const QByteArray& body);

// Removes a socket file left by a crashed instance and listens with access
// for this user only. Call only while holding the instance lock.
bool listenPrivately(QLocalServer* server, const QString& name);

enum class SendResult
{
  NotConnected,
  Written,
  NotWritten
};

// Connects, writes one framed message and, with acknowledge set, waits for
// the one-byte answer of a receiver that acknowledges. Each wait is bounded.
SendResult send(const QString& name, const QByteArray& body, int connectMs, int writeMs,
                bool acknowledge = false);

// Reads one framed message per accepted connection without blocking the
// event loop. A peer of another user, a length over the limit, a peer that
// stays silent or trickles past the deadline, one that closes early, or one
// past kMaxPendingConnections or kMaxPendingBytes is dropped with
// receptionFailed; the server goes on serving.
class FramedReceiver : public QObject
{
  Q_OBJECT
public:
  FramedReceiver(QLocalServer* server, int deadlineMs = 2000, quint32 maxBytes = kMaxMessageBytes,
                 bool acknowledge = false, QObject* parent = nullptr);

  // Takes over a connection (for servers whose owner accepts them itself).
  void adopt(QLocalSocket* socket);

signals:
  void messageReceived(const QByteArray& body);
  void receptionFailed(const QString& reason);

private:
  struct Pending
  {
    QByteArray data;
    QTimer* deadline = nullptr;
    qint64 announced = 0; // counted in pendingBytes_
  };
  void onNewConnection();
  void onReadyRead(QLocalSocket* socket);
  void drop(QLocalSocket* socket, const QString& reason);
  void finish(QLocalSocket* socket);

  QLocalServer* server_;
  int deadlineMs_;
  quint32 maxBytes_;
  bool acknowledge_;
  QHash<QLocalSocket*, Pending> pending_;
  qint64 pendingBytes_ = 0;
};

} // namespace vexipc
