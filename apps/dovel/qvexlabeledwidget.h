#pragma once
// A label and a widget side by side; the label is the widget's buddy.

#include <QWidget>

class QLabel;

class QVEXLabeledWidget : public QWidget
{
  Q_OBJECT
public:
  QVEXLabeledWidget(const QString& text, QWidget* widget, QWidget* parent = nullptr);

  QLabel* label() const { return m_label; }
  QWidget* widget() const { return m_widget; }

private:
  QLabel* m_label;
  QWidget* m_widget;
};
