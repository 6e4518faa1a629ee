#pragma once
// Zooms the canvas to one object and selects it; for an object inside a
// collapsed bookmark, to the bookmark that shows it.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QPointer>

class DovCanvas;

class ZoomToObjectAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ZoomToObjectAction(DovCanvas* canvas, const DovObjProps* record, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
