/*
 * Shows the list of operations and a screenshot side by side in a splitter. setOperationStack()
 * swaps the list and moves the connections of the context menu actions from the old stack to the
 * new one. The list reports a screenshot through a signal; the view keeps it at full size and
 * scales a copy whenever a new one arrives or the pane is resized. The splitter state is read in
 * the constructor and written in the destructor.
 */
#include "dovhistoryview.h"

#include "doveditredoaction.h"
#include "doveditundoaction.h"
#include "dovsuperdocoperationview.h"

#include "dovoperation.h"
#include "qvexext/qvexlabel.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString kStateGroup = QStringLiteral("Window States");
const QString kSplitterKey = QStringLiteral("HistorySplitterState");
} // namespace

DovHistoryView::DovHistoryView(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("HistoryView"));
  setWindowTitle(tr("History"));

  m_screenshot = new QVEXLabel(QStringLiteral("HistoryOperationScreenshot"), QString(), this);
  m_screenshot->setAlignment(Qt::AlignCenter);
  // The picture is fitted to the pane, never the pane to the picture.
  m_screenshot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  m_scroll = new QScrollArea(this);
  m_scroll->setWidgetResizable(true);
  m_scroll->setAlignment(Qt::AlignCenter);
  m_scroll->setWidget(m_screenshot);

  m_splitter = new QSplitter(Qt::Horizontal, this);
  // Holds the place at index 0, where setOperationStack() later puts the list.
  m_splitter->addWidget(new QWidget(m_splitter));
  m_splitter->addWidget(m_scroll);
  // A resize of the viewport, not of this widget, tells that the room for the picture has changed,
  // for example when the splitter handle is dragged.
  m_scroll->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_splitter);
  // Called after both panes are in the splitter, since the saved state holds their sizes.
  restoreSplitterState();

  m_jumpTo = new QAction(tr("Jump to"), this);
  m_jumpTo->setObjectName(QStringLiteral("HistoryJumpTo"));
  addAction(m_jumpTo);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  addAction(separator);
  m_undo = new DovEditUndoAction(this);
  m_redo = new DovEditRedoAction(this);
  // The keys act only while the history has the focus; the Edit menu has its own.
  m_undo->setShortcutContext(Qt::WidgetShortcut);
  m_redo->setShortcutContext(Qt::WidgetShortcut);
  addAction(m_undo);
  addAction(m_redo);
  separator = new QAction(this);
  separator->setSeparator(true);
  addAction(separator);
  m_clear = new QAction(tr("Clear History"), this);
  m_clear->setObjectName(QStringLiteral("HistoryClear"));
  addAction(m_clear);
  // Qt builds the context menu from the widget's own actions, so the order of the addAction()
  // calls above is the order of the menu.
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

DovHistoryView::~DovHistoryView()
{
  // The splitter is a child widget and is still alive here; Qt deletes the children later, in the
  // base class destructor.
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  if (!settings)
    return;
  settings->beginGroup(kStateGroup);
  settings->setValue(kSplitterKey, m_splitter->saveState());
  settings->endGroup();
}

DovSuperDocOperationStack* DovHistoryView::operationStack() const { return m_stack.data(); }

void DovHistoryView::restoreSplitterState()
{
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  if (!settings)
    return;
  // Three outcomes: with nothing saved or a state that can't be read, the equal split stays
  // pending for the first show; a restored state cancels it, so that the user's sizes are kept.
  settings->beginGroup(kStateGroup);
  const QByteArray state = settings->value(kSplitterKey).toByteArray();
  settings->endGroup();
  // A damaged state reads as the default: side by side, equal panes.
  if (!state.isEmpty() && !m_splitter->restoreState(state))
    m_splitter->setOrientation(Qt::Horizontal);
  else if (!state.isEmpty())
    m_equalPanesPending = false;
}

void DovHistoryView::setOperationStack(DovSuperDocOperationStack* stack)
{
  // Setting the same stack again keeps the list and adds no second set of connections.
  if (m_stack == stack)
    return;
  if (m_stack) {
    // The actions outlive the stack they served. Without this the old stack would go on changing
    // their enabled state, and Clear History would reset it along with the new one.
    for (QAction* action : {m_jumpTo, static_cast<QAction*>(m_undo), static_cast<QAction*>(m_redo), m_clear})
      disconnect(m_stack, nullptr, action, nullptr);
    disconnect(m_clear, nullptr, m_stack, nullptr);
  }
  if (m_list)
    disconnect(m_jumpTo, nullptr, m_list, nullptr);
  m_stack = stack;
  if (!stack) {
    // Without a stack the list has no history to show.
    m_list = nullptr;
    QWidget* empty = new QWidget(m_splitter);
    m_splitter->replaceWidget(0, empty)->deleteLater();
    return;
  }

  auto* list = new DovSuperDocOperationView(stack, this);
  connect(list, &DovSuperDocOperationView::updateScreenshot, this, &DovHistoryView::showScreenshot);
  // The splitter hands back the pane it gave up and no longer manages it, so it has to be deleted
  // here. deleteLater() waits for the event loop, in case the old list is still handling an event.
  QWidget* old = m_splitter->replaceWidget(0, list);
  if (old)
    old->deleteLater();
  m_list = list;

  connect(m_jumpTo, &QAction::triggered, list, &DovSuperDocOperationView::switchToSelectedItem);
  connect(m_clear, &QAction::triggered, stack, &DovSuperDocOperationStack::reset);
  // Jump to and Clear History take the signal's value as it is. Undo and Redo work out their state
  // again instead, because they also depend on what the main window shows.
  connect(stack, &DovSuperDocOperationStack::canUndoChanged, m_jumpTo, &QAction::setEnabled);
  connect(stack, &DovSuperDocOperationStack::canUndoChanged, m_undo, &DovEditUndoAction::updateState);
  connect(stack, &DovSuperDocOperationStack::canUndoChanged, m_clear, &QAction::setEnabled);
  connect(stack, &DovSuperDocOperationStack::canRedoChanged, m_redo, &DovEditRedoAction::updateState);
}

void DovHistoryView::updateActions()
{
  m_undo->updateState();
  m_redo->updateState();
}

// At least 640 by 240, or more where the layout asks for it.
QSize DovHistoryView::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(640, 240)); }

void DovHistoryView::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Left to itself the list would take nearly all the width.
  if (m_equalPanesPending) {
    // Cleared at once, so a later hide and show keeps the sizes the user has set.
    m_equalPanesPending = false;
    // The length along the splitter's direction; 641 gives panes of 320 and 321. It is measured
    // here because the widget has no real size before it is laid out for showing.
    const int whole =
        m_splitter->orientation() == Qt::Horizontal ? m_splitter->width() : m_splitter->height();
    m_splitter->setSizes({whole / 2, whole - whole / 2});
  }
}

void DovHistoryView::showScreenshot(const QPixmap& screenshot)
{
  // Kept unscaled, so that enlarging the pane later scales from the full picture and loses no
  // detail.
  m_shot = screenshot;
  fitScreenshot();
}

void DovHistoryView::fitScreenshot()
{
  const QSize room = m_scroll->viewport()->size();
  // A small picture is never enlarged, and a null picture or an empty pane leaves nothing to
  // scale. In a room of 400 by 300, a picture of 800 by 450 is shown as 400 by 225.
  const bool fits = m_shot.isNull() || room.isEmpty() ||
                    (m_shot.width() <= room.width() && m_shot.height() <= room.height());
  m_screenshot->setPixmap(fits ? m_shot : m_shot.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool DovHistoryView::eventFilter(QObject* watched, QEvent* event)
{
  // The event is only observed: it goes on to the base class, and the viewport still handles it.
  if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
    fitScreenshot();
  return QWidget::eventFilter(watched, event);
}

void DovHistoryView::refreshScreenshot()
{
  if (m_list)
    m_list->refreshScreenshot();
}

void DovHistoryView::onDockLocationChanged(Qt::DockWidgetArea area)
{
  // A dock at the side is tall and narrow, so the panes are stacked; at the top or bottom they
  // stand side by side. Other values keep the present direction.
  switch (area) {
  case Qt::LeftDockWidgetArea:
  case Qt::RightDockWidgetArea:
    m_splitter->setOrientation(Qt::Vertical);
    break;
  case Qt::TopDockWidgetArea:
  case Qt::BottomDockWidgetArea:
    m_splitter->setOrientation(Qt::Horizontal);
    break;
  default:
    break;
  }
}
