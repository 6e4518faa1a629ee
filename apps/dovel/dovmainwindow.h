#pragma once

#include "qvexext/qvexmainwindow.h"

#include "ads/DockWidget.h"

#include <QBasicTimer>
#include <QList>
#include <QPointer>
#include <QSet>
#include <optional>

class DovCanvas;
class DovDiffManager;
class DovSuperDocView;
class QDovStatusBar;
class QVEXAction;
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
class DovMainWindow : public QVEXMainWindow {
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
  QVEXLogFileWidget* logWidget() const;
  QVEXTranslationLog* translationLog() const { return m_log; }
  DovDiffManager* diffManager() const { return m_diffManager; }
  bool isCompareActive() const;
  QDovStatusBar* dovStatusBar() const { return m_statusBar; }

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
  void setLogWindowVisible(bool visible);
  bool isVisualPreviewOpen() const;
  bool isSchemaPreviewOpen() const;
  void toggleDockWidget(ads::CDockWidget* dock, bool show, bool raise);
  void placeDockWidget(ads::CDockWidget* dock, int areas);
  void removeDockWindow(ads::CDockWidget* dock);
  // Returns the docks to the normal layout kept while a special situation
  // (start page, full screen, maximized canvas) hid them; while the window
  // closes it only activates the window and focuses the view.
  void restoreNormalLayout();
  // Hides the docks for a special situation, keeping the normal layout.
  void hidePanelsForSpecialLayout();
  // The start page of the main view hides the docked panels while it is
  // current, keeping the normal layout, and brings them back when left.
  void hidePanelsForStartPage();
  void restorePanelsAfterStartPage();
  // Workspaces from a server: not part of this build; the log says so.
  void downloadFromServer(QWidget* parent);
  void downloadFromServerDataVirtualization(QWidget* parent);
  bool isStartPageShown() const override;

  // Menus and bars.
  QMenu* fileMenu() const { return m_fileMenu; }
  QMenu* recentMenu() const { return m_recentMenu; }
  QMenu* viewMenu() const { return m_viewMenu; }
  QMenu* windowsMenu() const { return m_windowsMenu; }
  QMenu* helpMenu() const { return m_helpMenu; }
  QVEXToolBar* mainToolBar() const { return m_toolBar; }
  QVEXToolBarManager* toolBarManager() const { return m_toolBarManager; }
  const QSet<QVEXAction*>& shortcutActions() const { return m_shortcutActions; }
  // Records every family action with a shortcut in the menu and its submenus.
  void collectShortcutActions(QMenu* menu);
  // Polls the tool-bar and shortcut actions (the idle step).
  void updateToolBarActions();
  bool isToolBarVisible() const;
  void setToolBarVisible(bool visible);
  void setMenuBarVisible(bool visible);
  void setFileMenuEnabled(bool enabled);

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

  // Status bar: busy indicator and left message; with `log` also the log.
  void setStatus(bool busy, const QString& message, bool log, int level);
  void setStatus(const QString& message);
  void enableBusyIndicator(bool on);
  void requestTransformerReload();

  // Redraws every connection of the current canvas (connection style change).
  void redrawCurrentCanvas();
  // True once the window closed with the user's agreement.
  bool isClosing() const { return m_closing; }

public slots:
  void updateFrameTitle();
  void logHelpStatusMessage(bool helpAvailable);
  void refreshDocumentPanels();
  void onIdleTimer();
  void updateStatusBar(const QString& text);
  void showProductInfoInStatusBar();
  void logMessage(const QString& message, int level = 4);
  // File menu commands.
  void fileNew();
  void fileOpen();
  void fileClose();
  bool fileSave();
  bool fileSaveAs();
  void openRecentFile(const QString& path);

signals:
  // Emitted after every idle tick, so tests and panels can follow the poll.
  void idleTick();
  void filesDropped(const QStringList& paths);
  void translationStateChanged();
  void superDocViewChanged(DovSuperDocView* view);
  void currentCanvasChanged(DovCanvas* canvas);

protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void createPanelsAndDocks();
  void createActionsAndMenus();
  void createToolBar();
  void rebuildRecentMenu();
  QVEXAction* makeAction(const QString& id, const QString& text, const QKeySequence& keys,
                         const QString& tip);

  vex::v1_1::ISession* m_session = nullptr;
  bool m_translationRunning = false;
  bool m_translationPaused = false;
  bool m_debugging = false;
  DovSuperDocView* m_view = nullptr;
  DovDiffManager* m_diffManager = nullptr;
  QVEXTranslationLog* m_log = nullptr;
  QDovStatusBar* m_statusBar = nullptr;
  ads::CDockWidget* m_centralDock = nullptr;
  QList<ads::CDockWidget*> m_docks;
  QMenu* m_fileMenu = nullptr;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_viewMenu = nullptr;
  QMenu* m_windowsMenu = nullptr;
  QAction* m_windowsInsertionPoint = nullptr;
  QMenu* m_helpMenu = nullptr;
  QVEXToolBar* m_toolBar = nullptr;
  QVEXToolBarManager* m_toolBarManager = nullptr;
  QSet<QVEXAction*> m_shortcutActions;
  QBasicTimer m_idleTimer;
  bool m_immediateShutdown = false;
  bool m_notYetShown = true;
  bool m_closing = false;
  bool m_stateSaved = false;
};
