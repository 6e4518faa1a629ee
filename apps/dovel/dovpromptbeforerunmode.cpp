/*
 * Keeps a checkable action and a stored user setting in step: updateState reads the setting into
 * the check mark, and onToggled writes the user's change back.
 */
#include "dovpromptbeforerunmode.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QSignalBlocker>

DovPromptBeforeRunMode::DovPromptBeforeRunMode(QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kParameterPrompt, tr("Pro&mpt for Parameters"),
                                dovconst::kActFilePromptAndRun, parent),
      IAddToToolBarAction(true)
{
  setCheckable(true);
  setIconText(tr("Prompt"));
  setToolTip(tr("Set Dovel To Prompt Before Running Workspace"));
  setStatusTip(tr("Set dovel to prompt for published parameter values and referenced Vessen parameter "
                  "values before running this workspace "));
  setShortcut(QKeySequence(tr("Ctrl+Alt+F5")));
}

void DovPromptBeforeRunMode::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  // Done before signals are blocked, so widgets showing the action still hear that it was enabled
  // or disabled. Without a main window it is disabled.
  setEnabled(window && window->canRun());
  // Showing the setting writes nothing.
  const QSignalBlocker blocker(this);
  setChecked(DovSettingsMgr::getPromptBeforeRun());
}

void DovPromptBeforeRunMode::onToggled(bool on)
{
  // A toggle that arrives while the action is disabled leaves the setting alone.
  if (isEnabled())
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Prompt on run"), on);
}
