/*
 * Puts docks, splitter and window size back by calling restoreWindowState() on the window
 * instance, and does nothing while no window exists. On the start page that call hides the docks
 * again afterwards.
 */
#include "vxteditorresetwindowaction.h"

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

void VxtEditorResetWindowAction::resetWindows()
{
  if (VxtEditorWindow* w = VxtEditorWindow::instance())
    w->restoreWindowState();
}
