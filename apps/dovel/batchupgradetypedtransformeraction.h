#pragma once
// Upgrades every upgradable transformer of one document that becomes the
// same type as the clicked one: "Upgrade %0 Transformer..." or "Upgrade
// All %0 Transformers...". A list of one shows only where the menu asks
// for it (the navigator), not beside "Upgrade Transformer..." on the canvas.

#include "batchupgradelistaction.h"

#include "dovobject.h"

class BatchUpgradeTypedTransformerAction : public BatchUpgradeListAction
{
  Q_OBJECT
public:
  BatchUpgradeTypedTransformerAction(DovDoc* document, DovObjectID id, bool showWhenSingle, QObject* parent);
  ~BatchUpgradeTypedTransformerAction() override;

protected:
  // The type name the transformers are upgraded to.
  QString scopeLabel() const override { return m_type; }

private:
  QString m_type;
};
