/*
 * A radio button constructed with a name besides its shown text.
 */
#pragma once

#include <QRadioButton>

class QVEXRadioButton : public QRadioButton
{
  Q_OBJECT
public:
  QVEXRadioButton(const QString& name, const QString& text, QWidget* parent = nullptr);
};
