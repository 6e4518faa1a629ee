/*
 * Starts a workspace comparison through the main window's diff manager, with updateState deciding
 * whether the action is shown and enabled.
 */
#include "dovtoolscompareaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovdiffmanager.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"

#include <QKeySequence>

DovToolsCompareAction::DovToolsCompareAction(bool toolBarForm, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("document-compare"), qvexres::Icon::kWorkspaceCompare,
                                  toolBarForm ? tr("Compare") : tr("Compar&e Workspaces..."),
                                  dovconst::kActFileCompare, parent)
{
  setToolTip(tr("Select existing workspaces for comparison"));
  setStatusTip(toolTip());
  // Qt treats one shortcut on two active actions as ambiguous and triggers neither, so only the
  // menu form takes it.
  if (!toolBarForm)
    setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
  updateState();
}

void DovToolsCompareAction::updateState()
{
  const bool visible = DovApp::notEditingEtlTool();
  if (isVisible() != visible)
    setVisible(visible);
  DovMainWindow* window = DovApp::mainWindow();
  // A hidden action is also disabled; having no main window counts as no translation running.
  dovfileactions::setEnabledIfChanged(this, visible && !(window && window->isTranslationRunning()));
}

void DovToolsCompareAction::onTriggered()
{
  // A direct call of the slot does not pass through the disabled menu entry, so the state is
  // tested here.
  if (!isEnabled())
    return;
  if (DovMainWindow* window = DovApp::mainWindow())
    window->diffManager()->startCompare(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}
