#pragma once
// F9 on a canvas: adds breakpoints to the selected connections that have
// none, or, when every selected connection has one, removes them all; one
// history entry "Toggle Breakpoint". Each canvas owns one, so the key works
// while the canvas has the focus; the Run menu offers another.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovInspectionToggleInspectionPointAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovInspectionToggleInspectionPointAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
