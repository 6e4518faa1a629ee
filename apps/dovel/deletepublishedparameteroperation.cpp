/*
 * Deletes a published parameter after stripping references to it from the values of its owners.
 * Each redo gathers its undo data afresh: the stored record, its position and one edit per changed
 * value. Undo puts the record back first and then reverts the edits.
 */
#include "deletepublishedparameteroperation.h"

#include "dovparametereditoperation.h"

DeletePublishedParameterOperation::DeletePublishedParameterOperation(DovDoc* doc, const QString& name)
    : DovDocOperation<DovDoc>(doc), m_name(name)
{}

DeletePublishedParameterOperation::~DeletePublishedParameterOperation() = default;

void DeletePublishedParameterOperation::doIt(DovDoc* doc)
{
  m_deleted = false;
  m_valueEdits.clear();
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m || !m->getIsParameter(m_name)) {
    // Nothing to delete: no history entry.
    setNoChange(true);
    return;
  }
  setNoChange(false);
  const QList<GlobalParameterRecord> records = m->records();
  for (int i = 0; i < records.size(); ++i)
    if (records[i].name == m_name) {
      // The index is kept with the record because undo inserts it at the same place in the list.
      m_record = records[i];
      m_position = i;
      break;
    }
  // Values that referenced the parameter keep what else they held.
  const QString reference = m->getParameterReference(m_name);
  for (const DovParameterOwnerEntry& entry : m->getOwners(m_name)) {
    if (!entry.owner || entry.owner == m)
      continue;
    const QString old = entry.owner->parameterValue(entry.parameterName, 0);
    QString stripped = old;
    // Only the reference text goes: a value made of the reference followed by "/out.txt" becomes
    // "/out.txt". A value that doesn't contain it gets no edit.
    stripped.remove(reference);
    if (stripped == old)
      continue;
    auto edit = std::make_unique<DovParameterEditOperation>(
        entry.document ? entry.document : doc, entry.owner, entry.parameterName, old, stripped, false);
    edit->redo();
    m_valueEdits.push_back(std::move(edit));
  }
  m->deleteParameter(m_name);
  m_deleted = true;
}

void DeletePublishedParameterOperation::undoIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m || !m_deleted)
    return;
  QList<GlobalParameterRecord> records = m->records();
  // If the list has become shorter than the recorded position, the record goes to the end.
  const int at = (m_position >= 0 && m_position <= records.size()) ? m_position : records.size();
  records.insert(at, m_record);
  m->setRecords(records);
  // Reverted last to first, so that several edits of one value unwind to its first state.
  for (auto it = m_valueEdits.rbegin(); it != m_valueEdits.rend(); ++it)
    (*it)->undo();
  m_valueEdits.clear();
  m_deleted = false;
}
