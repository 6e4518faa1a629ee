/*
 * Selects all objects on the canvas of the current tab. The action is enabled while a tab widget
 * exists and shows something other than the start page.
 */
#include "doveditselectallaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include <QIcon>
#include <QKeySequence>

DovEditSelectAllAction::DovEditSelectAllAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Select &All"), dovconst::kActEditSelectAll, parent)
{
  // A theme icon only: the resources have none for it.
  setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all")));
  setToolTip(tr("Select All"));
  setStatusTip(tr("Select all objects on the canvas"));
  setShortcuts(QKeySequence::keyBindings(QKeySequence::SelectAll));
  // The key works only while a widget that holds this action, or one of its children, has the
  // focus, so the action has to be added to those widgets.
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  updateState();
}

void DovEditSelectAllAction::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  // The canvas's lock does not matter: selecting changes nothing.
  dovfileactions::setEnabledIfChanged(this, view && !view->isStartPageCurrent());
}

void DovEditSelectAllAction::onTriggered()
{
  // The state is refreshed first because the current tab may have changed since the last update.
  updateState();
  if (!isEnabled())
    return;
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  if (DovCanvas* canvas = view ? view->currentCanvas() : nullptr)
    canvas->selectAll();
}
