/*
 * Serves as either the undo or the redo command, chosen once by the constructor's flag. The window
 * creates one of each, and both work on the window's shared operation stack. The flag picks icon,
 * text, name and shortcut, and later which side of the stack is asked and moved.
 */
#include "vxteditorundoaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexnamedconnectionpage.h"

VXTEditorUndoAction::VXTEditorUndoAction(bool redo, QObject* parent)
    : VxtEditorAction(redo ? QStringLiteral("edit-redo") : QStringLiteral("edit-undo"),
                      redo ? qvexres::Icon::kGenericRedo : qvexres::Icon::kGenericUndo,
                      redo ? tr("Redo") : tr("Undo"), redo ? QStringLiteral("redo") : QStringLiteral("undo"),
                      parent),
      redo_(redo)
{
  setShortcut(redo ? QKeySequence::Redo : QKeySequence::Undo);
}

void VXTEditorUndoAction::updateState()
{
  // This early return keeps window() from being dereferenced when no editor is shown.
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  setEnabledState(redo_ ? window()->operationStack()->canRedo() : window()->operationStack()->canUndo());
}

void VXTEditorUndoAction::onTriggered()
{
  if (!editorShown())
    return;
  // An edit still pending in a pane becomes its own step first, so undo
  // takes back what the user did last.
  if (!window()->commitPanes())
    return;
  if (redo_)
    window()->operationStack()->redo();
  else
    window()->operationStack()->undo();
  // Moving through the stack can change what other commands may do, so the states of all
  // registered actions are refreshed, not just this one.
  window()->updateActionStates();
}
