#include "qvexext/qvexlabel.h"

#include <QMouseEvent>

const QString QVEXLabel::kObjectNamePrefix = QStringLiteral("lbl");
const char* QVEXLabel::kAffectsAlignmentPropName = "vexAffectsAlignment";

QVEXLabel::QVEXLabel(const QString& id, const QString& text, QWidget* parent) : QLabel(text, parent)
{
  setObjectName(kObjectNamePrefix + id);
}

void QVEXLabel::mouseReleaseEvent(QMouseEvent* event)
{
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

void QVEXLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
  QLabel::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton)
    emit doubleClicked();
}
