// The main tool bar: its categories (the menu titles without "&"), the
// commands registered with the tool-bar manager, and the idle polling of
// the tool-bar and shortcut actions.

#include "dovmainwindow.h"

#include "addannotationnodeaction.h"
#include "dovconstactions.h"
#include "dovdiffmanager.h"
#include "dovfileactions.h"
#include "dovinsertbookmarkaction.h"
#include "dovoptionspages.h"
#include "dovtoolbarmanager.h"
#include "dovtoolsautolayoutaction.h"
#include "dovtoolscompareaction.h"
#include "dovtoolsdragandinserttransformeraction.h"
#include "dovtoolslaunchinspectoraction.h"
#include "dovtoolsvexoptionsaction.h"
#include "dovviewactions.h"
#include "dovviewannotationsaction.h"
#include "dovviewbookmarknavigatoraction.h"
#include "dovviewsummaryannotationsaction.h"

#include "qvexext/qvexaction.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvextoolbarmanager.h"

#include <QMenu>
#include <QMenuBar>

void DovMainWindow::createToolBar()
{
  m_toolBar = new QVEXToolBar(tr("VEX Dovel Toolbar"), this);
  // The tool bar's context menu opens the options on their tool-bar page.
  auto* customize = new DovToolsVEXOptionsAction(m_toolBar, 2);
  customize->setText(tr("Customize Toolbar..."));
  m_toolBar->extraActions().append(customize);
  addToolBar(Qt::TopToolBarArea, m_toolBar);
  m_toolBar->setObjectName("VEXDovelToolbar");
  m_toolBarManager = new DovToolBarManager(this);
  m_toolBarManager->setToolBar(m_toolBar);
  DovGeneralOptionsPage::registerPages();

  const QString file = m_fileMenu->title();
  addToolBarActionsOfMenu(m_fileMenu, file);
  addServerAction(file);

  const QString run = m_runMenu->title();
  addDefaultToolBarAction(new DovFileStopAction(this), run);
  addToolBarActionsOfMenu(m_runMenu, run);
  // The run button's menu: the run commands, the partial runs under their
  // submenu, then the run modes.
  const QString selected = QStringLiteral("Run &Selected") + QVEXToolBarManager::kToolbarMenuSeparatorChar;
  m_toolBarManager->addPopupMenu(
      dovconst::kActFileRun,
      {dovconst::kActFileRun, dovconst::kActFileRerun, selected + dovconst::kActFileRunFrom,
       selected + dovconst::kActFileRunThis, selected + dovconst::kActFileRunTo,
       selected + dovconst::kActFileRunBetween, QString(), dovconst::kActFilePromptAndRun,
       dovconst::kActInspectionRunWithFullInspection, dovconst::kActViewFeatureCounts,
       dovconst::kActInspectionRunTranslationWithInspection});

  m_toolBar->addSeparator();
  addToolBarActionsOfMenu(m_editMenu, m_editMenu->title());
  m_toolBar->addSeparator();

  const QString view = m_viewMenu->title();
  for (int kind = 0; kind <= 3; ++kind)
    addDefaultToolBarAction(new DovChangeDragModeAction(kind, this), view);
  addDefaultToolBarAction(new DovViewZoomExtentsAction(this), view);
  addToolBarActionsOfMenu(m_viewMenu, view);
  addZoomLevelAction(view);
  addDefaultToolBarAction(new DovViewBookmarkNavigatorAction(this, this), view);
  // The annotation toggles again, offered to the tool bar but not on it.
  addToolBarAction(new DovViewAnnotationsAction(this), view, false, -1);
  addToolBarAction(new DovViewSummaryAnnotationsAction(this), view, false, -1);

  m_toolBar->addSeparator();
  // The Insert group: a bookmark around the current canvas's selection.
  addDefaultToolBarAction(new DovInsertBookmarkAction(tabWidget(), true, QPointF(), this), tr("Insert"));
  addDefaultToolBarAction(new AddAnnotationNodeAction(tabWidget(), this), tr("Insert"));
  for (QMenu* menu : {m_readersMenu, m_writersMenu, m_transformersMenu, m_toolsMenu})
    addToolBarActionsOfMenu(menu, menu->title());
  // Offered to the tool bar but not on it by default.
  const QString tools = QString(m_toolsMenu->title()).remove(QLatin1Char('&'));
  addToolBarAction(new DovToolsCompareAction(true, this), tools, false, -1);
  addDefaultToolBarAction(new DovToolsAutolayoutAction(this), tools);
  addToolBarAction(new DovToolsLaunchInspectorAction(this), tools, false, -1);
  addToolBarAction(new DovToolsDragAndInsertTransformerAction(this), tools, false, -1);
}

void DovMainWindow::addZoomLevelAction(const QString& category)
{
  m_zoomLevelAction = new DovViewZoomLevelAction(this);
  m_zoomLevelAction->setEnabled(false);
  addDefaultToolBarAction(m_zoomLevelAction, category);
}

void DovMainWindow::addServerAction(const QString& category)
{
  addDefaultToolBarAction(new DovFileVEXServerAction(this), category);
}

void DovMainWindow::updateZoomActionState()
{
  if (m_zoomLevelAction)
    m_zoomLevelAction->updateState();
}

QVEXToolBarManager* DovMainWindow::toolBarManager() const { return m_toolBarManager; }

void DovMainWindow::updateToolBarActions()
{
  // While a re-comparison runs the buttons keep their last state.
  if (m_diffManager && m_diffManager->isComparisonRunning())
    return;
  // A copy: an action that changes the tool bar while updated does not
  // disturb the iteration.
  QSet<QVEXAction*> actions = m_shortcutActions;
  if (m_toolBar)
    for (QAction* action : m_toolBar->actions())
      if (action->inherits("QVEXAction"))
        actions.insert(static_cast<QVEXAction*>(action));
  for (QVEXAction* action : std::as_const(actions))
    action->updateState();
}

bool DovMainWindow::isToolBarVisible() const { return m_toolBar && !m_toolBar->isHidden(); }

void DovMainWindow::setToolBarVisible(bool visible)
{
  if (m_toolBar)
    m_toolBar->setVisible(visible);
}

void DovMainWindow::setMenuBarVisible(bool visible) { menuBar()->setVisible(visible); }

void DovMainWindow::setFileMenuEnabled(bool enabled) { m_fileMenu->setEnabled(enabled); }
