/*
 * Hands warnings and errors to the installed sink or, with none set, to Qt's own message functions
 * behind a "vexcomm: " prefix.
 */
#include "vexcomm/vexcommlog.h"

#include <QMutex>
#include <QMutexLocker>

namespace vexcomm {
namespace {

QMutex& sinkMutex()
{
  static QMutex mutex;
  return mutex;
}

LogSink& sink()
{
  static LogSink current;
  return current;
}

void emitMessage(QtMsgType type, const QString& text)
{
  LogSink current;
  {
    // Held only for the copy: the sink runs unlocked, so one that logs or calls setLogSink()
    // cannot deadlock on this non-recursive mutex.
    QMutexLocker lock(&sinkMutex());
    current = sink();
  }
  if (current) {
    current(type, text);
    return;
  }
  if (type == QtCriticalMsg)
    qCritical("vexcomm: %s", qPrintable(text));
  else
    qWarning("vexcomm: %s", qPrintable(text));
}

} // namespace

void setLogSink(LogSink newSink)
{
  QMutexLocker lock(&sinkMutex());
  sink() = std::move(newSink);
}

void logWarning(const QString& text) { emitMessage(QtWarningMsg, text); }

void logError(const QString& text) { emitMessage(QtCriticalMsg, text); }

} // namespace vexcomm
