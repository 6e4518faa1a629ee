#pragma once
// The run-mode toggle "Stop at Breakpoints": shows and writes the user
// setting "Breakpoint Run Mode".

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttoggledaction.h"

class DovRunBreakpointMode : public QVEXAbstractToggledAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovRunBreakpointMode(QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool on) override;
};
