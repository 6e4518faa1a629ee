#pragma once
// Debounces a signal: every trigger restarts a single-shot timer whose
// timeout calls the receiver's member once.

#include <QObject>
#include <QTimer>

namespace ui::core {

class TimedTrigger : public QObject
{
  Q_OBJECT
public:
  TimedTrigger(int milliseconds, QObject* parent) : QObject(parent)
  {
    timer_.setSingleShot(true);
    timer_.setInterval(milliseconds);
  }
  QTimer* timer() { return &timer_; }

public slots:
  void trigger() { timer_.start(); }

private:
  QTimer timer_;
};

} // namespace ui::core
