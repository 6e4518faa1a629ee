#pragma once
// The event by which log messages reach their views: posted, so a message
// logged on any thread is shown on the view's own thread.

#include <QEvent>
#include <QString>

class QVEXLogEvent : public QEvent
{
public:
  QVEXLogEvent(const QString& text, int level);

  QString text() const { return text_; }
  int level() const { return level_; }

  // The event type, registered once per process.
  static QEvent::Type eventType();

private:
  QString text_;
  int level_;
};
