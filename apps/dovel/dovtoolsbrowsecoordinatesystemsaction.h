#pragma once
// Tools > Browse Coordinate Systems...: the coordinate system gallery, for
// looking only; it changes nothing.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsBrowseCoordinateSystemsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsBrowseCoordinateSystemsAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
