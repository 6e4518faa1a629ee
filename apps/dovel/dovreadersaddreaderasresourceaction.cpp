/*
 * Passes a request for a resource reader to the active document's controller. The constructor and
 * onTriggered both go through updateState, so the enabled state is set from the start and is fresh
 * when a trigger arrives. All objects are looked up on each call and none is stored.
 */
#include "dovreadersaddreaderasresourceaction.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

DovReadersAddReaderAsResourceAction::DovReadersAddReaderAsResourceAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kSchemaReader, tr("Add Reader as Re&source..."),
                                  dovconst::kActReadersAddReaderAsResource, parent)
{
  setToolTip(tr("Add Reader as Resource"));
  setStatusTip(tr("Add a reader as a resource"));
  updateState();
}

void DovReadersAddReaderAsResourceAction::updateState()
{
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  // A document of type 1 keeps this action disabled even when all the other conditions hold. doc
  // can be used here without a test because main is non-null only when doc is.
  const bool enabled = main && tabs && tabs->isMainDocumentCurrent() && doc->documentType() != 1 &&
                       !window->isTranslationRunning() && !tabs->isCurrentCanvasLocked();
  dovfileactions::setEnabledIfChanged(this, enabled);
}

void DovReadersAddReaderAsResourceAction::onTriggered()
{
  // A shortcut that reaches a disabled action does nothing.
  updateState();
  if (!isEnabled())
    return;
  // The target comes from the controller that gets the request, not from the document updateState
  // looked at, so both belong together; a missing link in the chain ends the call quietly.
  DocumentController* controller = DovApp::activeDocumentController();
  DovSuperDoc* doc = controller ? controller->superDoc() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  if (!main)
    return;
  controller->addDataset(main, QString(), QStringLiteral("SCHEMA_READER"), true);
}
