#pragma once
// Tools > Reload Transformers: reloads every transformer definition (and the
// exchange's catalogue outside test environments) under the wait cursor.
// The gallery's refresh button triggers a fresh one without updating it.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsRefreshAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovToolsRefreshAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
