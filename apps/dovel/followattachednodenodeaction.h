#pragma once
// "Follo&w Attached Object": whether an attached annotation moves with its
// anchor; each switch is one history entry. Hidden while not attached.

#include "qvexext/qvexabstracttoggledaction.h"

#include "dovobjprops.h"

#include <QPointer>

class DovCanvas;

class FollowAttachedNodeNodeAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  FollowAttachedNodeNodeAction(DovCanvas* canvas, const DovObjProps* object, QObject* parent);

public slots:
  void updateState() override {}
  void onToggled(bool checked) override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
