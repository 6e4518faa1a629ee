#pragma once
// "Run with Breakpoints": with no run going, runs the workspace stopping at
// its breakpoints (the Stop at Breakpoints mode turned on, as the Run menu
// then shows); while a run waits at a breakpoint, lets it go on to the next.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovInspectionRunTranslationWithInspectionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovInspectionRunTranslationWithInspectionAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
