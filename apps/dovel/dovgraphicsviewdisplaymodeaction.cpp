/*
 * Turns a trigger into a switch-off signal, or into a switch-on signal and a mode change as
 * needed, judged from the toggle's checked state and the controller's mode.
 */
#include "dovgraphicsviewdisplaymodeaction.h"

#include <qvexlkcontroller.h>

DovGraphicsViewDisplayModeAction::DovGraphicsViewDisplayModeAction(QAction* graphicsToggle,
                                                                   QVEXLKController* controller,
                                                                   LK::DisplayMode mode, const QString& id,
                                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(id, parent), m_graphicsToggle(graphicsToggle), m_controller(controller),
      m_mode(mode)
{}

void DovGraphicsViewDisplayModeAction::onTriggered()
{
  if (!m_graphicsToggle || !m_controller)
    return;
  const LK::DisplayMode current = m_controller->displayMode();
  // None counts as a match too: a checked toggle then goes off without m_mode being set.
  if (m_graphicsToggle->isChecked() && (current == m_mode || current == LK::None)) {
    emit m_graphicsToggle->toggled(false);
    return;
  }
  if (!m_graphicsToggle->isChecked())
    emit m_graphicsToggle->toggled(true);
  // Compares the mode read before the signal, not one its slots may have set.
  if (current != m_mode)
    m_controller->setDisplayMode(m_mode);
}
