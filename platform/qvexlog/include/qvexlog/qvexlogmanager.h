#pragma once
// The process-wide log sink. Every member may be called from any thread.
// A message below its source's level is dropped; an accepted message is
// kept (entries()), appended to the mirror file named by
// VEX_STANDIN_LOG_FILE when set, and posted as a QVEXLogEvent to every view
// registered for its source.

#include "qvexlog/qvexlogevent.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class QThread;

class QVEXLogManager : public QObject
{
  Q_OBJECT
public:
  struct LogEntry
  {
    int level = 0;
    QString source;
    QString text;
    QThread* thread = nullptr; // the thread that logged the message
  };

  static constexpr int kDefaultLevel = 4;

  static QVEXLogManager* instance();

  void log(const QString& message, int level, const QString& source = QString());
  // Logs the lines of a batch in order; each view of the source receives
  // the accepted ones in one event (QVEXLogEvent::lines).
  void logLines(const QList<QVEXLogEvent::Line>& lines, const QString& source = QString());
  void message(int level, const QString& text, const QString& source = QString());
  void logInformation(const QString& text);
  void logWarning(const QString& text);
  void logError(const QString& text);

  void setLogLevel(const QString& source, int level);
  int logLevel(const QString& source) const;

  void registerView(const QString& source, QObject* view);
  void unregisterView(const QString& source, QObject* view);

  // Test seams.
  QList<LogEntry> entries() const;
  void clearEntries();
  // Restores the start state: no entries, default levels, no views.
  void reset();

private:
  QVEXLogManager();
  void forgetView(QObject* view);

  mutable QMutex mutex_;
  QHash<QString, int> levels_;
  QHash<QString, QList<QObject*>> views_;
  QList<LogEntry> entries_;
};

// Logs "stand-in stub: <member>" at warning level, for members whose real
// behaviour belongs to later work.
void qvexLogStandInStub(const QString& member);
