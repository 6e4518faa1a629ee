/*
 * Resolves the selected ids to transformer nodes once, in the constructor, and stores the
 * upgradable ones in the base class, whose trigger handler upgrades them under the label given
 * here.
 */
#include "batchupgradeselectedtransformeraction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovnodes.h"

BatchUpgradeSelectedTransformerAction::BatchUpgradeSelectedTransformerAction(DovDoc* document,
                                                                             const QList<DovObjectID>& ids,
                                                                             QObject* parent)
    : BatchUpgradeListAction(QStringLiteral("BatchUpgradeSelectedTransformerAction"), document, parent)
{
  setText(tr("Upgrade Selected Transformers..."));
  if (document) {
    QList<DovTransformerNode*> chosen;
    for (DovObjectID id : ids) {
      DovNode* found = document->nodeWithID(id);
      // An id that finds no node, or a node of another type, adds a null, so `chosen` stays as
      // long as `ids`: two transformers and a bookmark give two pointers and one null. The type
      // test is what permits the static_cast.
      chosen << (found && found->objectType() == DovObjProps::Transformer
                     ? static_cast<DovTransformerNode*>(found)
                     : nullptr);
    }
    setTransformers(transformerupgrade::upgradableTransformers(chosen));
  }
  setVisible(hasTransformers());
}

BatchUpgradeSelectedTransformerAction::~BatchUpgradeSelectedTransformerAction() = default;

QString BatchUpgradeSelectedTransformerAction::scopeLabel() const { return tr("Selection"); }
