#pragma once
// Tools > Browse Geographic Transformations...: the transformation gallery,
// for looking only.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsBrowseTransformationsAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsBrowseTransformationsAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
