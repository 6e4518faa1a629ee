/*
 * Handles the command that starts a new transformer version. A trigger first commits edits still
 * pending in the panes, then hands over to createNewVersion() in the window, which asks for a
 * change log and adds the version.
 */
#include "vxteditornewversionaction.h"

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

VXTEditorNewVersionAction::VXTEditorNewVersionAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kVersion, tr("New &Version..."), QStringLiteral("newversion"), parent)
{
  setIconText(tr("&Version"));
  setShortcut(QKeySequence(tr("Ctrl+E")));
  VxtEditorActionSupport::setTips(this, tr("Create new transformer version"));
}

void VXTEditorNewVersionAction::onTriggered()
{
  // commitPanes() comes first because the new version is copied from stored data; when a pane
  // refuses its commit, or there is no window, nothing is created.
  if (VxtEditorWindow* w = window(); w && w->commitPanes())
    w->createNewVersion();
}
