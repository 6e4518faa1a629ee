/*
 * Offers the command that adds a writer to the main document of the active workspace. The action
 * stores no document, window or tab of its own: updateState asks the application for the current
 * ones on each call. A trigger computes that state again and, if the action is still enabled,
 * hands the work to the active document controller.
 */
#include "dovwritersaddwriteraction.h"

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

DovWritersAddWriterAction::DovWritersAddWriterAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kWriter, tr("&Add Writer..."),
                                  dovconst::kActWritersAddWriter, parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence(tr("Ctrl+Alt+W")));
  setIconText(tr("Writer"));
  setToolTip(tr("Add Writer (Ctrl+Alt+W)"));
  setStatusTip(tr("Add a new writer"));
  updateState();
}

void DovWritersAddWriterAction::updateState()
{
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  // The order of these tests matters: a non-null main implies a non-null doc, and a non-null tabs
  // implies a non-null window, so the calls further along the chain never go through a null
  // pointer.
  const bool enabled = main && tabs && tabs->isMainDocumentCurrent() && doc->documentType() != 1 &&
                       !window->isTranslationRunning() && !tabs->isCurrentCanvasLocked();
  dovfileactions::setEnabledIfChanged(this, enabled);
}

void DovWritersAddWriterAction::onTriggered()
{
  // A shortcut that reaches a disabled action does nothing.
  updateState();
  if (!isEnabled())
    return;
  DocumentController* controller = DovApp::activeDocumentController();
  DovSuperDoc* doc = controller ? controller->superDoc() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  if (!main)
    return;
  controller->addDataset(main, QString(), QStringLiteral("WRITER"), false);
}
