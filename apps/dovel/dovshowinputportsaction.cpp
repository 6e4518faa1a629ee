/*
 * Looks up the active super document afresh for the visibility check and again for the trigger, so
 * no pointer to it is kept between the two.
 */
#include "dovshowinputportsaction.h"

#include "dovapp.h"
#include "showalltransformerinputportsoperation.h"

#include "dovsuperdoc.h"

DovShowInputPortsAction::DovShowInputPortsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Sh&ow Transformer Input Ports"), QStringLiteral("ShowInputPortsAction"),
                                  parent)
{
  setToolTip(tr("Show Input Ports on All Transformers"));
  setStatusTip(tr("Show a banner for the Input port on transformers where it is currently hidden"));
}

void DovShowInputPortsAction::updateState()
{
  // The ready check comes before activeDocument() is asked; when it fails, the null pointer hides
  // the action.
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  setVisible(superDoc && superDoc->hasTransformersWithHiddenInputPorts());
}

void DovShowInputPortsAction::onTriggered()
{
  // With no ready document, a trigger makes no operation.
  if (DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr)
    (new ShowAllTransformerInputPortsOperation(superDoc))
        ->execute(tr("Show All Hidden Transformer Input Ports"), false);
}
