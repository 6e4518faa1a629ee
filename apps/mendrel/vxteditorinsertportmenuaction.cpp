/*
 * Adds an input or an output port through the window's operation stack, with the kind fixed when
 * the action is built.
 */
#include "vxteditorinsertportmenuaction.h"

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

VXTEditorInsertPortMenuAction::VXTEditorInsertPortMenuAction(bool input, QObject* parent)
    : VxtEditorAction(input ? qvexres::Icon::kInputPort : qvexres::Icon::kOutputPort,
                      input ? tr("&Input") : tr("&Output"), QStringLiteral("addPortMenuAction"), parent),
      input_(input)
{
  setObjectName(input ? QStringLiteral("addInputPort") : QStringLiteral("addOutputPort"));
  setShortcut(QKeySequence(input ? tr("Ctrl+P+I") : tr("Ctrl+P+O")));
  VxtEditorActionSupport::setTips(this, input ? tr("Add an input port to the transformer")
                                              : tr("Add an output port to the transformer"));
}

void VXTEditorInsertPortMenuAction::onTriggered()
{
  VxtEditorWindow* w = window();
  // updateState() does nothing for this command, so the start page has to be ruled out here.
  if (!w || w->isStartPageShown())
    return;
  // With input_ true and an output port selected, the new port goes after the last input. If there
  // are no inputs, the selected output's id is passed as the position, so the kind is given
  // separately as input_ and must not be read from the position.
  w->operationStack()->doOperation(std::make_unique<QVEXPortAddOperation>(
      input_ ? QStringLiteral("NewInput") : QStringLiteral("NewOutput"),
      VxtEditorActionSupport::portInsertPosition(input_), input_,
      QList<ui::xform::def::OutputPort::Attribute>()));
}
