#include "batchupgradetypedtransformeraction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

BatchUpgradeTypedTransformerAction::BatchUpgradeTypedTransformerAction(DovDoc* document, DovObjectID id,
                                                                       bool showWhenSingle, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("BatchUpgradeTypedTransformerAction"), parent)
{
  QString type;
  if (document) {
    m_superDoc = document->parent();
    DovNode* found = document->nodeWithID(id);
    auto* node = found && found->objectType() == DovObjProps::Transformer
                     ? static_cast<DovTransformerNode*>(found)
                     : nullptr;
    if (node && transformerupgrade::isUpgradable(node)) {
      type = transformerupgrade::upgradeTypeName(node);
      m_nodes = transformerupgrade::upgradableTransformers(document->transformerNodes(), type);
    }
  }
  setText(m_nodes.size() == 1 ? tr("Upgrade %0 Transformer...").replace(QStringLiteral("%0"), type)
                              : tr("Upgrade All %0 Transformers...").replace(QStringLiteral("%0"), type));
  setVisible(m_nodes.size() >= 2 || (m_nodes.size() == 1 && showWhenSingle));
}

BatchUpgradeTypedTransformerAction::~BatchUpgradeTypedTransformerAction() = default;

void BatchUpgradeTypedTransformerAction::onTriggered()
{
  if (m_nodes.isEmpty())
    return;
  transformerupgrade::upgradeTransformers(transformerupgrade::orderForUpgrade(m_nodes), m_superDoc,
                                          transformerupgrade::upgradeTypeName(m_nodes.first()));
}
