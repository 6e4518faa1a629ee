/*
 * Turns menu, tool-bar and key commands into calls on the main window, its tab view, its docks and
 * the current canvas. In the toggled actions control runs two ways: updateState() reads the real
 * state and corrects the check mark through setCheckedSilently(), while onToggled() carries the
 * user's choice to the target. The mouse mode and zoom actions also follow the current canvas,
 * moving one signal connection from the old canvas to the new before they read its state. The
 * triggered actions keep no canvas or view pointer and ask the window for it when they run.
 */
#include "dovviewactions.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovdiffmanager.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovvisualizermanager.h"
#include "qvexfeatureinspector.h"

#include "ads/DockManager.h"
#include "ads/DockWidget.h"
#include "qvexext/qvexstartpage.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvexutils.h"
#include "qvexext/qvexzoomcontrol.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/settingsmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStatusBar>
#include <algorithm>

using dovfileactions::setEnabledIfChanged;

// View > Windows entries

DovViewDockWidgetAction::DovViewDockWidgetAction(ads::CDockWidget* dock, DovMainWindow* window,
                                                 const QString& iconText, bool disabledWhileComparing)
    : QVEXAbstractToggledAction(dock->windowTitle(), QStringLiteral("menu_") + dock->objectName(), window),
      m_dock(dock), m_window(window), m_disabledWhileComparing(disabledWhileComparing)
{
  setCheckable(true);
  const QString name = dock->objectName();
  // Resource names use underscores where dock names have spaces: a dock named "lk display view"
  // looks for ":/images/view_lk_display_view.svg", and one named "my log" for
  // ":/images/view_my_log.png".
  QString iconName = name;
  iconName.replace(QLatin1Char(' '), QLatin1Char('_'));
  // The comparison uses the dock's own name with its spaces. Testing iconName here would never
  // match, and that dock would look for a png.
  const QString suffix =
      name == QStringLiteral("lk display view") ? QStringLiteral("svg") : QStringLiteral("png");
  const QString iconPath = QStringLiteral(":/images/view_%0.%1").arg(iconName, suffix);
  // A dock without a matching image skips this call and keeps the icon state it had from the base
  // class.
  if (QFile::exists(iconPath))
    setIcon(QIcon(iconPath));
  // When no icon text is set, QAction derives one from the action's text, so an empty argument
  // means the window title is used.
  if (!iconText.isEmpty())
    setIconText(iconText);
  const QString tip = tr("Show/hide %1 window").arg(dock->windowTitle());
  setToolTip(tip);
  setStatusTip(tip);
  // The dock keeps the check state in step with its own open state.
  dock->setToggleViewAction(this);
}

void DovViewDockWidgetAction::updateState()
{
  // The pointer is a QPointer and becomes null when the dock is destroyed. The action then keeps
  // its last state and toggling it does nothing.
  if (!m_dock)
    return;
  if (isChecked() != !m_dock->isClosed())
    setCheckedSilently(!m_dock->isClosed());
  // A window that has no tab widget yet counts as not showing the start page, so the entry stays
  // enabled. Comparing disables just the entries that were created with the flag.
  bool enabled = !(m_window->tabWidget() && m_window->tabWidget()->isStartPageCurrent());
  if (m_disabledWhileComparing && m_window->isCompareActive())
    enabled = false;
  setEnabledIfChanged(this, enabled);
}

void DovViewDockWidgetAction::onToggled(bool checked)
{
  // Equal values mean the dock is the opposite of what is asked: closed while checked, or open
  // while unchecked. The dock also drives this action's check state, so a toggle can report a
  // change that has already happened, and the test stops it from being applied a second time.
  if (m_dock && m_dock->isClosed() == checked)
    m_dock->toggleView(checked);
}

DovViewWindowsStartTabAction::DovViewWindowsStartTabAction(DovSuperDocView* view, QObject* parent)
    : QVEXAbstractToggledAction(tr("&Start Tab"), QStringLiteral("ViewWindowsStartTab"), parent), m_view(view)
{
  setCheckable(true);
  setToolTipAndStatusTip(tr("Show/hide the Start tab"));
  setVisible(m_view && m_view->hasStartPage());
}

void DovViewWindowsStartTabAction::updateState()
{
  // The check mark needs the page to be in a tab, whereas visibility below depends on
  // hasStartPage(). Closing the tab therefore unchecks the entry without removing it from the
  // menu.
  const bool shown = m_view && m_view->startPage() && m_view->hasTab(m_view->startPage());
  if (isChecked() != shown)
    setCheckedSilently(shown);
  // The main view is hidden while comparing: a start tab put there would
  // only take the docked panels away.
  DovMainWindow* window = DovApp::mainWindow();
  const bool comparing = window && window->isCompareActive();
  setEnabledIfChanged(this, !comparing);
  const bool visible = m_view && m_view->hasStartPage();
  if (isVisible() != visible)
    setVisible(visible);
}

void DovViewWindowsStartTabAction::onToggled(bool checked)
{
  // Without a page there is nothing to insert or close, so the toggle has no effect; the next
  // updateState() clears the check mark again.
  if (!m_view || !m_view->startPage())
    return;
  if (checked)
    m_view->insertViewTab(m_view->startPage(), true);
  else
    m_view->closeTab(m_view->startPage(), nullptr);
}

DovViewWindowsStatusBarAction::DovViewWindowsStatusBarAction(QStatusBar* statusBar, DovMainWindow* window)
    : QVEXAbstractToggledAction(tr("Status &Bar"), QStringLiteral("ViewWindowsStatusBar"), window),
      m_statusBar(statusBar)
{
  setCheckable(true);
  // Uses isHidden() and not isVisible(): a child of a window that has not been shown yet is not
  // visible, though nobody hid it. With isVisible() the entry would start unchecked while the main
  // window is still being built.
  setChecked(statusBar && !statusBar->isHidden());
  setToolTipAndStatusTip(tr("Show/hide the status bar"));
}

void DovViewWindowsStatusBarAction::updateState()
{
  const bool shown = m_statusBar && !m_statusBar->isHidden();
  if (isChecked() != shown)
    setCheckedSilently(shown);
}

void DovViewWindowsStatusBarAction::onToggled(bool checked)
{
  if (m_statusBar)
    m_statusBar->setVisible(checked);
}

DovViewWindowBrelkBrowserAction::DovViewWindowBrelkBrowserAction(DovMainWindow* window)
    : QVEXAbstractToggledAction(tr("Browse Bre&lk..."), QStringLiteral("ViewWindowBrelkBrowser"), window),
      m_window(window)
{
  setCheckable(true);
  setToolTipAndStatusTip(tr("Show/hide the Brelk Browser Window"));
  // Called here so that the entry starts with the right check mark instead of the unchecked
  // default. Inside a constructor the virtual call resolves to this class's version, so m_window
  // has to be set before it, as the initializer list does.
  updateState();
}

void DovViewWindowBrelkBrowserAction::updateState()
{
  setEnabled(true);
  const bool shown = m_window && m_window->isBrelkBrowserVisible();
  if (isChecked() != shown)
    setCheckedSilently(shown);
}

void DovViewWindowBrelkBrowserAction::onToggled(bool checked)
{
  if (m_window)
    m_window->showBrelkBrowser(checked, 3);
}

DovViewToolBarAction::DovViewToolBarAction(DovMainWindow* window)
    : QVEXAbstractToggledAction(tr("&Toolbar"), QStringLiteral("ViewToolbar"), window), m_window(window)
{
  setCheckable(true);
  // The check mark starts on without asking the window; updateState() brings it in line with the
  // real tool bar later.
  setChecked(true);
  setToolTipAndStatusTip(tr("Show/hide the toolbar"));
}

void DovViewToolBarAction::updateState()
{
  const bool shown = m_window->isToolBarVisible();
  if (isChecked() != shown)
    setCheckedSilently(shown);
}

void DovViewToolBarAction::onToggled(bool checked) { m_window->setToolBarVisible(checked); }

DovResetWindowsAction::DovResetWindowsAction(DovMainWindow* window)
    : QVEXResetWindowsAction(window), m_window(window)
{}

void DovResetWindowsAction::updateState()
{
  DovSuperDocView* view = m_window->tabWidget();
  // Disabled on the start page and while comparing. A missing tab view counts as not being on the
  // start page.
  setEnabledIfChanged(this, !(view && view->isStartPageCurrent()) && !m_window->isCompareActive());
}

void DovResetWindowsAction::resetWindows()
{
  // Comes first so that the resets below work on the normal window arrangement and not on a
  // full-screen or maximized one.
  m_window->leaveFullScreenAndMaximizedCanvas();
  if (!ui::core::SettingsManager::instance()->testEnvironment) {
    m_window->resetWindowLayout();
  } else {
    // Automated sessions reset between cases: the program returns to a
    // clean state and keeps the window layout the harness arranged.
    if (QVEXLogFileWidget* log = m_window->logWidget())
      log->clear();
    if (DovNavigatorView* navigator = m_window->navigatorView())
      navigator->setShowAllUsages(false);
    if (DovCanvas* canvas = m_window->currentCanvas())
      canvas->resetQuickAddOptions();
    QVEXSavedContext::clearMessageCache();
  }
  // From here on the steps run in both cases, after the layout reset or the automated clean-up.
  m_window->restoreWindowState();
  if (DovToolBarManager* toolBars = m_window->dovToolBarManager())
    toolBars->restoreToolBarLayout();
  if (DovVisualizerManager* preview = m_window->visualizerManager())
    preview->resetLayout();
  // Stays last: the dock manager stores the layout as it is at this moment under the default name,
  // replacing an earlier entry of that name. Moved up, it would record a layout that the steps
  // above still change.
  if (ads::CDockManager* manager = m_window->dockManager())
    manager->addPerspective(QVEXMainWindow::kPerspectiveDefault);
}

QVEXMainWindow* DovResetWindowsAction::mainWindow() const { return m_window; }

// Full screen and maximized canvas

DovViewFullScreenAction::DovViewFullScreenAction(DovMainWindow* window)
    : QVEXAbstractToggledAction(tr("&Full Screen"), dovconst::kActViewFullScreen, window),
      IAddToToolBarAction(false), m_window(window)
{
  setCheckable(true);
  // A desktop without a full-screen binding of its own (a bare X session)
  // gives the standard key no sequence at all; F11 works there as on the
  // other desktops, beside whatever the desktop binds.
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
  const QKeySequence f11(Qt::Key_F11);
  if (!keys.contains(f11))
    keys.append(f11);
  setShortcuts(keys);
  setIconText(tr("Full Screen"));
  // The list holds at least F11 by now, so first() is valid even if the desktop binds nothing; the
  // tip then reads "Full Screen (F11)". Where the desktop has a binding of its own, that one comes
  // first and is the one shown.
  setToolTip(tr("Full Screen (%0)").arg(keys.first().toString(QKeySequence::PortableText)));
  setStatusTip(tr("Toggle full screen mode"));
}

void DovViewFullScreenAction::updateState()
{
  if (isChecked() != m_window->isFullScreen())
    setCheckedSilently(m_window->isFullScreen());
}

void DovViewFullScreenAction::onToggled(bool checked) { m_window->toggleFullScreen(checked); }

DovViewMaximizeCanvasAction::DovViewMaximizeCanvasAction(DovMainWindow* window)
    : QVEXAbstractToggledAction(tr("Ma&ximize Canvas"), dovconst::kActViewMaximizeCanvas, window),
      IAddToToolBarAction(false), m_window(window)
{
  setCheckable(true);
  // The key is repeated in the tool tip below, and the two strings are translated separately, so a
  // change to one has to be made in the other as well.
  setShortcut(QKeySequence(tr("Shift+F11"), QKeySequence::NativeText));
  setIconText(tr("Maximize"));
  setToolTip(tr("Maximize Canvas (Shift+F11)"));
  setStatusTip(tr("Toggle maximized canvas (show/hide all docked windows)"));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericExtend));
}

void DovViewMaximizeCanvasAction::updateState()
{
  if (isChecked() != m_window->isCanvasMaximized())
    setCheckedSilently(m_window->isCanvasMaximized());
}

void DovViewMaximizeCanvasAction::onToggled(bool checked) { m_window->toggleMaximizedCanvas(checked, false); }

// Canvas mouse modes and zoom

namespace {
// Holds untranslated source strings, because the table is static and is set up before a translator
// can be installed. The constructor passes the display texts through tr() later; id and themeIcon
// are used as they stand.
struct DragModeText
{
  const char* id;
  const char* text;
  const char* iconText;
  const char* toolTip;
  const char* statusTip;
  const char* themeIcon;
  qvexres::Icon icon;
};
// The row index is the mode number given to the canvas, so the order must not change: row 1 is pan
// and row 3 is zoom out. QT_TRANSLATE_NOOP only marks the texts for extraction, and its context
// has to equal the class name for tr() to find them. A new row also needs the upper limit of 3
// raised in dragModeText() and in the constructor.
const DragModeText kDragModes[] = {
    {"ViewActionMode", QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Selection Mode"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Select"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Selection Cursor"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction",
                       "Change cursor to selection mode to perform most normal actions"),
     "", qvexres::Icon::kGenericSelect},
    {"ViewPanMode", QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Pan Mode"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Pan"), QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Pan"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Change cursor to Pan mode to drag the canvas"), "",
     qvexres::Icon::kGenericPan},
    {"ViewZoomInMode", QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Zoom In Mode"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Zoom In"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Zoom In"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Change pointer to Zoom In mode"), "zoom-in",
     qvexres::Icon::kGenericZoomIn},
    {"ViewZoomOutMode", QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Zoom Out Mode"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Zoom Out"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Zoom Out"),
     QT_TRANSLATE_NOOP("DovChangeDragModeAction", "Change cursor to Zoom Out mode"), "zoom-out",
     qvexres::Icon::kGenericZoomOut},
};
// A number outside 0 to 3 falls back to the selection row, so -1 and 7 both give row 0 and the
// array is not read out of bounds.
const DragModeText& dragModeText(int kind) { return kDragModes[(kind >= 0 && kind <= 3) ? kind : 0]; }
} // namespace

// The base class is initialized before m_kind, so its arguments look up the row from kind
// directly, and the range check is repeated for the member. The two checks must agree: kind 7 gets
// the selection texts and also m_kind 0.
DovChangeDragModeAction::DovChangeDragModeAction(int kind, DovMainWindow* window)
    : QVEXAbstractToggledAction(QString::fromLatin1(dragModeText(kind).themeIcon), dragModeText(kind).icon,
                                tr(dragModeText(kind).text), QString::fromLatin1(dragModeText(kind).id),
                                window),
      IAddToToolBarAction(true), m_kind((kind >= 0 && kind <= 3) ? kind : 0), m_window(window)
{
  setCheckable(true);
  const DragModeText& texts = dragModeText(kind);
  setIconText(tr(texts.iconText));
  setToolTip(tr(texts.toolTip));
  setStatusTip(tr(texts.statusTip));
  // Keeps the button right when the user changes tabs. The followCanvas() inside updateState()
  // asks the window again and returns at once if the answer is the same canvas.
  connect(window, &DovMainWindow::currentCanvasChanged, this, [this](DovCanvas* canvas) {
    followCanvas(canvas);
    updateState();
  });
}

void DovChangeDragModeAction::followCanvas(DovCanvas* canvas)
{
  // Lets callers run this on each refresh without stacking up connections. A destroyed canvas has
  // already made m_canvas null, and Qt has dropped its connection by then.
  if (canvas == m_canvas)
    return;
  // The old link is cut before the new one is made, so a canvas in the background no longer
  // triggers updates. On the first call the handle is empty, and disconnecting it does nothing.
  disconnect(m_canvasConnection);
  m_canvas = canvas;
  if (canvas)
    m_canvasConnection = connect(canvas, &DovCanvas::dragModeChanged, this, [this] { updateState(); });
}

void DovChangeDragModeAction::updateState()
{
  followCanvas(m_window->currentCanvas());
  // A button is checked when the canvas reports its number, so a mode set by other code shows up
  // here too. Without a canvas the button is unchecked and disabled.
  const bool current = m_canvas && m_canvas->dragMode() == m_kind;
  if (isChecked() != current)
    setCheckedSilently(current);
  setEnabledIfChanged(this, m_canvas != nullptr);
}

void DovChangeDragModeAction::onToggled(bool checked)
{
  followCanvas(m_window->currentCanvas());
  // Unchecking the current mode goes back to selection.
  if (m_canvas)
    m_canvas->setDragMode(checked ? m_kind : 0);
  // Needed even if the canvas sends no signal. Clicking Select while it is active unchecks it and
  // sets mode 0, which was already the mode; this call finds the numbers equal and checks the
  // button again.
  updateState();
}

DovViewZoomExtentsAction::DovViewZoomExtentsAction(DovMainWindow* window)
    : QVEXAbstractTriggeredAction(QStringLiteral("zoom-fit-best"), qvexres::Icon::kGenericExtend,
                                  tr("Zoom Extents"), dovconst::kActViewZoomExtents, window),
      IAddToToolBarAction(true), m_window(window)
{
  setIconText(tr("Extents"));
  setToolTip(tr("Zoom Extents"));
  setStatusTip(tr("Set the zoom such that the whole workspace is visible"));
}

void DovViewZoomExtentsAction::updateState()
{
  DovSuperDocView* view = m_window->tabWidget();
  // Needs a current canvas and a tab other than the start page; the two are tested separately.
  setEnabledIfChanged(this, m_window->currentCanvas() != nullptr && !(view && view->isStartPageCurrent()));
}

void DovViewZoomExtentsAction::onTriggered()
{
  if (DovCanvas* canvas = m_window->currentCanvas())
    canvas->zoomToExtents();
}

DovViewZoomLevelAction::DovViewZoomLevelAction(DovMainWindow* window)
    : QVEXWidgetAction(dovconst::kActViewZoomLevel, window), IAddToToolBarAction(true), m_window(window)
{
  setText(tr("Zoom Control"));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kZoomControl));
  connect(window, &DovMainWindow::currentCanvasChanged, this, [this](DovCanvas*) { updateState(); });
}

// Runs for each container that asks for a widget, so several controls can exist at once. That is
// why updateState() loops over createdWidgets() and why no single control is kept in a member.
QWidget* DovViewZoomLevelAction::createWidget(QWidget* parent)
{
  auto* control = new QVEXZoomControl(parent);
  control->setObjectName("ZoomLevelControl");
  // A compact control: the tool bar has other buttons to show.
  control->setMaximumWidth(220);
  // The canvas's own limits.
  control->setRange(DovCanvas::kMinimumZoomLevel, DovCanvas::kMaximumZoomLevel);
  connect(control, &QVEXZoomControl::valueChanged, this, [this](int value) {
    // The canvas is looked up when the value changes, so the control acts on the current one and
    // not on the one it was created with. The comparison ends the loop in which a new canvas zoom
    // updates the control, which would set the same zoom again.
    if (DovCanvas* canvas = m_window->currentCanvas(); canvas && canvas->zoomLevel() != value)
      canvas->setZoomLevel(value);
  });
  // A control made after the zoom changed (a rebuilt tool bar) starts from
  // the canvas's zoom too.
  if (m_canvas) {
    // Keeps the initial value from being sent back to the canvas as if the user had picked it; the
    // blocker ends with this block.
    const QSignalBlocker blocker(control);
    control->setValue(m_canvas->zoomLevel());
  }
  return control;
}

QVEXZoomControl* DovViewZoomLevelAction::zoomControl() const
{
  for (QWidget* widget : createdWidgets())
    if (auto* control = qobject_cast<QVEXZoomControl*>(widget))
      return control;
  return nullptr;
}

void DovViewZoomLevelAction::followCanvas(DovCanvas* canvas)
{
  if (canvas == m_canvas)
    return;
  // As in the mouse mode action, one connection is moved along, so zooming a canvas that is no
  // longer current does not move the control.
  disconnect(m_canvasConnection);
  m_canvas = canvas;
  if (canvas)
    m_canvasConnection = connect(canvas, &DovCanvas::zoomChanged, this, [this] { updateState(); });
}

void DovViewZoomLevelAction::updateState()
{
  followCanvas(m_window->currentCanvas());
  setEnabledIfChanged(this, m_canvas != nullptr);
  for (QWidget* widget : createdWidgets()) {
    // Without a canvas the controls are disabled and keep the last value they showed.
    widget->setEnabled(m_canvas != nullptr);
    auto* control = qobject_cast<QVEXZoomControl*>(widget);
    if (control && m_canvas) {
      // Covers setRange() as well as setValue(), since narrowing a range can change the value too.
      // Unblocked, such a change would come back through valueChanged and alter the canvas's zoom.
      const QSignalBlocker blocker(control);
      // Zoom Extents goes below the least zoom a user picks to show a large
      // workspace whole: the control reads the zoom as it is.
      const int level = m_canvas->zoomLevel();
      // The range is set before the value so that the value fits into it. If the least zoom were
      // 10 and the canvas stood at 4, the range would start at 4; once the canvas is back at 50 it
      // starts at 10 again. The int() gives std::min two arguments of one type.
      control->setRange(std::min(level, int(DovCanvas::kMinimumZoomLevel)), DovCanvas::kMaximumZoomLevel);
      control->setValue(level);
    }
  }
}

// Canvas tabs

DovSwitchToTabAction::DovSwitchToTabAction(int number, DovMainWindow* window)
    : QVEXAbstractTriggeredAction(QStringLiteral("SwitchToTab"), window), m_number(number), m_window(window)
{
  // The number has to be a single digit from 1 up, since the text must name one key: 3 gives
  // Ctrl+3.
  setShortcut(QKeySequence(QStringLiteral("Ctrl+%0").arg(number)));
}

void DovSwitchToTabAction::onTriggered()
{
  // Keys count from 1 and tabs from 0, so Ctrl+1 asks for tab 0.
  if (DovSuperDocView* view = m_window->tabWidget())
    view->changeToTab(m_number - 1);
}

DovCloseTabAction::DovCloseTabAction(DovMainWindow* window, int tabIndex)
    : QVEXAbstractTriggeredAction(tr("&Close"), QStringLiteral("CloseTab"), window), m_window(window),
      m_tabIndex(tabIndex)
{
  setShortcuts(QKeySequence::Close);
}

void DovCloseTabAction::onTriggered()
{
  DovSuperDocView* view = m_window->tabWidget();
  if (!view || view->count() == 0)
    return;
  // The index was fixed when the action was created, and tabs may have closed since, so it is
  // checked against the present count. With three tabs, 0 to 2 close that tab, 3 does nothing and
  // a negative index closes the current one.
  if (m_tabIndex < 0)
    view->closeCurrentTab();
  else if (m_tabIndex < view->count())
    view->closeViewTab(m_tabIndex);
}

DovSwitchToNextTabAction::DovSwitchToNextTabAction(DovMainWindow* window)
    : QVEXAbstractTriggeredAction(QStringLiteral("SwitchToNextTab"), window), m_window(window)
{
  setShortcuts(QKeySequence::NextChild);
}

void DovSwitchToNextTabAction::onTriggered()
{
  if (DovSuperDocView* view = m_window->tabWidget())
    view->changeToNextTab();
}

DovSwitchToPreviousTabAction::DovSwitchToPreviousTabAction(DovMainWindow* window)
    : QVEXAbstractTriggeredAction(QStringLiteral("SwitchToPreviousTab"), window), m_window(window)
{
  // Some platforms add Ctrl+Shift+F6 to these keys; it is Run Between
  // Selected here, and a key bound twice would do neither.
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::PreviousChild);
  // Removing a key that is not in the list changes nothing, so no platform test is needed.
  keys.removeAll(QKeySequence(QStringLiteral("Ctrl+Shift+F6")));
  setShortcuts(keys);
}

void DovSwitchToPreviousTabAction::onTriggered()
{
  if (DovSuperDocView* view = m_window->tabWidget())
    view->changeToPreviousTab();
}

DovShowMenuAction::DovShowMenuAction(DovMainWindow* mainWindow, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("F10"), parent), m_mainWindow(mainWindow)
{
  setShortcut(QKeySequence(tr("F10"), QKeySequence::NativeText));
}

void DovShowMenuAction::onTriggered()
{
  QVEXFeatureInspector* inspector = m_mainWindow->featureInspector();
  // All three conditions must hold. With the inspector hidden or no debugging under way, F10 falls
  // through to the menu bar; when it steps, the return keeps the Alt events from being sent as
  // well.
  if (inspector && inspector->isVisible() && m_mainWindow->isDebugging()) {
    inspector->setStep();
    return;
  }
  // A bare Alt press and release is what gives the menu bar the keyboard;
  // the menu bar notices the press by its shortcut override.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier, QString(), false, 1);
  QCoreApplication::sendEvent(m_mainWindow, &override);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), false, 1);
  QCoreApplication::sendEvent(m_mainWindow, &press);
  // The release carries no modifier because Alt is no longer held at that point, unlike in the two
  // events before it.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString(), false, 1);
  QCoreApplication::sendEvent(m_mainWindow, &release);
}
