#pragma once
// A push button that shows a colour as a small swatch and opens a colour
// picker without OK and Cancel: every colour touched in the picker applies
// at once.

#include <QColor>
#include <QPixmap>
#include <QPushButton>

class QColorDialog;

class QVEXColorButton : public QPushButton
{
  Q_OBJECT
public:
  explicit QVEXColorButton(QWidget* parent = nullptr);

  QColor color() const { return m_color; }
  QColorDialog* picker() const { return m_picker; }
  // Shows a colour without announcing it.
  void setColorSilently(const QColor& color);

signals:
  void colorChanged(const QColor& color);

public slots:
  void changeColor(const QColor& color);
  void showPicker();

private:
  void showSwatch(const QColor& color);

  QPixmap m_swatch;
  QColorDialog* m_picker;
  QColor m_color;
};
