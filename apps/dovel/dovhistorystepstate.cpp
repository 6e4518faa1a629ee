/*
 * Answers two questions for the history commands from the application's current state, holding
 * none itself.
 */
#include "dovhistorystepstate.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovsuperdoc.h"

namespace dovhistorystep {

std::optional<bool> windowAllowsStep()
{
  DovMainWindow* window = DovApp::mainWindow();
  if (!window)
    return std::nullopt;
  DovSuperDocView* view = window->tabWidget();
  // A window without a document view gives a definite false, not the empty value.
  return view && !view->isStartPageCurrent() && !view->isCurrentCanvasLocked();
}

DovSuperDocOperationStack* activeStack()
{
  // The active document is asked for only once the application reports it ready.
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->operationStack : nullptr;
}

} // namespace dovhistorystep
