#pragma once
// Transformers > Enable/Disable Transformers...: a check list of the
// current document's transformers; the changes are one entry.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovTransformersEnableDisableTransformersAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovTransformersEnableDisableTransformersAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
