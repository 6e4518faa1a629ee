#include "dovannotationdisplaystate.h"

#include "dovapp.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovsuperdoc.h"
#include "qvexext/qvexaction.h"

namespace dovannotationdisplaystate {

void update(QVEXAction* action, DovObjProps::ObjectType kind, bool lockable)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  const bool startPage = view && view->isStartPageCurrent();
  bool enabled = !startPage;
  if (lockable && view && view->isCurrentCanvasLocked())
    enabled = false;
  dovfileactions::setEnabledIfChanged(action, enabled);
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  const bool shown = !startPage && superDoc && superDoc->showHideNodeState(kind);
  if (shown != action->isChecked())
    action->setCheckedSilently(shown);
  if (enabled)
    action->setIconText(shown ? QObject::tr("Hide") : QObject::tr("Show"));
}

} // namespace dovannotationdisplaystate
