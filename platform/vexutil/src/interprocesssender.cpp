/*
 * Sends byte frames over a local socket that is opened by the first send. send() puts the length
 * in front of the payload and passes the frame to sendRaw(), which returns once the socket has no
 * bytes left to write. The calls block, with each wait bounded by the timeout, and a failed send
 * returns false with the reason in error_.
 */
#include "vexutil/interprocesssender.h"

#include <QLocalSocket>
#include <QtEndian>

namespace vexutil {

InterprocessSender::InterprocessSender(const QString& serverName, int timeoutMs)
    : serverName_(serverName), timeoutMs_(timeoutMs)
{}

InterprocessSender::~InterprocessSender() { disconnect(); }

bool InterprocessSender::ensureConnected()
{
  // One connection: once the receiver has closed it, sending fails rather
  // than starting over on a new one.
  if (socket_) {
    if (socket_->state() == QLocalSocket::ConnectedState)
      return true;
    error_ = QStringLiteral("The connection to %1 was closed").arg(serverName_);
    return false;
  }
  socket_ = std::make_unique<QLocalSocket>();
  socket_->connectToServer(serverName_, QIODevice::WriteOnly);
  if (!socket_->waitForConnected(timeoutMs_)) {
    error_ = socket_->errorString();
    // Without a socket the next send tries to connect again.
    socket_.reset();
    return false;
  }
  return true;
}

bool InterprocessSender::sendRaw(const QByteArray& bytes)
{
  if (!ensureConnected())
    return false;
  if (socket_->write(bytes) != bytes.size()) {
    error_ = socket_->errorString();
    return false;
  }
  // One wait may cover only part of the data, so the timeout applies to each round and not to the
  // whole send.
  while (socket_->bytesToWrite() > 0) {
    if (!socket_->waitForBytesWritten(timeoutMs_)) {
      error_ = socket_->errorString();
      return false;
    }
  }
  return true;
}

bool InterprocessSender::send(const QByteArray& payload)
{
  QByteArray frame(4, Qt::Uninitialized);
  // The length leaves out its own four bytes: a 5-byte payload is preceded by 00 00 00 05.
  qToBigEndian<quint32>(quint32(payload.size()), frame.data());
  frame += payload;
  return sendRaw(frame);
}

void InterprocessSender::disconnect()
{
  if (!socket_)
    return;
  if (socket_->state() == QLocalSocket::ConnectedState) {
    socket_->flush();
    socket_->disconnectFromServer();
    if (socket_->state() != QLocalSocket::UnconnectedState)
      socket_->waitForDisconnected(timeoutMs_);
  }
  socket_.reset();
}

} // namespace vexutil
