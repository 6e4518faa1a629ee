#pragma once
// Tools > VEX Lookrin...: starts the data-inspection program on its own.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsLaunchInspectorAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsLaunchInspectorAction(QObject* parent);

public slots:
  void onTriggered() override;
};
