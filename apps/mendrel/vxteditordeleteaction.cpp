/*
 * Deletes the selected ports or parameters, depending on the page the Configuration dock shows.
 * Polling enables the command only while that page has something to delete, and triggering hands
 * the deletion to the port list or the parameter controller.
 */
#include "vxteditordeleteaction.h"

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

VXTEditorDeleteAction::VXTEditorDeleteAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kGenericDelete, tr("&Delete"), QStringLiteral("delete"), parent)
{
  // The platform's own delete keys stay first in the list because Qt treats the first shortcut as
  // the primary one; Backspace is added as an alternative. setShortcuts() replaces the whole list,
  // so the keys are collected before the call.
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Delete);
  keys << QKeySequence(Qt::Key_Backspace);
  setShortcuts(keys);
  VxtEditorActionSupport::setTips(this, tr("Delete currently selected object"));
}

void VXTEditorDeleteAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  switch (VxtEditorActionSupport::pageKind()) {
  case 1:
    setEnabledState(!window()->portList()->primaryPortId().isEmpty());
    break;
  case 2:
    // With only permanent parameters selected the filtered list is empty, so the command is
    // disabled; one ordinary parameter among them is enough to enable it.
    setEnabledState(
        !VxtEditorActionSupport::nonPermanentSelection(window()->parameterController()).isEmpty());
    break;
  default:
    setEnabledState(false);
  }
}

void VXTEditorDeleteAction::onTriggered()
{
  if (!editorShown())
    return;
  if (VxtEditorActionSupport::pageKind() == 1)
    window()->portList()->deleteSelectedPorts();
  else if (VxtEditorActionSupport::pageKind() == 2)
    window()->parameterController()->onDeleteSelectedParameters();
}
