/*
 * Undoes the last operation of the active workspace. The state is refreshed at creation, when the
 * followed history changes and again before the action runs, since the stack may have moved on in
 * between.
 */
#include "doveditundoaction.h"

#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovhistorystepstate.h"

#include "dovapp.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

DovEditUndoAction::DovEditUndoAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-undo"), qvexres::Icon::kGenericUndo, tr("&Undo"),
                                  dovconst::kActEditUndo, parent),
      IAddToToolBarAction(true)
{
  const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Undo);
  // value(0) gives an empty sequence when the platform has no binding, so the lookup cannot run
  // past the list.
  setToolTip(tr("Undo (%0)").arg(keys.value(0).toString(QKeySequence::PortableText)));
  setStatusTip(tr("Undo the last action"));
  setShortcuts(keys);
  updateState();
}

void DovEditUndoAction::followHistory()
{
  if (m_history)
    return;
  // The stack may still be null at creation; every updateState() call tries again until one is
  // found.
  m_history = dovhistorystep::activeStack();
  if (m_history)
    connect(m_history, &DovSuperDocOperationStack::currentItemChanged, this, &DovEditUndoAction::updateState);
}

void DovEditUndoAction::updateState()
{
  followHistory();
  const std::optional<bool> allowed = dovhistorystep::windowAllowsStep();
  if (!allowed)
    return;
  DovSuperDocOperationStack* stack = dovhistorystep::activeStack();
  // Enabling takes the window's consent, an active stack and an operation that can be undone.
  dovfileactions::setEnabledIfChanged(this, *allowed && stack && stack->canUndo());
}

void DovEditUndoAction::onTriggered()
{
  // A key that reaches a disabled action does nothing.
  updateState();
  if (!isEnabled())
    return;
  if (DovSuperDocOperationStack* stack = dovhistorystep::activeStack())
    stack->undoLast();
}
