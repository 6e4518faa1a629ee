#pragma once
// Upgrades every upgradable transformer of one document: "Upgrade
// Transformer..." for one, "Upgrade All Transformers..." for several.
// Built by the navigator's menu of a document's transformer group.

#include "batchupgradelistaction.h"

class BatchUpgradeTransformerAction : public BatchUpgradeListAction
{
  Q_OBJECT
public:
  BatchUpgradeTransformerAction(DovDoc* document, QObject* parent);
  ~BatchUpgradeTransformerAction() override;

protected:
  QString scopeLabel() const override;
};
