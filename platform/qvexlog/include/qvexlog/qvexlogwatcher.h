#pragma once
// Reads a running engine's log for the authoring program's engine runner:
// the engine process's standard output and error and, when enabled, the
// enhanced-log server the engine then writes its lines to. The process is
// read on its own thread; the lines are split, decoded and logged on the
// watcher's thread, and reach the log views in batches.

#include "qvexlog/qvexlogevent.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QProcess;
class QTimer;

class QVEXLogWatcher : public QObject
{
  Q_OBJECT
public:
  // The longest line kept, in bytes of UTF-8: a longer line is cut there,
  // ends with "…", and the rest up to its line end is dropped.
  static constexpr int kMaxLineBytes = 16 * 1024;
  // Lines arriving within this time go to the views in one batch.
  static constexpr int kBatchIntervalMs = 50;

  // text is kept as given (the runner passes an empty one).
  QVEXLogWatcher(QProcess* process, const QString& text);
  ~QVEXLogWatcher() override;

  // The log source the engine's lines are logged under (the runner sets "dov").
  QString sourceName;

  // Starts reading the process's output (again, for every run of the
  // process). Callable from any thread.
  void listen();

  // The full name of the enhanced-log server; empty while it is off (the
  // default), so the runner lets the engine log to standard output.
  QString enhancedLogMessageServerName() const;
  // Seam: starts (or stops) the enhanced-log server on the watcher's thread
  // and answers its full name (empty when stopped or when it failed).
  QString setEnhancedServerEnabled(bool enabled);

  QString text() const { return text_; }

  // The runner logs a run's start itself: the engine's first line, when it
  // says the same in its own words, is then not logged a second time. Holds
  // for the next line only; callable from any thread.
  void skipFirstLineIf(const QString& text);

  // One engine line as the watcher reads it: "[LEVEL|]text", LEVEL one of
  // "INFORM", "WARN", "ERROR", "STATS", "DEBUG"; a line without a known
  // level is kept whole at the INFORM level. Invalid UTF-8 and control
  // characters become U+FFFD; a trailing CR is dropped.
  static QVEXLogEvent::Line parseLine(const QByteArray& raw);

signals:
  // The text of a line "#STATUS <text>" (such lines are not logged).
  void statusUpdate(const QString& text);

private:
  // The unfinished line of one stream (standard output, standard error or
  // one connection of the enhanced-log server).
  struct Stream
  {
    QByteArray partial;
    bool dropping = false; // the rest of a cut line is being dropped
  };
  enum Channel
  {
    StandardOutput = -1,
    StandardError = -2
  };

  void forwardFromProcess(int channel, bool ended);
  void feed(qintptr stream, const QByteArray& bytes);
  void endStream(qintptr stream);
  void takeLine(const QByteArray& raw);
  void flush();
  void startServer();
  void stopServer();
  void acceptConnections();
  void watchThreadEnd();

  QPointer<QProcess> process_;
  QString text_;
  QList<QMetaObject::Connection> processConnections_;
  QHash<qintptr, Stream> streams_;
  QList<QVEXLogEvent::Line> pending_;
  QTimer* flushTimer_ = nullptr;
  QLocalServer* server_ = nullptr;
  QMetaObject::Connection threadEnd_;
  mutable QMutex nameMutex_;
  QString serverName_; // under nameMutex_: read from other threads
  mutable QMutex skipMutex_;
  QString skipFirst_; // under skipMutex_
};
