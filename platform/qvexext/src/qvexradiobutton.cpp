#include "qvexext/qvexradiobutton.h"

QVEXRadioButton::QVEXRadioButton(const QString& name, const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
  setObjectName(name);
}
