#include "qvexext/qvextoolbutton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

QVEXToolButton::QVEXToolButton(QWidget* parent) : QToolButton(parent) {}

QVEXToolButton* QVEXToolButton::createToolButton(const QString& objectName, const QIcon& icon,
                                                 const QString& toolTip, QWidget* parent)
{
  auto* button = new QVEXToolButton(parent);
  button->setObjectName(objectName);
  button->setIcon(icon);
  button->setToolTip(toolTip);
  button->setAutoRaise(true);
  return button;
}

void QVEXToolButton::setHorizontalEllipsis(bool on)
{
  ellipsis_ = on;
  updateGeometry();
  update();
}

QSize QVEXToolButton::sizeHint() const
{
  QSize hint = QToolButton::sizeHint();
  // An ellipsized button may shrink; it never asks for more than its text.
  if (ellipsis_ && maximumWidth() < hint.width())
    hint.setWidth(maximumWidth());
  return hint;
}

void QVEXToolButton::paintEvent(QPaintEvent* event)
{
  if (!ellipsis_) {
    QToolButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const int room = width() - (option.icon.isNull() ? 8 : option.iconSize.width() + 12);
  option.text = fontMetrics().elidedText(option.text, Qt::ElideRight, std::max(room, 0));
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
