/*
 * Turns stored settings into a tool-bar layout and back. A layout is a list of action identifiers
 * in which an empty string stands for a separator. Restoring picks one source, the current key,
 * the older key or the default, and hands the list to setToolBarLayout(); a user's change takes
 * the same call and is then saved under the current key.
 */
#include "dovtoolbarmanager.h"

#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "qvexext/qvextoolbar.h"
#include "vexuicore/settingsmanager.h"

const QString DovToolBarManager::kSettingsKey = QStringLiteral("Toolbar2023Plus");
const QString DovToolBarManager::kOlderSettingsKey = QStringLiteral("Toolbar2016Plus");

DovToolBarManager::DovToolBarManager(QObject* parent) : QVEXToolBarManager(parent) {}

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

QStringList DovToolBarManager::upgradedOlderLayout(const QStringList& layout)
{
  QStringList upgraded = layout;
  // These layouts return untouched, so the commands dropped further down stay in a list that
  // already holds the deployment command.
  if (upgraded.isEmpty() || upgraded.contains(dovconst::kActFileServerDeploymentAction))
    return upgraded;
  // Becomes the smallest index of the server commands present, whatever order the user gave them.
  qsizetype position = -1;
  for (const QString& server : {dovconst::kActFileServerPublish, dovconst::kActFileServerRepublish,
                                dovconst::kActFileServerDownload}) {
    const qsizetype at = upgraded.indexOf(server);
    if (at >= 0 && (position < 0 || at < position))
      position = at;
  }
  // A layout without the server commands was arranged without them on
  // purpose: nothing is added or taken away.
  if (position < 0)
    return upgraded;
  // With Open, Republish, Publish the position ends as 1, giving Open, deployment, Republish,
  // Publish. Inserting comes before the removals below, which would shift the index.
  upgraded.insert(position, dovconst::kActFileServerDeploymentAction);
  for (const QString& gone : {QStringLiteral("ToolsAutolayout"), QStringLiteral("EditNodeCut"),
                              QStringLiteral("EditNodeCopy"), QStringLiteral("EditPaste")})
    upgraded.removeAll(gone);
  return upgraded;
}

void DovToolBarManager::restoreToolBarLayout()
{
  auto* settings = ui::core::SettingsManager::instance();
  QStringList layout = defaultToolBarLayout();
  if (settings->hasValue(kSettingsKey)) {
    layout = settings->value(ui::core::kValue, kSettingsKey, layout).toStringList();
  } else if (settings->hasValue(kOlderSettingsKey)) {
    layout = upgradedOlderLayout(settings->value(ui::core::kValue, kOlderSettingsKey, layout).toStringList());
    // Saved at once under the current key, so the next restore takes the first branch and a later
    // removal by the user is not undone by another upgrade. The older value is left as it was.
    settings->setValue(ui::core::kValue, kSettingsKey, layout);
  }
  setToolBarLayout(layout);
}

void DovToolBarManager::storeUserLayout(const QStringList& layout)
{
  // Must be read before the new layout is set; the test below compares it with what the manager
  // then reports, not with the argument.
  const QStringList before = toolBarLayout();
  setToolBarLayout(layout);
  if (toolBarLayout() != before)
    saveLayout(kSettingsKey);
}
