#pragma once
// "Insert &Junction" (Ctrl+Shift+J): splices a Junction into one port,
// connection or node. Built for one object by a context menu (with the point
// where the menu opened), or without a target by the canvas, which then
// works on the one selected object.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointF>
#include <QPointer>

class DovCanvas;

class InsertJunctionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  InsertJunctionAction(DovCanvas* canvas, const QPointF& insertionPoint, DovObjectID target, QObject* parent);
  ~InsertJunctionAction() override;

  DovObjectID target() const { return m_target; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_target;
  QPointF m_insertionPoint;
};
