#include "deleteunreferencedpublishedparametersoperation.h"

DeleteUnreferencedPublishedParametersOperation::DeleteUnreferencedPublishedParametersOperation(DovDoc* doc)
    : DovDocOperation<DovDoc>(doc)
{}

DeleteUnreferencedPublishedParametersOperation::~DeleteUnreferencedPublishedParametersOperation() = default;

QStringList DeleteUnreferencedPublishedParametersOperation::removedNames() const
{
  QStringList names;
  for (const Removed& r : m_removed)
    names << r.record.name;
  return names;
}

void DeleteUnreferencedPublishedParametersOperation::doIt(DovDoc* doc)
{
  m_removed.clear();
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m)
    return;
  for (;;) {
    const QStringList names = m->getUnreferencedParameters();
    if (names.isEmpty())
      break;
    for (const QString& name : names) {
      const QList<GlobalParameterRecord> records = m->records();
      for (int i = 0; i < records.size(); ++i) {
        if (records[i].name == name) {
          m_removed.append({records[i], i});
          break;
        }
      }
      m->deleteParameter(name);
    }
  }
}

void DeleteUnreferencedPublishedParametersOperation::undoIt(DovDoc* doc)
{
  GlobalParameterMgr* m = doc->globalParameterMgr();
  if (!m || m_removed.isEmpty())
    return;
  // Last removed first, each at the position it had when it was removed.
  QList<GlobalParameterRecord> records = m->records();
  for (auto it = m_removed.crbegin(); it != m_removed.crend(); ++it) {
    const int at = (it->position >= 0 && it->position <= records.size()) ? it->position : records.size();
    records.insert(at, it->record);
  }
  m->setRecords(records);
  // A value change reported once so views refresh.
  m->setParameterValue(m_removed.first().record.name, m_removed.first().record.value, true);
  m_removed.clear();
}
