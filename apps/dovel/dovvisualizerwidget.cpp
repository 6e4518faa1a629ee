/*
 * Arranges the controller's widgets in two nested splitters beside a tool bar, and swaps them for
 * a help page while no dataset is open. The controller's signals drive it: datasetsChanged picks
 * the page and arms a pending selection, tableChanged carries that selection out, and
 * geometryChanged picks the display mode and hides an empty graphics pane. Pane visibility has two
 * sides, what the user wants (wantedVisible in the toggles) and what is shown at the moment; only
 * the first is saved. The layout is read from the settings at the end of construction and written
 * back on destruction.
 */
#include "dovvisualizerwidget.h"

#include "dovapp.h"
#include "dovgraphicsviewdisplaymodeaction.h"
#include "dovmainwindow.h"
#include "dovtoggleinspectonselection.h"
#include "dovtoggleviewaction.h"
#include "dovtoolsvexoptionsaction.h"
#include "dovviewactions.h"

#include <ads/DockManager.h>
#include <ads/DockWidget.h>
#include <ads/DockWidgetTab.h>
#include <qvexext/qvexaction.h>
#include <qvexext/qvexlabel.h>
#include <qvexext/qvexthemesettings.h>
#include <qvexext/qvexutils.h>
#include <qvexlkbackgroundmappage.h>
#include <qvexlkcontroller.h>
#include <qvexres/qvexresourcemanager.h>
#include <runvexcommand.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/files.h>
#include <vexuicore/safetextdocument.h>
#include <vexuicore/settingsmanager.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

#include <memory>

namespace {

// These names are the keys under which the layout is stored in the GUI settings group; with a
// changed name, layouts saved earlier are no longer found.
const char kDisplayControllerKey[] = "VisualizerDisplayControllerSplitter";
const char kGraphicsKey[] = "VisualizerGraphicsSplitter";
const char kTogglesKey[] = "VisualizerViewToggles";

// Returns hex text, not a raw splitter state: restoreLayout decodes it with QByteArray::fromHex
// before handing it to restoreState.
const QByteArray& defaultDisplayControllerState()
{
  static const QByteArray hex("000000ff0000000100000002000000da0000024301ffffffff010000000100");
  return hex;
}

const QByteArray& defaultGraphicsState()
{
  static const QByteArray hex("000000ff0000000100000002000003250000023301ffffffff010000000100");
  return hex;
}

// The box owns its layout, and callers add their content through box->layout().
QGroupBox* makePane(const QString& title, QWidget* parent)
{
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(5, 5, 5, 5);
  return box;
}

// The group stays open for as long as the returned object lives, so callers use bare key names.
// The caller owns the object, and destroying it ends the access.
std::unique_ptr<QSettings> guiSettings()
{
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getVEXSettings());
  settings->beginGroup(QStringLiteral("GUI"));
  return settings;
}

} // namespace

DovVisualizerWidget::DovVisualizerWidget(QVEXLKController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
  setObjectName(QStringLiteral("DovVisualizerWidget"));
  controller->initForEmbedded(this);

  QGroupBox* displayControl = makePane(tr("Display Control"), this);
  displayControl->layout()->addWidget(controller->displayControlWidget());
  QGroupBox* graphics = makePane(tr("Graphics"), this);
  graphics->layout()->setSpacing(2);
  // Only the styling depends on the widget being a QToolBar; whatever the controller returns is
  // added to the pane below.
  if (auto* bar = qobject_cast<QToolBar*>(controller->displayToolBar())) {
    bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px }"));
    bar->setIconSize(QSize(16, 16));
  }
  graphics->layout()->addWidget(controller->displayToolBar());
  graphics->layout()->addWidget(controller->displayWidget());
  graphics->layout()->addWidget(controller->slideShowWidget());
  graphics->layout()->addWidget(controller->displayStatusBar());
  QGroupBox* table = makePane(tr("Table"), this);
  table->layout()->addWidget(controller->tableViewWidget());

  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("VisualPreviewToolBar"));
  m_toolBar->setOrientation(Qt::Vertical);
  m_toolBar->setIconSize(QSize(16, 16));
  m_toolBar->setToolButtonStyle(Qt::ToolButtonFollowStyle);

  auto* inspect = new DovToggleInspectOnSelection(m_toolBar);
  inspect->setShortcut(QKeySequence(tr("Ctrl+Alt+A")));
  inspect->addShortcutToTooltip();
  m_toolBar->addAction(inspect);
  m_toolBar->addSeparator();

  auto* toggleDisplay = new DovToggleViewAction(displayControl, qvexres::Icon::kDisplayControlView,
                                                tr("Toggle Display Control"),
                                                QStringLiteral("ToggleDisplayControl"), m_toolBar);
  toggleDisplay->setShortcut(QKeySequence(tr("Ctrl+Alt+") + QChar(0x60)));
  toggleDisplay->addShortcutToTooltip();
  auto* toggleTable = new DovToggleViewAction(table, qvexres::Icon::kTableView, tr("Toggle Table View"),
                                              QStringLiteral("ToggleTableView"), m_toolBar);
  toggleTable->setShortcut(QKeySequence(tr("Ctrl+Alt+1")));
  toggleTable->addShortcutToTooltip();
  auto* toggleGraphics =
      new DovToggleViewAction(graphics, qvexres::Icon::kGraphicView, tr("Toggle Graphics View"),
                              QStringLiteral("ToggleGraphicsView"), m_toolBar);
  for (QAction* a : {static_cast<QAction*>(toggleDisplay), static_cast<QAction*>(toggleTable),
                     static_cast<QAction*>(toggleGraphics)})
    m_toolBar->addAction(a);
  // The keys are fixed by use elsewhere: saveLayout and restoreLayout store the toggles in the
  // order 0, 1, 2, and onGeometryChanged looks up the graphics toggle as 2.
  m_viewToggles.insert(0, toggleDisplay);
  m_viewToggles.insert(1, toggleTable);
  m_viewToggles.insert(2, toggleGraphics);
  // QAction emits toggled only when its checked state changes, so the signal is emitted directly
  // to make its receivers run with false whatever the state is now.
  emit toggleDisplay->toggled(false);

  auto* mode2D = new DovGraphicsViewDisplayModeAction(toggleGraphics, controller, LK::TwoD,
                                                      QStringLiteral("Toggle2DGraphicsView"), this);
  mode2D->setShortcut(QKeySequence(tr("Ctrl+Alt+2")));
  auto* mode3D = new DovGraphicsViewDisplayModeAction(toggleGraphics, controller, LK::ThreeD,
                                                      QStringLiteral("Toggle3DGraphicsView"), this);
  mode3D->setShortcut(QKeySequence(tr("Ctrl+Alt+3")));
  auto* modeSlides = new DovGraphicsViewDisplayModeAction(
      toggleGraphics, controller, LK::SlideShow, QStringLiteral("ToggleSlideShowGraphicsView"), this);
  modeSlides->setShortcut(QKeySequence(tr("Ctrl+Alt+4")));
  // The mode actions are not put on the tool bar, so they are added to this widget: a shortcut
  // works only while its action belongs to some widget.
  for (QAction* a :
       {static_cast<QAction*>(mode2D), static_cast<QAction*>(mode3D), static_cast<QAction*>(modeSlides)}) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
  }
  // The graphics toggle has no key of its own; its tool tip lists the keys of the three display
  // modes instead, for example (Ctrl+Alt+2, Ctrl+Alt+3, Ctrl+Alt+4) when they are untranslated.
  toggleGraphics->setToolTip(toggleGraphics->toolTip() +
                             QStringLiteral(" (%1, %2, %3)")
                                 .arg(mode2D->shortcut().toString(QKeySequence::PortableText),
                                      mode3D->shortcut().toString(QKeySequence::PortableText),
                                      modeSlides->shortcut().toString(QKeySequence::PortableText)));
  // The pane keys work wherever the focus is in the preview, not only on
  // its tool bar.
  for (QAction* a : {static_cast<QAction*>(toggleDisplay), static_cast<QAction*>(toggleTable),
                     static_cast<QAction*>(toggleGraphics)}) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
  }
  // These actions make sense only with data loaded: they are disabled at the end of the set-up and
  // then follow onDatasetsChanged.
  m_dataActions = {toggleDisplay, toggleTable, toggleGraphics, mode2D, mode3D, modeSlides};

  connect(controller, &QVEXLKController::geometryChanged, this, &DovVisualizerWidget::onGeometryChanged);

  // The feature information window, docked by the main window.
  auto* info = new QWidget;
  info->setWindowTitle(tr("Feature Information"));
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->addWidget(controller->featureInfoWidget());
  if (auto* window = qobject_cast<DovMainWindow*>(parent)) {
    m_featureInfoWindow = window->addDockWindow(info, QStringLiteral("visual preview feature info"),
                                                ads::RightDockWidgetArea, false);
    window->toggleDockWidget(m_featureInfoWindow, false, false);
    auto* infoAction = new DovViewDockWidgetAction(m_featureInfoWindow, window);
    // Ties the action's lifetime to this widget, whatever parent its constructor gave it.
    infoAction->setParent(this);
    infoAction->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kFeatureInformationView));
    infoAction->setShortcut(QKeySequence(tr("Ctrl+Alt+F")));
    infoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    infoAction->addShortcutToTooltip();
    m_featureInfoWindow->setToggleViewAction(infoAction);
    // triggered, unlike toggled, is not emitted by setChecked, so a change of the check mark made
    // by code does not count as the user's wish.
    connect(infoAction, &QAction::triggered, this, [this](bool checked) { m_featureInfoWanted = checked; });
    // Closing the tab also counts as the user's wish: setFeatureInfoWindowShown(true) then keeps
    // the window closed until the action or resetLayout sets the flag again.
    connect(m_featureInfoWindow->tabWidget(), &ads::CDockWidgetTab::closeRequested, this,
            [this] { m_featureInfoWanted = false; });
    m_toolBar->addAction(infoAction);
  } else {
    // Without a main window there is no dock to hold the window, so it becomes a hidden child, and
    // m_featureInfoWindow stays null, which its users check for.
    info->setParent(this);
    info->hide();
  }
  m_toolBar->addSeparator();
  auto* openInLookrin = new QVEXAction(qvexres::Icon::kLookrinOpen, tr("Open in Lookrin"),
                                       QStringLiteral("OpenInLookrin"), m_toolBar);
  openInLookrin->setShortcut(QKeySequence(tr("Ctrl+Alt+D")));
  openInLookrin->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  openInLookrin->addShortcutToTooltip();
  m_toolBar->addAction(openInLookrin);
  connect(openInLookrin, &QAction::triggered, this, &DovVisualizerWidget::openViewInLookrin);

  m_displayControllerSplitter = new QSplitter(this);
  m_displayControllerSplitter->setContentsMargins(0, 0, 0, 0);
  m_displayControllerSplitter->addWidget(displayControl);
  m_displayControllerSplitter->addWidget(table);
  // Stretch 0 against 80 lets the table take the space gained on a resize, while the display
  // control keeps its size.
  m_displayControllerSplitter->setStretchFactor(0, 0);
  m_displayControllerSplitter->setStretchFactor(1, 80);
  // No pane can be dragged down to nothing; hiding one is left to the toggles, whose state then
  // matches what is seen.
  m_displayControllerSplitter->setChildrenCollapsible(false);
  m_graphicsSplitter = new QSplitter(this);
  m_graphicsSplitter->setContentsMargins(0, 0, 0, 0);
  m_graphicsSplitter->addWidget(m_displayControllerSplitter);
  // The graphics pane has to stay at index 1, because onGeometryChanged fetches it with widget(1).
  m_graphicsSplitter->addWidget(graphics);
  m_graphicsSplitter->setStretchFactor(0, 50);
  m_graphicsSplitter->setStretchFactor(1, 50);
  m_graphicsSplitter->setChildrenCollapsible(false);
  setWindowTitle(tr("Visual Preview"));

  m_noDataLabel = new QVEXLabel(QStringLiteral("NoDatasetLabel"), QString(), this);
  m_noDataLabel->setObjectName(QStringLiteral("NoDatasetLabel"));
  m_noDataLabel->setAlignment(Qt::AlignVCenter);
  QPalette palette = m_noDataLabel->palette();
  // Setting the Disabled group is enough because updateNoDataLabel keeps the label disabled.
  palette.setColor(QPalette::Disabled, QPalette::Text,
                   QVEXThemeSettings::instance()->hintTextColor().toQColor());
  m_noDataLabel->setPalette(palette);
  // The first line of the help text depends on this setting, so the text is rebuilt when it
  // changes. That also drops a message appended by showMessage.
  connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged,
          this, [this](const QString& key, const QVariant&) {
            if (key == QLatin1String("Inspection Trigger"))
              updateNoDataLabel();
          });
  updateNoDataLabel();

  m_noDataPage = new QGroupBox(this);
  auto* noDataLayout = new QHBoxLayout(m_noDataPage);
  noDataLayout->addStretch();
  noDataLayout->addWidget(m_noDataLabel);
  noDataLayout->addStretch();
  m_stack = new QStackedWidget(this);
  m_stack->addWidget(m_noDataPage);
  m_stack->addWidget(m_graphicsSplitter);
  // Connected once the stack and both of its pages exist, since onDatasetsChanged switches between
  // them.
  connect(controller, &QVEXLKController::datasetsChanged, this, &DovVisualizerWidget::onDatasetsChanged);
  connect(controller, &QVEXLKController::tableChanged, this, &DovVisualizerWidget::onTableChanged);
  m_stack->setCurrentWidget(m_noDataPage);
  for (QAction* a : m_dataActions)
    if (a->isEnabled())
      a->setEnabled(false);

  m_mainLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);
  m_toolBar->setContentsMargins(0, 0, 0, 0);
  m_mainLayout->addWidget(m_toolBar, 0, Qt::AlignLeft | Qt::AlignTop);
  m_mainLayout->addWidget(m_stack, 1);
  // Dragging a handle changes the proportions of the inner splitter, from which relayout derives
  // its orientation.
  connect(m_displayControllerSplitter, &QSplitter::splitterMoved, this, &DovVisualizerWidget::relayout);
  connect(m_graphicsSplitter, &QSplitter::splitterMoved, this, &DovVisualizerWidget::relayout);

  restoreLayout();
  m_optionsAction = new DovToolsVEXOptionsAction(this, QVEXLKBackgroundMapPage::kOptionsPage);
  // Comes after restoreLayout because a restored splitter state brings its orientation along;
  // relayout then sets the one that fits the current shape.
  relayout();

  setAcceptDrops(true);
  connect(controller, &QVEXLKController::mimeDataDropped, this, &DovVisualizerWidget::mimeDataDropped);
  connect(controller, &QVEXLKController::backgroundMapOptionPageRequested, m_optionsAction,
          &DovToolsVEXOptionsAction::onTriggered);
}

// The splitters are still alive here: QWidget deletes child widgets in its own destructor, which
// runs after this body.
DovVisualizerWidget::~DovVisualizerWidget() { saveLayout(); }

// An unknown key, or a toggle that has been destroyed, gives null.
DovToggleViewAction* DovVisualizerWidget::viewToggle(int key) const { return m_viewToggles.value(key); }

bool DovVisualizerWidget::showsData() const { return m_stack->currentWidget() == m_graphicsSplitter; }

void DovVisualizerWidget::showMessage(const QString& text)
{
  // With data shown the viewer's status bar carries it; else the help page.
  m_controller->showStatus(text);
  m_noDataLabel->setToolTip(ui::core::plainToolTip(text));
  if (!showsData()) {
    // Rebuilding the help text first makes a new message replace the previous one instead of
    // adding to it. The message is escaped because the label shows rich text.
    updateNoDataLabel();
    m_noDataLabel->setText(m_noDataLabel->text() +
                           QStringLiteral("<p><b>%1</b></p>").arg(text.toHtmlEscaped()));
  }
}

QString DovVisualizerWidget::noDataText() const { return m_noDataLabel->text(); }

// Chooses between a stacked and a side-by-side arrangement by the shape of the widget. At a width
// of 800 the limit is 600: a height of 601 puts the tool bar on top and the panes below each
// other, while exactly 600 keeps them side by side.
void DovVisualizerWidget::relayout()
{
  const QRect g = geometry();
  if (g.height() > 0.75 * g.width()) {
    m_mainLayout->setDirection(QBoxLayout::TopToBottom);
    m_toolBar->setOrientation(Qt::Horizontal);
    m_graphicsSplitter->setOrientation(Qt::Vertical);
    const QRect d = m_displayControllerSplitter->geometry();
    // Within the stacked arrangement the inner splitter applies the same ratio to its own area:
    // 400 by 350 exceeds 300 and stacks, 400 by 250 stays side by side.
    m_displayControllerSplitter->setOrientation(d.height() > 0.75 * d.width() ? Qt::Vertical
                                                                              : Qt::Horizontal);
  } else {
    m_mainLayout->setDirection(QBoxLayout::LeftToRight);
    m_toolBar->setOrientation(Qt::Vertical);
    m_graphicsSplitter->setOrientation(Qt::Horizontal);
    m_displayControllerSplitter->setOrientation(Qt::Horizontal);
  }
}

void DovVisualizerWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  relayout();
}

void DovVisualizerWidget::dragEnterEvent(QDragEnterEvent* event)
{
  // An open modal dialog blocks the preview; a drag that is not accepted here leads to no drop.
  if (QApplication::activeModalWidget())
    return;
  if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
    event->acceptProposedAction();
}

void DovVisualizerWidget::dropEvent(QDropEvent* event)
{
  if (!acceptDrops())
    return;
  // Leaves by the same signal that forwards the controller's own drops, so a receiver need not
  // know which part of the preview was hit.
  emit mimeDataDropped(event->mimeData()->urls());
  event->acceptProposedAction();
}

// Rebuilds the whole help text. The static parts, including translations and icons, are made once
// at the first call; only the first item is chosen anew each time, by the inspection setting.
void DovVisualizerWidget::updateNoDataLabel()
{
  static const QString heading = QStringLiteral("<h3>%1</h3>").arg(tr("To view data:"));
  // A transparent image of the icons' size takes the place of an icon in rows that have none, so
  // their height matches the others.
  static const QString spacer = [] {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return QVEXiconToHtmlImgTag(QIcon(QPixmap::fromImage(image)), 16, 16);
  }();
  static const QString cacheTag =
      QVEXiconToHtmlImgTag(QVEXResourceManager::getResourceIcon(qvexres::Icon::kCacheInspecting), 16, 16);
  static const QString sourceTag =
      QVEXiconToHtmlImgTag(QVEXResourceManager::getResourceIcon(qvexres::Icon::kSourceDataView), 16, 16);
  static const QString item2 = tr("Click <b>View source data</b> %1").arg(sourceTag);
  static const QString item3 = tr("Drop files here %1").arg(spacer);
  static const QString row =
      QStringLiteral("<tr><td><big>&nbsp;&nbsp;&nbsp;&nbsp;&bull;&nbsp;&nbsp;%1</big></tr></td>");
  const QString item1 =
      DovSettingsMgr::getTriggerInspectionOnSelection()
          ? tr("Run with caching enabled and select a canvas object %1").arg(spacer)
          : tr("Run with caching enabled and click <b>Inspect feature cache</b> %1").arg(cacheTag);
  m_noDataLabel->setText(heading + QStringLiteral("<table>") + row.arg(item1) + row.arg(item2) +
                         row.arg(item3) + QStringLiteral("</table>"));
  m_noDataLabel->setEnabled(false);
}

void DovVisualizerWidget::onDatasetsChanged(bool any)
{
  // Arms onTableChanged to select something once the table has been filled; with no datasets left
  // there is nothing to wait for.
  m_selectionPending = any;
  m_stack->setCurrentWidget(any ? static_cast<QWidget*>(m_graphicsSplitter) : m_noDataPage);
  if (QWidget* info = m_controller->featureInfoWidget())
    info->setVisible(any);
  for (QAction* a : m_dataActions)
    if (a->isEnabled() != any)
      a->setEnabled(any);
}

// Adapts the display to the kinds of geometry present. A mask of 0x05 while the 3D display is on
// switches to 2D; a mask of 0 leaves the mode alone but hides the graphics pane.
void DovVisualizerWidget::onGeometryChanged(vex::v1_1::GeometryTypeMask mask)
{
  const vex::v1_1::GeometryTypeMask mask3D = vex::v1_1::Geom3DBit;
  const vex::v1_1::GeometryTypeMask mask2D = 0x7f;
  const LK::DisplayMode mode = m_controller->displayMode();
  // Any 3D geometry needs the 3D display, whatever else the data holds.
  if (mask & mask3D) {
    if (mode != LK::ThreeD)
      m_controller->setDisplayMode(LK::ThreeD);
  } else if ((mask & mask2D) && mode != LK::TwoD) {
    m_controller->setDisplayMode(LK::TwoD);
  }
  DovToggleViewAction* graphics = m_viewToggles.value(2);
  // A pane the user has turned off stays hidden whatever the data holds.
  if (graphics && graphics->wantedVisible) {
    const bool visible = (mask & (mask2D | mask3D)) != 0;
    if (QWidget* pane = m_graphicsSplitter->widget(1))
      pane->setVisible(visible);
    // Keeps the check mark in step with the pane, which was shown or hidden here directly and not
    // through the action.
    graphics->setCheckedSilently(visible);
  }
}

// Completes a selection that had to wait for the table. It does nothing unless one is pending, and
// it leaves an existing feature selection alone unless a particular dataset is awaited.
void DovVisualizerWidget::onTableChanged()
{
  const int selected = m_controller->numSelectedFeatures();
  if (!m_selectionPending)
    return;
  if (selected > 0 && m_pendingDataset.isNull())
    return;
  // Cleared before the controller is called, so that a tableChanged emitted in response would end
  // at the check above instead of selecting again.
  m_selectionPending = false;
  if (!m_pendingDataset.isNull()) {
    m_controller->selectDataset(m_pendingDataset);
    m_pendingDataset = QUuid();
  }
  selectFirstFeature();
}

// Selects the dataset at once if the controller can, otherwise remembers it for the next
// onTableChanged. Only one id is kept: a later call that also has to wait replaces it.
void DovVisualizerWidget::selectDataset(const QUuid& id)
{
  if (m_controller->selectDataset(id)) {
    selectFirstFeature();
    return;
  }
  m_selectionPending = true;
  m_pendingDataset = id;
}

void DovVisualizerWidget::selectFirstFeature()
{
  // Raising the information tab along with the selection makes the selected feature's details
  // visible; without a docked window only the selection happens.
  m_controller->selectFirstTableViewFeature();
  if (m_featureInfoWindow && !m_featureInfoWindow->isCurrentTab())
    m_featureInfoWindow->setAsCurrentTab();
}

// Asking for the window is not enough to open it: if the user has dismissed it, shown = true ends
// in the closing branch too.
void DovVisualizerWidget::setFeatureInfoWindowShown(bool shown)
{
  DovMainWindow* window = DovApp::mainWindow();
  if (!m_featureInfoWindow || !window)
    return;
  if (shown && m_featureInfoWanted)
    window->toggleDockWidget(m_featureInfoWindow, true, true);
  else
    m_featureInfoWindow->closeDockWidget();
}

void DovVisualizerWidget::openViewInLookrin()
{
  // With nothing loaded there is no view to hand over, so the program is started without
  // arguments.
  if (!showsData()) {
    if (!RunVEXCommand(kVEXInspectionProgram, {}))
      showMessage(tr("Lookrin could not be started."));
    return;
  }
  // The name is reserved (kept on disk) and the viewspace written into that
  // very file, so no other process can slip a file in under the name.
  ui::core::TemporaryFile reserved(QStringLiteral("dov-viewspace-XXXXXX.vjv"));
  // The file has to outlive this function, as the program reads it afterwards; the failure paths
  // below therefore remove it themselves.
  reserved.setAutoRemove(false);
  if (!reserved.open()) {
    showMessage(tr("No temporary file can be made for the view: %1").arg(reserved.errorString()));
    return;
  }
  const QString path = QDir::toNativeSeparators(reserved.fileName());
  // Closed before saveViewspace writes to the same path, so that two open handles do not compete
  // for the file.
  reserved.close();
  if (!m_controller->saveViewspace(path)) {
    QFile::remove(path);
    showMessage(tr("The view could not be written to '%1'").arg(path));
    return;
  }
  // Only the program deletes the view when it closes: one that does not
  // start leaves nothing behind, and the user hears of it.
  if (!RunVEXCommand(kVEXInspectionProgram,
                     {QStringLiteral("--single-application"), path, QStringLiteral("--delete-on-close")})) {
    QFile::remove(path);
    showMessage(tr("Lookrin could not be started."));
  }
}

void DovVisualizerWidget::saveLayout()
{
  auto settings = guiSettings();
  settings->setValue(QLatin1String(kDisplayControllerKey), m_displayControllerSplitter->saveState());
  settings->setValue(QLatin1String(kGraphicsKey), m_graphicsSplitter->saveState());
  QVariantList toggles;
  for (int key = 0; key < 3; ++key)
    toggles << (m_viewToggles.value(key) && m_viewToggles.value(key)->wantedVisible);
  settings->setValue(QLatin1String(kTogglesKey), toggles);
}

// Applies the saved layout, or the defaults for keys that are absent. The default toggles false,
// true, true hide the display control and show the table and the graphics.
void DovVisualizerWidget::restoreLayout()
{
  auto settings = guiSettings();
  m_displayControllerSplitter->restoreState(
      settings
          ->value(QLatin1String(kDisplayControllerKey), QByteArray::fromHex(defaultDisplayControllerState()))
          .toByteArray());
  m_graphicsSplitter->restoreState(
      settings->value(QLatin1String(kGraphicsKey), QByteArray::fromHex(defaultGraphicsState()))
          .toByteArray());
  const QVariantList toggles =
      settings->value(QLatin1String(kTogglesKey), QVariantList{false, true, true}).toList();
  // The values are matched to the toggles by position, so a list of any other length is ignored
  // and the panes stay as they are.
  if (toggles.size() != 3)
    return;
  for (int key = 0; key < 3; ++key) {
    DovToggleViewAction* toggle = m_viewToggles.value(key);
    if (!toggle)
      continue;
    const bool on = toggles.at(key).toBool();
    // Setting the opposite first guarantees a change, and so a toggled signal, from the second
    // call. If the action is already checked and on is true, setChecked(true) alone would emit
    // nothing and leave the pane as it was.
    toggle->setChecked(!on);
    toggle->setChecked(on);
  }
}

// Removes the saved keys so that restoreLayout falls back to its defaults. The inner block
// destroys the settings object before restoreLayout opens its own.
void DovVisualizerWidget::resetLayout()
{
  {
    auto settings = guiSettings();
    settings->remove(QLatin1String(kDisplayControllerKey));
    settings->remove(QLatin1String(kGraphicsKey));
    settings->remove(QLatin1String(kTogglesKey));
  }
  m_pendingDataset = QUuid();
  // Forgets an earlier dismissal; the window itself opens only at the next
  // setFeatureInfoWindowShown(true) or through its action.
  m_featureInfoWanted = true;
  restoreLayout();
}
