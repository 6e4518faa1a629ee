#include "globalparameterduplicateoperation.h"

GlobalParameterDuplicateOperation::GlobalParameterDuplicateOperation(DovDoc* doc, const QStringList& names,
                                                                     const QString& insertAfter)
    : DovDocOperation<DovDoc>(doc), m_insertAfter(insertAfter)
{
  if (GlobalParameterMgr* m = doc ? doc->globalParameterMgr() : nullptr)
    m_records = m->toMimeData(names);
}

GlobalParameterDuplicateOperation::GlobalParameterDuplicateOperation(DovDoc* doc,
                                                                     const QList<ParameterMimeData>& records,
                                                                     const QString& insertAfter)
    : DovDocOperation<DovDoc>(doc), m_records(records), m_insertAfter(insertAfter)
{}

GlobalParameterDuplicateOperation::~GlobalParameterDuplicateOperation() = default;

void GlobalParameterDuplicateOperation::doIt(DovDoc* doc)
{
  m_addedNames.clear();
  if (GlobalParameterMgr* m = doc->globalParameterMgr())
    m_addedNames = m->addFromMimeData(m_records, m_insertAfter);
  setNoChange(m_addedNames.isEmpty());
}

void GlobalParameterDuplicateOperation::undoIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m)
    return;
  // The copies carry their dependencies, so deleting the added names is
  // the whole undo; a general clean-up would also take parameters that were
  // unreferenced before the copy, with no way back.
  for (const QString& name : std::as_const(m_addedNames))
    m->deleteParameter(name);
  m_addedNames.clear();
}
