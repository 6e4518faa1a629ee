/*
 * Mirrors the caching setting in a checkable action and passes a change on to the open document
 * and the visualizer. updateState only reads, with signals blocked, so that a refresh does not set
 * off the work in onToggled. Other commands may call onToggled directly to switch caching without
 * a click.
 */
#include "dovrunfeaturecachingmode.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"
#include "dovvisualizermanager.h"

#include "dovsuperdoc.h"
#include "vexuicore/settingsmanager.h"

#include <QSignalBlocker>

DovRunFeatureCachingMode::DovRunFeatureCachingMode(QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kCaching, tr("Enable F&eature Caching"),
                                dovconst::kActInspectionRunWithFullInspection, parent),
      IAddToToolBarAction(true)
{
  setCheckable(true);
  setIconText(tr("Caching"));
  setToolTip(tr("Enable Feature Caching"));
  setStatusTip(tr("Set Dovel to run workspace with feature caching"));
  setShortcut(QKeySequence(tr("Ctrl+F5")));
}

void DovRunFeatureCachingMode::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  setEnabled(window && window->canRun());
  const QSignalBlocker blocker(this);
  setChecked(ui::core::SettingsManager::instance()->getRunWithFeatureCaching());
}

void DovRunFeatureCachingMode::onToggled(bool on)
{
  // A disabled action leaves the setting and the document alone, but the visualizer refresh
  // further down still takes place.
  if (isEnabled()) {
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"),
                                                    on);
    if (DovSuperDoc* doc = DovApp::activeDocument())
      doc->updateInspectionState(false);
  }
  DovMainWindow* window = DovApp::mainWindow();
  // Both the window and its visualizer manager may be missing; either case skips the refresh.
  if (DovVisualizerManager* visualizer = window ? window->visualizerManager() : nullptr)
    visualizer->refreshCaches(false);
}
