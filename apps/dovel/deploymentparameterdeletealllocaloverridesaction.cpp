#include "deploymentparameterdeletealllocaloverridesaction.h"

#include "deploymentparameterdeletelocaloverrideaction.h"
#include "deploymentparameteroverrideoperation.h"
#include "dovsuperdoccompoundoperation.h"

#include "dovdoc.h"

DeploymentParameterDeleteAllLocalOverridesAction::DeploymentParameterDeleteAllLocalOverridesAction(
    DovDoc* document, const QStringList& parameterNames, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Delete All Local Values"), QStringLiteral("deployParamDeleteOverride"),
                                  parent),
      m_document(document), m_parameterNames(parameterNames)
{
  setToolTip(tr("Revert all values back to what they are set on Vessen"));
  setStatusTip(
      tr("Removes all local overrides, which will not affect the deployment values configured on Vessen"));
}

void DeploymentParameterDeleteAllLocalOverridesAction::updateState() {}

void DeploymentParameterDeleteAllLocalOverridesAction::onTriggered()
{
  if (!m_document)
    return;
  auto* compound = new DovSuperDocCompoundOperation(m_document->parent());
  for (const QString& name : std::as_const(m_parameterNames))
    if (const std::optional<QString> value =
            DeploymentParameterDeleteLocalOverrideAction::serverValue(m_document, name))
      compound->addOperation(new DeploymentParameterOverrideOperation(m_document, name, *value));
  if (compound->operationCount() == 0) {
    delete compound;
    return;
  }
  compound->execute(tr("Delete all deployment parameter value overrides"));
}
