/*
 * Mirrors a stored run setting in a checkable action. updateState reads the setting into the check
 * mark and ties the enabled state to whether the main window can run, while onToggled carries a
 * change by the user back into the setting. The setting is the one source of truth, so the action
 * keeps no copy of its own.
 */
#include "dovrunbreakpointmode.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "vexuicore/settingsmanager.h"

#include <QSignalBlocker>

DovRunBreakpointMode::DovRunBreakpointMode(QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kBreakpoint, tr("Stop at Breakpoi&nts"),
                                dovconst::kActInspectionRunTranslationWithInspection, parent),
      IAddToToolBarAction(true)
{
  setCheckable(true);
  setIconText(tr("Breakpoints"));
  setToolTip(tr("Set Dovel To Stop At Breakpoints When Running a Workspace"));
  setStatusTip(tr("Set Dovel to stop at breakpoints when running a workspace"));
  setShortcut(QKeySequence(tr("Ctrl+Shift+F5")));
}

void DovRunBreakpointMode::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  setEnabled(window && window->canRun());
  // setChecked would otherwise emit toggled, and a mere refresh would look like a change by the
  // user.
  const QSignalBlocker blocker(this);
  setChecked(ui::core::SettingsManager::instance()->getRunWithBreakpoints());
}

void DovRunBreakpointMode::onToggled(bool on)
{
  if (isEnabled())
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Breakpoint Run Mode"),
                                                    on);
}
