#include "qdovstatusbar.h"

#include <QLabel>
#include <QProgressBar>

QDovStatusBar::QDovStatusBar(QWidget* parent) : QStatusBar(parent)
{
  setObjectName("DovStatusBar");
  m_left = new QLabel(this);
  m_left->setObjectName("StatusLeft");
  m_right = new QLabel(this);
  m_right->setObjectName("StatusRight");
  m_busy = new QProgressBar(this);
  m_busy->setObjectName("StatusBusy");
  m_busy->setRange(0, 0);
  m_busy->setMaximumWidth(120);
  m_busy->setTextVisible(false);
  m_busy->hide();
  addWidget(m_left, 1);
  addPermanentWidget(m_busy);
  addPermanentWidget(m_right);
}

void QDovStatusBar::setLeftMessage(const QString& text) { m_left->setText(text); }
QString QDovStatusBar::leftMessage() const { return m_left->text(); }
void QDovStatusBar::setRightMessage(const QString& text) { m_right->setText(text); }
QString QDovStatusBar::rightMessage() const { return m_right->text(); }
void QDovStatusBar::enableBusyIndicator(bool on) { m_busy->setVisible(on); }
bool QDovStatusBar::isBusyIndicatorOn() const { return !m_busy->isHidden(); }
