/*
 * A checkable group box whose check mark shows or hides its direct child widgets. Toggling,
 * setIsOpen and children added late all lead to the same visibility.
 */
#include "qvexext/qvexdisclosuregroupbox.h"

#include <QChildEvent>

QVEXDisclosureGroupBox::QVEXDisclosureGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
  setObjectName(title);
  setCheckable(true);
  setChecked(true);
  connect(this, &QGroupBox::toggled, this, &QVEXDisclosureGroupBox::applyOpen);
}

void QVEXDisclosureGroupBox::setIsOpen(bool open)
{
  setChecked(open);
  // Needed as well because setChecked emits toggled only on a change: setIsOpen(true) on an open
  // box must still show its children.
  applyOpen(open);
}

void QVEXDisclosureGroupBox::applyOpen(bool open)
{
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->setVisible(open);
}

void QVEXDisclosureGroupBox::childEvent(QChildEvent* event)
{
  QGroupBox::childEvent(event);
  // Contents added while closed start hidden.
  if (event->type() == QEvent::ChildPolished && !isChecked())
    if (auto* widget = qobject_cast<QWidget*>(event->child()))
      widget->hide();
}
