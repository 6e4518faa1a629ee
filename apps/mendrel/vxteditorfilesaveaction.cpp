/*
 * Saves the current transformer and keeps the Save command's enabled state in step with the
 * document. The state comes from three sides: the saved mark, changes on the operation stack, and
 * the poll, which also looks at the current file and the undo stack.
 */
#include "vxteditorfilesaveaction.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditoractionsupport.h"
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

VxtEditorFileSaveAction::VxtEditorFileSaveAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-save"), qvexres::Icon::kGenericSave, tr("&Save"),
                      QStringLiteral("FileSave"), parent)
{
  setShortcut(QKeySequence::Save);
  VxtEditorActionSupport::setTips(this, tr("Save (%0)"), true);
  // Has to follow setTips(), which writes a status tip of its own.
  setStatusTip(tr("Save transformer file"));
  setEnabled(false);
}

void VxtEditorFileSaveAction::setSaved(bool saved)
{
  saved_ = saved;
  setEnabledState(!saved);
}

void VxtEditorFileSaveAction::updateStateOnStackChange()
{
  saved_ = false;
  setEnabledState(true);
}

void VxtEditorFileSaveAction::updateState()
{
  VxtEditorWindow* w = window();
  if (!w || w->isStartPageShown()) {
    setEnabledState(false);
    return;
  }
  const QString file = w->currentFile();
  // An unnamed transformer and one from the older .vxt format can always be saved, even without
  // edits. A name such as a.vxtj does not end in .vxt and goes on to the test below.
  if (file.isEmpty() || file.endsWith(QLatin1String(".vxt"))) {
    saved_ = false;
    setEnabledState(true);
    return;
  }
  // Once the file has a current name, Save needs something to undo and no save since the last
  // change.
  setEnabledState(w->canUndo() && !saved_);
}

void VxtEditorFileSaveAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w)
    return;
  // A shortcut reaches here without the click that commits the panes.
  if (!w->commitPanes())
    return;
  // Runs after the panes are committed so that the check also covers the values just taken over
  // from them.
  if (w->checkUnresolvedErrors())
    w->save();
}
