// Layout situations of the main window: the start page, the maximized
// canvas, full screen and compare mode's custom view. Entering one keeps the
// dock layout; leaving it restores the right one. Full screen and the
// maximized canvas exclude each other.

#include "dovmainwindow.h"

#include "dovapp.h"
#include "dovmainview.h"
#include "dovsuperdocview.h"
#include "dovviewactions.h"
#include "qdovstatusbar.h"

#include "dovplatform.h"
#include "qvexext/qvextoolbar.h"

#include "ads/DockManager.h"

bool DovMainWindow::isStartPageShown() const { return m_view && m_view->isStartPageCurrent(); }

void DovMainWindow::focusCurrentView()
{
  if (m_currentView)
    m_currentView->setFocus(Qt::OtherFocusReason);
}

void DovMainWindow::restoreNormalLayout()
{
  // Restored once: a layout kept for an earlier situation must not come
  // back over the user's later changes.
  if (!m_closing && !normalLayout.isEmpty()) {
    restoreFullState(normalLayout);
    normalLayout.clear();
  }
  activateWindow();
  focusCurrentView();
}

void DovMainWindow::restoreLayoutAfterCompare()
{
  if (!m_notYetShown)
    restoreNormalLayout();
}

void DovMainWindow::hideDockedPanels(bool all, bool keepLayout)
{
  if (m_notYetShown)
    return;
  const QByteArray before = saveFullState();
  bool hidden = false;
  for (ads::CDockWidget* dock : std::as_const(m_docks)) {
    if (dock->isClosed() || (!all && dock->isFloating()))
      continue;
    dock->toggleView(false);
    hidden = true;
  }
  if (hidden && keepLayout)
    normalLayout = before;
}

void DovMainWindow::setSpecialLayoutActionsEnabled(bool maximize, bool fullScreen)
{
  if (m_maximizeCanvasAction)
    m_maximizeCanvasAction->setEnabled(maximize);
  if (m_fullScreenAction)
    m_fullScreenAction->setEnabled(fullScreen);
}

void DovMainWindow::hidePanelsForStartPage()
{
  if (m_canvasMaximized)
    m_maximizedLayout = saveFullState();
  else if (isFullScreen())
    m_fullScreenLayout = saveFullState();
  hideDockedPanels(true, !isFullScreen() && !m_canvasMaximized);
  setSpecialLayoutActionsEnabled(false, false);
}

void DovMainWindow::restorePanelsAfterStartPage()
{
  if (m_canvasMaximized) {
    restoreFullState(m_maximizedLayout);
    m_maximizedLayout.clear();
  } else if (isFullScreen()) {
    restoreFullState(m_fullScreenLayout);
    m_fullScreenLayout.clear();
  } else if (!m_notYetShown) {
    restoreNormalLayout();
  }
  // An empty log stays out of the way.
  QVEXLogFileWidget* log = logWidget();
  if (log && !log->hasLines() && canHideLogWindow())
    if (ads::CDockWidget* dock = dockWindow(kDockTranslationLog))
      dock->toggleView(false);
  setSpecialLayoutActionsEnabled(true, true);
  if (!isFullScreen() && m_toolBarWasVisible && !isToolBarVisible() && m_toolBarAction)
    m_toolBarAction->setChecked(true);
  // syncLayouts takes the arrangement on screen as the normal layout: not
  // while the window closes, when the documents' tabs come and go.
  if (!m_notYetShown && !m_closing)
    syncLayouts();
}

void DovMainWindow::toggleFullScreen(bool on)
{
  if (on == isFullScreen()) {
    if (m_fullScreenAction)
      m_fullScreenAction->setCheckedSilently(on);
    return;
  }
  if (on) {
    if (m_canvasMaximized) {
      toggleMaximizedCanvas(false, false);
      m_maximizedCanvasComesBack = false;
    }
    m_statusBarWasVisible = !m_statusBar->isHidden();
    m_statusBar->hide();
    hideDockedPanels(false, true);
    hideToolBarKeepingState();
    m_windowWasMaximized = isMaximized();
    showFullScreen();
    if (dockManager())
      dockManager()->showFullScreen();
    m_fullScreenLayout = saveFullState();
  } else {
    if (m_windowWasMaximized) {
      showMaximized();
      if (dockManager())
        dockManager()->showMaximized();
    } else {
      showNormal();
      if (dockManager())
        dockManager()->showNormal();
    }
    if (!isStartPageShown() && !isCompareActive() && !m_notYetShown)
      restoreNormalLayout();
    restoreToolBarVisibility();
    m_statusBar->setVisible(m_statusBarWasVisible);
  }
  if (m_fullScreenAction)
    m_fullScreenAction->setCheckedSilently(on);
  focusCurrentView();
}

void DovMainWindow::toggleMaximizedCanvas(bool on, bool keepPerspective)
{
  if (on == m_canvasMaximized) {
    if (m_maximizeCanvasAction)
      m_maximizeCanvasAction->setCheckedSilently(on);
    return;
  }
  if (on) {
    if (isFullScreen()) {
      toggleFullScreen(false);
      m_fullScreenComesBack = false;
    }
    hideToolBarText();
    if (!keepPerspective && dockManager())
      dockManager()->addPerspective(QVEXMainWindow::kPerspectiveRegular);
    hideDockedPanels(false, true);
    if (m_toolBar && m_maximizeCanvasAction && !m_toolBar->actions().contains(m_maximizeCanvasAction)) {
      m_toolBar->addAction(m_maximizeCanvasAction);
      m_maximizeActionAddedToToolBar = true;
    }
    m_canvasMaximized = true;
    m_maximizedLayout = saveFullState();
  } else {
    if (!isStartPageShown()) {
      ads::CDockManager* manager = dockManager();
      if (!keepPerspective && manager &&
          manager->perspectiveNames().contains(QVEXMainWindow::kPerspectiveRegular))
        manager->openPerspective(QVEXMainWindow::kPerspectiveRegular);
      else if (!m_notYetShown)
        restoreNormalLayout();
    }
    if (m_maximizeActionAddedToToolBar && m_toolBar && m_maximizeCanvasAction)
      m_toolBar->removeAction(m_maximizeCanvasAction);
    restoreToolBarText();
    m_canvasMaximized = false;
  }
  if (m_maximizeCanvasAction)
    m_maximizeCanvasAction->setCheckedSilently(on);
  focusCurrentView();
}

void DovMainWindow::suspendFullScreen(bool comeBack)
{
  if (isFullScreen())
    toggleFullScreen(false);
  m_fullScreenComesBack = comeBack;
}

void DovMainWindow::resumeFullScreen()
{
  if (!isFullScreen() && m_fullScreenComesBack)
    toggleFullScreen(true);
  m_fullScreenComesBack = false;
}

void DovMainWindow::suspendMaximizedCanvas(bool comeBack, bool keepPerspective)
{
  if (!m_canvasMaximized)
    return;
  toggleMaximizedCanvas(false, keepPerspective);
  m_maximizedCanvasComesBack = comeBack;
}

void DovMainWindow::resumeMaximizedCanvas(bool keepPerspective)
{
  if (!m_canvasMaximized && m_maximizedCanvasComesBack)
    toggleMaximizedCanvas(true, keepPerspective);
  m_maximizedCanvasComesBack = false;
}

void DovMainWindow::leaveFullScreenAndMaximizedCanvas()
{
  toggleFullScreen(false);
  toggleMaximizedCanvas(false, false);
}

void DovMainWindow::rememberStartPageShown() { m_startPageWasShown = isStartPageShown(); }

void DovMainWindow::showCustomView(QWidget* view)
{
  if (m_canvasMaximized) {
    toggleMaximizedCanvas(false, true);
    m_maximizedCanvasComesBack = true;
  }
  m_mainView->onShowCustomView(view);
  // The custom view covers the start page too. Panels the start page hid
  // already are left alone (nothing hidden keeps its saved layout); panels
  // put back while the start page was current, as closing a comparison to
  // start another does, go out of the way as well.
  hideDockedPanels(true, true);
  if (m_maximizeCanvasAction)
    m_maximizeCanvasAction->setEnabled(false);
}

void DovMainWindow::showComparisonView(QWidget* view) { showCustomView(view); }

void DovMainWindow::onCompareModeClosed()
{
  if (!m_mainView->isDefaultViewShown())
    m_mainView->onShowDefaultView();
  onCustomViewClosed();
}

void DovMainWindow::onCustomViewClosed()
{
  if (!m_notYetShown)
    restoreNormalLayout();
  if (m_maximizeCanvasAction)
    m_maximizeCanvasAction->setEnabled(true);
  if (!m_canvasMaximized && m_maximizedCanvasComesBack) {
    toggleMaximizedCanvas(true, true);
    m_maximizedCanvasComesBack = false;
  }
  if (m_startPageWasShown) {
    m_startPageWasShown = false;
    tabWidget()->showStartPage(true);
  }
}

// Tool-bar state kept across the situations

void DovMainWindow::hideToolBarKeepingState()
{
  const bool wasVisible = isToolBarVisible();
  if (m_toolBarAction)
    m_toolBarAction->setChecked(false);
  else
    setToolBarVisible(false);
  // Hiding through the action records "hidden" through its toggled signal;
  // what counts is the state before.
  m_toolBarWasVisible = wasVisible;
}

void DovMainWindow::restoreToolBarVisibility()
{
  // Toggling the action records the state again through its toggled signal.
  const bool visible = m_toolBarWasVisible;
  if (m_toolBarAction) {
    if (m_toolBarAction->isChecked() == visible)
      setToolBarVisible(visible);
    else
      m_toolBarAction->setChecked(visible);
  } else {
    setToolBarVisible(visible);
  }
}

void DovMainWindow::watchToolBarTextVisibility(bool watch)
{
  if (!m_toolBar)
    return;
  if (watch)
    connect(m_toolBar, &QVEXToolBar::textVisibilityModified, this, &DovMainWindow::setWasToolBarTextVisible,
            Qt::UniqueConnection);
  else
    disconnect(m_toolBar, &QVEXToolBar::textVisibilityModified, this,
               &DovMainWindow::setWasToolBarTextVisible);
}

void DovMainWindow::hideToolBarText()
{
  if (!m_toolBar)
    return;
  watchToolBarTextVisibility(false);
  m_toolBarTextVisible = m_toolBar->isTextVisible();
  m_toolBar->toggleTextOff();
  watchToolBarTextVisibility(true);
}

void DovMainWindow::restoreToolBarText()
{
  if (!m_toolBar)
    return;
  watchToolBarTextVisibility(false);
  if (m_toolBarTextVisible)
    m_toolBar->toggleTextOn();
  else
    m_toolBar->toggleTextOff();
  m_toolBarTextVisible = true;
}
