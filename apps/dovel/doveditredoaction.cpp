/*
 * Redoes the last undone operation of the active workspace. The enabled state is worked out again
 * at creation, on each change of the followed history and just before the action runs, so a
 * trigger acts on the current state.
 */
#include "doveditredoaction.h"

#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovhistorystepstate.h"

#include "dovapp.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

DovEditRedoAction::DovEditRedoAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-redo"), qvexres::Icon::kGenericRedo, tr("&Redo"),
                                  dovconst::kActEditRedo, parent),
      IAddToToolBarAction(true)
{
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
  // Ctrl+Y redoes on every desktop, also where the desktop binds only
  // Ctrl+Shift+Z.
  const QKeySequence ctrlY(QStringLiteral("Ctrl+Y"));
  if (!keys.contains(ctrlY))
    keys << ctrlY;
  // The tooltip names the first binding; Ctrl+Y is in the list by now, so there is one to show.
  setToolTip(tr("Redo (%0)").arg(keys.value(0).toString(QKeySequence::PortableText)));
  setStatusTip(tr("Redo the previously undone action"));
  setShortcuts(keys);
  updateState();
}

void DovEditRedoAction::followHistory()
{
  // Returning while a history is followed keeps the signal from being connected twice.
  if (m_history)
    return;
  m_history = dovhistorystep::activeStack();
  if (m_history)
    connect(m_history, &DovSuperDocOperationStack::currentItemChanged, this, &DovEditRedoAction::updateState);
}

void DovEditRedoAction::updateState()
{
  followHistory();
  const std::optional<bool> allowed = dovhistorystep::windowAllowsStep();
  // No answer from the window differs from a refusal: the action keeps the state it has.
  if (!allowed)
    return;
  DovSuperDocOperationStack* stack = dovhistorystep::activeStack();
  dovfileactions::setEnabledIfChanged(this, *allowed && stack && stack->canRedo());
}

void DovEditRedoAction::onTriggered()
{
  // A key that reaches a disabled action does nothing.
  updateState();
  if (!isEnabled())
    return;
  if (DovSuperDocOperationStack* stack = dovhistorystep::activeStack())
    stack->redoLast();
}
