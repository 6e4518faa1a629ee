/*
 * Drives one command through the states of a translation: running, paused, waiting at a breakpoint
 * and idle. updateState and onTriggered ask the main window and the feature inspector in the same
 * order, so the text shown and the effect of a click agree. m_displayState only remembers what is
 * on show, to save setting the same icon again. In the idle state the caching setting and the set
 * of objects to run decide between a partial run, a full run and a mere report in the log.
 */
#include "dovrunpauseworkspaceaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "qvexfeatureinspector.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QThread>

namespace {

// The kinds of the network nodes: bookmark, input/output node, feature
// type node, transformer.
constexpr int kNodeKinds = 0x71;
// Log levels of the "nothing to run" report.
constexpr int kLevelBlank = 4;
constexpr int kLevelNotice = 5;

// The icon is built at the first call, when the application is already up, and then shared.
const QIcon& cachesUpToDateIcon()
{
  static const QIcon icon = QVEXResourceManager::getDisabledResourceIcon(qvexres::Icon::kGenericRun);
  return icon;
}

} // namespace

DovRunPauseWorkspaceAction::DovRunPauseWorkspaceAction(DovMainWindow* mainWindow, QObject* parent)
    : DovRunAction(RunWorkspace, nullptr, {}, MainMenu, mainWindow, parent)
{}

bool DovRunPauseWorkspaceAction::cachingRunOfNodes() const
{
  if (!ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
    return false;
  DovSuperDoc* doc = DovApp::activeDocument();
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  // A missing document counts as a workspace without nodes.
  return main && !main->getNodes(kNodeKinds).isEmpty();
}

// Sets only what the two Continue cases share. The tips differ between a paused translation and a
// breakpoint, so the caller sets them after this call, even when the early return is taken.
void DovRunPauseWorkspaceAction::showContinue()
{
  if (m_displayState == ShowsContinue)
    return;
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslationRunContinue));
  setText(tr("&Continue"));
  setIconText(tr("Continue"));
  m_displayState = ShowsContinue;
}

void DovRunPauseWorkspaceAction::updateState()
{
  DovMainWindow* window = mainWindow();
  if (!window)
    return;
  // The order of the tests matters: a translation that can be paused wins over a paused one, then
  // comes the breakpoint, and only what is left counts as idle.
  if (window->canPause()) {
    if (m_displayState == ShowsPause)
      return;
    setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kPause));
    setText(tr("Pause"));
    setIconText(tr("Pause"));
    setToolTip(tr("Pause Translation"));
    setStatusTip(tr("Pause the translation of the workspace"));
    m_displayState = ShowsPause;
    setEnabled(true);
    return;
  }
  if (window->isTranslationPaused()) {
    showContinue();
    setToolTip(tr("Continue running translation"));
    setStatusTip(tr("Continue running translation"));
    setEnabled(true);
    return;
  }
  QVEXFeatureInspector* inspector = window->featureInspector();
  if (inspector && inspector->isPausedAtBreakpoint()) {
    showContinue();
    setToolTip(tr("Continue to next breakpoint"));
    setStatusTip(tr("Run the translation until the next breakpoint is hit"));
    setEnabled(true);
    return;
  }

  // The base class sets the enabled state for the idle case, so it has to run before isEnabled is
  // read below. The branches above enable the command themselves.
  DovRunAction::updateState();
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const bool caching = settings->getRunWithFeatureCaching();
  QStringList lines;
  // Nothing to run only means up-to-date caches when caching is on and
  // there are nodes: an empty workspace is no reason to say so.
  if (isEnabled() && cachingRunOfNodes() && objectsToRun(EnabledConnections).isEmpty()) {
    if (m_displayState != ShowsCachesUpToDate)
      setIcon(cachesUpToDateIcon());
    m_displayState = ShowsCachesUpToDate;
    lines << tr("Feature Caches are up-to-date");
  } else {
    if (m_displayState != ShowsRun)
      setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericRun));
    m_displayState = ShowsRun;
    lines << tr("Run Workspace");
  }
  // Both idle states share this text. It is set each time because Pause or Continue may still be
  // showing.
  setText(tr("&Run Workspace"));
  setIconText(tr("Run"));
  if (caching)
    lines << tr("Feature Caching is on");
  if (DovSettingsMgr::getPromptBeforeRun())
    lines << tr("Prompt for user parameters");
  if (settings->getRunWithBreakpoints())
    lines << tr("Stop at breakpoints");
  // With caching and breakpoints on and no prompt, the tool tip has three lines and the status tip
  // reads "Run Workspace. Feature Caching is on. Stop at breakpoints".
  setToolTip(lines.join(QLatin1Char('\n')));
  setStatusTip(lines.join(QStringLiteral(". ")));
}

// Asks the window again instead of trusting m_displayState, so a click acts on the present state
// even if the display has not been refreshed yet.
void DovRunPauseWorkspaceAction::onTriggered()
{
  DovMainWindow* window = mainWindow();
  if (!window)
    return;
  // Pausing comes before the enabled test, so a running translation can be paused even through a
  // disabled action.
  if (window->canPause()) {
    window->pauseTranslation();
    return;
  }
  if (!isEnabled())
    return;
  if (window->isTranslationPaused()) {
    window->resumeTranslation();
    return;
  }
  QVEXFeatureInspector* inspector = window->featureInspector();
  if (inspector && inspector->isPausedAtBreakpoint()) {
    inspector->setContinue();
    return;
  }
  // With caching on, a non-empty set goes to the base class for the partial run and an empty one
  // is only reported. With caching off, or without nodes, the whole workspace runs at the end.
  if (cachingRunOfNodes()) {
    if (!objectsToRun(EnabledConnections).isEmpty()) {
      DovRunAction::onTriggered();
      return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVEXLogFileWidget* log = window->logWidget();
    // The log is cleared before the report so that the message stands alone. Without a log widget
    // the messages still go to DovApp::log.
    if (log)
      log->clear();
    DovApp::log(QStringLiteral(" "), kLevelBlank);
    DovApp::log(tr("Nothing to run for translation. All caches are up-to-date."), kLevelNotice);
    DovApp::log(QStringLiteral(" "), kLevelBlank);
    if (log)
      log->raiseToFront(true);
    // Holds the wait cursor for a tenth of a second, blocking this thread meanwhile. Each override
    // cursor set must be restored once, or it stays on.
    QThread::msleep(100);
    QApplication::restoreOverrideCursor();
    return;
  }
  window->runWorkspace();
}
