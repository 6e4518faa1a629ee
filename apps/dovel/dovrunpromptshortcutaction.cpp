/*
 * Runs the workspace through the same action classes as the menu, after changing the run settings
 * they read. The order counts: breakpoints and caching go off and the prompt goes on before the
 * run is triggered, and the prompt is put back afterwards. Breakpoints and caching stay off.
 */
#include "dovrunpromptshortcutaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovpromptbeforerunmode.h"
#include "dovrunbreakpointmode.h"
#include "dovrunfeaturecachingmode.h"
#include "dovrunpauseworkspaceaction.h"

#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <memory>

DovRunPromptShortCutAction::DovRunPromptShortCutAction(QObject* parent)
    : QVEXAbstractTriggeredAction(dovconst::kActInspectionRunTranslationWithInspection, parent)
{
  setShortcuts({QKeySequence(tr("Ctrl+R"))});
}

void DovRunPromptShortCutAction::onTriggered()
{
  // Short-lived commands without parents, fresh and therefore enabled.
  auto breakpoints = std::make_unique<DovRunBreakpointMode>(nullptr);
  if (breakpoints->isEnabled())
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Breakpoint Run Mode"),
                                                    false);
  auto caching = std::make_unique<DovRunFeatureCachingMode>(nullptr);
  // Called directly, this also updates the document and the visualizer, which writing the setting
  // alone would not do.
  caching->onToggled(false);
  auto prompt = std::make_unique<DovPromptBeforeRunMode>(nullptr);
  // Read before the change, so that a prompt already on is neither switched on again nor switched
  // off at the end.
  const bool prompting = DovSettingsMgr::getPromptBeforeRun();
  if (!prompting && prompt->isEnabled())
    prompt->onToggled(true);
  // No updateState is needed first, as onTriggered asks the window itself.
  auto run = std::make_unique<DovRunPauseWorkspaceAction>(DovApp::mainWindow(), nullptr);
  run->onTriggered();
  if (!prompting)
    prompt->onToggled(false);
}
