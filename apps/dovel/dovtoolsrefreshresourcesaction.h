#pragma once
// Tools > Reload Resources: fetches icons and theme settings again and
// refreshes every menu and tool-bar icon. Shown once the resource drop-in
// folder has been seen, and from then on.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsRefreshResourcesAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovToolsRefreshResourcesAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_dropInFolderSeen = false;
};
