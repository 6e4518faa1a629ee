/*
 * Finds the current canvas and document by going from the main window to its tab widget; a missing
 * step gives null, which callers must expect.
 */
#include "dovcurrentdocument.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovnodes.h"

namespace dovcurrent {

DovCanvas* canvas()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return view ? view->currentCanvas() : nullptr;
}

DovDoc* document()
{
  // The tab widget is asked for its document only when there is no current canvas.
  if (DovCanvas* current = canvas())
    return current->document();
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return view ? view->currentDocument() : nullptr;
}

bool isInspector(const DovTransformerNode* node)
{
  return node && node->transformerTypeName() == QLatin1String("Inspector");
}

} // namespace dovcurrent
