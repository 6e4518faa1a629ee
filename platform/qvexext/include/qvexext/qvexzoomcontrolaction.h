#pragma once
// Actions that drive a zoom control: to the next or previous stop, or to
// one stop.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class QVEXZoomControl;

class QVEXAbstractZoomAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // 0 and 1 step to the next / previous stop; the others are the stops.
  enum ZoomLevel
  {
    ZoomInStep = 0,
    ZoomOutStep = 1,
    Zoom10 = 10,
    Zoom25 = 25,
    Zoom50 = 50,
    Zoom75 = 75,
    Zoom100 = 100,
    Zoom150 = 150,
    Zoom200 = 200,
    Zoom300 = 300,
    Zoom400 = 400
  };
  Q_ENUM(ZoomLevel)

  QVEXAbstractZoomAction(int level, QObject* parent);
  int level() const { return level_; }

private:
  int level_;
};

class QVEXZoomControlAction : public QVEXAbstractZoomAction
{
  Q_OBJECT
public:
  // A null or destroyed control makes the action do nothing.
  QVEXZoomControlAction(QVEXZoomControl* control, int level, QObject* parent);
  QVEXZoomControl* control() const { return control_; }
  void onTriggered() override;

private:
  QPointer<QVEXZoomControl> control_;
};
