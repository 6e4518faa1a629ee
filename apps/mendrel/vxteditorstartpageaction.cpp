/*
 * Leads from the editor back to the start page. The trigger passes two gates, unresolved pane
 * errors and unsaved changes, and either of them can keep the user in the editor.
 */
#include "vxteditorstartpageaction.h"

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

VxtEditorStartpageAction::VxtEditorStartpageAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-vxt-home"), qvexres::Icon::kGenericHome, tr("&Home"),
                      QStringLiteral("Home"), parent)
{
  setShortcut(QKeySequence(tr("Ctrl+H")));
  VxtEditorActionSupport::setTips(this, tr("Navigate to the home screen (%0)"), true);
}

void VxtEditorStartpageAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w || !w->checkUnresolvedErrors())
    return;
  // Zero means the user cancelled or the save failed. The check has to come before
  // showStartPage(), which clears the undo stack and marks the definition as saved.
  if (w->maybeSaveChanges(tr("Your changes will be lost when opening another file.")) == 0)
    return;
  w->showStartPage();
}
