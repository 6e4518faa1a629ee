/*
 * Ties a check mark to the stored feature counting setting. The constructor and updateState() copy
 * the setting to the check mark, while onToggled() writes the check mark to the setting.
 */
#include "dovviewfeaturecountsaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/settingsmanager.h"

DovViewFeatureCountsAction::DovViewFeatureCountsAction(QObject* parent)
    : QVEXAbstractToggledAction(tr("Enable Feature &Counting"), dovconst::kActViewFeatureCounts, parent),
      IAddToToolBarAction(false)
{
  setCheckable(true);
  setIconText(tr("Counts"));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFeatureTypeCountEnable));
  setToolTip(tr("Enable Feature Counting"));
  setStatusTip(tr("Toggle display of feature counts on each connection after translation"));
  setCheckedSilently(ui::core::SettingsManager::instance()->getFeatureCountsEnabled());
}

void DovViewFeatureCountsAction::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  // With no main window yet, the action counts as enabled.
  setEnabled(!(window && window->isTranslationRunning()));
  const bool on = ui::core::SettingsManager::instance()->getFeatureCountsEnabled();
  // The setting wins when the two differ, for instance after it was changed elsewhere.
  if (isChecked() != on)
    setCheckedSilently(on);
}

void DovViewFeatureCountsAction::onToggled(bool checked)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Log Counts"), checked);
  // Only switching off touches the document; switching on leaves it as it is.
  if (!checked && DovApp::isDocumentReady())
    DovApp::activeDocument()->clearLogCounts({});
}
