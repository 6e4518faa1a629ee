#include "qvexlog/qvexstatusbar.h"

#include "qvexlog/qvexlogevent.h"

QVEXStatusBar::QVEXStatusBar(QWidget* parent) : QStatusBar(parent) {}

bool QVEXStatusBar::event(QEvent* event)
{
  if (event->type() == QVEXLogEvent::eventType()) {
    showMessage(static_cast<QVEXLogEvent*>(event)->text());
    return true;
  }
  return QStatusBar::event(event);
}
