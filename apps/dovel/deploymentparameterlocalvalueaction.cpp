/*
 * Looks up a deployment parameter by name and compares its value with the default in its
 * definition, which stands for the server's value. The lookups are static and take the document,
 * so they work without an action object. The derived actions use them each time they are triggered
 * and keep no parameter pointer.
 */
#include "deploymentparameterlocalvalueaction.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

DeploymentParameterLocalValueAction::DeploymentParameterLocalValueAction(const QString& text,
                                                                         const QString& id, DovDoc* document,
                                                                         const QString& toolTip,
                                                                         const QString& statusTip,
                                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(text, id, parent), m_document(document)
{
  setToolTip(toolTip);
  setStatusTip(statusTip);
}

const ui::param::model::Parameter*
DeploymentParameterLocalValueAction::deploymentParameter(DovDoc* document, const QString& parameterName)
{
  // Each step passes a null on, so callers may give a null document and need to test just the
  // result.
  GlobalParameterMgr* parameters = document ? document->globalParameterMgr() : nullptr;
  ui::param::model::Form* form = parameters ? parameters->getQuery(DeploymentParameterKind) : nullptr;
  return form ? form->parameterByName(parameterName, false) : nullptr;
}

std::optional<QString> DeploymentParameterLocalValueAction::serverValue(DovDoc* document,
                                                                        const QString& parameterName)
{
  const ui::param::model::Parameter* parameter = deploymentParameter(document, parameterName);
  // No result means the parameter is gone; a parameter without a default gives an empty string.
  // The delete actions skip the first and write the second.
  if (!parameter)
    return std::nullopt;
  const auto& definition = parameter->definition();
  return definition.defaultValue ? definition.defaultValue->toString() : QString();
}

bool DeploymentParameterLocalValueAction::hasLocalValue(DovDoc* document, const QString& parameterName)
{
  const ui::param::model::Parameter* parameter = deploymentParameter(document, parameterName);
  if (!parameter)
    return false;
  const auto& definition = parameter->definition();
  // Without a default the value is compared with an invalid variant, not with the empty string
  // that serverValue returns.
  return QVariant(parameter->value()) != (definition.defaultValue ? *definition.defaultValue : QVariant());
}
