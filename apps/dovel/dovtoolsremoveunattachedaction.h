#pragma once
// Tools > Remove > Unattached...: lists the nodes of the current document
// that no connection touches and deletes the ones the user keeps checked,
// as one history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsRemoveUnattachedAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsRemoveUnattachedAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
