/*
 * Works out a one-step move from the manager's record order, counting as siblings only records
 * with the same group and kind.
 */
#include "userparametermovelocation.h"

#include "dovparameters.h"

bool getMoveLocation(const GlobalParameterMgr& parameters, const QString& name, bool up, QString& group,
                     QString& insertAfter)
{
  const QList<GlobalParameterRecord> records = parameters.records();
  QString ownGroup;
  int kind = -1;
  for (const GlobalParameterRecord& record : records)
    if (record.name == name) {
      ownGroup = record.group;
      kind = record.kind;
    }
  if (kind < 0)
    return false;
  QStringList siblings;
  for (const GlobalParameterRecord& record : records)
    if (record.group == ownGroup && record.kind == kind)
      siblings.append(record.name);
  const qsizetype index = siblings.indexOf(name);
  if (up ? index <= 0 : index >= siblings.size() - 1)
    return false;
  group = ownGroup;
  // The result names the parameter to follow, not an index. In A, B, C, D, moving C up gives A,
  // moving B up gives an empty name, and moving B down gives C.
  insertAfter = up ? (index >= 2 ? siblings.at(index - 2) : QString()) : siblings.at(index + 1);
  return true;
}
