/*
 * Looks up the document view anew on each call and caches nothing; without a window or view the
 * rule disallows.
 */
#include "dovtoolsactionstate.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

namespace dovtoolsstate {

DovSuperDocView* viewInUse()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->tabWidget() : nullptr;
}

bool usualRuleAllows()
{
  DovSuperDocView* view = viewInUse();
  return view && !view->isStartPageCurrent() && !view->isCurrentCanvasLocked();
}

} // namespace dovtoolsstate
