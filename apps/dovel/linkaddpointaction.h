#pragma once
// "&Insert Vertex on Connection": puts a bend point into a connection at the
// index the connection's item computed for the clicked point. The canvas's
// scene controller also builds one and triggers it when a connection is
// double-clicked.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointF>
#include <QPointer>

class DovCanvas;

class LinkAddPointAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `index` -1 appends; `position` is in document coordinates. Hidden for a
  // negative index or the point (0, 0).
  LinkAddPointAction(DovCanvas* canvas, DovObjectID linkId, int index, const QPointF& position,
                     QObject* parent);
  ~LinkAddPointAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_linkId;
  int m_index;
  QPointF m_position;
};
