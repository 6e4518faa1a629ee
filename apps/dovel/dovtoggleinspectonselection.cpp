/*
 * Keeps a checkable action in step with a stored setting. The constructor and updateState() read
 * the setting into the check mark, and onToggled() writes it back as "Selection" or "User".
 */
#include "dovtoggleinspectonselection.h"

#include "dovconstactions.h"

#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

DovToggleInspectOnSelection::DovToggleInspectOnSelection(QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kInspectOnSelection,
                                tr("Toggle Automatic Inspect on Selection"),
                                dovconst::kActInspectionOnSelection, parent)
{
  setCheckable(true);
  // Set silently, since this only mirrors the stored value and is not a choice to be saved.
  setCheckedSilently(DovSettingsMgr::getTriggerInspectionOnSelection());
}

void DovToggleInspectOnSelection::updateState()
{
  setCheckedSilently(DovSettingsMgr::getTriggerInspectionOnSelection());
}

void DovToggleInspectOnSelection::onToggled(bool checked)
{
  // A toggle that arrives while the action is disabled leaves the setting untouched.
  if (!isEnabled())
    return;
  ui::core::SettingsManager::instance()->setValue(ui::core::kValue, QStringLiteral("Inspection Trigger"),
                                                  checked ? QStringLiteral("Selection")
                                                          : QStringLiteral("User"));
}
