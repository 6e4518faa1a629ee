/*
 * Ties a checkable menu entry to one stored setting. The setting is the only state: updateState
 * reads it into the check mark, and onToggled writes the new check mark back.
 */
#include "dovtoolsdragandinserttransformeraction.h"

#include "dovconstactions.h"

#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

DovToolsDragAndInsertTransformerAction::DovToolsDragAndInsertTransformerAction(QObject* parent)
    : QVEXAbstractToggledAction(tr("Enable/Disable &Drag and Insert Transformer"),
                                dovconst::kActToolsDragAndInsertTransformer, parent)
{
  setIconText(tr("Drag"));
  setToolTip(tr("Enable/Disable Drag and Insert Transformer"));
  setStatusTip(tr("Toggle whether objects can be dragged onto ports or connections"));
  // Called here so that the check mark already matches the stored setting when construction ends.
  updateState();
}

void DovToolsDragAndInsertTransformerAction::updateState()
{
  QVEXAbstractToggledAction::updateState();
  // Taken from the setting again at each update, so a change made elsewhere shows up.
  setCheckedSilently(DovSettingsMgr::getDragAndInsertTransformer());
}

void DovToolsDragAndInsertTransformerAction::onToggled(bool checked)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch,
                                                  QStringLiteral("Drag And Insert Transformer"), checked);
}
