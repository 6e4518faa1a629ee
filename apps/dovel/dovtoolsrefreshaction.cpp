/*
 * Reloads in a fixed order, from cached configuration through packages and the remote catalogue to
 * the transformers themselves, with a status bar message around the work. updateState turns the
 * command off while a translation runs, and onTriggered relies on that enabled state.
 */
#include "dovtoolsrefreshaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "qvextgutilities.h"

#include "qvexext/qvexcursor.h"
#include "ui/param/def/guitype.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/settingsmanager.h"

#include <QKeySequence>
#include <QStatusBar>

DovToolsRefreshAction::DovToolsRefreshAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kGenericRefresh, tr("Reload Transformers"),
                                  QStringLiteral("ReloadTransformers"), parent),
      IAddToToolBarAction(true)
{
  setToolTip(tr("Reload Transformers"));
  // Reads back the tool tip, so it must follow setToolTip.
  setStatusTip(toolTip());
  setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
}

void DovToolsRefreshAction::updateState()
{
  if (!isVisible())
    setVisible(true);
  DovMainWindow* window = DovApp::mainWindow();
  // Without a main window no translation counts as running, and the command stays enabled.
  dovfileactions::setEnabledIfChanged(this, !(window && window->isTranslationRunning()));
}

void DovToolsRefreshAction::onTriggered()
{
  // A direct call of the slot bypasses the check that QAction makes when triggered, so the state
  // is tested here too.
  if (!isEnabled())
    return;
  DovMainWindow* window = DovApp::mainWindow();
  QStatusBar* status = window ? window->statusBar() : nullptr;
  QString previous;
  if (status) {
    previous = status->currentMessage();
    status->showMessage(tr("Reloading Transformers..."));
  }
  {
    QVEXScopedCursor wait(Qt::WaitCursor);
    // Dropped first, so that the reloads below do not work from old cached configuration.
    ui::param::def::guitype::clearCfgFileCacheData();
    QVEXPackageManager::instance()->reload();
    if (!ui::core::SettingsManager::instance()->testEnvironment)
      QVEXTgUtilities::refreshRemoteTransformers();
    QVEXTgUtilities::instance()->reloadTransformers();
  }
  if (status)
    status->showMessage(previous);
}
