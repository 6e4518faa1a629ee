#pragma once
// "Upgrade Selected Transformers...": the upgradable transformers among the
// objects of a context menu of several objects; the menu adds the entry
// only when the selection holds one (hasTransformers).

#include "batchupgradelistaction.h"

#include "dovobject.h"

class BatchUpgradeSelectedTransformerAction : public BatchUpgradeListAction
{
  Q_OBJECT
public:
  BatchUpgradeSelectedTransformerAction(DovDoc* document, const QList<DovObjectID>& ids, QObject* parent);
  ~BatchUpgradeSelectedTransformerAction() override;

protected:
  QString scopeLabel() const override;
};
