#include "unlinkparameteraction.h"

#include "dovparametereditoperation.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"

UnlinkParameterAction::UnlinkParameterAction(DovDoc* document, DovParameterOwner* owner,
                                             const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Unlink from User Parameter"), QStringLiteral("UnlinkParameter"),
                                  parent),
      m_owner(owner), m_parameterName(parameterName), m_document(document)
{
  updateState();
}

void UnlinkParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void UnlinkParameterAction::onTriggered()
{
  GlobalParameterMgr* parameters = m_owner ? m_owner->globalParameterMgr() : nullptr;
  if (!parameters || !m_document)
    return;
  const QString oldValue = m_owner->parameterValue(m_parameterName, 0);
  QString referenced;
  if (!parameters->getIsParameterReference(oldValue, &referenced))
    return;
  const QString newValue = parameters->parameterValue(referenced, 2);
  (new DovParameterEditOperation(m_document, m_owner, m_parameterName, oldValue, newValue, true))
      ->execute(tr("Unlink from User Parameter"));
}
