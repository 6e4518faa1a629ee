#include "qvexlog/qvexlogevent.h"

QVEXLogEvent::QVEXLogEvent(const QString& text, int level) : QEvent(eventType()), text_(text), level_(level)
{}

QEvent::Type QVEXLogEvent::eventType()
{
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}
