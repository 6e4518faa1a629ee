#include "qvexext/qvexcheckbox.h"

#include <QEvent>

const QString QVEXCheckBox::kObjectNamePrefix = QStringLiteral("qcb");

QVEXCheckBox::QVEXCheckBox(const QString& id, const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
  setObjectName(kObjectNamePrefix + id);
}

void QVEXCheckBox::setDisabledExplanation(const QString& explanation)
{
  explanation_ = explanation;
  updateToolTip();
}

void QVEXCheckBox::updateToolTip()
{
  settingToolTip_ = true;
  setToolTip(!isEnabled() && !explanation_.isEmpty() ? explanation_ : enabledToolTip_);
  settingToolTip_ = false;
}

bool QVEXCheckBox::event(QEvent* event)
{
  // A tool tip set by the program while enabled is the one to return to.
  if (event->type() == QEvent::ToolTipChange && !settingToolTip_ && isEnabled())
    enabledToolTip_ = toolTip();
  return QCheckBox::event(event);
}

void QVEXCheckBox::changeEvent(QEvent* event)
{
  QCheckBox::changeEvent(event);
  if (event->type() == QEvent::EnabledChange)
    updateToolTip();
}
