/*
 * Turns the raw output of a process, and of clients of a local server, into log lines for
 * QVEXLogManager. feed() keeps one unfinished line per stream; complete lines go through
 * takeLine() into pending_, and flush() logs them as a batch. Streams, batch, timer and server
 * have no lock, so while the watcher's thread runs they are used there only. endStream() must
 * follow a stream's last feed(), or a last line without a line end is not logged.
 */
#include "qvexlog/qvexlogwatcher.h"

#include "qvexlog/qvexlogmanager.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutexLocker>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

const QString kStatusPrefix = QStringLiteral("#STATUS ");
// A batch this long goes out at once rather than waiting for the timer.
constexpr int kMaxBatchLines = 1000;

struct LevelTag
{
  const char* tag;
  int level;
};
// ui::core::LogLevel values: statistics are shown as headings.
constexpr LevelTag kLevels[] = {{"INFORM", 4}, {"WARN", 6}, {"ERROR", 7}, {"STATS", 5}, {"DEBUG", 1}};

// The bytes without a trailing, incomplete UTF-8 sequence.
QByteArray cutAtCharacterEnd(const QByteArray& bytes)
{
  // A UTF-8 character has at most three continuation bytes, so three steps back reach its lead
  // byte. For "ab" followed by E2 82 the lead is at 2 and asks for 3 bytes; 2 + 3 exceeds the size
  // of 4, so only "ab" stays.
  qsizetype lead = bytes.size() - 1;
  for (int back = 0; lead >= 0 && back < 3 && (uchar(bytes.at(lead)) & 0xC0) == 0x80; ++back)
    --lead;
  if (lead < 0)
    return bytes;
  const uchar c = uchar(bytes.at(lead));
  const int length = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 1;
  return lead + length > bytes.size() ? bytes.left(lead) : bytes;
}

} // namespace

QVEXLogWatcher::QVEXLogWatcher(QProcess* process, const QString& text) : process_(process), text_(text) {}

QVEXLogWatcher::~QVEXLogWatcher()
{
  // The process outlives the watcher in the runner: its signals must not
  // reach a deleted watcher.
  for (const QMetaObject::Connection& c : std::as_const(processConnections_))
    QObject::disconnect(c);
  QObject::disconnect(threadEnd_);
  if (!pending_.isEmpty())
    QVEXLogManager::instance()->logLines(pending_, sourceName);
}

void QVEXLogWatcher::watchThreadEnd()
{
  // The timer, the server and its connections live on the watcher's
  // thread: they are wound up there when it ends, before the runner
  // deletes the watcher from its own thread.
  if (!threadEnd_)
    threadEnd_ = connect(
        thread(), &QThread::finished, this,
        [this] {
          // The direct connection runs this on the ending thread itself; a queued call would wait
          // for an event loop that has already stopped.
          flush();
          stopServer();
        },
        Qt::DirectConnection);
}

void QVEXLogWatcher::listen()
{
  // Listening again replaces the old connections, so the end of a run is not forwarded twice.
  for (const QMetaObject::Connection& c : std::as_const(processConnections_))
    QObject::disconnect(c);
  processConnections_.clear();
  QProcess* process = process_.data();
  if (!process)
    return;
  // The process as context: it is read on its own thread, never across threads.
  processConnections_ << connect(process, &QProcess::readyReadStandardOutput, process, [this] {
    forwardFromProcess(StandardOutput, false);
  }) << connect(process, &QProcess::readyReadStandardError, process, [this] {
    forwardFromProcess(StandardError, false);
  }) << connect(process, &QProcess::finished, process, [this] {
    forwardFromProcess(StandardOutput, true);
    forwardFromProcess(StandardError, true);
  });
}

void QVEXLogWatcher::forwardFromProcess(int channel, bool ended)
{
  QProcess* process = process_.data();
  if (!process)
    return;
  const QByteArray bytes =
      channel == StandardOutput ? process->readAllStandardOutput() : process->readAllStandardError();
  // The end goes through even without bytes, because it completes a partial line left by earlier
  // chunks.
  if (bytes.isEmpty() && !ended)
    return;
  // Splitting, decoding and logging happen on the watcher's thread.
  QMetaObject::invokeMethod(
      this,
      [this, channel, bytes, ended] {
        // Queued calls from one thread run in the order they were made, so the chunks stay in
        // sequence and the end comes last.
        if (!bytes.isEmpty())
          feed(channel, bytes);
        if (ended)
          endStream(channel);
      },
      Qt::QueuedConnection);
}

void QVEXLogWatcher::feed(qintptr stream, const QByteArray& bytes)
{
  // The process channels use the keys -1 and -2, connections their socket's address, so parts of
  // lines from different streams never mix.
  Stream& s = streams_[stream];
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype lineEnd = bytes.indexOf('\n', start);
    const qsizetype end = lineEnd < 0 ? bytes.size() : lineEnd;
    if (!s.dropping) {
      // partial never exceeds kMaxLineBytes, so room is not negative. With 16380 bytes held and 10
      // more before the line end, room is 4: four bytes are added, the line is taken, and the
      // other six are dropped.
      const qsizetype room = kMaxLineBytes - s.partial.size();
      if (end - start <= room) {
        s.partial.append(bytes.constData() + start, end - start);
      } else {
        s.partial.append(bytes.constData() + start, room);
        takeLine(cutAtCharacterEnd(s.partial) + QByteArrayLiteral("\xE2\x80\xA6"));
        s.partial.clear();
        s.dropping = true;
      }
    }
    // Without a line end, the partial line or the dropping flag carries over to the next chunk:
    // "ab\ncd" takes "ab" and keeps "cd".
    if (lineEnd < 0)
      break;
    if (s.dropping)
      s.dropping = false; // the cut line was taken already
    else
      takeLine(s.partial);
    s.partial.clear();
    start = lineEnd + 1;
  }
}

void QVEXLogWatcher::endStream(qintptr stream)
{
  const auto it = streams_.constFind(stream);
  if (it != streams_.cend()) {
    // A last line without a line end still counts.
    if (!it->dropping && !it->partial.isEmpty())
      takeLine(it->partial);
    // The next run of the process, or a new socket at the same address, then starts with no
    // leftover text or flag.
    streams_.erase(it);
  }
  flush();
}

QVEXLogEvent::Line QVEXLogWatcher::parseLine(const QByteArray& raw)
{
  QString text = QString::fromUtf8(raw.endsWith('\r') ? raw.chopped(1) : raw);
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
      c = QChar::ReplacementCharacter;
  }
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  // "WARN|disk" gives "disk" at level 6. "foo|bar", the lower-case "warn|disk" and a line that
  // begins with the bar stay whole at level 4.
  if (bar > 0) {
    for (const LevelTag& level : kLevels) {
      if (QLatin1String(level.tag) == QStringView(text).left(bar))
        return {text.mid(bar + 1), level.level};
    }
  }
  return {text, 4};
}

void QVEXLogWatcher::skipFirstLineIf(const QString& text)
{
  QMutexLocker lock(&skipMutex_);
  skipFirst_ = text;
}

void QVEXLogWatcher::takeLine(const QByteArray& raw)
{
  QVEXLogEvent::Line line = parseLine(raw);
  if (line.text.startsWith(kStatusPrefix)) {
    emit statusUpdate(line.text.mid(kStatusPrefix.size()));
    return;
  }
  {
    QMutexLocker lock(&skipMutex_);
    // The first line that is not a status line uses the text up, whether it matches or not. The
    // comparison is with the decoded text, without its level tag.
    const QString skip = std::exchange(skipFirst_, QString());
    if (!skip.isEmpty() && line.text == skip)
      return;
  }
  pending_.append(std::move(line));
  if (pending_.size() >= kMaxBatchLines) {
    flush();
    return;
  }
  // Made on first use, because this runs on the watcher's thread and a timer must be started on
  // the thread it lives in.
  if (!flushTimer_) {
    watchThreadEnd();
    flushTimer_ = new QTimer(this);
    flushTimer_->setSingleShot(true);
    flushTimer_->setInterval(kBatchIntervalMs);
    connect(flushTimer_, &QTimer::timeout, this, &QVEXLogWatcher::flush);
  }
  // A running timer is not restarted: the wait counts from the first line of a batch, so a steady
  // flow cannot put it off.
  if (!flushTimer_->isActive())
    flushTimer_->start();
}

void QVEXLogWatcher::flush()
{
  if (flushTimer_)
    flushTimer_->stop();
  if (pending_.isEmpty())
    return;
  QVEXLogManager::instance()->logLines(pending_, sourceName);
  pending_.clear();
}

QString QVEXLogWatcher::enhancedLogMessageServerName() const
{
  QMutexLocker lock(&nameMutex_);
  return serverName_;
}

QString QVEXLogWatcher::setEnhancedServerEnabled(bool enabled)
{
  const auto work = [this, enabled] { enabled ? startServer() : stopServer(); };
  // A blocking call to the current thread would wait for itself forever, so the work runs directly
  // here; on a thread that is not running, nobody would answer the call.
  if (thread() == QThread::currentThread()) {
    work();
  } else if (thread() && thread()->isRunning()) {
    QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
  } else {
    QVEXLogManager::instance()->logError(
        QStringLiteral("The log watcher's thread is not running; the enhanced log server stays off."));
    return {};
  }
  return enhancedLogMessageServerName();
}

void QVEXLogWatcher::startServer()
{
  if (server_)
    return;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The random part keeps several watchers of one process apart. It is padded to 16 hex digits: 42
  // becomes 000000000000002a.
  const QString name = QStringLiteral("vexlog-%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
  if (!server_->listen(name)) {
    QVEXLogManager::instance()->logError(
        QStringLiteral("The enhanced log server could not start: %1").arg(server_->errorString()));
    delete server_;
    server_ = nullptr;
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, &QVEXLogWatcher::acceptConnections);
  watchThreadEnd();
  // The name is published only once the server listens, so a caller is not handed one that failed
  // to start.
  QMutexLocker lock(&nameMutex_);
  serverName_ = server_->fullServerName();
}

void QVEXLogWatcher::stopServer()
{
  {
    // Cleared before the server goes, so nobody picks up the name during the shutdown.
    QMutexLocker lock(&nameMutex_);
    serverName_.clear();
  }
  if (!server_)
    return;
  // The sockets are children of the server and die with it. Each is detached first, or its
  // disconnected handler could end the stream a second time during the delete; bytes still
  // buffered are logged before that.
  for (QLocalSocket* socket : server_->findChildren<QLocalSocket*>()) {
    socket->disconnect(this);
    feed(qintptr(socket), socket->readAll());
    endStream(qintptr(socket));
  }
  delete server_;
  server_ = nullptr;
}

void QVEXLogWatcher::acceptConnections()
{
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    socket->setReadBufferSize(256 * 1024);
    const qintptr stream = qintptr(socket);
    connect(socket, &QLocalSocket::readyRead, this,
            [this, socket, stream] { feed(stream, socket->readAll()); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, stream] {
      // The last bytes are read before the stream ends. The socket is still emitting this signal,
      // so it is deleted later and not here.
      feed(stream, socket->readAll());
      endStream(stream);
      socket->deleteLater();
    });
    // Bytes that arrived before the handlers were connected may raise no further signal, so they
    // are fetched now.
    if (socket->bytesAvailable() > 0)
      feed(stream, socket->readAll());
  }
}
