#pragma once
// "Create Tunnel" of a connection's context menu: the connection becomes a
// tunnel through two junctions as one undoable step. Shown for feature
// connections only.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;

class CreateTunnelAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  CreateTunnelAction(DovCanvas* canvas, DovObjectID linkId, QObject* parent);
  ~CreateTunnelAction() override;

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_linkId = 0;
};
