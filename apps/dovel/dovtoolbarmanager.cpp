#include "dovtoolbarmanager.h"

#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "qvexext/qvextoolbar.h"
#include "vexuicore/settingsmanager.h"

const QString DovToolBarManager::kSettingsKey = QStringLiteral("Toolbar2023Plus");
const QString DovToolBarManager::kOlderSettingsKey = QStringLiteral("Toolbar2016Plus");

DovToolBarManager::DovToolBarManager(DovMainWindow* window) : QVEXToolBarManager(window) {}

QStringList DovToolBarManager::defaultToolBarLayout() const
{
  // Identifiers the manager does not know are skipped, so commands that
  // arrive with later parts of the program can be named here already.
  return {dovconst::kActFileNew,
          dovconst::kActFileOpen,
          dovconst::kActFileSave,
          QString(),
          dovconst::kActFileRun,
          dovconst::kActFileStop,
          QString(),
          dovconst::kActEditUndo,
          dovconst::kActEditRedo,
          QString(),
          dovconst::kActViewActionMode,
          dovconst::kActViewPanMode,
          dovconst::kActViewZoomInMode,
          dovconst::kActViewZoomOutMode,
          QString(),
          dovconst::kActViewZoomLevel,
          dovconst::kActViewZoomExtents,
          dovconst::kActViewMaximizeCanvas,
          QString(),
          dovconst::kActReadersAddReader,
          dovconst::kActWritersAddWriter,
          dovconst::kActTransformersAddTransformer,
          dovconst::kActNodeAddAnnotationNode,
          dovconst::kActInsertBookmark,
          QString(),
          dovconst::kActToolsAlignCentersHorizontally,
          dovconst::kActToolsAlignCentersVertically,
          QString(),
          dovconst::kActFileServerDeploymentAction,
          dovconst::kActFileServerPublish,
          dovconst::kActFileServerRepublish,
          dovconst::kActFileServerDownload};
}

bool DovToolBarManager::restore()
{
  if (restoreLayout(kSettingsKey))
    return true;
  auto* settings = ui::core::SettingsManager::instance();
  if (settings->hasValue(kOlderSettingsKey)) {
    setToolBarLayout(settings->value(ui::core::kValue, kOlderSettingsKey).toStringList());
    saveLayout(kSettingsKey);
    return true;
  }
  return false;
}

void DovToolBarManager::save() { saveLayout(kSettingsKey); }
