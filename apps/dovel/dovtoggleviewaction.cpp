/*
 * Ties a check mark to a pane in both directions: toggling sets the pane's visibility, and an
 * event filter on the pane reports its real state back.
 */
#include "dovtoggleviewaction.h"

#include <QEvent>
#include <QWidget>

DovToggleViewAction::DovToggleViewAction(QWidget* pane, qvexres::Icon iconKey, const QString& text,
                                         const QString& id, QObject* parent)
    : QVEXAbstractToggledAction(iconKey, text, id, parent), m_pane(pane)
{
  setCheckable(true);
  if (pane)
    pane->installEventFilter(this);
}

void DovToggleViewAction::onToggled(bool checked)
{
  // Recorded only here, so a pane hidden by other means unchecks the action but keeps the last
  // choice.
  wantedVisible = checked;
  if (m_pane)
    m_pane->setVisible(checked);
}

bool DovToggleViewAction::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_pane) {
    if (event->type() == QEvent::Show)
      setCheckedSilently(true);
    else if (event->type() == QEvent::Hide)
      setCheckedSilently(false);
  }
  return QVEXAbstractToggledAction::eventFilter(watched, event);
}
