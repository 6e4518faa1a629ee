/*
 * Looks up the main window and its document view anew at each query and answers false when either
 * is null. The two setters use the action without testing it, so the caller must pass one that
 * exists.
 */
#include "objectcommandstate.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include <QAction>

namespace objectcommands {

bool currentCanvasLocked()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return view && view->isCurrentCanvasLocked();
}

bool startPageShown()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return view && view->isStartPageCurrent();
}

void setEnabledIfChanged(QAction* action, bool enabled)
{
  if (action->isEnabled() != enabled)
    action->setEnabled(enabled);
}

void setVisibleIfChanged(QAction* action, bool visible)
{
  if (action->isVisible() != visible)
    action->setVisible(visible);
}

} // namespace objectcommands
