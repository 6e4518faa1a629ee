#include "qdovstatusbar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>

namespace {

// No status bar is wider than this many characters: a longer message (an
// engine may report any line as its status) is cut before it is measured,
// so that eliding it costs the same whatever its length.
constexpr qsizetype kLongestShownCharacters = 1000;

QString oneLine(const QString& text)
{
  QString line = text.left(kLongestShownCharacters);
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

} // namespace

// A label whose text never asks for room: it shows as much of its message
// as fits, elided at the end, so that a long message cannot widen the
// window.
class QDovStatusLabel : public QLabel
{
public:
  explicit QDovStatusLabel(QWidget* parent) : QLabel(parent)
  {
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

  void setMessage(const QString& message)
  {
    m_message = message;
    elide();
  }
  QString message() const { return m_message; }

  QSize sizeHint() const override
  {
    // As tall as a line; as wide as the message, up to a third of a screen,
    // for a bar with room to spare.
    const QFontMetrics metrics(font());
    return QSize(qMin(metrics.horizontalAdvance(m_message), 600) + 4, QLabel::sizeHint().height());
  }
  QSize minimumSizeHint() const override { return QSize(1, QLabel::minimumSizeHint().height()); }

protected:
  void resizeEvent(QResizeEvent* event) override
  {
    QLabel::resizeEvent(event);
    elide();
  }

private:
  void elide()
  {
    const int room = qMax(contentsRect().width(), 1);
    setText(fontMetrics().elidedText(m_message, Qt::ElideRight, room));
  }

  QString m_message;
};

QDovStatusBar::QDovStatusBar(QWidget* parent) : QStatusBar(parent)
{
  setObjectName("DovStatusBar");
  m_left = new QDovStatusLabel(this);
  m_left->setObjectName("StatusLeft");
  m_right = new QDovStatusLabel(this);
  m_right->setObjectName("StatusRight");
  m_busy = new QProgressBar(this);
  m_busy->setObjectName("StatusBusy");
  m_busy->setRange(0, 0);
  m_busy->setMaximumWidth(120);
  m_busy->setTextVisible(false);
  m_busy->hide();
  addWidget(m_left, 1);
  addPermanentWidget(m_busy);
  addPermanentWidget(m_right, 2);
}

void QDovStatusBar::setLeftMessage(const QString& text) { m_left->setMessage(oneLine(text)); }
QString QDovStatusBar::leftMessage() const { return m_left->message(); }
void QDovStatusBar::setRightMessage(const QString& text) { m_right->setMessage(oneLine(text)); }
QString QDovStatusBar::rightMessage() const { return m_right->message(); }
QString QDovStatusBar::shownRightMessage() const { return m_right->text(); }
void QDovStatusBar::enableBusyIndicator(bool on) { m_busy->setVisible(on); }
bool QDovStatusBar::isBusyIndicatorOn() const { return !m_busy->isHidden(); }
