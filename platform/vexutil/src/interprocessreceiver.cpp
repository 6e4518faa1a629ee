#include "vexutil/interprocessreceiver.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInterprocess, "vexutil.interprocess")

namespace vexutil {

namespace {

// What the operating system hands Qt per socket before the receiver takes
// it: a hostile sender cannot make Qt buffer more than this ahead.
constexpr qint64 kSocketReadBuffer = 256 * 1024;

QString newServerName()
{
  static QAtomicInteger<int> serial;
  return QStringLiteral("vexcount-%1-%2-%3")
      .arg(QCoreApplication::applicationPid())
      .arg(serial.fetchAndAddRelaxed(1) + 1)
      .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

// The sockets of servers whose process was killed or crashed stay behind
// in the socket folder: those of this user whose process is gone go.
void removeDeadServerSockets()
{
  const QDir folder(QDir::tempPath());
  const QFileInfoList entries =
      folder.entryInfoList({QStringLiteral("vexcount-*")}, QDir::System | QDir::Files | QDir::Hidden);
  for (const QFileInfo& entry : entries) {
    const qint64 pid = entry.fileName().section(QLatin1Char('-'), 1, 1).toLongLong();
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
      continue;
    struct stat st;
    const QByteArray path = QFile::encodeName(entry.filePath());
    if (::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(path.constData());
  }
}

// One connection's frame in progress.
struct Frame
{
  QByteArray header;    // up to 4 bytes of the length
  QByteArray payload;   // the bytes of the payload received so far
  quint32 expected = 0; // the payload's length, once the header is complete
  bool inPayload = false;
};

// Lives on the receiver's thread; every member runs there.
class Server : public QObject
{
public:
  Server(InterprocessReceiver::Callback callback, InterprocessReceiver::ErrorCallback onError)
      : callback_(std::move(callback)), onError_(std::move(onError))
  {}

  bool start()
  {
    stop();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    removeDeadServerSockets();
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (server_->listen(newServerName())) {
        QObject::connect(server_, &QLocalServer::newConnection, this, [this] { accept(); });
        return true;
      }
    }
    qCWarning(lcInterprocess, "Feature-count server could not listen: %s",
              qPrintable(server_->errorString()));
    delete server_;
    server_ = nullptr;
    return false;
  }

  void stop()
  {
    const auto sockets = frames_.keys();
    frames_.clear();
    buffered_ = 0;
    // Later: stop may run inside a socket's own signal (a callback that
    // closes the receiver); the Server deletes what is left when it goes.
    for (QLocalSocket* socket : sockets) {
      socket->disconnect(this);
      socket->abort();
      socket->deleteLater();
    }
    if (server_) {
      server_->close();
      server_->deleteLater();
      server_ = nullptr;
    }
  }

  QString fullName() const { return server_ ? server_->fullServerName() : QString(); }

  void setLimits(int maxConnections, qint64 maxBufferedBytes)
  {
    maxConnections_ = qMax(1, maxConnections);
    maxBufferedBytes_ = qMax<qint64>(1, maxBufferedBytes);
  }

private:
  void report(const QString& error)
  {
    qCWarning(lcInterprocess, "%s", qPrintable(error));
    if (onError_)
      onError_(error);
  }

  // Closes a connection with what it held.
  void abandon(QLocalSocket* socket)
  {
    const auto it = frames_.find(socket);
    if (it != frames_.end()) {
      buffered_ -= it->payload.size();
      frames_.erase(it);
    }
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }

  void accept()
  {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      if (frames_.size() >= maxConnections_) {
        // Counted, not logged one by one: a flood gives one line per burst.
        ++refusedInBurst_;
        socket->abort();
        socket->deleteLater();
        continue;
      }
      socket->setParent(this);
      socket->setReadBufferSize(kSocketReadBuffer);
      frames_.insert(socket, Frame{});
      QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
      QObject::connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
      if (socket->bytesAvailable() > 0)
        read(socket);
    }
    if (refusedInBurst_ > 0) {
      report(QStringLiteral("Feature-count connection(s) refused: %1 closed at once, since %2 connections "
                            "are open (at most %2).")
                 .arg(refusedInBurst_)
                 .arg(maxConnections_));
      refusedInBurst_ = 0;
    }
  }

  void drop(QLocalSocket* socket)
  {
    const auto it = frames_.find(socket);
    if (it == frames_.end())
      return;
    buffered_ -= it->payload.size();
    frames_.erase(it);
    socket->deleteLater();
  }

  void read(QLocalSocket* socket)
  {
    // Reads only what the current frame still needs, so nothing is held
    // beyond the bytes of one frame that have actually arrived.
    for (;;) {
      // Looked up again after each callback, which may have closed the receiver.
      const auto it = frames_.find(socket);
      if (it == frames_.end())
        return;
      Frame& frame = *it;
      if (!frame.inPayload) {
        frame.header += socket->read(4 - frame.header.size());
        if (frame.header.size() < 4)
          return;
        frame.expected = qFromBigEndian<quint32>(frame.header.constData());
        frame.header.clear();
        if (frame.expected > InterprocessReceiver::kMaxPayloadBytes) {
          const QString error = QStringLiteral("Feature-count frame of %1 bytes refused (at most %2 bytes); "
                                               "its connection was closed.")
                                    .arg(frame.expected)
                                    .arg(InterprocessReceiver::kMaxPayloadBytes);
          abandon(socket);
          report(error);
          return;
        }
        frame.inPayload = true;
      }
      // Only what has arrived: QIODevice::read(n) would first allocate all n
      // bytes, whatever the frame announced. The buffer grows with the bytes
      // received (at most twice their size), never to the announced size.
      const qint64 missing = qint64(frame.expected) - frame.payload.size();
      const qint64 available = qMin(missing, socket->bytesAvailable());
      if (available > 0 && buffered_ + available > maxBufferedBytes_) {
        // Unfinished frames of all connections together stay bounded: the
        // one that would pass the bound goes, the others go on.
        const QString error = QStringLiteral("Feature-count connection closed: its unfinished frame would "
                                             "take the bytes held for all connections past %1.")
                                  .arg(maxBufferedBytes_);
        abandon(socket);
        report(error);
        return;
      }
      if (available > 0) {
        const qsizetype had = frame.payload.size();
        if (frame.payload.capacity() < had + available)
          frame.payload.reserve(qMin(qsizetype(frame.expected), qMax(had + available, 2 * had)));
        frame.payload.resize(had + qsizetype(available));
        const qint64 got = socket->read(frame.payload.data() + had, available);
        frame.payload.resize(had + qsizetype(qMax<qint64>(got, 0)));
        buffered_ += qMax<qint64>(got, 0);
        if (got <= 0)
          return;
      }
      if (frame.payload.size() < qsizetype(frame.expected))
        return;
      buffered_ -= frame.payload.size();
      const QByteArray payload = std::move(frame.payload);
      frame.payload = QByteArray();
      frame.inPayload = false;
      callback_(reinterpret_cast<const unsigned char*>(payload.constData()),
                static_cast<unsigned long>(payload.size()));
    }
  }

  InterprocessReceiver::Callback callback_;
  InterprocessReceiver::ErrorCallback onError_;
  QLocalServer* server_ = nullptr;
  QHash<QLocalSocket*, Frame> frames_;
  int maxConnections_ = InterprocessReceiver::kMaxConnections;
  qint64 maxBufferedBytes_ = InterprocessReceiver::kMaxBufferedBytes;
  qint64 buffered_ = 0; // payload bytes held in frames_
  int refusedInBurst_ = 0;
};

} // namespace

struct InterprocessReceiver::Private
{
  QThread thread;
  Server* server = nullptr;
  mutable QMutex mutex;
  QString fullName; // under mutex

  // Runs f on the receiver's thread and waits for it.
  template <typename F>
  void onThread(F&& f)
  {
    if (QThread::currentThread() == &thread)
      f();
    else
      QMetaObject::invokeMethod(server, std::forward<F>(f), Qt::BlockingQueuedConnection);
  }

  bool start()
  {
    QString name;
    onThread([&] {
      if (server->start())
        name = server->fullName();
    });
    QMutexLocker lock(&mutex);
    fullName = name;
    return !name.isEmpty();
  }
};

InterprocessReceiver::InterprocessReceiver(Callback callback, ErrorCallback onError)
    : d(std::make_unique<Private>())
{
  d->thread.setObjectName(QStringLiteral("vexutil::InterprocessReceiver"));
  d->server = new Server(std::move(callback), std::move(onError));
  d->server->moveToThread(&d->thread);
  d->thread.start();
  d->start();
}

InterprocessReceiver::~InterprocessReceiver()
{
  d->onThread([this] { d->server->stop(); });
  d->thread.quit();
  d->thread.wait();
  delete d->server;
}

tmk::ex::UString<> InterprocessReceiver::fullServerName() const
{
  QMutexLocker lock(&d->mutex);
  return tmk::ex::UString<>(d->fullName);
}

bool InterprocessReceiver::isListening() const
{
  QMutexLocker lock(&d->mutex);
  return !d->fullName.isEmpty();
}

bool InterprocessReceiver::listen(int)
{
  if (isListening())
    return true;
  return d->start();
}

void InterprocessReceiver::setLimits(int maxConnections, qint64 maxBufferedBytes)
{
  d->onThread(
      [this, maxConnections, maxBufferedBytes] { d->server->setLimits(maxConnections, maxBufferedBytes); });
}

void InterprocessReceiver::close()
{
  d->onThread([this] { d->server->stop(); });
  QMutexLocker lock(&d->mutex);
  d->fullName.clear();
}

} // namespace vexutil
