#include "dovviewzoomstepaction.h"

#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovviewactions.h"

#include "qvexext/qvexzoomcontrol.h"

#include <QKeySequence>

DovViewZoomStepAction::DovViewZoomStepAction(bool zoomIn, DovMainWindow* window)
    : QVEXAbstractTriggeredAction(
          zoomIn ? QStringLiteral("ViewZoomInStep") : QStringLiteral("ViewZoomOutStep"), window),
      m_zoomIn(zoomIn), m_window(window)
{
  QList<QKeySequence> keys = QKeySequence::keyBindings(zoomIn ? QKeySequence::ZoomIn : QKeySequence::ZoomOut);
  // "+" shares its key with "=" on most keyboards: Ctrl+= zooms in without
  // Shift, as in the desktop's other programs.
  const QKeySequence unshifted = zoomIn ? QKeySequence(QStringLiteral("Ctrl+=")) : QKeySequence();
  if (!unshifted.isEmpty() && !keys.contains(unshifted))
    keys << unshifted;
  setShortcuts(keys);
}

void DovViewZoomStepAction::onTriggered()
{
  DovCanvas* canvas = m_window->currentCanvas();
  if (!canvas)
    return;
  // The same stops as the tool bar's "+" and "-", around the middle of the
  // view.
  QVEXZoomControl* control =
      m_window->zoomLevelAction() ? m_window->zoomLevelAction()->zoomControl() : nullptr;
  const int level = canvas->zoomLevel();
  int target = level;
  if (control)
    target = m_zoomIn ? control->nextStop(level) : control->previousStop(level);
  else
    target = m_zoomIn ? level * 5 / 4 : level * 4 / 5;
  if (target != level)
    canvas->setZoomLevel(target);
}
