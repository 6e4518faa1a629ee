#include "qvexext/qvexpushbutton.h"

QVEXPushButton::QVEXPushButton(const QString& id, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
  setObjectName(id);
}

QVEXPushButton::QVEXPushButton(const QString& id, const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
  setObjectName(id);
}

void QVEXPushButton::setReadOnly(bool readOnly)
{
  readOnly_ = readOnly;
  setEnabled(!readOnly);
}
