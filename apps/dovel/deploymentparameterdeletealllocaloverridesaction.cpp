/*
 * Builds one override operation for each named parameter that still exists and runs them as one
 * compound, so a single undo brings all the local values back. The server's value is written as
 * the new local value; the override is not cleared.
 */
#include "deploymentparameterdeletealllocaloverridesaction.h"

#include "deploymentparameteroverrideoperation.h"
#include "dovsuperdoccompoundoperation.h"

#include "dovdoc.h"

DeploymentParameterDeleteAllLocalOverridesAction::DeploymentParameterDeleteAllLocalOverridesAction(
    DovDoc* document, const QStringList& parameterNames, QObject* parent)
    : DeploymentParameterLocalValueAction(
          tr("&Delete All Local Values"), QStringLiteral("deployParamDeleteOverride"), document,
          tr("Revert all values back to what they are set on Vessen"),
          tr("Removes all local overrides, which will not affect the deployment values configured on Vessen"),
          parent),
      m_parameterNames(parameterNames)
{}

void DeploymentParameterDeleteAllLocalOverridesAction::onTriggered()
{
  if (!m_document)
    return;
  auto* compound = new DovSuperDocCompoundOperation(m_document->parent());
  for (const QString& name : std::as_const(m_parameterNames))
    if (const std::optional<QString> value = serverValue(m_document, name))
      compound->addOperation(new DeploymentParameterOverrideOperation(m_document, name, *value));
  // Names that are gone add nothing. An empty compound is never executed, so it is deleted here
  // and no empty undo step appears.
  if (compound->operationCount() == 0) {
    delete compound;
    return;
  }
  compound->execute(tr("Delete all deployment parameter value overrides"));
}
