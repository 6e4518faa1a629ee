#include "qvexlog/qvexstatusbar.h"

#include "qvexlog/qvexlogevent.h"

QVEXStatusBar::QVEXStatusBar(QWidget* parent) : QStatusBar(parent) {}

bool QVEXStatusBar::event(QEvent* event)
{
  if (event->type() == QVEXLogEvent::eventType()) {
    // Of a batch, the latest line is the current status.
    const auto& lines = static_cast<QVEXLogEvent*>(event)->lines();
    if (!lines.isEmpty())
      showMessage(lines.last().text);
    return true;
  }
  return QStatusBar::event(event);
}
