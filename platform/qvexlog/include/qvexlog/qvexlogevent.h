#pragma once
// The event by which log messages reach their views: posted, so a message
// logged on any thread is shown on the view's own thread. One event may
// carry a batch of lines (the engine log watcher's), each with its level.

#include <QEvent>
#include <QList>
#include <QString>

class QVEXLogEvent : public QEvent
{
public:
  struct Line
  {
    QString text;
    int level = 4;
  };

  QVEXLogEvent(const QString& text, int level);
  explicit QVEXLogEvent(QList<Line> lines);

  // A single message's text and level; for a batch, the texts joined by
  // "\n" and the highest level.
  QString text() const;
  int level() const;
  // Every line in order (one for a single message).
  const QList<Line>& lines() const { return lines_; }

  // The event type, registered once per process.
  static QEvent::Type eventType();

private:
  QList<Line> lines_;
};
