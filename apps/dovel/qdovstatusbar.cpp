#include "qdovstatusbar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QStackedWidget>

#include "qvexext/qvexthemesettings.h"
#include "vexuicore/colour.h"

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
  const QColor frame = QVEXThemeSettings::instance()
                           ->themeValue(QStringLiteral("DovelStatusBarFrameColor"),
                                        ui::core::Colour<int>::fromQColor(QColor(128, 128, 128)))
                           .toQColor();
  setStyleSheet(QStringLiteral("QStatusBar { border-top: 1px solid %0  }").arg(frame.name()));
  m_rightLabel = new QDovStatusLabel(this);
  m_rightLabel->setObjectName("StatusRight");
  m_leftLabel = new QDovStatusLabel(this);
  m_leftLabel->setObjectName("StatusLeft");
  m_busyIndicator = new QProgressBar(this);
  m_busyIndicator->setObjectName("StatusBusy");
  m_busyIndicator->setRange(0, 0);
  m_busyIndicator->setTextVisible(false);
  m_leftArea = new QStackedWidget(this);
  m_leftArea->setObjectName("StatusLeftArea");
  m_leftArea->addWidget(m_leftLabel);
  m_leftArea->addWidget(m_busyIndicator);
  // The stack asks for no more than its label does, so that the busy
  // indicator never widens the bar either.
  m_leftArea->setMinimumWidth(1);
  m_leftArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  addPermanentWidget(m_leftArea, 1);
  addPermanentWidget(m_rightLabel, 2);
  connect(this, &QStatusBar::messageChanged, this, &QDovStatusBar::onTemporaryMessageChanged);
}

void QDovStatusBar::setLeftMessage(const QString& text)
{
  m_leftMessage = oneLine(text);
  m_leftLabel->setMessage(m_leftMessage);
}

QString QDovStatusBar::shownLeftMessage() const { return m_leftLabel->message(); }

void QDovStatusBar::setRightMessage(const QString& text) { m_rightLabel->setMessage(oneLine(text)); }
QString QDovStatusBar::rightMessage() const { return m_rightLabel->message(); }
QString QDovStatusBar::shownRightMessage() const { return m_rightLabel->text(); }

void QDovStatusBar::enableBusyIndicator(bool on)
{
  m_leftArea->setCurrentWidget(on ? static_cast<QWidget*>(m_busyIndicator) : m_leftLabel);
}

bool QDovStatusBar::isBusyIndicatorOn() const { return m_leftArea->currentWidget() == m_busyIndicator; }

void QDovStatusBar::onTemporaryMessageChanged(const QString& text)
{
  // A temporary message is shown as given; when it ends the left message
  // comes back.
  m_leftLabel->setMessage(text.isEmpty() ? m_leftMessage : text.left(kLongestShownCharacters));
}
