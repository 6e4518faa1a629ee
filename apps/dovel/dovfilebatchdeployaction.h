#pragma once
// Batch Deploy: hands the workspace to the batch deploy wizard and runs
// what it wrote (the document controller's batch deployment).

#include "qvexext/qvexabstracttriggeredaction.h"

class DovFileBatchDeployAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovFileBatchDeployAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
