/*
 * Refreshes the look of the program without touching a document. Visibility follows
 * m_dropInFolderSeen, which updateState can set but nothing resets.
 */
#include "dovtoolsrefreshresourcesaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "qvexext/qvexcursor.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

DovToolsRefreshResourcesAction::DovToolsRefreshResourcesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Reload Resources"), QStringLiteral("ReloadResources"), parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+R")));
  updateState();
}

void DovToolsRefreshResourcesAction::updateState()
{
  // Once the flag is true the && stops early, so the folder is no longer looked up on later
  // updates.
  if (!m_dropInFolderSeen && QVEXResourceManager::dropInFolderExists())
    m_dropInFolderSeen = true;
  if (isVisible() != m_dropInFolderSeen)
    setVisible(m_dropInFolderSeen);
}

void DovToolsRefreshResourcesAction::onTriggered()
{
  QVEXScopedCursor wait(Qt::WaitCursor);
  // The cache and theme are renewed before refreshIcons; the other way round, the window would
  // pick up the old icons again.
  QVEXResourceManager::clearIconCache();
  QVEXThemeSettings::instance()->reloadThemeSettings();
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshIcons();
}
