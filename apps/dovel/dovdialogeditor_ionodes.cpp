// The dialog editor's edits of a custom transformer's input, output and
// loop nodes: the port name of an input or output, the input a loop returns
// to. Each accepted change is one history entry.

#include "dovdialogeditor.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovobjectrenameoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "editinputionodeaction.h"
#include "qvexoutputioview.h"
#include "runparameterdialog.h"
#include "subdocionodeoutputchange.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexquerydialog.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

} // namespace

bool DovDialogEditor::editLoopTarget(DovSubDocIONode* loopNode)
{
  commitCanvasEdits();
  auto* sub = loopNode ? dynamic_cast<DovSubDoc*>(loopNode->document()) : nullptr;
  if (!sub)
    return false;
  QStringList inputs;
  for (DovSubDocIONode* input : sub->subDocNodes(true, false))
    inputs << input->name();
  if (inputs.isEmpty()) {
    QVEXMessageBox::showError(m_parent, tr("There are no available inputs to loop to."), QString(),
                              DovApp::applicationDisplayName());
    return false;
  }
  // The loop returns to the input its name names.
  QString chosen = loopNode->name();
  if (chosen.isEmpty() && inputs.size() == 1)
    chosen = inputs.first();
  if (promptForChoice(tr("Select Input to Loop to"), tr("Loop to:"), inputs, chosen) &&
      chosen != loopNode->name())
    (new DovObjectRenameOperation(*sub, loopNode->id(), chosen, false))
        ->execute(tr("Edit Custom Transformer Loop"), false);
  loopNode->requestUpdate(true);
  return true;
}

bool DovDialogEditor::editIONode(DovSubDocIONode* node)
{
  commitCanvasEdits();
  DovDoc* doc = node ? node->document() : nullptr;
  if (!doc)
    return false;
  if (node->ioType() == SubDocOutput) {
    // The output's name and the attributes that leave through it.
    auto* view = new QVEXOutputIOView(node, DovApp::dialogParent());
    QVEXQueryDialog dialog(view, nullptr);
    dialog.setWindowTitle(tr("Edit Transformer Output"));
    if (dialog.exec() != QDialog::Accepted)
      return false;
    const QString name = view->outputName().trimmed();
    const int mode = view->isSelectMode() ? 1 : 0;
    const QList<vxw::AttributeDef> attributes = view->selectedAttributes();
    const bool renamed = !name.isEmpty() && name != node->name();
    const bool outputChanged =
        mode != node->attributePropagationMode() || attributes != node->outputAttributes();
    // OK on an untouched form leaves the history alone.
    if (!renamed && !outputChanged)
      return true;
    auto* compound = new DovSuperDocCompoundOperation(doc->parent());
    if (renamed)
      compound->addOperation(new DovObjectRenameOperation(*doc, node->id(), name, false));
    compound->addOperation(new SubdocIONodeOutputChange(node, mode, attributes));
    compound->execute(tr("Edit Custom Transformer Input/Output"), false);
    return true;
  }
  // An input: its name, whether it is published and what it exposes, in
  // the input editor, which records its own entry.
  EditInputIoNodeAction action(node, nullptr);
  action.onTriggered();
  return true;
}
