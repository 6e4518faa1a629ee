#include "qvexext/qvextoolbar.h"

#include <QContextMenuEvent>
#include <QMenu>

QVEXToolBar::QVEXToolBar(const QString& name, QWidget* parent) : QToolBar(name, parent)
{
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool QVEXToolBar::textVisible() const
{
  const Qt::ToolButtonStyle style = toolButtonStyle();
  return style == Qt::ToolButtonTextBesideIcon || style == Qt::ToolButtonTextUnderIcon ||
         style == Qt::ToolButtonTextOnly;
}

void QVEXToolBar::setTextVisible(bool visible)
{
  if (textVisible() == visible)
    return;
  setToolButtonStyle(visible ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  emit textVisibilityModified(visible);
}

void QVEXToolBar::toggleTextOn() { setTextVisible(true); }

void QVEXToolBar::toggleTextOff() { setTextVisible(false); }

QMenu* QVEXToolBar::createContextMenu(QWidget* parent)
{
  auto* menu = new QMenu(parent);
  QAction* text = menu->addAction(tr("Show &Text"));
  text->setObjectName(QStringLiteral("toolBarShowText"));
  text->setCheckable(true);
  text->setChecked(textVisible());
  connect(text, &QAction::toggled, this, [this](bool on) { setTextVisible(on); });
  bool separated = false;
  for (QAction* action : std::as_const(extraActions_)) {
    if (!action)
      continue;
    if (!separated) {
      menu->addSeparator();
      separated = true;
    }
    menu->addAction(action);
  }
  return menu;
}

void QVEXToolBar::contextMenuEvent(QContextMenuEvent* event)
{
  QMenu* menu = createContextMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}
