// The Tools menu: removals, user parameters, comparison, the header, the
// galleries, purge and reloads, the data-inspection program, the options
// and, in test environments, the test tools. Entries of other parts of the
// program go in at their place with one line each.

#include "dovmainwindow.h"

#include "batchupgradeworkspacetransformeraction.h"
#include "dovtoolsautolayoutaction.h"
#include "dovtoolsbrowsebrelkaction.h"
#include "dovtoolsbrowsecoordinatesystemsaction.h"
#include "dovtoolsbrowsereadersandwritersaction.h"
#include "dovtoolsbrowsetransformationsaction.h"
#include "dovtoolscompareaction.h"
#include "dovtoolsdesigntransformeraction.h"
#include "dovtoolseditheaderaction.h"
#include "dovtoolslaunchinspectoraction.h"
#include "dovtoolspurgetemporaryfilesaction.h"
#include "dovtoolsrefreshaction.h"
#include "dovtoolsrefreshresourcesaction.h"
#include "dovtoolsremoveinspectorloggeraction.h"
#include "dovtoolsremoveunattachedaction.h"
#include "dovtoolsvexoptionsaction.h"
#include "manageuserparametersaction.h"
#include "testenv_dovtoolsdeletedatabaseconnectionsaction.h"
#include "testenv_dovtoolsdeletedatabasetypesaction.h"
#include "testenv_dovtoolsdeletedeploymentparametersaction.h"
#include "testenv_dovtoolsdeleterepositoriesaction.h"
#include "testenv_dovtoolsdeleterepositoryitemsaction.h"
#include "testenv_dovtoolsdeletewebconnectionsaction.h"
#include "testenv_dovtoolsdeletewebservicesaction.h"
#include "testenv_dovtoolsdumpworkspaceinjsonaction.h"
#include "testenv_dovtoolsexpresslinkloadingaction.h"

#include "qvexext/testenv_qvextoolsclearsettingsaction.h"
#include "qvexext/testenv_qvextoolsstatssessionaction.h"
#include "vexuicore/settingsmanager.h"

#include <QMenu>

// Fills the menu from top to bottom in the order shown to the user. m_toolsMenu and m_removeMenu
// must exist by now, since both are used without a check, and a second call would append the whole
// set again. QMenu::addAction does not take ownership of an existing action, so the actions'
// lifetime has to come from the window passed to their constructors, not from the menu.
void DovMainWindow::createToolsMenu()
{
  QMenu* menu = m_toolsMenu;
  m_removeMenu->addAction(new DovToolsRemoveUnattachedAction(this));
  // One class serves two entries that differ only in the flag; the design-transformer pair further
  // down is built the same way.
  m_removeMenu->addAction(new DovToolsRemoveInspectorLoggerAction(false, this));
  m_removeMenu->addAction(new DovToolsRemoveInspectorLoggerAction(true, this));
  // The submenu is attached by pointer, so entries added to m_removeMenu after this line still
  // appear in it.
  menu->addMenu(m_removeMenu);
  menu->addSeparator();
  menu->addAction(new ManageUserParametersAction(tabWidget(), this));
  // The tool bar creates its own compare action with true where this one gets false. They are
  // separate objects, so a text or state set on one does not carry over to the other.
  menu->addAction(new DovToolsCompareAction(false, this));
  menu->addAction(new DovToolsEditHeaderAction(this));
  menu->addAction(new BatchUpgradeWorkspaceTransformerAction(tabWidget(), menu, this));
  menu->addSeparator();
  menu->addAction(new DovToolsAutolayoutAction(this));
  menu->addSeparator();
  menu->addAction(new DovToolsBrowseCoordinateSystemsAction(this));
  menu->addAction(new DovToolsBrowseTransformationsAction(this));
  menu->addAction(new DovToolsBrowseReadersAndWritersAction(this));
  menu->addAction(new DovToolsBrowseBrelkAction(this));
  menu->addSeparator();
  menu->addAction(new DovToolsPurgeTemporaryFilesAction(this));
  menu->addAction(new DovToolsRefreshAction(this));
  menu->addAction(new DovToolsRefreshResourcesAction(this));
  menu->addSeparator();
  menu->addAction(new DovToolsLaunchInspectorAction(this));
  menu->addAction(new DovToolsDesignTransformerAction(false, this));
  menu->addAction(new DovToolsDesignTransformerAction(true, this));
  menu->addSeparator();
  // The second argument picks the page the options open on: 0 here, while the tool bar's Customize
  // entry passes 2.
  menu->addAction(new DovToolsVEXOptionsAction(this, 0));
  // The flag is read once, while the menu is built, so changing it later neither adds nor removes
  // the test entries. An entry meant for all users has to go above this check.
  if (!ui::core::SettingsManager::instance()->testEnvironment)
    return;
  menu->addAction(new TESTENV_QVEXToolsStatsSessionAction(this));
  menu->addAction(new TESTENV_QVEXToolsClearSettingsAction(this));
  menu->addAction(new TESTENV_DovToolsDumpWorkspaceInJsonAction(this));
  menu->addAction(new TESTENV_DovToolsExpressLinkLoadingAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteRepositoriesAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteRepositoryItemsAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteDeploymentParametersAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteWebConnectionsAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteWebServicesAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteDatabaseConnectionsAction(this));
  menu->addAction(new TESTENV_DovToolsDeleteDatabaseTypesAction(this));
}
