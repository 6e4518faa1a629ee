/*
 * Collects a document's upgradable transformers when built and leaves their upgrade to the base
 * class.
 */
#include "batchupgradetransformeraction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"

BatchUpgradeTransformerAction::BatchUpgradeTransformerAction(DovDoc* document, QObject* parent)
    : BatchUpgradeListAction(QStringLiteral("BatchUpgradeTransformerAction"), document, parent)
{
  if (document)
    setTransformers(transformerupgrade::upgradableTransformers(document->transformerNodes()));
  // Needs the list filled first: one node gives the singular text, while 0 or several give the
  // plural, which for 0 is then hidden.
  setText(transformers().size() == 1 ? tr("Upgrade Transformer...") : tr("Upgrade All Transformers..."));
  setVisible(hasTransformers());
}

BatchUpgradeTransformerAction::~BatchUpgradeTransformerAction() = default;

QString BatchUpgradeTransformerAction::scopeLabel() const { return tr("All"); }
