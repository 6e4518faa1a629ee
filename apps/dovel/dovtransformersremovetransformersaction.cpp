/*
 * Lets the user pick transformers of the current document from a list and deletes the chosen ones
 * in one operation. The dialog works on text alone, so onTriggered() builds a label for each node
 * and translates the chosen labels back into ids.
 */
#include "dovtransformersremovetransformersaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcurrentdocument.h"
#include "dovfileactions.h"
#include "objectdeleteoperation.h"
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexmessagebox.h"

#include <QHash>

DovTransformersRemoveTransformersAction::DovTransformersRemoveTransformersAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Remove Transformers..."),
                                  QStringLiteral("TransformersRemoveTransformers"), parent)
{
  setToolTip(tr("Remove Transformers"));
  setStatusTip(tr("Remove multiple transformers"));
  updateState();
}

void DovTransformersRemoveTransformersAction::updateState()
{
  DovCanvas* canvas = dovcurrent::canvas();
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  // The test of doc comes first because it also rules out a null canvas.
  dovfileactions::setEnabledIfChanged(this, doc && !doc->transformerNodes().isEmpty() && !canvas->isLocked());
}

void DovTransformersRemoveTransformersAction::onTriggered()
{
  DovCanvas* canvas = dovcurrent::canvas();
  DovDoc* doc = dovcurrent::document();
  if (!doc || (canvas && canvas->isLocked()))
    return;
  const QList<DovTransformerNode*> transformers = doc->transformerNodes();
  // updateState() disables the action in this case, but its state may be older than the document.
  if (transformers.isEmpty()) {
    QVEXMessageBox::showInformation(DovApp::dialogParent(), tr("No Transformers in document."), QString(),
                                    DovApp::applicationDisplayName());
    return;
  }
  QStringList labels;
  QHash<QString, DovObjectID> idsByLabel;
  for (DovTransformerNode* node : transformers) {
    // Both places are filled in one pass, so a name that itself contains %2 stays as it is. A node
    // Tester_2 of type Tester gives "Tester_2 [Tester]".
    const QString label = QStringLiteral("%1 [%2]").arg(node->name(), node->transformerTypeName());
    labels << label;
    idsByLabel.insert(label, node->id());
  }
  QStringList chosen;
  // Leaving the dialog without accepting ends here, before any operation is made.
  if (!runSelectionDialog(tr("Remove Transformers"), labels, chosen, QString()))
    return;
  QList<DovObjectID> ids;
  // A label that isn't in the table gives INVALID_ID instead of some other node's id.
  for (const QString& label : std::as_const(chosen))
    ids << idsByLabel.value(label, DovObject::INVALID_ID);
  (new ObjectDeleteOperation(doc, ids, true, true))->execute(tr("Remove Transformers"), false);
}
