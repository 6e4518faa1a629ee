/*
 * Gives the editor commands one shared way to reach the editor window and to tell whether the
 * start page is hiding the editor.
 */
#include "vxteditoraction.h"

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

VxtEditorWindow* VxtEditorAction::window() { return VxtEditorWindow::instance(); }

// False too when there is no window, so after a true result window() can be used without a null
// check.
bool VxtEditorAction::editorShown()
{
  VxtEditorWindow* w = window();
  return w && !w->isStartPageShown();
}
