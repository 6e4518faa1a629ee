#pragma once
// Transformers > Remove Transformers...: the user picks transformers of
// the current document from a list; they are deleted as one entry, their
// neighbours reconnected.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovTransformersRemoveTransformersAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovTransformersRemoveTransformersAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
