#pragma once
// Tools > Browse Readers and Writers...: the format gallery, for looking only.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsBrowseReadersAndWritersAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsBrowseReadersAndWritersAction(QObject* parent);

public slots:
  void onTriggered() override;
};
