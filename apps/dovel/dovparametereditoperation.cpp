#include "dovparametereditoperation.h"

DovParameterEditOperation::DovParameterEditOperation(DovDoc* doc, DovParameterOwner* owner,
                                                     const QString& name, const QString& oldValue,
                                                     const QString& newValue, bool cleanUp)
    : DovParameterOperation(doc, owner, cleanUp), m_newValue(newValue), m_oldValue(oldValue), m_name(name)
{}

DovParameterEditOperation::DovParameterEditOperation(DovDoc* doc, DovParameterOwner* owner,
                                                     const QString& name, const QString& oldValue,
                                                     const QString& newValue,
                                                     const ParameterConditionParts& parts, bool cleanUp)
    : DovParameterOperation(doc, owner, cleanUp), m_newValue(newValue), m_oldValue(oldValue), m_parts(parts),
      m_name(name)
{}

void DovParameterEditOperation::apply(DovParameterOwner* owner)
{
  // Missing deployment parameters the new value stops referencing come back on undo.
  captureDeploymentParameters();
  owner->setParameterValue(m_name, m_newValue, true);
  if (const auto definition = owner->parameterDefinition(m_name))
    m_parts = ParameterConditionParts::fromDefinition(*definition);
}

void DovParameterEditOperation::revert(DovParameterOwner* owner)
{
  owner->setParameterValue(m_name, m_oldValue, true);
  if (!m_parts)
    return;
  auto definition = owner->parameterDefinition(m_name);
  if (!definition)
    return;
  const ui::param::def::Parameter unchanged = *definition;
  m_parts->applyTo(*definition);
  // A definition the parts leave as it was is not written: writing it would
  // turn the one read from the GUI line into a stored one.
  if (!(*definition == unchanged))
    owner->setParameterDefinition(*definition);
}
