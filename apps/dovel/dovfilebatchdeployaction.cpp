/*
 * Offers batch deployment of the active workspace: updateState decides whether the action is shown
 * and enabled, and a trigger goes straight to the active document's controller.
 */
#include "dovfilebatchdeployaction.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovconstactions.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"

DovFileBatchDeployAction::DovFileBatchDeployAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Batch Deploy..."), dovconst::kActFileBatchDeploy, parent)
{
  setToolTip(tr("Batch Deploy"));
  setStatusTip(tr("Run this translation in batch mode"));
}

void DovFileBatchDeployAction::updateState()
{
  const bool visible = DovApp::notEditingEtlTool();
  setVisible(visible);
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  // The null checks come first, so without a ready document the chain stops early. A workspace
  // with readers but no writers shows the action greyed out.
  setEnabled(visible && doc && doc->documentType() != DovSuperDoc::CustomFormatType && main &&
             main->hasReaders() && main->hasWriters());
}

void DovFileBatchDeployAction::onTriggered()
{
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->batchDeploy();
}
