/*
 * Puts the server's value in place of one parameter's local value through an override operation,
 * which makes it undoable. The value is looked up when the action is triggered, not when the menu
 * is built.
 */
#include "deploymentparameterdeletelocaloverrideaction.h"

#include "deploymentparameteroverrideoperation.h"

DeploymentParameterDeleteLocalOverrideAction::DeploymentParameterDeleteLocalOverrideAction(
    DovDoc* document, const QString& parameterName, QObject* parent)
    : DeploymentParameterLocalValueAction(
          tr("&Delete Local Value"), QStringLiteral("deployParamDeleteOverride"), document,
          tr("Revert a value back to what is set on Vessen"),
          tr("Removes a local override on parameter \"%1\", which will not affect the deployment value "
             "configured on Vessen")
              .replace(QLatin1String("%1"), parameterName),
          parent),
      m_parameterName(parameterName)
{}

void DeploymentParameterDeleteLocalOverrideAction::onTriggered()
{
  // No result means that the document or the parameter is gone. An empty server value is still a
  // result, and the operation then runs with an empty string.
  const std::optional<QString> value = serverValue(m_document, m_parameterName);
  if (!value)
    return;
  (new DeploymentParameterOverrideOperation(m_document, m_parameterName, *value))
      ->execute(tr("Delete value override on deployment parameter \"%1\"")
                    .replace(QLatin1String("%1"), m_parameterName));
}
