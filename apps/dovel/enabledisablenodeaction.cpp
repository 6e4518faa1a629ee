#include "enabledisablenodeaction.h"

#include "dovenabledisableobjectoperation.h"
#include "dovfileactions.h"

#include "dovnodes.h"
#include "qvexres/qvexresourcemanager.h"

EnableDisableNodeAction::EnableDisableNodeAction(DovNetworkNode* node, QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("enDis"), parent), m_node(node)
{
  setCheckable(true);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericEnableDisable));
  setIconVisibleInMenu(true);
  updateState();
}

void EnableDisableNodeAction::updateState()
{
  if (!m_node)
    return;
  const bool enabled = m_node->isEnabled();
  setText(enabled ? tr("Disable '%1'").arg(m_node->displayName())
                  : tr("Enable '%1'").arg(m_node->displayName()));
  setCheckedSilently(!enabled);
  dovfileactions::setEnabledIfChanged(this, m_node->canBeEnabled());
}

void EnableDisableNodeAction::onToggled(bool)
{
  if (!m_node)
    return;
  const bool enabled = m_node->isEnabled();
  (new DovEnableDisableObjectOperation(m_node->document(), m_node->id(), !enabled))
      ->execute(enabled ? tr("Disable Objects") : tr("Enable Objects"), false);
  updateState();
}
