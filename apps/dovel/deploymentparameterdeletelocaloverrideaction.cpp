#include "deploymentparameterdeletelocaloverrideaction.h"

#include "deploymentparameteroverrideoperation.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

DeploymentParameterDeleteLocalOverrideAction::DeploymentParameterDeleteLocalOverrideAction(
    DovDoc* document, const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Delete Local Value"), QStringLiteral("deployParamDeleteOverride"),
                                  parent),
      m_document(document), m_parameterName(parameterName)
{
  setToolTip(tr("Revert a value back to what is set on Vessen"));
  setStatusTip(tr("Removes a local override on parameter \"%1\", which will not affect the deployment value "
                  "configured on Vessen")
                   .replace(QLatin1String("%1"), parameterName));
}

std::optional<QString> DeploymentParameterDeleteLocalOverrideAction::serverValue(DovDoc* document,
                                                                                 const QString& parameterName)
{
  GlobalParameterMgr* parameters = document ? document->globalParameterMgr() : nullptr;
  ui::param::model::Form* form = parameters ? parameters->getQuery(DeploymentParameterKind) : nullptr;
  const ui::param::model::Parameter* parameter = form ? form->parameterByName(parameterName, false) : nullptr;
  if (!parameter)
    return std::nullopt;
  const auto& definition = parameter->definition();
  return definition.defaultValue ? definition.defaultValue->toString() : QString();
}

bool DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(DovDoc* document,
                                                                 const QString& parameterName)
{
  GlobalParameterMgr* parameters = document ? document->globalParameterMgr() : nullptr;
  ui::param::model::Form* form = parameters ? parameters->getQuery(DeploymentParameterKind) : nullptr;
  const ui::param::model::Parameter* parameter = form ? form->parameterByName(parameterName, false) : nullptr;
  if (!parameter)
    return false;
  const auto& definition = parameter->definition();
  return QVariant(parameter->value()) != (definition.defaultValue ? *definition.defaultValue : QVariant());
}

void DeploymentParameterDeleteLocalOverrideAction::updateState() {}

void DeploymentParameterDeleteLocalOverrideAction::onTriggered()
{
  const std::optional<QString> value = serverValue(m_document, m_parameterName);
  if (!value)
    return;
  (new DeploymentParameterOverrideOperation(m_document, m_parameterName, *value))
      ->execute(tr("Delete value override on deployment parameter \"%1\"")
                    .replace(QLatin1String("%1"), m_parameterName));
}
