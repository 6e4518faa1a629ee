#pragma once
// "Run with Breakpoints": lets a run that waits at a breakpoint go on to the
// next one. Enabled only while the feature inspector shows a stop.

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
