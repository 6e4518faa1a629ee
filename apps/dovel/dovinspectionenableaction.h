#pragma once
// Enables, or in its second variant disables, the breakpoints of the
// selected connections. Only the breakpoints in the other state change and
// count in the history text ("Enable %0 Breakpoint(s)").

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QList>

class DovInspectionEnableAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovInspectionEnableAction(bool enable, QObject* parent = nullptr);

  bool enables() const { return m_enable; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // The selected connections whose breakpoint would change.
  QList<DovObjectID> connectionsToChange() const;

  bool m_enable;
};
