#include "batchupgradetransformeraction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"

BatchUpgradeTransformerAction::BatchUpgradeTransformerAction(DovDoc* document, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("BatchUpgradeTransformerAction"), parent)
{
  if (document) {
    m_superDoc = document->parent();
    m_nodes = transformerupgrade::upgradableTransformers(document->transformerNodes());
  }
  setText(m_nodes.size() == 1 ? tr("Upgrade Transformer...") : tr("Upgrade All Transformers..."));
  setVisible(!m_nodes.isEmpty());
}

BatchUpgradeTransformerAction::~BatchUpgradeTransformerAction() = default;

void BatchUpgradeTransformerAction::onTriggered()
{
  transformerupgrade::upgradeTransformers(transformerupgrade::orderForUpgrade(m_nodes), m_superDoc,
                                          tr("All"));
}
