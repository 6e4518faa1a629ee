#pragma once
// Edit > Select All: selects every object of the current canvas. Also
// attached to dock windows so that its key works while they have focus.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovEditSelectAllAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovEditSelectAllAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
