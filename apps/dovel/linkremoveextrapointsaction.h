#pragma once
// "&Remove Extra Vertices": removes every bend point of a connection, which
// then runs straight from port to port. Hidden for a connection without
// bend points.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class LinkRemoveExtraPointsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  LinkRemoveExtraPointsAction(DovCanvas* canvas, const DovObjProps* link, QObject* parent);
  ~LinkRemoveExtraPointsAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_linkId = 0;
};
