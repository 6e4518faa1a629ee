#pragma once
// "Remo&ve Vertex": removes the bend point under the click from a
// connection. Shown only when the index names one of its bend points.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class LinkRemovePointAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The connection's id and bend points are read from its record here.
  LinkRemovePointAction(DovCanvas* canvas, const DovObjProps* link, int index, QObject* parent);
  ~LinkRemovePointAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_linkId = 0;
  int m_index;
};
