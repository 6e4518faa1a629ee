/*
 * Tab bar that lets a subclass colour single tabs. The two colour hooks answer nothing here, so a
 * plain QVEXTabBar is painted by QTabBar. As soon as one tab has a background or text colour,
 * paintEvent draws all the tabs itself.
 */
#include "qvexext/qvextabbar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

QVEXTabBar::QVEXTabBar(bool closable, QWidget* parent) : QTabBar(parent) { setTabsClosable(closable); }

std::optional<QColor> QVEXTabBar::tabColour(int index) const
{
  Q_UNUSED(index);
  return std::nullopt;
}

std::optional<QColor> QVEXTabBar::tabTextColour(int index) const
{
  Q_UNUSED(index);
  return std::nullopt;
}

void QVEXTabBar::paintEvent(QPaintEvent* event)
{
  bool coloured = false;
  for (int i = 0; i < count() && !coloured; ++i)
    coloured = tabColour(i).has_value() || tabTextColour(i).has_value();
  if (!coloured) {
    QTabBar::paintEvent(event);
    return;
  }
  // Draw every tab with the subclass's colours in its palette.
  QStylePainter painter(this);
  // In this branch QTabBar::paintEvent is not called; a tab without colours still gets its label
  // from here, with the unchanged palette.
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab option;
    initStyleOption(&option, i);
    if (const auto colour = tabColour(i)) {
      option.palette.setColor(QPalette::Window, *colour);
      option.palette.setColor(QPalette::Button, *colour);
      painter.fillRect(option.rect, *colour);
    }
    if (const auto text = tabTextColour(i)) {
      option.palette.setColor(QPalette::WindowText, *text);
      option.palette.setColor(QPalette::ButtonText, *text);
    }
    painter.drawControl(QStyle::CE_TabBarTabLabel, option);
  }
}
