#pragma once
// Tools > Browse Brelk...: the online exchange's browser on its packages page.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsBrowseBrelkAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsBrowseBrelkAction(QObject* parent);

public slots:
  void onTriggered() override;
};
