#pragma once
// "Auto Connect Attributes" on selected connections: connects the
// attributes of equal names across every connection that ends at a feature
// type, as one undo step. Built by the canvas's connection menus.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QPointer>

class DovCanvas;

class AutoConnectLinkAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  AutoConnectLinkAction(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
};
