#pragma once
// Selects the listed objects (a bookmark's contents) on the canvas.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QList>
#include <QPointer>

class DovCanvas;

class SelectObjectsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SelectObjectsAction(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
};
