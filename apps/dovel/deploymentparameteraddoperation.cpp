/*
 * Creates deployment parameters as local ones in the document's parameter manager and keeps the
 * names it really created. Undo walks that list, so a parameter that existed before the operation
 * survives it. Both steps do nothing when the document has no parameter manager.
 */
#include "deploymentparameteraddoperation.h"

DeploymentParameterAddOperation::DeploymentParameterAddOperation(DovDoc* doc, const QStringList& names)
    : DovDocOperation<DovDoc>(doc), m_names(names)
{}

DeploymentParameterAddOperation::DeploymentParameterAddOperation(DovDoc* doc, const QStringList& names,
                                                                 const QHash<QString, QString>& values)
    : DovDocOperation<DovDoc>(doc), m_names(names), m_values(values)
{}

DeploymentParameterAddOperation::~DeploymentParameterAddOperation() = default;

void DeploymentParameterAddOperation::doIt(DovDoc* doc)
{
  // Starts afresh on a redo: names left from an earlier run would make undo delete parameters this
  // run had skipped.
  m_addedNames.clear();
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m)
    return;
  for (const QString& name : std::as_const(m_names)) {
    // A parameter the manager holds already keeps its value and override:
    // an update here could not be undone.
    if (m->getParameterKind(name) >= 0)
      continue;
    DeploymentParameterStruct record;
    record.name = name;
    record.local = true;
    if (m_values.contains(name))
      record.value = m_values.value(name);
    // A name the manager refuses is not recorded, so undo does not touch it.
    if (m->addOrUpdateDeploymentParameter(record, true))
      m_addedNames << name;
  }
}

void DeploymentParameterAddOperation::undoIt(DovDoc* doc)
{
  if (GlobalParameterMgr* m = doc->globalParameterMgr())
    for (const QString& name : std::as_const(m_addedNames))
      m->deleteParameter(name);
}
