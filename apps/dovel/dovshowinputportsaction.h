#pragma once
// "Sh&ow Transformer Input Ports": shows the input port of every
// transformer on which it is hidden, in one history entry. Visible only
// while some transformer has a hidden input port.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovShowInputPortsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovShowInputPortsAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
