#pragma once
// "Convert to Attached Annotation": replaces a summary annotation by an
// ordinary annotation attached to the same object, with its text, size and
// place, in one history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QPointF>
#include <QPointer>
#include <QString>

class DovCanvas;

class ConvertInfoNodesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ConvertInfoNodesAction(DovCanvas* canvas, const DovObjProps* object, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
  DovObjectID m_anchorId = 0;
  QString m_text;
  QPointF m_position;
};
