/*
 * Gives Qt's dock one open or closed state that the toggle action, the title bar's close button
 * and calling code share. toggleView, closeEvent and syncClosedState end in applyClosed, which
 * brings the action into line and sends the signals when the state really changes. The tab methods
 * find the dock among the main window's tab bars by its address. A manager that took the dock
 * lists it until the destructor removes it.
 */
#include "ads/DockWidget.h"

#include "ads/DockManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QScrollArea>
#include <QTabBar>

namespace ads {

CDockWidget::CDockWidget(const QString& title, QWidget* parent)
    : QDockWidget(title, parent), tab_(new CDockWidgetTab(this))
{
  setObjectName(title);
  auto* action = new QAction(title, this);
  action->setCheckable(true);
  setToggleViewAction(action);
  // The dock stays closed until a manager takes it.
  QDockWidget::setVisible(false);
  connect(this, &QDockWidget::windowTitleChanged, this, [this](const QString& t) {
    if (toggleAction_)
      toggleAction_->setText(t);
  });
}

CDockWidget::~CDockWidget()
{
  if (manager_)
    manager_->docks_.removeAll(this);
}

void CDockWidget::setWidget(QWidget* widget, eInsertMode insertMode)
{
  if (insertMode == ForceScrollArea) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(widget);
    QDockWidget::setWidget(scroll);
  } else {
    QDockWidget::setWidget(widget);
  }
}

// Undoes the wrapping done by setWidget: the caller gets the widget it put in, not the scroll area
// around it.
QWidget* CDockWidget::widget() const
{
  QWidget* w = QDockWidget::widget();
  if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->parent() == this && scroll->widget())
    return scroll->widget();
  return w;
}

void CDockWidget::toggleView(bool open)
{
  if (open) {
    QDockWidget::setVisible(true);
    setAsCurrentTab();
    // A tab bar made for the dock just shown shows whole titles too.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(parentWidget()))
      for (QTabBar* bar : mainWindow->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        bar->setElideMode(Qt::ElideNone);
        bar->setUsesScrollButtons(true);
      }
  } else {
    QDockWidget::setVisible(false);
  }
  // Comes last, so that receivers of viewToggled find the dock already shown or hidden.
  applyClosed(!open);
}

bool CDockWidget::isClosed() const { return closed_; }

void CDockWidget::closeDockWidget() { toggleView(false); }

QAction* CDockWidget::toggleViewAction() const { return toggleAction_; }

void CDockWidget::setToggleViewAction(QAction* action)
{
  // The old action is cut off first, or it would go on toggling this dock after being replaced.
  if (toggleAction_)
    disconnect(toggleAction_, nullptr, this, nullptr);
  toggleAction_ = action;
  if (!action)
    return;
  action->setCheckable(true);
  action->setChecked(!closed_);
  // triggered comes from a user's choice or a trigger() call and not from setChecked, so setting
  // the check mark never calls toggleView again.
  connect(action, &QAction::triggered, this, [this](bool checked) { toggleView(checked); });
}

void CDockWidget::setMinimumSizeHintMode(eMinimumSizeHintMode) {}

bool CDockWidget::isCurrentTab() const
{
  if (closed_)
    return false;
  // A dock that floats or stands alone has no tab to compete with, so it counts as current.
  auto* mainWindow = qobject_cast<QMainWindow*>(parentWidget());
  if (!mainWindow || isFloating() ||
      mainWindow->tabifiedDockWidgets(const_cast<CDockWidget*>(this)).isEmpty())
    return true;
  // Tabified docks share a tab bar whose tab data is the dock's address.
  const auto id = reinterpret_cast<quintptr>(this);
  for (QTabBar* bar : mainWindow->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    for (int i = 0; i < bar->count(); ++i) {
      // With the dock's address at tab 2 and currentIndex 2 the answer is true; with currentIndex
      // 0 it is false.
      if (bar->tabData(i).value<quintptr>() == id)
        return bar->currentIndex() == i;
    }
  }
  return !QDockWidget::isHidden();
}

void CDockWidget::setAsCurrentTab()
{
  auto* mainWindow = qobject_cast<QMainWindow*>(parentWidget());
  if (!mainWindow || mainWindow->tabifiedDockWidgets(this).isEmpty())
    return;
  const auto id = reinterpret_cast<quintptr>(this);
  for (QTabBar* bar : mainWindow->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->tabData(i).value<quintptr>() == id) {
        bar->setCurrentIndex(i);
        return;
      }
    }
  }
  QDockWidget::raise();
}

void CDockWidget::raise()
{
  setAsCurrentTab();
  QDockWidget::raise();
}

CDockWidgetTab* CDockWidget::tabWidget() const { return tab_; }

CDockManager* CDockWidget::dockManager() const { return manager_; }

bool CDockWidget::isFloating() const { return QDockWidget::isFloating(); }

void CDockWidget::closeEvent(QCloseEvent* event)
{
  // The title bar's close button: the user asks to close the panel.
  emit tab_->closeRequested();
  emit closeRequested();
  QDockWidget::closeEvent(event);
  // An ignored event leaves the dock open, and its state with it.
  if (event->isAccepted())
    applyClosed(true);
}

void CDockWidget::setDockManager(CDockManager* manager) { manager_ = manager; }

void CDockWidget::syncClosedState() { applyClosed(QDockWidget::isHidden()); }

void CDockWidget::applyClosed(bool closed)
{
  if (toggleAction_) {
    const QSignalBlocker blocker(toggleAction_);
    toggleAction_->setChecked(!closed);
  }
  // A repeated call, such as a sync after toggleView, refreshes the check mark but sends no second
  // signal.
  if (closed == closed_)
    return;
  // Stored before the signals go out, so a slot that asks isClosed gets the new answer.
  closed_ = closed;
  emit viewToggled(!closed);
  if (closed)
    emit this->closed();
}

} // namespace ads
