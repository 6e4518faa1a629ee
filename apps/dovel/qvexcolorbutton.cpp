/*
 * Keeps the stored colour, the swatch and the picker in step. Picker changes arrive in
 * changeColor, which announces them; setColorSilently changes all three without a signal.
 */
#include "qvexcolorbutton.h"

#include <QColorDialog>
#include <QIcon>

QVEXColorButton::QVEXColorButton(QWidget* parent) : QPushButton(parent), m_swatch(12, 12)
{
  m_picker = new QColorDialog(window());
  m_picker->setOption(QColorDialog::NoButtons, true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QPushButton::clicked, this, &QVEXColorButton::showPicker);
  connect(m_picker, &QColorDialog::currentColorChanged, this, &QVEXColorButton::changeColor);
}

void QVEXColorButton::showSwatch(const QColor& color)
{
  m_color = color;
  m_swatch.fill(color);
  setIcon(QIcon(m_swatch));
}

void QVEXColorButton::setColorSilently(const QColor& color)
{
  showSwatch(color);
  if (m_picker->currentColor() != color) {
    const QSignalBlocker quiet(m_picker);
    m_picker->setCurrentColor(color);
  }
}

void QVEXColorButton::changeColor(const QColor& color)
{
  emit colorChanged(color);
  showSwatch(color);
  // Setting the picker calls this slot again through currentColorChanged; the comparison keeps the
  // two from calling each other without end.
  if (m_picker->currentColor() != color)
    m_picker->setCurrentColor(color);
}

void QVEXColorButton::showPicker()
{
  m_picker->setCurrentColor(m_color);
  // Hidden and shown again: an open picker comes to the front.
  m_picker->hide();
  m_picker->show();
}
