/*
 * Takes the given widget, which must not be null, as a child into a row without margins and
 * deletes it with itself.
 */
#include "qvexlabeledwidget.h"

#include <QHBoxLayout>
#include <QLabel>

QVEXLabeledWidget::QVEXLabeledWidget(const QString& text, QWidget* widget, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(text, this)), m_widget(widget)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_label);
  widget->setParent(this);
  layout->addWidget(widget);
  m_label->setBuddy(widget);
}
