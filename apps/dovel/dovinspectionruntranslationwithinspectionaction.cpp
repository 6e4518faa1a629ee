#include "dovinspectionruntranslationwithinspectionaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "qvexfeatureinspector.h"

#include <vexuicore/settingsmanager.h>

namespace {

QVEXFeatureInspector* inspector()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->featureInspector() : nullptr;
}

} // namespace

DovInspectionRunTranslationWithInspectionAction::DovInspectionRunTranslationWithInspectionAction(
    QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kTranslationRunContinue, tr("&Run with Breakpoints"),
                                  QStringLiteral("inspectionrun"), parent)
{
  updateState();
}

void DovInspectionRunTranslationWithInspectionAction::updateState()
{
  QVEXFeatureInspector* panel = inspector();
  const bool paused = panel && panel->isPausedAtBreakpoint();
  DovMainWindow* window = DovApp::mainWindow();
  const bool canStart = window && !window->isTranslationRunning() && window->canRun();
  setEnabled(paused || canStart);
  const QString tip =
      paused ? tr("Continue to next breakpoint") : tr("Run the workspace, stopping at its breakpoints");
  if (toolTip() != tip) {
    setToolTip(tip);
    setStatusTip(tip);
  }
}

void DovInspectionRunTranslationWithInspectionAction::onTriggered()
{
  if (QVEXFeatureInspector* panel = inspector(); panel && panel->isPausedAtBreakpoint()) {
    panel->setContinue();
    return;
  }
  DovMainWindow* window = DovApp::mainWindow();
  if (!window || window->isTranslationRunning() || !window->canRun())
    return;
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Breakpoint Run Mode"),
                                                  true);
  if (auto* run = window->findChild<QAction*>(QStringLiteral("FileRun")); run && run->isEnabled())
    run->trigger();
}
