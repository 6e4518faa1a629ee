/*
 * Passes the node list that a subclass constructor stored to the upgrade, sorted by
 * orderForUpgrade(), along with the superdoc and the text of scopeLabel().
 */
#include "batchupgradelistaction.h"

#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"

BatchUpgradeListAction::BatchUpgradeListAction(const QString& identifier, DovDoc* document, QObject* parent)
    : QVEXAbstractTriggeredAction(identifier, parent)
{
  if (document)
    m_superDoc = document->parent();
}

BatchUpgradeListAction::~BatchUpgradeListAction() = default;

void BatchUpgradeListAction::onTriggered()
{
  // An empty list ends here, before upgradeTransformers() is called.
  if (m_nodes.isEmpty())
    return;
  transformerupgrade::upgradeTransformers(transformerupgrade::orderForUpgrade(m_nodes), m_superDoc,
                                          scopeLabel());
}
