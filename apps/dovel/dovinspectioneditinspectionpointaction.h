#pragma once
// "Edit Breakpoint...": opens the settings of the breakpoint on the one
// selected connection through Edit Breakpoint, which records its own change.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

class DovCanvas;

class DovInspectionEditInspectionPointAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovInspectionEditInspectionPointAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // The one selected connection that carries a breakpoint; 0 otherwise.
  DovObjectID editableConnection(DovCanvas* canvas) const;
};
