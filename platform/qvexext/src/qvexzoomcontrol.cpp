/*
 * Keeps one zoom percentage in step across a slider, two step buttons and a label. Slider moves,
 * button clicks and outside calls all end in setValue(), which clamps, stores, refreshes and emits
 * valueChanged() only on a real change. The buttons walk a sorted list of stops that is kept
 * within the slider's range.
 */
#include "qvexext/qvexzoomcontrol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

QVEXZoomControl::QVEXZoomControl(QWidget* parent)
    : QWidget(parent), slider_(new QSlider(Qt::Horizontal, this)), outButton_(new QToolButton(this)),
      inButton_(new QToolButton(this)), label_(new QLabel(this))
{
  setObjectName(QStringLiteral("ZoomControl"));
  slider_->setObjectName(QStringLiteral("zoomSlider"));
  slider_->setRange(1, 400);
  slider_->setValue(value_);
  slider_->setMinimumWidth(100);
  outButton_->setObjectName(QStringLiteral("zoomOutButton"));
  outButton_->setText(QStringLiteral("-"));
  outButton_->setToolTip(tr("Zoom Out"));
  outButton_->setAutoRaise(true);
  inButton_->setObjectName(QStringLiteral("zoomInButton"));
  inButton_->setText(QStringLiteral("+"));
  inButton_->setToolTip(tr("Zoom In"));
  inButton_->setAutoRaise(true);
  label_->setObjectName(QStringLiteral("zoomLabel"));
  // Reserves room for four digits so that the row does not shift as the number grows.
  label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(outButton_);
  layout->addWidget(slider_);
  layout->addWidget(inButton_);
  layout->addWidget(label_);

  stops_ = {10, 25, 50, 75, 100, 150, 200, 300, 400};
  connect(slider_, &QSlider::valueChanged, this, &QVEXZoomControl::setValue);
  connect(outButton_, &QToolButton::clicked, this, &QVEXZoomControl::zoomOut);
  connect(inButton_, &QToolButton::clicked, this, &QVEXZoomControl::zoomIn);
  updateDisplay();
}

int QVEXZoomControl::minimum() const { return slider_->minimum(); }

int QVEXZoomControl::maximum() const { return slider_->maximum(); }

// Accepts the bounds in either order. With 300 shown and a new range of 50 to 200, the stops
// outside it are dropped, then setValue() clamps to 200 and emits that once.
void QVEXZoomControl::setRange(int minimum, int maximum)
{
  if (minimum > maximum)
    std::swap(minimum, maximum);
  {
    // Narrowing the range can move the slider. Unblocked, that would reach setValue() before the
    // stops were filtered.
    const QSignalBlocker blocker(slider_);
    slider_->setRange(minimum, maximum);
  }
  setZoomStops(stops_);
  setValue(value_);
}

// Drops stops outside the range and duplicates, then sorts: nextStop() and previousStop() rely on
// ascending order.
void QVEXZoomControl::setZoomStops(const QList<int>& stops)
{
  QList<int> kept;
  for (int stop : stops)
    if (stop >= minimum() && stop <= maximum() && !kept.contains(stop))
      kept << stop;
  std::sort(kept.begin(), kept.end());
  stops_ = kept;
  updateDisplay();
}

// The first stop above the value, so 60 gives 75 with the default stops. Returning the value
// itself means there is none.
int QVEXZoomControl::nextStop(int value) const
{
  for (int stop : stops_)
    if (stop > value)
      return stop;
  return value;
}

int QVEXZoomControl::previousStop(int value) const
{
  for (auto it = stops_.crbegin(); it != stops_.crend(); ++it)
    if (*it < value)
      return *it;
  return value;
}

void QVEXZoomControl::setValue(int value)
{
  value = std::clamp(value, minimum(), maximum());
  if (value == value_)
    return;
  value_ = value;
  {
    // The slider's own signal is connected to this method, so it is kept quiet while it follows.
    const QSignalBlocker blocker(slider_);
    slider_->setValue(value);
  }
  updateDisplay();
  emit valueChanged(value_);
}

void QVEXZoomControl::zoomIn() { setValue(nextStop(value_)); }

void QVEXZoomControl::zoomOut() { setValue(previousStop(value_)); }

void QVEXZoomControl::updateDisplay()
{
  label_->setText(QString::number(value_) + QLatin1Char('%'));
  // A step that leads nowhere disables its button: at 400 with the default stops only zooming out
  // remains.
  outButton_->setEnabled(previousStop(value_) != value_);
  inButton_->setEnabled(nextStop(value_) != value_);
}
