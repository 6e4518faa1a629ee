#include "editinputionodeaction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

EditInputIoNodeAction::EditInputIoNodeAction(DovDoc* document, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Expose External Attribute..."),
                                  QStringLiteral("ExposeAttributeIoNode"), parent)
{
  setVisible(false);
  auto* sub = dynamic_cast<DovSubDoc*>(document);
  if (!sub || (sub->parent() && sub->parent()->mainDocument() == document) ||
      (sub->network() && sub->network()->noInputAttributeExposure))
    return;
  for (DovSubDocIONode* node : sub->subDocNodes(true, false))
    if (node->isSourceNode() && node->published() && !node->exposureBar)
      m_node = node;
  setVisible(m_node != nullptr);
}

void EditInputIoNodeAction::onTriggered()
{
  if (!m_node)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editIONode(m_node);
}
