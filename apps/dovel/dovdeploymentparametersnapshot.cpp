/*
 * Works as three steps over one shared entry list: capture fills it, dropUnreferenced takes
 * parameters out of the manager and prunes the list, and restore writes the remaining entries
 * back. Capture has to run before the removal, since values and positions can be read only while
 * the parameters still exist. Each step looks the manager up anew and does nothing when there is
 * none.
 */
#include "dovdeploymentparametersnapshot.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <QSet>
#include <QVariant>

DovDeploymentParameterSnapshot::DovDeploymentParameterSnapshot(DovSuperDoc* superDoc,
                                                               const QString& documentTitle)
    : m_superDoc(superDoc), m_title(documentTitle)
{}

DovDeploymentParameterSnapshot::~DovDeploymentParameterSnapshot() = default;

GlobalParameterMgr* DovDeploymentParameterSnapshot::manager() const
{
  if (!m_superDoc)
    return nullptr;
  DovDoc* doc = m_superDoc->document(m_title);
  return doc ? doc->globalParameterMgr() : nullptr;
}

bool DovDeploymentParameterSnapshot::isMissingDeploymentParameter(GlobalParameterMgr* manager,
                                                                  const QString& name)
{
  // Parameters of another kind are never reported as missing, and neither is anything when there
  // is no manager.
  if (!manager || manager->getParameterKind(name) != DeploymentParameterKind)
    return false;
  DovDoc* doc = manager->document();
  DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
  DovSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
  // With no delegate there is no server list to find the name in, so the parameter counts as
  // missing.
  if (!delegate)
    return true;
  const auto server = delegate->connectedServerInfo();
  for (const ui::param::def::ParamHolder& holder : server.second)
    if (holder.parameter().name == name)
      return false;
  return true;
}

void DovDeploymentParameterSnapshot::capture()
{
  GlobalParameterMgr* m = manager();
  if (!m)
    return;
  const QList<GlobalParameterRecord> all = m->records();
  for (int i = 0; i < all.size(); ++i) {
    const GlobalParameterRecord& r = all[i];
    if (r.isGroup || r.kind != DeploymentParameterKind || !isMissingDeploymentParameter(m, r.name))
      continue;
    Entry e;
    e.record.name = r.name;
    e.record.local = true;
    // The value is kept only when it differs from the definition's default;
    // a definition without a default always keeps it.
    const QVariant defaultValue = r.defaultValue.isEmpty() ? QVariant() : QVariant(r.defaultValue);
    if (QVariant(r.value) != defaultValue)
      e.record.value = r.value;
    e.full = r;
    // The index counts all records, groups and other kinds included, because restore inserts into
    // that same full list.
    e.position = i;
    m_entries.append(e);
  }
}

void DovDeploymentParameterSnapshot::dropUnreferenced()
{
  GlobalParameterMgr* m = manager();
  if (!m)
    return;
  const QStringList list = m->getParameters(DeploymentParameterKind);
  if (list.isEmpty())
    return;
  const QSet<QString> names(list.begin(), list.end());
  for (int i = 0; i < m_entries.size();) {
    const QString& name = m_entries[i].record.name;
    // An entry is forgotten only if the manager still has the parameter and declines to remove it.
    // A name already gone from the manager keeps its entry, so restore will add it.
    if (names.contains(name) && !m->removeUnreferencedParameter(name)) {
      m_entries.removeAt(i);
      // The next entry has moved into slot i, so the index must not advance here.
      continue;
    }
    ++i;
  }
}

void DovDeploymentParameterSnapshot::restore()
{
  GlobalParameterMgr* m = manager();
  if (!m)
    return;
  for (const Entry& e : m_entries) {
    const bool added = m->addOrUpdateDeploymentParameter(e.record, true);
    if (!added)
      continue;
    // The manager appended a bare record: put the whole captured record back
    // at its old position so the workspace is exactly as before.
    QList<GlobalParameterRecord> records = m->records();
    for (int i = 0; i < records.size(); ++i) {
      if (records[i].name == e.record.name) {
        records.removeAt(i);
        break;
      }
    }
    // Entries come back in ascending position, so earlier ones are in place when a later index is
    // used. With A, B, C, D and B (1) and D (3) removed, A, C becomes A, B, C and then A, B, C, D.
    // A position beyond the end of a shortened list falls back to appending.
    const int at = (e.position >= 0 && e.position <= records.size()) ? e.position : records.size();
    records.insert(at, e.full);
    m->setRecords(records);
  }
}

QList<DeploymentParameterStruct> DovDeploymentParameterSnapshot::records() const
{
  QList<DeploymentParameterStruct> list;
  for (const Entry& e : m_entries)
    list << e.record;
  return list;
}
