/*
 * Turns a zoom level into an action with its own text, id and, for the two step levels, a
 * shortcut. A level is either one of the step constants or a percentage. Triggering passes it on
 * to the zoom control, which does the clamping and the display.
 */
#include "qvexext/qvexzoomcontrolaction.h"

#include "qvexext/qvexzoomcontrol.h"

#include <QKeySequence>

namespace {
// Each percentage gets its own id: 150 becomes "Zoom150".
QString zoomId(int level)
{
  switch (level) {
  case QVEXAbstractZoomAction::ZoomInStep:
    return QStringLiteral("ZoomIn");
  case QVEXAbstractZoomAction::ZoomOutStep:
    return QStringLiteral("ZoomOut");
  default:
    return QStringLiteral("Zoom%1").arg(level);
  }
}

QString zoomText(int level)
{
  switch (level) {
  case QVEXAbstractZoomAction::ZoomInStep:
    return QObject::tr("Zoom &In");
  case QVEXAbstractZoomAction::ZoomOutStep:
    return QObject::tr("Zoom &Out");
  default:
    return QObject::tr("Zoom to %1%").arg(level);
  }
}
} // namespace

QVEXAbstractZoomAction::QVEXAbstractZoomAction(int level, QObject* parent)
    : QVEXAbstractTriggeredAction(zoomText(level), zoomId(level), parent), level_(level)
{
  // The standard keys follow the platform's bindings. Fixed percentages get no shortcut.
  if (level == ZoomInStep)
    setShortcut(QKeySequence::ZoomIn);
  else if (level == ZoomOutStep)
    setShortcut(QKeySequence::ZoomOut);
}

QVEXZoomControlAction::QVEXZoomControlAction(QVEXZoomControl* control, int level, QObject* parent)
    : QVEXAbstractZoomAction(level, parent), control_(control)
{}

void QVEXZoomControlAction::onTriggered()
{
  if (!control_ || !control_->isEnabled())
    return;
  switch (level()) {
  case ZoomInStep:
    control_->zoomIn();
    break;
  case ZoomOutStep:
    control_->zoomOut();
    break;
  default:
    // The level is the percentage itself. The control clamps it, so 400 on a control limited to
    // 200 gives 200.
    control_->setValue(level());
  }
}
