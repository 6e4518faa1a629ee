/*
 * Replaces one parameter's local value and restores the former one on undo. The former state is
 * captured in the constructor, so the operation must be created before the value changes.
 */
#include "deploymentparameteroverrideoperation.h"

DeploymentParameterOverrideOperation::DeploymentParameterOverrideOperation(DovDoc* doc, const QString& name,
                                                                           const QString& newValue)
    : DovDocOperation<DovDoc>(doc), m_name(name), m_newValue(newValue)
{
  if (GlobalParameterMgr* m = doc ? doc->globalParameterMgr() : nullptr) {
    m_oldValue = m->parameterValue(name, UnpackResolved);
    // The stored override is taken from the manager's records because m_oldValue cannot tell an
    // unset override from a set one. It stays empty when no record has the name.
    for (const GlobalParameterRecord& record : m->records())
      if (record.name == name)
        m_oldOverride = record.localOverride;
  }
}

DeploymentParameterOverrideOperation::~DeploymentParameterOverrideOperation() = default;

void DeploymentParameterOverrideOperation::doIt(DovDoc* doc)
{
  if (GlobalParameterMgr* m = doc->globalParameterMgr())
    m->setDeploymentParameterOverride(m_name, m_newValue);
}

void DeploymentParameterOverrideOperation::undoIt(DovDoc* doc)
{
  if (GlobalParameterMgr* m = doc->globalParameterMgr())
    m->setDeploymentParameterOverride(m_name, m_oldOverride);
}
