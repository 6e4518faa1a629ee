#include "batchupgradeselectedtransformeraction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

BatchUpgradeSelectedTransformerAction::BatchUpgradeSelectedTransformerAction(DovDoc* document,
                                                                             const QList<DovObjectID>& ids,
                                                                             QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("BatchUpgradeSelectedTransformerAction"), parent)
{
  setText(tr("Upgrade Selected Transformers..."));
  if (document) {
    m_superDoc = document->parent();
    QList<DovTransformerNode*> chosen;
    for (DovObjectID id : ids) {
      DovNode* found = document->nodeWithID(id);
      chosen << (found && found->objectType() == DovObjProps::Transformer
                     ? static_cast<DovTransformerNode*>(found)
                     : nullptr);
    }
    m_nodes = transformerupgrade::upgradableTransformers(chosen);
  }
  setVisible(!m_nodes.isEmpty());
}

BatchUpgradeSelectedTransformerAction::~BatchUpgradeSelectedTransformerAction() = default;

void BatchUpgradeSelectedTransformerAction::onTriggered()
{
  transformerupgrade::upgradeTransformers(transformerupgrade::orderForUpgrade(m_nodes), m_superDoc,
                                          tr("Selection"));
}
