#pragma once
// View menu and tool-bar commands of the main window: dock entries of
// View > Windows, status bar and tool bar switches, full screen, maximized
// canvas, the canvas mouse modes, zoom, and the canvas tab keys.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttoggledaction.h"
#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvexstockactions.h"
#include "qvexext/qvexwidgetaction.h"
#include "qvexext/qvexzoomcontrol.h"

#include "ads/DockWidget.h"
#include "dovcanvas.h"
#include "dovsuperdocview.h"

#include <QPointer>

class DovMainWindow;
class QStatusBar;

// View > Windows entry of one dock window; the dock's toggle-view action.
class DovViewDockWidgetAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovViewDockWidgetAction(ads::CDockWidget* dock, DovMainWindow* window, const QString& iconText = QString(),
                          bool disabledWhileComparing = false);
  void updateState() override;
  void onToggled(bool checked) override;
  ads::CDockWidget* dock() const { return m_dock; }

private:
  QPointer<ads::CDockWidget> m_dock;
  DovMainWindow* m_window;
  bool m_disabledWhileComparing;
};

class DovViewWindowsStartTabAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovViewWindowsStartTabAction(DovSuperDocView* view, QObject* parent);
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovSuperDocView> m_view;
};

class DovViewWindowsStatusBarAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovViewWindowsStatusBarAction(QStatusBar* statusBar, DovMainWindow* window);
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<QStatusBar> m_statusBar;
};

// Shows or hides the online-exchange browser window on its packages page;
// checked while the window is shown.
class DovViewWindowBrelkBrowserAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovViewWindowBrelkBrowserAction(DovMainWindow* window);
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovMainWindow> m_window;
};

class DovViewToolBarAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  explicit DovViewToolBarAction(DovMainWindow* window);
  void updateState() override;
  void onToggled(bool checked) override;

private:
  DovMainWindow* m_window;
};

class DovResetWindowsAction : public QVEXResetWindowsAction
{
  Q_OBJECT
public:
  explicit DovResetWindowsAction(DovMainWindow* window);
  void updateState() override;
  void resetWindows() override;
  QVEXMainWindow* mainWindow() const override;

private:
  DovMainWindow* m_window;
};

class DovViewFullScreenAction : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovViewFullScreenAction(DovMainWindow* window);
  void updateState() override;
  void onToggled(bool checked) override;

private:
  DovMainWindow* m_window;
};

class DovViewMaximizeCanvasAction : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovViewMaximizeCanvasAction(DovMainWindow* window);
  void updateState() override;
  void onToggled(bool checked) override;

private:
  DovMainWindow* m_window;
};

// The canvas mouse mode: 0 select, 1 pan, 2 zoom in, 3 zoom out.
class DovChangeDragModeAction : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  DovChangeDragModeAction(int kind, DovMainWindow* window);
  int kind() const { return m_kind; }
  void updateState() override;
  void onToggled(bool checked) override;

private:
  void followCanvas(DovCanvas* canvas);
  int m_kind;
  DovMainWindow* m_window;
  QPointer<DovCanvas> m_canvas;
  QMetaObject::Connection m_canvasConnection;
};

class DovViewZoomExtentsAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovViewZoomExtentsAction(DovMainWindow* window);
  void updateState() override;
  void onTriggered() override;

private:
  DovMainWindow* m_window;
};

// The zoom control of the tool bar; follows the current canvas. Every
// control the action made reads the canvas's zoom after each change, so its
// steps start from the zoom the user sees.
class DovViewZoomLevelAction : public QVEXWidgetAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovViewZoomLevelAction(DovMainWindow* window);
  void updateState() override;
  // The first control the action made that still exists; null before one
  // exists. A tool bar rebuilt by its manager replaces its control.
  QVEXZoomControl* zoomControl() const;

protected:
  QWidget* createWidget(QWidget* parent) override;

private:
  void followCanvas(DovCanvas* canvas);
  DovMainWindow* m_window;
  QPointer<DovCanvas> m_canvas;
  QMetaObject::Connection m_canvasConnection;
};

// Ctrl+n: makes canvas tab n current.
class DovSwitchToTabAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovSwitchToTabAction(int number, DovMainWindow* window);
  void onTriggered() override;

private:
  int m_number;
  DovMainWindow* m_window;
};

// Closes one canvas tab (-1: the current one).
class DovCloseTabAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovCloseTabAction(DovMainWindow* window, int tabIndex);
  void onTriggered() override;

private:
  DovMainWindow* m_window;
  int m_tabIndex;
};

class DovSwitchToNextTabAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovSwitchToNextTabAction(DovMainWindow* window);
  void onTriggered() override;

private:
  DovMainWindow* m_window;
};

class DovSwitchToPreviousTabAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovSwitchToPreviousTabAction(DovMainWindow* window);
  void onTriggered() override;

private:
  DovMainWindow* m_window;
};

// F10: opens the menu bar; while a run stopped at a breakpoint is shown in
// the feature inspector it steps the run instead.
class DovShowMenuAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovShowMenuAction(DovMainWindow* mainWindow, QObject* parent);
  void onTriggered() override;

private:
  DovMainWindow* m_mainWindow;
};
