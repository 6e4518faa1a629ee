#pragma once

#include "qvexext/qvexmainwindow.h"

#include "ads/DockWidget.h"
#include "vexvessenmetadata.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QSet>
#include <optional>

class DovCanvas;
class DovelCallback;
class QThread;
class QTextBrowser;
class QVEXTransformerGallery;
class DovDiffManager;
class DovFeatureCounter;
class DovHistoryView;
class DovNavigatorView;
class DovMainView;
class DovNodeDetailsDlg;
class DovObject;
class DovOverview;
class DovSuperDocOperationStack;
class DovSuperDocView;
class DovToolBarManager;
class DovVisualizerManager;
class DovViewFullScreenAction;
class DovViewMaximizeCanvasAction;
class DovViewToolBarAction;
class DovViewZoomLevelAction;
class QDovStatusBar;
class QVEXAction;
class QVEXBookmarkNavigator;
class QVEXBrelkBrowserDialog;
class QVEXFeatureInspector;
class QVEXLogFileWidget;
class QVEXToolBar;
class QVEXToolBarManager;
class QVEXTranslationLog;
class QAction;
class QMenu;

namespace vex::v1_1 {
class ISession;
}

// The authoring program's main window: the document view in the central
// dock, the panels of the other parts of the program in named dock windows,
// the menu bar, the tool bar and the status bar. Start-up creates it without
// showing it; from its first show a coarse 200 ms idle timer polls the
// tool-bar and shortcut actions, lets the active document controller purge
// removed documents and ends the program when an immediate shutdown was
// asked for.
class DovMainWindow : public QVEXMainWindow
{
  Q_OBJECT
public:
  // Dock names: other code finds, shows and raises a panel by them.
  static const QString kDockNavigator;
  static const QString kDockTransformerGallery;
  static const QString kDockTranslationLog;
  static const QString kDockUndoView;
  static const QString kDockTransformerDescription;
  static const QString kDockOverview;
  static const QString kDockFeatureTypeConnections;
  static const QString kDockAttributeConnections;
  static const QString kDockParameterEditor;
  static const QString kDockSchemaPreview;
  static const QString kDockFeatureInspector;
  static const QString kDockLkDisplayView;
  // Docks whose View > Windows entries are disabled while comparing.
  static const QSet<QString>& docksDisabledWhileComparing();

  explicit DovMainWindow(vex::v1_1::ISession* session, QWidget* parent = nullptr);
  ~DovMainWindow() override;

  vex::v1_1::ISession* session() const { return m_session; }

  // The document view in use; never null once the window exists.
  DovSuperDocView* tabWidget() const;
  // The current canvas of that view, or null on the start page.
  DovCanvas* currentCanvas() const;
  // The tool bar's bookmark navigator (null before the tool bar exists).
  QVEXBookmarkNavigator* bookmarkNavigator() const;
  QVEXLogFileWidget* logWidget() const;
  QVEXTranslationLog* translationLog() const { return m_log; }
  DovDiffManager* diffManager() const { return m_diffManager; }
  // Receives the engine's feature counts during a run.
  DovFeatureCounter* featureCounter() const { return m_featureCounter; }
  bool isCompareActive() const;
  QDovStatusBar* dovStatusBar() const { return m_statusBar; }
  // The inspection manager and the feature inspector panel; made with the
  // docks, kept until the window goes.
  DovVisualizerManager* visualizerManager() const { return m_visualizerManager; }
  QVEXFeatureInspector* featureInspector() const { return m_featureInspector; }

  // Wraps the panel in a dock window named `name`, on the side `area`
  // (floating when no side is given), with a View > Windows entry when asked.
  ads::CDockWidget* addDockWindow(QWidget* widget, const QString& name, ads::DockWidgetArea area,
                                  bool addWindowsEntry, const std::optional<QString>& iconText = {});
  const QList<ads::CDockWidget*>& dockWindows() const { return m_docks; }
  ads::CDockWidget* dockWindow(const QString& name) const;
  ads::CDockWidget* dockWidget(const QString& name) const { return dockWindow(name); }
  // Shows, raises and activates the named dock; nothing for an unknown name.
  void showDockWidget(const QString& name);
  void showParameterEditor() { showDockWidget(kDockParameterEditor); }
  void showFeatureInspector() { showDockWidget(kDockFeatureInspector); }
  void showSchemaPreview() { showDockWidget(kDockSchemaPreview); }
  void showNavigator() { showDockWidget(kDockNavigator); }
  // Shows and raises the "Visual Preview" dock.
  // Also raises the feature information beside it while that is shown.
  void showVisualPreview();
  void setLogWindowVisible(bool visible);
  bool isVisualPreviewOpen() const;
  bool isSchemaPreviewOpen() const;
  void toggleDockWidget(ads::CDockWidget* dock, bool show, bool raise);
  void placeDockWidget(ads::CDockWidget* dock, int areas);
  void removeDockWindow(ads::CDockWidget* dock);
  // Layout situations: start page, full screen, maximized canvas and a
  // custom central view. Entering one keeps the dock layout, leaving it
  // restores the right one (dovmainwindow_layouts.cpp).
  // Returns to the normal layout; once closing only activates and focuses.
  void restoreNormalLayout();
  void restoreLayoutAfterCompare();
  // Hides the open docks (with `all` also the floating ones); with
  // `keepLayout` the state before becomes the normal layout.
  void hideDockedPanels(bool all, bool keepLayout);
  // Kept for callers of the older name: hides every dock, keeping the layout.
  void hidePanelsForSpecialLayout() { hideDockedPanels(true, true); }
  // The start page of the main view hides the docked panels while it is
  // current, keeping the normal layout, and brings them back when left.
  void hidePanelsForStartPage();
  void restorePanelsAfterStartPage();
  void toggleFullScreen(bool on);
  void toggleMaximizedCanvas(bool on, bool keepPerspective);
  bool isCanvasMaximized() const { return m_canvasMaximized; }
  bool isFullScreenShown() const { return isFullScreen(); }
  void suspendFullScreen(bool comeBack);
  void resumeFullScreen();
  void suspendMaximizedCanvas(bool comeBack, bool keepPerspective);
  void resumeMaximizedCanvas(bool keepPerspective);
  void leaveFullScreenAndMaximizedCanvas();
  void rememberStartPageShown();
  // Compare mode's central view in place of the document view, and back.
  void showCustomView(QWidget* view);
  void onCustomViewClosed();
  // Compare mode's tabs are shown / compare mode has closed.
  void showComparisonView(QWidget* view);
  void onCompareModeClosed();
  Q_INVOKABLE void setToolBarWasVisible(bool visible) { m_toolBarWasVisible = visible; }
  Q_INVOKABLE void setWasToolBarTextVisible(bool visible) { m_toolBarTextVisible = visible; }
  void hideToolBarKeepingState();
  void restoreToolBarVisibility();
  void watchToolBarTextVisibility(bool watch);
  void hideToolBarText();
  void restoreToolBarText();
  QByteArray maximizedLayout() const { return m_maximizedLayout; }
  QByteArray fullScreenLayout() const { return m_fullScreenLayout; }
  void focusCurrentView() override;
  // Publishing to and downloading from the server product
  // (dovmainwindow_server.cpp). publishWorkspace hands the active workspace
  // to the publishing wizard (or, republishing, straight to the place it
  // went last time); a fetched workspace replaces the open one.
  void publishWorkspace(QWidget* parent, bool republish);
  void downloadFromServer(QWidget* parent);
  void downloadFromServerDataVirtualization(QWidget* parent);
  void publishToServer();
  void republishToServer();
  // A workspace with a reader or a writer, while nothing runs.
  bool canPublishToServer() const;
  Q_INVOKABLE void handleServerFetchedFile(QWidget* parent, const QString& file,
                                           const QList<QString>& properties,
                                           const VEXVessenMetadata::DataVirtualization& description,
                                           DovelCallback* callback);
  bool isStartPageShown() const override;
  // The online-exchange browser, made at its first showing and kept
  // (dovmainwindow_brelk.cpp); contentType as QVEXBrelkBrowserDialog takes it.
  Q_INVOKABLE void showBrelkBrowser(bool show, int contentType);
  bool isBrelkBrowserVisible() const;
  QVEXBrelkBrowserDialog* brelkBrowser() const;

  // Menus and bars (dovmainwindow_menus.cpp, dovmainwindow_toolbar.cpp).
  QMenu* fileMenu() const { return m_fileMenu; }
  QMenu* recentMenu() const { return m_recentMenu; }
  QMenu* editMenu() const { return m_editMenu; }
  QMenu* viewMenu() const { return m_viewMenu; }
  QMenu* windowsMenu() const { return m_windowsMenu; }
  QMenu* readersMenu() const { return m_readersMenu; }
  QMenu* transformersMenu() const { return m_transformersMenu; }
  QMenu* writersMenu() const { return m_writersMenu; }
  QMenu* runMenu() const { return m_runMenu; }
  QMenu* toolsMenu() const { return m_toolsMenu; }
  QMenu* removeMenu() const { return m_removeMenu; }
  QMenu* helpMenu() const { return m_helpMenu; }
  // The twelve menus the window keeps, in their fixed order.
  QList<QMenu*> keptMenus() const;
  QVEXToolBar* mainToolBar() const { return m_toolBar; }
  QVEXToolBarManager* toolBarManager() const;
  DovToolBarManager* dovToolBarManager() const { return m_toolBarManager; }
  DovViewFullScreenAction* fullScreenAction() const { return m_fullScreenAction; }
  DovViewMaximizeCanvasAction* maximizeCanvasAction() const { return m_maximizeCanvasAction; }
  DovViewToolBarAction* toolBarAction() const { return m_toolBarAction; }
  DovViewZoomLevelAction* zoomLevelAction() const { return m_zoomLevelAction; }
  const QSet<QVEXAction*>& shortcutActions() const { return m_shortcutActions; }
  // Registers the action with the tool-bar manager under the category
  // without "&"; with `onToolBar` also puts it on the tool bar.
  void addToolBarAction(QAction* action, const QString& category, bool onToolBar, int position);
  void addDefaultToolBarAction(QAction* action, const QString& category);
  // Every action of the menu and its submenus that may sit on a tool bar.
  void addToolBarActionsOfMenu(QWidget* menu, const QString& category);
  // The menu's aboutToShow runs updateState of every action in it.
  void connectMenuUpdates(QWidget* menu);
  // Records every family action with a shortcut in the menu and its submenus.
  void collectShortcutActions(QWidget* menu);
  // Reloads the icons of the tool bar's and the kept menus' actions.
  void refreshIcons();
  void addZoomLevelAction(const QString& category);
  void addServerAction(const QString& category);
  // Polls the tool-bar and shortcut actions (the idle step).
  void updateToolBarActions();
  bool isToolBarVisible() const;
  void setToolBarVisible(bool visible);
  void setMenuBarVisible(bool visible);
  void setFileMenuEnabled(bool enabled);

  // The central view and the document view in use (dovmainwindow_views.cpp).
  DovMainView* mainView() const { return m_mainView; }
  DovSuperDocView* currentSuperDocView() const;
  void setCurrentSuperDocView(DovSuperDocView* view);
  void connectOperationStack(DovSuperDocOperationStack* stack, bool connect);
  // The operation stack whose edits the title and panels follow.
  DovSuperDocOperationStack* followedOperationStack() const;

  // The history and overview docks' widgets.
  DovHistoryView* historyView() const { return m_historyView; }
  // The navigator dock's pane.
  DovNavigatorView* navigatorView() const { return m_navigator; }
  DovOverview* overview() const { return m_overview; }
  // The Parameter Editor dock's page.
  DovNodeDetailsDlg* detailsPanel() const { return m_detailsPanel; }

  // Set for "IMMEDIATE-SHUTDOWN": the next idle tick quits the event loop.
  void setImmediateShutdown(bool on) { m_immediateShutdown = on; }
  bool immediateShutdown() const { return m_immediateShutdown; }

  // Translation state.
  void setTranslationRunning(bool running);
  bool isTranslationRunning() const { return m_translationRunning; }
  void setTranslationPaused(bool paused) { m_translationPaused = paused; }
  bool isTranslationPaused() const { return m_translationPaused; }
  void setDebugging(bool debugging) { m_debugging = debugging; }
  bool isDebugging() const { return m_debugging; }
  bool canPause() const;
  bool canRun() const;
  bool canRunOrResume() const;
  void onTranslationStarted();
  void onTranslationFinished();
  // Pausing, resuming and stopping the engine (dovmainwindow_run.cpp).
  bool pauseTranslation();
  bool resumeTranslation();
  void stopTranslation();
  // Runs the workspace, or only the given nodes (empty: the whole workspace).
  void runTranslation(QList<DovObject*>& nodes);
  // Before a run with feature caching: warns when the run's nodes have more
  // outputs than half the process's file-handle limit; false to cancel.
  bool confirmCachingRun(const QList<DovObject*>& nodes);
  void runWorkspace();
  // Selects the transformer a log line links to ("<prefix>;<id>:<title>").
  void selectTransformerFromLog(const QString& linkText);
  // The title of the object a log line links to, shown in the link's place;
  // "" when no open document holds it.
  QString logLinkTitle(const QString& linkText) const;
  // The window title without the running prefix.
  QString frameTitle() const;
  // The active document's file name, or "Untitled".
  QString documentFileTitle() const;

  // Status bar: busy indicator and left message; with `log` also the log.
  void setStatus(bool busy, const QString& message, bool log, int level);
  void setStatus(const QString& message);
  void enableBusyIndicator(bool on);
  void requestTransformerReload();

  // Lays out and redraws every connection of every canvas in the connection
  // style now chosen.
  void restyleConnections();
  // Find, Find Next and Find Previous: the navigator's workspace search.
  void openWorkspaceSearch();
  // A dialog in a dock window has a size grip exactly while it floats.
  Q_INVOKABLE void topLevelChanged(bool floating);
  // True once the window closed with the user's agreement.
  bool isClosing() const { return m_closing; }

public slots:
  void updateFrameTitle();
  void logHelpStatusMessage(bool helpAvailable);
  void refreshDocumentPanels();
  void onIdleTimer();
  void updateZoomActionState();
  void updateStatusBar(const QString& text);
  void showProductInfoInStatusBar();
  void logMessage(const QString& message, int level = 4);
  void openRecentFile(const QString& path);
  // A new history entry of the followed stack gets the canvas's picture.
  void generateScreenshot(const QModelIndex& index);
  // Loads the keyword's page (a generated description page, or the installed
  // help's) into the "Transformer Description" dock; with syncAssistant the
  // help assistant shows the keyword too. An empty keyword shows nothing.
  void showTransformerHelp(const QString& keyword, bool syncAssistant);
  // Named connections changed: their names are gathered again on the
  // connection manager's thread (once at a time).
  void onNamedConnectionsChanged();
  // The thread's lists reach the catalogue and the connection manager.
  void onNamedConnectionsRetrieved();

public:
  // Hands the connection names (in the engine's text encoding) to the
  // transformer catalogue and the server's connections to the connection
  // manager; the navigator's refresh command passes lists it read itself.
  void updateNamedConnectionLists(const QStringList& names, const QStringList& serverConnections);

signals:
  // The named connection lists were handed on; the navigator shows them.
  void namedConnectionListsChanged();
  // Emitted after every idle tick, so tests and panels can follow the poll.
  void idleTick();
  void filesDropped(const QStringList& paths);
  void translationStateChanged();
  void superDocViewChanged(DovSuperDocView* view);
  void currentCanvasChanged(DovCanvas* canvas);

private:
  // dovmainwindow_namedconnections.cpp
  void connectNamedConnectionLists();
  // Gathers the connection names off the window's thread; the window owns it.
  QThread* m_namedConnectionThread = nullptr;

public:
  // The largest dialog size of the screen (never past 1632 x 918 in the
  // test environment).
  QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Files dropped anywhere on the window open as File > Open does, once
  // the drag and drop machinery has finished (filesDropped).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Drags and drops on a dock window count as on the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

public:
  QVEXTransformerGallery* transformerGallery() const { return m_gallery; }
  QTextBrowser* descriptionBrowser() const { return m_descriptionBrowser; }

private:
  static constexpr int kDockMinimumWidth = 160;
  static constexpr int kWindowMinimumWidth = 640;
  static constexpr int kWindowMinimumHeight = 480;
  QSize availableScreenSize() const;
  // Shrinks and moves the window, frame and all, into the screen's
  // available area.
  void keepOnScreen();
  void createPanelsAndDocks();
  void createActionsAndMenus();
  void createTabActions();
  void createMenus();
  void createFileMenu();
  void createEditMenu();
  void createViewMenu();
  // View > Expand All and Collapse All, for bookmarks and attributes.
  void createExpandCollapseMenus(QMenu* menu);
  void createInsertMenus();
  void createRunMenu();
  void createToolsMenu();
  void createHelpMenu();
  void createToolBar();
  void rebuildRecentMenu();
  // Emits filesDropped with the files of the last drop.
  void handleSavedDroppedFiles();
  void handOverHistory(DovSuperDocView* view);
  void setSpecialLayoutActionsEnabled(bool maximize, bool fullScreen);

  vex::v1_1::ISession* m_session = nullptr;
  bool m_translationRunning = false;
  bool m_translationPaused = false;
  bool m_debugging = false;
  DovMainView* m_mainView = nullptr;
  DovSuperDocView* m_view = nullptr;
  QPointer<DovSuperDocView> m_currentView;
  QPointer<QObject> m_followedStack; // a DovSuperDocOperationStack
  DovDiffManager* m_diffManager = nullptr;
  DovFeatureCounter* m_featureCounter = nullptr;
  QVEXTranslationLog* m_log = nullptr;
  QDovStatusBar* m_statusBar = nullptr;
  DovHistoryView* m_historyView = nullptr;
  DovNavigatorView* m_navigator = nullptr;
  DovOverview* m_overview = nullptr;
  DovNodeDetailsDlg* m_detailsPanel = nullptr;
  DovVisualizerManager* m_visualizerManager = nullptr;
  QVEXFeatureInspector* m_featureInspector = nullptr;
  ads::CDockWidget* m_centralDock = nullptr;
  QList<ads::CDockWidget*> m_docks;
  QMenu* m_fileMenu = nullptr;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_editMenu = nullptr;
  QMenu* m_viewMenu = nullptr;
  QMenu* m_windowsMenu = nullptr;
  QAction* m_windowsInsertionPoint = nullptr;
  QMenu* m_readersMenu = nullptr;
  QMenu* m_transformersMenu = nullptr;
  QMenu* m_writersMenu = nullptr;
  QMenu* m_runMenu = nullptr;
  QMenu* m_toolsMenu = nullptr;
  QMenu* m_removeMenu = nullptr;
  QMenu* m_helpMenu = nullptr;
  QVEXToolBar* m_toolBar = nullptr;
  DovToolBarManager* m_toolBarManager = nullptr;
  DovViewFullScreenAction* m_fullScreenAction = nullptr;
  DovViewMaximizeCanvasAction* m_maximizeCanvasAction = nullptr;
  DovViewToolBarAction* m_toolBarAction = nullptr;
  DovViewZoomLevelAction* m_zoomLevelAction = nullptr;
  // Layout situations.
  QByteArray m_maximizedLayout;
  QByteArray m_fullScreenLayout;
  bool m_canvasMaximized = false;
  bool m_maximizeActionAddedToToolBar = false;
  bool m_statusBarWasVisible = false;
  bool m_windowWasMaximized = true;
  bool m_maximizedCanvasComesBack = false;
  bool m_fullScreenComesBack = false;
  bool m_toolBarWasVisible = false;
  bool m_toolBarTextVisible = true;
  bool m_startPageWasShown = false;
  QSet<QVEXAction*> m_shortcutActions;
  QBasicTimer m_idleTimer;
  // When the actions' states were last worked out, and how long the idle
  // ticks wait before doing it again (a multiple of what it took).
  QElapsedTimer m_actionStatesClock;
  qint64 m_actionStatesPauseMs = 0;
  bool m_immediateShutdown = false;
  bool m_notYetShown = true;
  bool m_closing = false;
  bool m_stateSaved = false;
  QStringList m_droppedFiles;
  QVEXTransformerGallery* m_gallery = nullptr;
  QTextBrowser* m_descriptionBrowser = nullptr;
  QPointer<QVEXBrelkBrowserDialog> m_brelkBrowser;
};
