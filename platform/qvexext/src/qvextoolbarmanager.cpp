#include "qvexext/qvextoolbarmanager.h"

#include "qvexext/qvextoolbar.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

const QChar QVEXToolBarManager::kToolbarMenuSeparatorChar = QLatin1Char('|');

QVEXToolBarManager::QVEXToolBarManager(QObject* parent) : QObject(parent) {}

QVEXToolBarManager::~QVEXToolBarManager()
{
  for (const QPointer<QMenu>& menu : std::as_const(popupMenus_))
    delete menu.data();
}

QStringList QVEXToolBarManager::defaultToolBarLayout() const { return {}; }

void QVEXToolBarManager::setToolBar(QVEXToolBar* toolBar)
{
  toolBar_ = toolBar;
  buildPopupMenus();
}

void QVEXToolBarManager::addAction(const QString& category, QAction* action, int position)
{
  if (!action)
    return;
  if (!categories_.contains(category))
    categories_ << category;
  QList<QPointer<QAction>>& list = byCategory_[category];
  if (position < 0 || position > list.size())
    list.append(action);
  else
    list.insert(position, action);
  const QString id = action->objectName();
  if (!id.isEmpty() && !byId_.value(id))
    byId_.insert(id, action);
  // A popup menu waiting for this action or naming it can be built now.
  if (popupIds_.contains(id))
    buildPopupMenu(id);
}

void QVEXToolBarManager::addPopupMenu(const QString& id, const QStringList& ids)
{
  popupIds_.insert(id, ids);
  buildPopupMenu(id);
}

QAction* QVEXToolBarManager::findAction(const QString& id) const
{
  if (id.isEmpty())
    return nullptr;
  if (QAction* action = byId_.value(id))
    return action;
  // Popup entries may name menu actions that were never registered: look
  // for them among the window's actions.
  if (toolBar_) {
    for (QAction* action : toolBar_->window()->findChildren<QAction*>(id))
      return action;
  }
  return nullptr;
}

QAction* QVEXToolBarManager::action(const QString& id) const { return byId_.value(id); }

QMenu* QVEXToolBarManager::popupMenu(const QString& id) const { return popupMenus_.value(id); }

QStringList QVEXToolBarManager::categories() const { return categories_; }

QList<QAction*> QVEXToolBarManager::actions(const QString& category) const
{
  QList<QAction*> result;
  for (const QPointer<QAction>& action : byCategory_.value(category))
    if (action)
      result << action.data();
  return result;
}

void QVEXToolBarManager::buildPopupMenu(const QString& id)
{
  QAction* owner = byId_.value(id);
  if (!owner)
    owner = findAction(id);
  if (!owner || !toolBar_)
    return;
  auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(owner));
  if (!button)
    return; // built when a layout puts the action on the tool bar

  QMenu* menu = popupMenus_.value(id);
  if (!menu) {
    menu = new QMenu(toolBar_);
    menu->setObjectName(id + QStringLiteral("PopupMenu"));
    popupMenus_.insert(id, menu);
  }
  menu->clear();
  QMap<QString, QMenu*> submenus;
  bool pendingSeparator = false;
  for (const QString& entry : popupIds_.value(id)) {
    if (entry.isEmpty()) {
      pendingSeparator = !menu->isEmpty();
      continue;
    }
    const int split = entry.indexOf(kToolbarMenuSeparatorChar);
    const QString title = split >= 0 ? entry.left(split) : QString();
    const QString actionId = split >= 0 ? entry.mid(split + 1) : entry;
    QAction* action = findAction(actionId);
    if (!action)
      continue;
    if (pendingSeparator) {
      menu->addSeparator();
      pendingSeparator = false;
    }
    if (title.isEmpty()) {
      menu->addAction(action);
    } else {
      QMenu* submenu = submenus.value(title);
      if (!submenu) {
        submenu = menu->addMenu(title);
        submenus.insert(title, submenu);
      }
      submenu->addAction(action);
    }
  }
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

void QVEXToolBarManager::buildPopupMenus()
{
  for (auto it = popupIds_.constBegin(); it != popupIds_.constEnd(); ++it)
    buildPopupMenu(it.key());
}

QStringList QVEXToolBarManager::toolBarLayout() const
{
  QStringList layout;
  if (!toolBar_)
    return layout;
  for (QAction* action : toolBar_->actions()) {
    if (action->isSeparator()) {
      if (!layout.isEmpty() && !layout.last().isEmpty())
        layout << QString();
      continue;
    }
    const QString id = action->objectName();
    if (!id.isEmpty() && byId_.value(id) == action)
      layout << id;
  }
  while (!layout.isEmpty() && layout.last().isEmpty())
    layout.removeLast();
  return layout;
}

void QVEXToolBarManager::setToolBarLayout(const QStringList& layout)
{
  if (!toolBar_)
    return;
  // Separators made for the previous layout belong to the tool bar.
  const QList<QAction*> old = toolBar_->actions();
  toolBar_->clear();
  for (QAction* action : old)
    if (action->isSeparator() && action->parent() == toolBar_)
      delete action;

  bool pendingSeparator = false;
  bool any = false;
  for (const QString& id : layout) {
    if (id.isEmpty()) {
      pendingSeparator = any;
      continue;
    }
    QAction* action = byId_.value(id);
    if (!action || toolBar_->actions().contains(action))
      continue;
    if (pendingSeparator)
      toolBar_->addSeparator();
    pendingSeparator = false;
    toolBar_->addAction(action);
    any = true;
  }
  buildPopupMenus();
  emit toolBarLayoutChanged();
}

void QVEXToolBarManager::saveLayout(const QString& key)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kValue, key, toolBarLayout());
}

bool QVEXToolBarManager::restoreLayout(const QString& key)
{
  auto* settings = ui::core::SettingsManager::instance();
  if (settings->hasValue(key)) {
    setToolBarLayout(settings->value(ui::core::kValue, key).toStringList());
    return true;
  }
  const QStringList fallback = defaultToolBarLayout();
  if (!fallback.isEmpty())
    setToolBarLayout(fallback);
  return false;
}
