/*
 * Opens a test run of the parameter dialog that is being designed. The trigger brings the
 * controller's form up to date with pending edits and then shows it through a test context of its
 * own, apart from the context the window keeps.
 */
#include "vxteditorpreviewaction.h"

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

VxtEditorPreviewAction::VxtEditorPreviewAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kTransformerPreview, tr("Preview"), QStringLiteral("preview"), parent)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+P")));
  VxtEditorActionSupport::setTips(this, tr("Preview and test parameter dialog behavior"));
}

void VxtEditorPreviewAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w)
    return;
  QVEXGuiBuilderController* controller = w->parameterController();
  // Both calls must precede the preview: they push pending edits and the configuration panel's
  // values into the form, which would otherwise be shown as it was before the last edit.
  controller->commitChanges();
  controller->updateParamDefFromConfigPanel();
  VxtGuiBuilderTestContext context;
  context.setTarget(controller->form());
  controller->showPreview(&context, QString(), QString(), QStringList());
}
