/*
 * Opens the dialog that converts GUILine definitions to JSON. It uses neither the window nor the
 * current transformer, so it needs no start-page check.
 */
#include "vxteditorjsonconversionaction.h"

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

VxtEditorJsonConversionAction::VxtEditorJsonConversionAction(QObject* parent)
    : VxtEditorAction(tr("JSON Definition &Conversion..."), QStringLiteral("JsonConversion"), parent)
{
  setToolTip(tr("JSON Definition Conversion"));
  setStatusTip(tr("Convert GUILine language to JSON"));
}

void VxtEditorJsonConversionAction::onTriggered()
{
  // Created without a parent and run modally; exec() returns when the dialog closes, and the
  // dialog is then destroyed with this scope.
  JSONConversionDialog dialog;
  dialog.exec();
}
