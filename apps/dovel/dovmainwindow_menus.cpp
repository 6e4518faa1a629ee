// The menu bar of the main window and the wiring shared by the menus and the
// tool bar: registration with the tool-bar manager, menu refresh on opening,
// the polled shortcut actions and the icon refresh.

#include "dovmainwindow.h"

#include "addtransformeraction.h"
#include "changezorderaction.h"
#include "copyaction.h"
#include "createcustomtransformeraction.h"
#include "cutaction.h"
#include "deleteaction.h"
#include "dovapp.h"
#include "doveditredoaction.h"
#include "doveditselectallaction.h"
#include "doveditundoaction.h"
#include "dovfeaturetypelistactions.h"
#include "dovfileactions.h"
#include "dovfilebatchdeployaction.h"
#include "dovhelpactions.h"
#include "dovimportfeaturetypesaction.h"
#include "dovinserttransformerinputaction.h"
#include "dovinserttransformerloopaction.h"
#include "dovinserttransformeroutputaction.h"
#include "dovinspectionallaction.h"
#include "dovinspectioneditinspectionpointaction.h"
#include "dovinspectionenableaction.h"
#include "dovinspectionruntranslationwithinspectionaction.h"
#include "dovinspectiontoggleinspectionpointaction.h"
#include "dovlayoutalignaction.h"
#include "dovlayoutsizeaction.h"
#include "dovlayoutspreadaction.h"
#include "dovpromptbeforerunmode.h"
#include "dovreadersaddreaderaction.h"
#include "dovreadersaddreaderasresourceaction.h"
#include "dovrunaction.h"
#include "dovrunbreakpointmode.h"
#include "dovrunfeaturecachingmode.h"
#include "dovrunfulltranslationaction.h"
#include "dovrunpauseworkspaceaction.h"
#include "dovshowinputportsaction.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovtoolspurgetemporaryfilesaction.h"
#include "dovtransformersenabledisableinspectorsaction.h"
#include "dovtransformersenabledisabletransformersaction.h"
#include "dovtransformersremovetransformersaction.h"
#include "dovviewactions.h"
#include "dovviewannotationsaction.h"
#include "dovviewcycleconnectionstyleaction.h"
#include "dovviewfeaturecountsaction.h"
#include "dovviewgridguidesaction.h"
#include "dovviewsummaryannotationsaction.h"
#include "dovviewzoomstepaction.h"
#include "dovwritersaddfeaturetypeaction.h"
#include "dovwritersaddwriteraction.h"
#include "dovwritersredirecttoinspectorapplicationaction.h"
#include "embedalltransformeraction.h"
#include "iaddtotoolbaraction.h"
#include "manageuserparametersaction.h"
#include "pasteaction.h"
#include "qdovstatusbar.h"
#include "updatefeaturetypesaction.h"

#include "dovplatform.h"
#include "qvexext/qvexaction.h"
#include "qvexext/qvexlayoutmenu.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexstockactions.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvexwidgetaction.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/settingsmanager.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>

// Builds in dependency order: the menus come first, because the shortcut walk at the end reads
// them back from the menu bar. That walk sees just the actions present at this moment. An entry
// created later, such as those of All Breakpoints or Open Recent, is not collected by it.
void DovMainWindow::createActionsAndMenus()
{
  createTabActions();
  createMenus();
  addAction(new DovShowMenuAction(this, this));
  addAction(new DovSwitchToNextTabAction(this));
  addAction(new DovSwitchToPreviousTabAction(this));
  createToolBar();
  // Menu actions with a shortcut are polled by the idle step even while
  // their menu stays closed.
  for (QAction* action : menuBar()->actions())
    if (QMenu* menu = action->menu())
      collectShortcutActions(menu);
}

void DovMainWindow::createTabActions()
{
  // Ctrl+H brings the start page back.
  auto* startPage = new QAction(this);
  // None of the actions made here is put in a menu. A QAction's shortcut works only once the
  // action belongs to a widget, so each is added to the window itself; dropping the addAction call
  // would silence its keys.
  startPage->setObjectName("ShowStartPage");
  startPage->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
  connect(startPage, &QAction::triggered, this, [this] { tabWidget()->showStartPage(true); });
  addAction(startPage);
  for (int n = 1; n <= 9; ++n)
    addAction(new DovSwitchToTabAction(n, this));
  addAction(new DovCloseTabAction(this, -1));
}

// Works in three passes: create the nine menus empty in bar order, fill them, then wire them.
// Filling relies on the first pass, since createInsertMenus writes into three menus and parents
// m_removeMenu to the Tools menu.
void DovMainWindow::createMenus()
{
  QMenuBar* bar = menuBar();
  bar->setObjectName("DovelMenuBar");
  // Every kept menu exists from here on, so later commands only add entries;
  // a menu without entries is left off the bar.
  m_fileMenu = bar->addMenu(tr("&File"));
  m_fileMenu->setObjectName("FileMenu");
  m_editMenu = bar->addMenu(tr("&Edit"));
  m_editMenu->setObjectName("EditMenu");
  m_viewMenu = bar->addMenu(tr("&View"));
  m_viewMenu->setObjectName("ViewMenu");
  m_readersMenu = bar->addMenu(tr("&Readers"));
  m_readersMenu->setObjectName("ReadersMenu");
  m_transformersMenu = bar->addMenu(tr("Tr&ansformers"));
  m_transformersMenu->setObjectName("TransformersMenu");
  m_writersMenu = bar->addMenu(tr("&Writers"));
  m_writersMenu->setObjectName("WritersMenu");
  m_runMenu = bar->addMenu(tr("Ru&n"));
  m_runMenu->setObjectName("RunMenu");
  m_toolsMenu = bar->addMenu(tr("&Tools"));
  m_toolsMenu->setObjectName("ToolsMenu");
  m_helpMenu = bar->addMenu(tr("&Help"));
  m_helpMenu->setObjectName("HelpMenu");

  createFileMenu();
  createEditMenu();
  createViewMenu();
  createInsertMenus();
  createRunMenu();
  createToolsMenu();
  createHelpMenu();

  // This has to follow the filling. connectMenuUpdates connects the actions it finds now, so one
  // added later needs its own connection for updateState. Visibility is also decided here once:
  // code that first fills an empty menu later must make its menuAction visible again.
  for (QMenu* menu : {m_fileMenu, m_editMenu, m_viewMenu, m_readersMenu, m_transformersMenu, m_writersMenu,
                      m_runMenu, m_toolsMenu, m_helpMenu}) {
    connectMenuUpdates(menu);
    menu->menuAction()->setVisible(!menu->isEmpty());
  }
}

void DovMainWindow::createFileMenu()
{
  QMenu* menu = m_fileMenu;
  // While an ETL tool is being edited, the commands that start, open, close or save under another
  // name are left out, as are Open Recent and Send To. Save, the exports, the server commands,
  // Print and Exit stay in both cases.
  const bool notEtl = DovApp::notEditingEtlTool();
  if (notEtl) {
    menu->addAction(new DovFileNewAction(this));
    menu->addAction(new DovFileOpenAction(this));
    menu->addAction(new DovFileGenerateAction(this));
    menu->addAction(new DovFileTemplateAction(this));
  }
  // Created even when it is not added to the File menu, because rebuildRecentMenu uses
  // m_recentMenu without a null check. Having the File menu as parent settles its ownership in
  // either case.
  m_recentMenu = new QMenu(tr("Open &Recent"), menu);
  m_recentMenu->setObjectName("RecentMenu");
  if (notEtl) {
    menu->addMenu(m_recentMenu);
    menu->addAction(new DovFileCloseAction(this));
    menu->addSeparator();
  }
  // The recent files are read again each time the File menu opens.
  connect(menu, &QMenu::aboutToShow, this, &DovMainWindow::rebuildRecentMenu);
  // Filled once now as well, so that its entries and enabled state are right before the File menu
  // has opened for the first time. It must come after m_recentMenu is created.
  rebuildRecentMenu();
  menu->addAction(new DovFileSaveAction(this));
  if (notEtl) {
    menu->addAction(new DovFileSaveAsAction(this));
    menu->addAction(new DovFileSaveAsTemplateAction(this));
  }
  menu->addSeparator();
  menu->addAction(new DovFileExportCustomTransformerAction(this));
  menu->addAction(new DovFileExportCustomFormatAction(this));
  menu->addSeparator();
  menu->addAction(new DovFileServerPublishAction(this));
  menu->addAction(new DovFileServerRepublishAction(this));
  menu->addAction(new DovFileServerDownloadAction(this));
  // The setting is read once, while the menu is built; changing it later does not add or remove
  // the entry.
  if (ui::core::SettingsManager::instance()->enableDataVirtualization())
    menu->addAction(new DovFileDataVirtualizationAction(this));
  menu->addSeparator();
  menu->addAction(new DovFilePrintAction(this));
  if (notEtl) {
    menu->addSeparator();
    menu->addAction(new DovFileSendToAction(this));
  }
  menu->addSeparator();
  menu->addAction(new DovFileExitAction(this));
}

void DovMainWindow::createEditMenu()
{
  QMenu* menu = m_editMenu;
  // The separators stay where they are put.
  menu->setSeparatorsCollapsible(false);
  menu->addAction(new DovEditUndoAction(this));
  menu->addAction(new DovEditRedoAction(this));
  menu->addSeparator();
  // The canvas commands follow the current canvas.
  menu->addAction(new CutAction(this, {}, nullptr));
  menu->addAction(new CopyAction(this, {}, nullptr));
  menu->addAction(new PasteAction(this, QPointF(), nullptr));
  menu->addAction(new DeleteAction(this, {}, nullptr));
  menu->addSeparator();
  menu->addAction(new ChangeZOrderAction(true, this));
  menu->addAction(new ChangeZOrderAction(false, this));
  // Tidying commands: they follow the current document's canvas.
  QMenu* align = menu->addMenu(tr("Alig&n"));
  align->setObjectName("AlignMenu");
  // The list order is the order of the entries in the submenu. The two arguments after the kind
  // are both the window, as they are for the Size and Spread actions.
  for (int kind :
       {Qt::AlignLeft, Qt::AlignVCenter, Qt::AlignRight, Qt::AlignTop, Qt::AlignHCenter, Qt::AlignBottom})
    align->addAction(new DovLayoutAlignAction(kind, this, this));
  QMenu* size = menu->addMenu(tr("Si&ze"));
  size->setObjectName("SizeMenu");
  for (int kind : {1, 2})
    size->addAction(new DovLayoutSizeAction(kind, this, this));
  QMenu* spread = menu->addMenu(tr("S&pread"));
  spread->setObjectName("SpreadMenu");
  for (int kind : {1, 2})
    spread->addAction(new DovLayoutSpreadAction(kind, this, this));
  menu->addSeparator();
  // Also on the document view, so that its keys work on the canvas.
  auto* selectAll = new DovEditSelectAllAction(tabWidget());
  menu->addAction(selectAll);
  // The same action object is shared by the menu and the document view. A second action with the
  // same keys would make the shortcut ambiguous in Qt, and then neither would trigger normally.
  tabWidget()->addAction(selectAll);
}

void DovMainWindow::createViewMenu()
{
  QMenu* menu = m_viewMenu;
  m_windowsMenu = menu->addMenu(tr("&Windows"));
  m_windowsMenu->setObjectName("WindowsMenu");
  // Dock entries are inserted above this separator as the docks are made.
  m_windowsInsertionPoint = m_windowsMenu->addSeparator();
  // The browser can be shown or hidden without going through this entry, so its state is read
  // again whenever the Windows submenu opens.
  auto* brelkBrowser = new DovViewWindowBrelkBrowserAction(this);
  connect(m_windowsMenu, &QMenu::aboutToShow, brelkBrowser, &DovViewWindowBrelkBrowserAction::updateState);
  m_windowsMenu->addAction(brelkBrowser);
  m_windowsMenu->addAction(new DovViewWindowsStartTabAction(tabWidget(), tabWidget()));
  m_windowsMenu->addAction(new DovViewWindowsStatusBarAction(m_statusBar, this));
  // Kept in a member because the layout code hides and shows the tool bar through this action.
  // Each toggle also records the new state as the one to return to, which is why
  // hideToolBarKeepingState writes the earlier state back after unchecking it.
  m_toolBarAction = new DovViewToolBarAction(this);
  connect(m_toolBarAction, &QAction::toggled, this, &DovMainWindow::setToolBarWasVisible);
  m_windowsMenu->addAction(m_toolBarAction);
  m_windowsMenu->addSeparator();
  m_windowsMenu->addAction(new DovResetWindowsAction(this));

  auto* layouts = new QVEXLayoutMenu(0, this, QVEXMainWindow::kPrivateLayouts);
  layouts->setTitle(tr("&Layouts"));
  layouts->setObjectName("LayoutMenu");
  // QWidget::setParent without flags clears the window flags, which would turn the popup menu into
  // a plain child widget. Passing the current flags back keeps it a menu while it moves from the
  // window to the View menu.
  layouts->setParent(menu, layouts->windowFlags());
  menu->addMenu(layouts);
  menu->addSeparator();
  createExpandCollapseMenus(menu);
  menu->addAction(new DovShowInputPortsAction(this));
  menu->addSeparator();
  menu->addAction(new DovViewAnnotationsAction(this));
  menu->addAction(new DovViewSummaryAnnotationsAction(this));
  menu->addSeparator();

  menu->addAction(new DovViewGridGuidesAction(this));
  menu->addSeparator();
  // In no menu: the window holds it for its shortcut.
  addAction(new DovViewCycleConnectionStyleAction(this));
  // These two are held by the window as well, not by the View menu, so their keys depend on this
  // call.
  addAction(new DovViewZoomStepAction(true, this));
  addAction(new DovViewZoomStepAction(false, this));

  // Both actions are kept in members for the layout code, which enables, disables and silently
  // checks them as situations change. The maximize action can also be placed on the tool bar while
  // the canvas is maximized; it is the same object, so both places show one state.
  m_maximizeCanvasAction = new DovViewMaximizeCanvasAction(this);
  m_fullScreenAction = new DovViewFullScreenAction(this);
  menu->addAction(m_maximizeCanvasAction);
  menu->addAction(m_fullScreenAction);
}

// Fills the Readers, Writers and Transformers menus. The Readers and Writers actions take the
// document view as their parent, while several Transformers actions take the window.
void DovMainWindow::createInsertMenus()
{
  // The Readers and Writers commands belong to the document view in use.
  DovSuperDocView* view = tabWidget();
  m_readersMenu->addAction(new DovReadersAddReaderAction(view));
  m_readersMenu->addSeparator();
  // The first flag of the feature type and dataset actions tells the side: true throughout the
  // Readers menu, false throughout the Writers menu. The same classes serve both, so a swapped
  // flag would put a command for the other side in the menu.
  m_readersMenu->addAction(new DovImportFeatureTypesAction(true, true, view));
  m_readersMenu->addAction(new UpdateFeatureTypesAction(true, view));
  m_readersMenu->addAction(new DovEnableDisableFeatureTypesAction(true, view));
  m_readersMenu->addAction(new DovRemoveFeatureTypesAction(true, view));
  m_readersMenu->addAction(new DovRemoveDatasetAction(true, view));
  m_readersMenu->addSeparator();
  m_readersMenu->addAction(new DovReadersAddReaderAsResourceAction(view));

  m_writersMenu->addAction(new DovWritersAddWriterAction(view));
  m_writersMenu->addSeparator();
  m_writersMenu->addAction(new DovWritersAddFeatureTypeAction(view));
  m_writersMenu->addAction(new DovImportFeatureTypesAction(false, true, view));
  m_writersMenu->addAction(new UpdateFeatureTypesAction(false, view));
  m_writersMenu->addAction(new DovEnableDisableFeatureTypesAction(false, view));
  m_writersMenu->addAction(new DovRemoveFeatureTypesAction(false, view));
  m_writersMenu->addAction(new DovRemoveDatasetAction(false, view));
  m_writersMenu->addSeparator();
  m_writersMenu->addAction(new DovWritersMoveFeatureTypesAction(view));
  m_writersMenu->addSeparator();
  m_writersMenu->addAction(new DovWritersRedirectToInspectorApplicationAction(view));

  m_transformersMenu->addAction(new AddTransformerAction(this));
  m_transformersMenu->addSeparator();
  m_transformersMenu->addAction(new DovTransformersRemoveTransformersAction(this));
  m_transformersMenu->addAction(new DovTransformersEnableDisableTransformersAction(this));
  m_transformersMenu->addAction(new DovTransformersEnableDisableInspectorsAction(this));
  m_transformersMenu->addSeparator();
  m_transformersMenu->addAction(new DovInsertTransformerInputAction(tabWidget(), QPointF(), nullptr));
  m_transformersMenu->addAction(new DovInsertTransformerOutputAction(tabWidget(), QPointF(), nullptr));
  m_transformersMenu->addAction(new DovInsertTransformerLoopAction(tabWidget(), QPointF(), nullptr));
  m_transformersMenu->addAction(new CreateCustomTransformerAction(tabWidget()));
  m_transformersMenu->addAction(new EmbedAllTransformerAction(this));

  // The Tools menu owns this submenu, but a parent alone adds no entry to it; that takes an
  // addMenu call. The Tools menu must therefore exist before this line.
  m_removeMenu = new QMenu(tr("&Remove"), m_toolsMenu);
  m_removeMenu->setObjectName("RemoveMenu");
}

void DovMainWindow::createRunMenu()
{
  // Stop sits on the tool bar; the run commands belong to their menus.
  QMenu* menu = m_runMenu;
  menu->addAction(new DovRunPauseWorkspaceAction(this, menu));
  menu->addAction(new DovRunFullTranslationAction(this, menu));
  QMenu* selected = menu->addMenu(tr("Run &Selected"));
  selected->setObjectName("Run Selected");
  // The order of the list is the order of the entries: from, just, to, between. Each action is
  // owned by the submenu and told that it belongs to the main menu.
  for (DovRunAction::RunKind kind :
       {DovRunAction::RunFrom, DovRunAction::RunJust, DovRunAction::RunTo, DovRunAction::RunBetween}) {
    auto* action = new DovRunAction(kind, DovRunAction::MainMenu, this, selected);
    selected->addAction(action);
    action->updateRunHighlighter();
  }
  menu->addSeparator();
  menu->addAction(new DovPromptBeforeRunMode(this));
  menu->addAction(new DovRunFeatureCachingMode(this));
  menu->addAction(new DovViewFeatureCountsAction(this));
  menu->addAction(new DovRunBreakpointMode(this));
  // Breakpoints on the current canvas's selected connections, and on the
  // whole document shown (that submenu is built afresh each time it opens).
  menu->addSeparator();
  menu->addAction(new DovInspectionRunTranslationWithInspectionAction(menu));
  menu->addAction(new DovInspectionToggleInspectionPointAction(menu));
  menu->addAction(new DovInspectionEnableAction(true, menu));
  menu->addAction(new DovInspectionEnableAction(false, menu));
  menu->addAction(new DovInspectionEditInspectionPointAction(menu));
  QMenu* allBreakpoints = menu->addMenu(tr("All &Breakpoints"));
  allBreakpoints->setObjectName("AllBreakpoints");
  // The actions are children of the submenu, so clear() deletes the previous three before new ones
  // are made; with another parent they would pile up with each opening. Since the submenu is empty
  // until then, the walks that connect updates and collect shortcuts find nothing in it, and the
  // actions start from the state they are constructed with.
  connect(allBreakpoints, &QMenu::aboutToShow, allBreakpoints, [allBreakpoints] {
    allBreakpoints->clear();
    for (int kind : {DovInspectionAllAction::RemoveAll, DovInspectionAllAction::EnableAll,
                     DovInspectionAllAction::DisableAll})
      allBreakpoints->addAction(new DovInspectionAllAction(kind, allBreakpoints));
  });
  if (DovApp::notEditingEtlTool()) {
    menu->addSeparator();
    menu->addAction(new DovFileBatchDeployAction(this));
  }
}

void DovMainWindow::createHelpMenu()
{
  QMenu* menu = m_helpMenu;
  // The numbers select the help topics, and their order here is the order in the menu, so topic 3
  // comes first.
  for (int topic : {3, 0, 1, 2})
    menu->addAction(new QVEXHelpAction(topic, this));
  menu->addSeparator();
  menu->addAction(new DovHelpGettingStartedTutorialAction(tabWidget()));
  auto* shortcuts =
      new QVEXHelpAction(tr("Ke&yboard Shortcuts"), tr("Show a list of keyboard shortcuts for Dovel"),
                         QStringLiteral("dov_keyboard_shortcuts"), this);
  // The first sequence is the primary one, which the menu displays and shortcut() returns; the
  // second triggers the action too.
  shortcuts->setShortcuts({QKeySequence(QStringLiteral("Ctrl+/")), QKeySequence(QStringLiteral("?"))});
  menu->addAction(shortcuts);
  menu->addSeparator();
  menu->addAction(new QVEXKnowledgeBaseAction(this));
  menu->addAction(new DovHelpTrainingResourcesAction(this));
  menu->addAction(new DovHelpContactTellmarkSupportAction(this));
  menu->addSeparator();
  // The separator belongs to the update entry. Without that entry, About follows the separator
  // above directly instead of two in a row.
  if (DovSettingsMgr::getShowCheckUpdates()) {
    menu->addAction(new DovHelpCheckForUpdatesAction(this));
    menu->addSeparator();
  }
  menu->addAction(new DovHelpAboutVEXDovelAction(this));
}

// The menus whose icons refreshIcons renews. That method does not descend into submenus, so nested
// ones such as Recent and Windows are listed by themselves; a new submenu needs a place here to be
// reached. An entry may be null, and the caller skips it.
QList<QMenu*> DovMainWindow::keptMenus() const
{
  return {m_fileMenu,         m_recentMenu,  m_editMenu, m_viewMenu,  m_windowsMenu, m_readersMenu,
          m_transformersMenu, m_writersMenu, m_runMenu,  m_toolsMenu, m_removeMenu,  m_helpMenu};
}

// Wiring

void DovMainWindow::addToolBarAction(QAction* action, const QString& category, bool onToolBar, int position)
{
  // Categories come from menu titles that may carry a mnemonic, so "Ru&n" is registered as "Run".
  QString plainCategory = category;
  plainCategory.remove(QLatin1Char('&'));
  // The manager learns of the action whether or not it goes on the tool bar now. The position is
  // passed to the manager alone; on the bar the action is appended at the end.
  m_toolBarManager->addAction(plainCategory, action, position);
  if (onToolBar && m_toolBar)
    m_toolBar->addAction(action);
}

void DovMainWindow::addDefaultToolBarAction(QAction* action, const QString& category)
{
  addToolBarAction(action, category, true, -1);
}

// Registers the actions of a menu that can go on the tool bar, including those in submenus, which
// keep the category of the menu the walk began with. canAddToToolBar decides whether an action is
// registered at all, isOnDefaultToolBar whether it is also placed on the bar straight away.
void DovMainWindow::addToolBarActionsOfMenu(QWidget* menu, const QString& category)
{
  if (!menu)
    return;
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu())
      addToolBarActionsOfMenu(sub, category);
    if (auto* toolBarAction = dynamic_cast<IAddToToolBarAction*>(action);
        toolBarAction && toolBarAction->canAddToToolBar())
      addToolBarAction(action, category, toolBarAction->isOnDefaultToolBar(), -1);
  }
}

// Connects each action to the opening of the menu that directly holds it, so entries of a submenu
// refresh when that submenu opens, not when its parent does. Running it twice over one menu would
// connect its actions twice, and each opening would then update them twice.
void DovMainWindow::connectMenuUpdates(QWidget* menu)
{
  // A null pointer or a widget that is not a menu gives null here and is ignored.
  auto* qmenu = qobject_cast<QMenu*>(menu);
  if (!qmenu)
    return;
  for (QAction* action : qmenu->actions()) {
    if (QMenu* sub = action->menu())
      connectMenuUpdates(sub);
    // The action is the receiver, so Qt drops the connection when the action is deleted. Plain
    // QActions match neither cast and get no update.
    if (auto* vexAction = qobject_cast<QVEXAction*>(action))
      connect(qmenu, &QMenu::aboutToShow, vexAction, &QVEXAction::updateState);
    else if (auto* widgetAction = qobject_cast<QVEXWidgetAction*>(action))
      connect(qmenu, &QMenu::aboutToShow, widgetAction, [widgetAction] { widgetAction->updateState(); });
  }
}

// Gathers the actions for the idle step. One without a shortcut is left out, because its menu
// refreshes it on opening and no key can trigger it before that. An action that opens a submenu is
// walked into and not collected itself.
void DovMainWindow::collectShortcutActions(QWidget* menu)
{
  if (!menu)
    return;
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu())
      collectShortcutActions(sub);
    else if (auto* vexAction = qobject_cast<QVEXAction*>(action); vexAction && !action->shortcut().isEmpty())
      m_shortcutActions.insert(vexAction);
  }
}

// Visits the tool bar and the kept menus one level deep. An action that sits on the bar and in a
// menu is refreshed once for each place.
void DovMainWindow::refreshIcons()
{
  QList<QWidget*> widgets;
  if (m_toolBar)
    widgets << m_toolBar;
  for (QMenu* menu : keptMenus())
    if (menu)
      widgets << menu;
  for (QWidget* widget : std::as_const(widgets))
    for (QAction* action : widget->actions()) {
      if (auto* vexAction = qobject_cast<QVEXAction*>(action))
        vexAction->refreshIcon();
      else if (auto* widgetAction = qobject_cast<QVEXWidgetAction*>(action))
        widgetAction->refreshIcon();
    }
}

// Open Recent

void DovMainWindow::rebuildRecentMenu()
{
  // The entries made by addAction(text) belong to the menu, so clear() deletes them along with
  // their connections.
  m_recentMenu->clear();
  QVEXRecentFileManager* recent = DovApp::recentFileManager();
  // Recent files are counted from 1. Without a manager the count is 0, so the loop never touches
  // the null pointer and the submenu ends up disabled.
  const int n = recent ? recent->count() : 0;
  for (int i = 1; i <= n; ++i) {
    const QString path = recent->getRecentFile(i);
    // A skipped path leaves a gap in the numbers: if the second is empty, the entries read 1, 3
    // and so on.
    if (path.isEmpty())
      continue;
    // A "&" of the path is shown as it is; only the entry's number is a
    // mnemonic.
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Entries 1 to 9 get their digit as mnemonic; later ones have none, since a mnemonic is a
    // single key. Entry 3 for /data/a&b becomes "&3 /data/a&&b", entry 12 starts with a plain
    // "12". The number is filled in before the path, so a "%1" or "%2" inside a file name is not
    // taken for a placeholder.
    QAction* entry = m_recentMenu->addAction(i < 10 ? QStringLiteral("&%1 %2").arg(i).arg(shown)
                                                    : QStringLiteral("%1 %2").arg(i).arg(shown));
    entry->setToolTip(ui::core::plainToolTip(path));
    // Opening a file would replace the compared workspace behind the
    // comparison's back.
    entry->setEnabled(!isCompareActive());
    // The path is captured by value, so the entry opens the file it shows even if the recent list
    // has changed order since.
    connect(entry, &QAction::triggered, this, [this, path] { openRecentFile(path); });
  }
  // During a comparison the submenu still opens and shows its entries greyed out; it is disabled
  // itself when the list is empty.
  m_recentMenu->setEnabled(n > 0);
}

void DovMainWindow::openRecentFile(const QString& path)
{
  // The same road as File > Open: a missing file is offered for removal,
  // one that cannot be read leaves the open workspace as it was.
  if (DovSuperDocHolder* holder = DovApp::superDocHolder())
    holder->openFile(path, -1);
  // The path comparison tells whether the file is now the active document. If opening failed or
  // was cancelled, the paths differ and the current tab stays as it is. If they match, the
  // document's primary canvas is brought forward, which also leaves the start page or another tab
  // of the same file.
  if (DovApp::isDocumentReady() && DovApp::activeDocument()->filePath == path)
    tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
}
