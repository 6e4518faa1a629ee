/*
 * Takes the upgrade type of one clicked transformer and lists the document's upgradable
 * transformers for that type, all in the constructor; the base class upgrades the list with the
 * type name as its label.
 */
#include "batchupgradetypedtransformeraction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovnodes.h"

BatchUpgradeTypedTransformerAction::BatchUpgradeTypedTransformerAction(DovDoc* document, DovObjectID id,
                                                                       bool showWhenSingle, QObject* parent)
    : BatchUpgradeListAction(QStringLiteral("BatchUpgradeTypedTransformerAction"), document, parent)
{
  if (document) {
    DovNode* found = document->nodeWithID(id);
    auto* node = found && found->objectType() == DovObjProps::Transformer
                     ? static_cast<DovTransformerNode*>(found)
                     : nullptr;
    // A clicked object that fails this test leaves the type and the list empty, so the count is 0
    // and the action hides.
    if (node && transformerupgrade::isUpgradable(node)) {
      m_type = transformerupgrade::upgradeTypeName(node);
      setTransformers(transformerupgrade::upgradableTransformers(document->transformerNodes(), m_type));
    }
  }
  const int count = int(transformers().size());
  setText(count == 1 ? tr("Upgrade %0 Transformer...").replace(QStringLiteral("%0"), m_type)
                     : tr("Upgrade All %0 Transformers...").replace(QStringLiteral("%0"), m_type));
  // A count of 2 shows in either mode, 1 only with showWhenSingle, and 0 in neither.
  setVisible(count >= 2 || (count == 1 && showWhenSingle));
}

BatchUpgradeTypedTransformerAction::~BatchUpgradeTypedTransformerAction() = default;
