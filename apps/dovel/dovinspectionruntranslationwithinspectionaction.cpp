/*
 * Resumes a translation that is paused at a breakpoint, through the feature inspector of the main
 * window. Updating and triggering each ask the inspector for the pause instead of keeping a state
 * here.
 */
#include "dovinspectionruntranslationwithinspectionaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "qvexfeatureinspector.h"

namespace {

// Null while there is no main window or it has no inspector; both callers test for that.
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
  setToolTip(tr("Continue to next breakpoint"));
  setStatusTip(tr("Continue to next breakpoint"));
  updateState();
}

// Only a run waiting at a breakpoint can go on to the next one.
void DovInspectionRunTranslationWithInspectionAction::updateState()
{
  QVEXFeatureInspector* panel = inspector();
  setEnabled(panel && panel->isPausedAtBreakpoint());
}

void DovInspectionRunTranslationWithInspectionAction::onTriggered()
{
  // The pause is tested again because the run may have moved on since the last updateState.
  if (QVEXFeatureInspector* panel = inspector(); panel && panel->isPausedAtBreakpoint())
    panel->setContinue();
}
