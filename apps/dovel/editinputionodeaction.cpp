/*
 * Runs the input view in a dialog for one input node of a custom transformer. The node is either
 * given or picked from the document by the second constructor, which also hides the command when
 * no input qualifies. onTriggered builds the view and applies it once the dialog is accepted.
 */
#include "editinputionodeaction.h"

#include "dovapp.h"
#include "qvexinputioview.h"

#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexquerydialog.h"

namespace {

bool isSecondaryDocument(const DovDoc* doc)
{
  // A document without a parent does not count as secondary.
  return doc && doc->parent() && doc->parent()->primaryDocument() != doc;
}

} // namespace

EditInputIoNodeAction::EditInputIoNodeAction(DovSubDocIONode* node, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ExposeAttributeIoNode"), parent), m_editsNode(true),
      m_node(node)
{
  setVisible(node && isSecondaryDocument(node->document()));
}

EditInputIoNodeAction::EditInputIoNodeAction(DovDoc* document, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Expose External Attribute..."),
                                  QStringLiteral("ExposeAttributeIoNode"), parent),
      m_editsNode(false)
{
  auto* sub = dynamic_cast<DovSubDoc*>(document);
  bool visible = false;
  if (sub && isSecondaryDocument(sub) && !(sub->network() && sub->network()->noInputAttributeExposure))
    for (DovSubDocIONode* input : sub->subDocNodes(true, false))
      if (input->ioType() == 0 && input->published()) {
        // The loop runs on after a match, so with several matching inputs the last one is used.
        m_node = input;
        visible = true;
      }
  setVisible(visible);
}

void EditInputIoNodeAction::onTriggered()
{
  if (!m_node)
    return;
  auto* view = new QVEXInputIOView(m_node, m_editsNode, DovApp::dialogParent());
  // An empty attribute list stops the document form alone, as the node form has other settings to
  // edit.
  if (!m_editsNode && view->knownAttributeNames().isEmpty()) {
    // No dialog holds the view yet, so it is deleted here.
    delete view;
    QVEXMessageBox::showInformation(
        DovApp::dialogParent(), tr("No attributes available."),
        tr("The transformer is not used in the workspace or is connected to a transformer that does not "
           "have output attributes."),
        tr("Expose External Attribute"));
    return;
  }
  QVEXQueryDialog dialog(view, nullptr);
  dialog.setObjectName(QStringLiteral("EditTransformerInputDialog"));
  dialog.setWindowTitle(tr("Edit Transformer Input"));
  // Room for the attribute list, which the form's own size leaves out.
  dialog.resize(dialog.size().expandedTo(QSize(520, 460)));
  if (dialog.exec())
    view->apply();
}
