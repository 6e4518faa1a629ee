/*
 * Carries log lines to a view as one posted Qt event, with a joined text and a highest level for
 * receivers that want a single message.
 */
#include "qvexlog/qvexlogevent.h"

#include <QStringList>
#include <algorithm>

QVEXLogEvent::QVEXLogEvent(const QString& text, int level) : QEvent(eventType()), lines_{Line{text, level}} {}

QVEXLogEvent::QVEXLogEvent(QList<Line> lines) : QEvent(eventType()), lines_(std::move(lines)) {}

QString QVEXLogEvent::text() const
{
  if (lines_.size() == 1)
    return lines_.first().text;
  QStringList texts;
  texts.reserve(lines_.size());
  for (const Line& line : lines_)
    texts << line.text;
  return texts.join(QLatin1Char('\n'));
}

int QVEXLogEvent::level() const
{
  // An event without lines answers 0; levels 4, 7 and 5 answer 7.
  int level = 0;
  for (const Line& line : lines_)
    level = std::max(level, line.level);
  return level;
}

QEvent::Type QVEXLogEvent::eventType()
{
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}
