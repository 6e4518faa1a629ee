/*
 * Carries single framed messages between processes of one user over a local socket. privateFolder
 * supplies the guarded folder, listenPrivately opens the server, and send writes a frame and may
 * wait for an answer byte. On the other side FramedReceiver checks each peer, collects its bytes
 * as they arrive and ends every accepted connection in either messageReceived or receptionFailed.
 * Its pending_ table and pendingBytes_ total must change together, which finish() takes care of.
 */
#include "vexlocalchannel.h"

#include "seams/folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexipc {

QString defaultBaseFolder() { return platform::seams::Folders::tempFolder(); }

QString privateFolder(const QString& base)
{
  if (base.isEmpty())
    return {};
  const QString folder = QDir::cleanPath(base) + QStringLiteral("/ipc-%1").arg(::getuid());
  QDir().mkpath(base);
  const QByteArray native = QFile::encodeName(folder);
  // An existing folder is accepted at this point because the checks below judge its type, owner
  // and mode, whoever made it.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
    return {};
  struct stat st;
  // lstat: a symbolic link planted under the name is not followed.
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0077) != 0)
    return {};
  // A parent others may write to without the sticky bit would let them
  // swap the folder for their own.
  struct stat parent;
  const QByteArray parentNative = QFile::encodeName(QFileInfo(folder).path());
  if (::stat(parentNative.constData(), &parent) != 0)
    return {};
  if (parent.st_uid != ::getuid() && (parent.st_mode & 0022) && !(parent.st_mode & S_ISVTX))
    return {};
  return folder;
}

bool peerIsCurrentUser(const QLocalSocket* socket)
{
  if (!socket)
    return false;
  const qintptr fd = socket->socketDescriptor();
  if (fd < 0)
    return false;
#ifdef SO_PEERCRED
  struct ucred cred;
  socklen_t length = sizeof(cred);
  if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof(cred))
    return false;
  return cred.uid == ::getuid();
#else
  // Without SO_PEERCRED the peer's user cannot be told, so every connection is refused.
  return false;
#endif
}

QByteArray frame(const QByteArray& body)
{
  QByteArray out(4, '\0');
  // A body of 5 bytes becomes 00 00 00 05 followed by those 5 bytes.
  qToBigEndian<quint32>(quint32(body.size()), out.data());
  out.append(body);
  return out;
}

bool listenPrivately(QLocalServer* server, const QString& name)
{
  if (!server || name.isEmpty())
    return false;
  // The option takes effect when the socket is created, so it has to be set before listen.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (server->listen(name))
    return true;
  // Only the lock holder gets here, so a socket file under the name was
  // left behind by an instance that did not shut down.
  QLocalServer::removeServer(name);
  return server->listen(name);
}

SendResult send(const QString& name, const QByteArray& body, int connectMs, int writeMs, bool acknowledge)
{
  QLocalSocket socket;
  socket.connectToServer(name, QIODevice::ReadWrite);
  if (!socket.waitForConnected(connectMs))
    return SendResult::NotConnected;
  const QByteArray bytes = frame(body);
  socket.write(bytes);
  QElapsedTimer clock;
  clock.start();
  while (socket.bytesToWrite() > 0) {
    // Each wait gets only what is left of writeMs, so a peer that reads slowly cannot stretch the
    // total.
    const int left = writeMs - int(clock.elapsed());
    if (left <= 0 || !socket.waitForBytesWritten(left))
      break;
  }
  if (socket.bytesToWrite() > 0)
    return SendResult::NotWritten;
  if (acknowledge) {
    // The answer shares the clock with the write: after 300 of 1000 ms spent writing, 700 remain.
    while (socket.bytesAvailable() < 1) {
      const int left = writeMs - int(clock.elapsed());
      if (left <= 0 || !socket.waitForReadyRead(left))
        return SendResult::NotWritten;
    }
    if (socket.read(1) != QByteArray(1, '\1'))
      return SendResult::NotWritten;
  }
  socket.disconnectFromServer();
  return SendResult::Written;
}

FramedReceiver::FramedReceiver(QLocalServer* server, int deadlineMs, quint32 maxBytes, bool acknowledge,
                               QObject* parent)
    : QObject(parent ? parent : server), server_(server), deadlineMs_(deadlineMs), maxBytes_(maxBytes),
      acknowledge_(acknowledge)
{
  if (server_)
    connect(server_, &QLocalServer::newConnection, this, &FramedReceiver::onNewConnection);
}

void FramedReceiver::onNewConnection()
{
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QLocalSocket* socket = server_->nextPendingConnection())
    adopt(socket);
}

void FramedReceiver::adopt(QLocalSocket* socket)
{
  if (!socket)
    return;
  if (!peerIsCurrentUser(socket)) {
    drop(socket, QStringLiteral("the peer runs as another user"));
    return;
  }
  if (pending_.size() >= kMaxPendingConnections) {
    drop(socket, QStringLiteral("%1 messages are already arriving").arg(pending_.size()));
    return;
  }
  Pending& p = pending_[socket];
  // As a child of the socket, the timer is deleted with it.
  p.deadline = new QTimer(socket);
  p.deadline->setSingleShot(true);
  connect(p.deadline, &QTimer::timeout, this,
          [this, socket] { drop(socket, QStringLiteral("the message did not arrive in time")); });
  p.deadline->start(deadlineMs_);
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
  connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
    if (pending_.contains(socket)) {
      // Whatever is still buffered may complete the message.
      onReadyRead(socket);
      if (pending_.contains(socket))
        drop(socket, QStringLiteral("the peer closed the connection early"));
    }
  });
  // Bytes that came before readyRead was connected would raise no further signal, so they are read
  // now.
  if (socket->bytesAvailable() > 0)
    onReadyRead(socket);
}

void FramedReceiver::onReadyRead(QLocalSocket* socket)
{
  auto it = pending_.find(socket);
  if (it == pending_.end()) {
    // A connection carries one message; anything after it is ignored.
    socket->readAll();
    return;
  }
  Pending& p = it.value();
  // The length itself may arrive in pieces; until all 4 bytes are there, nothing is decoded.
  if (p.data.size() < 4) {
    p.data.append(socket->read(4 - p.data.size()));
    if (p.data.size() < 4)
      return;
    const quint32 length = qFromBigEndian<quint32>(p.data.constData());
    if (length > maxBytes_) {
      drop(socket,
           QStringLiteral("the message of %1 bytes is over the limit of %2").arg(length).arg(maxBytes_));
      return;
    }
    // The whole announced length is reserved up front: four messages of the largest size fill the
    // limit, and a fifth is refused until one ends.
    if (pendingBytes_ + length > kMaxPendingBytes) {
      drop(socket,
           QStringLiteral("the messages arriving would add up to over %1 bytes").arg(kMaxPendingBytes));
      return;
    }
    p.announced = length;
    pendingBytes_ += length;
  }
  const quint32 length = qFromBigEndian<quint32>(p.data.constData());
  // With a length of 10 and 9 bytes held, 4 are the header and 5 the body, so 5 are missing.
  // Reading no more than that keeps later bytes out of the message. A length of 0 completes at
  // once with an empty body.
  const qint64 missing = qint64(length) - (p.data.size() - 4);
  if (missing > 0)
    p.data.append(socket->read(missing));
  if (p.data.size() - 4 < qint64(length))
    return;
  // The body is copied out first because finish() erases the entry that p refers to.
  const QByteArray body = p.data.mid(4, length);
  finish(socket);
  if (acknowledge_) {
    socket->write(QByteArray(1, '\1'));
    socket->flush();
  }
  socket->disconnectFromServer();
  emit messageReceived(body);
}

void FramedReceiver::finish(QLocalSocket* socket)
{
  auto it = pending_.find(socket);
  if (it == pending_.end())
    return;
  if (it->deadline)
    it->deadline->stop();
  // Returns the reservation; it is 0 for a connection dropped before its length was accepted.
  pendingBytes_ -= it->announced;
  pending_.erase(it);
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater, Qt::UniqueConnection);
  // A socket already disconnected will not signal it again, so its deletion is scheduled directly.
  if (socket->state() == QLocalSocket::UnconnectedState)
    socket->deleteLater();
}

void FramedReceiver::drop(QLocalSocket* socket, const QString& reason)
{
  // The entry goes first, so the disconnected signal that abort() may raise finds nothing pending
  // and does not report a second failure.
  finish(socket);
  socket->abort();
  socket->deleteLater();
  emit receptionFailed(reason);
}

} // namespace vexipc
