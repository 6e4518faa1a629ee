/*
 * Adds the <REJECTED> output port to the current version, at most once. The port goes in as an
 * operation on the window's stack, which is what makes the step undoable. The same duplicate test
 * guards both the enabled state and the trigger.
 */
#include "vxteditorrejectedportaction.h"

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

VXTEditorRejectedPortAction::VXTEditorRejectedPortAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kRejectedPort, tr("<&Rejected>"), QStringLiteral("menuAddRejectedPort"),
                      parent)
{
  setObjectName(QStringLiteral("addRejectedPort"));
  setShortcut(QKeySequence(tr("Ctrl+I+R")));
  VxtEditorActionSupport::setTips(this, tr("Add a <Rejected> port to the transformer"));
}

void VXTEditorRejectedPortAction::updateState()
{
  // editorShown() is tested first so that window() is dereferenced only once that test has passed.
  setEnabledState(editorShown() &&
                  !window()->portList()->hasOutputPort(VxtPortId(QStringLiteral("<REJECTED>"), false)));
}

void VXTEditorRejectedPortAction::onTriggered()
{
  VxtEditorWindow* w = window();
  // The test is repeated here because the enabled state is only as fresh as the last
  // updateState(); without it a late trigger could add a second port of the same name.
  if (!w || w->isStartPageShown() ||
      w->portList()->hasOutputPort(VxtPortId(QStringLiteral("<REJECTED>"), false)))
    return;
  w->operationStack()->doOperation(std::make_unique<QVEXPortAddOperation>(
      QStringLiteral("<REJECTED>"), VxtEditorActionSupport::portInsertPosition(false), false,
      ui::xform::def::createRejectedAttributesAdded()));
}
