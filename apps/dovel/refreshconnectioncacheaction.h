#pragma once
// "Refresh" of the navigator's connection groups: reads the named
// connections again, the server's among them, and hands the lists to the
// main window (catalogue, connection manager, navigator).

#include "qvexext/qvexabstracttriggeredaction.h"

class RefreshConnectionCacheAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit RefreshConnectionCacheAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
