/*
 * Holds the process's log levels, registered views and kept entries behind one mutex. The logging
 * calls all end in logLines(), which filters, stores, mirrors and posts in one locked step, so
 * entries, mirror file and views see the lines in the same order. Views are plain pointers:
 * registerView() ties forgetView() to their destroyed signal, and unregisterView() and reset()
 * undo that tie.
 */
#include "qvexlog/qvexlogmanager.h"

#include "qvexlog/qvexlogevent.h"
#include "seams/reset.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QThread>

QVEXLogManager::QVEXLogManager() = default;

QVEXLogManager* QVEXLogManager::instance()
{
  // Created on first use, destroyed at exit; reset by the test seams.
  static QVEXLogManager* manager = [] {
    static QVEXLogManager m;
    platform::seams::onReset([] { m.reset(); });
    return &m;
  }();
  return manager;
}

void QVEXLogManager::log(const QString& message, int level, const QString& source)
{
  logLines({QVEXLogEvent::Line{message, level}}, source);
}

void QVEXLogManager::logLines(const QList<QVEXLogEvent::Line>& lines, const QString& source)
{
  // A null source and an empty one mean the same source.
  const QString src = source.isNull() ? QStringLiteral("") : source;
  QMutexLocker lock(&mutex_);
  const int threshold = levels_.value(src, kDefaultLevel);
  QList<QVEXLogEvent::Line> accepted;
  accepted.reserve(lines.size());
  for (const QVEXLogEvent::Line& line : lines) {
    // A line at the threshold passes: with the default of 4, levels 1, 4 and 7 leave 4 and 7.
    if (line.level < threshold)
      continue;
    accepted.append(line);
    entries_.append(LogEntry{line.level, src, line.text, QThread::currentThread()});
  }
  if (accepted.isEmpty())
    return;

  const QString mirror = qEnvironmentVariable("VEX_STANDIN_LOG_FILE");
  if (!mirror.isEmpty()) {
    // Appended as it comes: the mirror is a running log, not a document.
    QFile f(mirror);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
      // The two-argument arg() fills in source and text in one pass, so a "%3" inside the source
      // is written as it stands.
      QByteArray bytes;
      for (const QVEXLogEvent::Line& line : std::as_const(accepted))
        bytes += QStringLiteral("%1\t%2\t%3\n").arg(line.level).arg(src, line.text).toUtf8();
      f.write(bytes);
    }
  }
  // Posting under the lock: a view that is being destroyed takes the lock
  // in forgetView() first, so no event is ever posted to a deleted view.
  for (QObject* view : views_.value(src))
    QCoreApplication::postEvent(view, new QVEXLogEvent(accepted));
}

void QVEXLogManager::message(int level, const QString& text, const QString& source)
{
  log(text, level, source);
}

void QVEXLogManager::logInformation(const QString& text) { log(text, 4, QString()); }

void QVEXLogManager::logWarning(const QString& text) { log(text, 6, QString()); }

void QVEXLogManager::logError(const QString& text) { log(text, 7, QString()); }

void QVEXLogManager::setLogLevel(const QString& source, int level)
{
  QMutexLocker lock(&mutex_);
  levels_.insert(source.isNull() ? QStringLiteral("") : source, level);
}

int QVEXLogManager::logLevel(const QString& source) const
{
  QMutexLocker lock(&mutex_);
  return levels_.value(source.isNull() ? QStringLiteral("") : source, kDefaultLevel);
}

void QVEXLogManager::registerView(const QString& source, QObject* view)
{
  if (!view)
    return;
  const QString src = source.isNull() ? QStringLiteral("") : source;
  // One destroyed connection serves a view for all its sources, since forgetView() searches every
  // list; only the first registration makes it.
  bool firstSource = true;
  {
    QMutexLocker lock(&mutex_);
    for (auto it = views_.cbegin(); it != views_.cend(); ++it)
      if (it->contains(view))
        firstSource = false;
    if (!views_[src].contains(view))
      views_[src].append(view);
  }
  // Direct, so forgetView() runs during the view's destruction, on whatever thread that happens. A
  // queued call would come when the pointer is already dead.
  if (firstSource)
    connect(
        view, &QObject::destroyed, this, [this, view] { forgetView(view); }, Qt::DirectConnection);
}

void QVEXLogManager::unregisterView(const QString& source, QObject* view)
{
  const QString src = source.isNull() ? QStringLiteral("") : source;
  bool stillRegistered = false;
  {
    QMutexLocker lock(&mutex_);
    auto it = views_.find(src);
    if (it != views_.end()) {
      it->removeAll(view);
      if (it->isEmpty())
        views_.erase(it);
    }
    for (auto v = views_.cbegin(); v != views_.cend(); ++v)
      if (v->contains(view))
        stillRegistered = true;
  }
  // While another source still holds the view, the connection has to stay, or that list would keep
  // a dangling pointer.
  if (!stillRegistered && view)
    disconnect(view, &QObject::destroyed, this, nullptr);
}

void QVEXLogManager::forgetView(QObject* view)
{
  QMutexLocker lock(&mutex_);
  for (auto it = views_.begin(); it != views_.end();) {
    it->removeAll(view);
    it = it->isEmpty() ? views_.erase(it) : std::next(it);
  }
}

QList<QVEXLogManager::LogEntry> QVEXLogManager::entries() const
{
  QMutexLocker lock(&mutex_);
  return entries_;
}

void QVEXLogManager::clearEntries()
{
  QMutexLocker lock(&mutex_);
  entries_.clear();
}

void QVEXLogManager::reset()
{
  // The pointers are copied out so that the disconnecting happens without the lock. A view listed
  // under two sources comes up twice, the second time without effect.
  QList<QObject*> views;
  {
    QMutexLocker lock(&mutex_);
    entries_.clear();
    levels_.clear();
    for (const auto& list : std::as_const(views_))
      views += list;
    views_.clear();
  }
  for (QObject* view : views)
    disconnect(view, &QObject::destroyed, this, nullptr);
}

void qvexLogStandInStub(const QString& member)
{
  QVEXLogManager::instance()->log(QStringLiteral("stand-in stub: ") + member, 6, QString());
}
