/*
 * Puts a zoom control with fixed stops, started at 100, into an action as its default widget and
 * repeats the control's valueChanged as its own. The control is held in a QPointer, so once it is
 * destroyed value() answers -1, setValue() does nothing and the bounds fall back to constants.
 */
#include "qvexprintpreviewzoomaction.h"

#include "qvexext/qvexzoomcontrol.h"
#include "qvexres/qvexresourcemanager.h"

#include <QSignalBlocker>
#include <QSlider>

QVEXPrintPreviewZoomAction::QVEXPrintPreviewZoomAction(QWidget* parent) : QVEXWidgetAction(QString(), parent)
{
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kZoomControl));
  setText(tr("&Zoom"));
  m_control = new QVEXZoomControl(parent);
  m_control->setRange(1, 400);
  {
    const QSignalBlocker blocker(m_control->slider());
    m_control->setValue(100);
  }
  m_control->slider()->setTickInterval(195);
  m_control->slider()->setSingleStep(10);
  m_control->setZoomStops({5, 10, 25, 50, 75, 100, 150, 200, 300, 400});
  m_control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  connect(m_control, &QVEXZoomControl::valueChanged, this, &QVEXPrintPreviewZoomAction::valueChanged);
  setDefaultWidget(m_control);
}

int QVEXPrintPreviewZoomAction::value() const { return m_control ? m_control->value() : -1; }

void QVEXPrintPreviewZoomAction::setValue(int value)
{
  if (m_control)
    m_control->setValue(value);
}

// The fallbacks 1 and 400 repeat the range set in the constructor, so all three places change
// together.
int QVEXPrintPreviewZoomAction::minimum() const { return m_control ? m_control->slider()->minimum() : 1; }

int QVEXPrintPreviewZoomAction::maximum() const { return m_control ? m_control->slider()->maximum() : 400; }
