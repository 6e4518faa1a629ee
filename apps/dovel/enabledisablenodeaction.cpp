#include "enabledisablenodeaction.h"

#include "dovenabledisableobjectoperation.h"
#include "dovfileactions.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

EnableDisableNodeAction::EnableDisableNodeAction(DovNetworkNode* node, QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("enDis"), parent)
{
  if (DovDoc* doc = node ? node->document() : nullptr) {
    m_superDoc = doc->parent();
    m_documentTitle = doc->title();
    m_nodeId = node->id();
  }
  setCheckable(true);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericEnableDisable));
  setIconVisibleInMenu(true);
  updateState();
}

DovNetworkNode* EnableDisableNodeAction::node() const
{
  DovDoc* doc = m_superDoc ? m_superDoc->document(m_documentTitle) : nullptr;
  return doc ? dynamic_cast<DovNetworkNode*>(doc->nodeWithID(m_nodeId)) : nullptr;
}

void EnableDisableNodeAction::updateState()
{
  DovNetworkNode* target = node();
  if (!target)
    return;
  const bool enabled = target->isEnabled();
  setText(enabled ? tr("Disable '%1'").arg(target->displayName())
                  : tr("Enable '%1'").arg(target->displayName()));
  setCheckedSilently(!enabled);
  dovfileactions::setEnabledIfChanged(this, target->canBeEnabled());
}

void EnableDisableNodeAction::onToggled(bool)
{
  DovNetworkNode* target = node();
  if (!target)
    return;
  const bool enabled = target->isEnabled();
  (new DovEnableDisableObjectOperation(target->document(), target->id(), !enabled))
      ->execute(enabled ? tr("Disable Objects") : tr("Enable Objects"), false);
  updateState();
}
