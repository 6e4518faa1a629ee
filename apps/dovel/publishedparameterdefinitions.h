#pragma once
// What the published parameter operations read of and write back into a
// document's parameter manager beside its own calls: a parameter's stored
// definition (groups included), its definition when kept whole, and the
// exact return of a stored record.

#include "dovparameters.h"

#include "ui/param/def/parameter.h"

#include <QString>
#include <optional>

// The stored definition of a parameter or group (a group without members);
// none when the manager holds no such name.
std::optional<ui::param::def::Parameter> storedDefinition(GlobalParameterMgr* manager, const QString& name);

// The definition the manager keeps whole for the name (saved with the
// workspace), none when it reads the parameter from its line.
std::optional<ui::param::def::Parameter> keptDefinition(GlobalParameterMgr* manager, const QString& name);

// Puts a stored record back, in the group (empty: top level), at the end of
// the manager's records; when its name is taken the manager adds the
// definition under a name of its own. Answers the name used.
QString restoreRecord(GlobalParameterMgr* manager, GlobalParameterRecord record, const QString& group,
                      const ui::param::def::Parameter& definition, int scope);

// The stored state of some parameters (records and kept definitions), taken
// by name and written back under the same names: the fields of each record
// that still exists are replaced, places are left as they are.
struct PublishedParameterState
{
  QList<GlobalParameterRecord> records;
  QList<ui::param::def::Parameter> keptDefinitions;

  static PublishedParameterState capture(GlobalParameterMgr* manager, const QStringList& names);
  void restore(GlobalParameterMgr* manager) const;
};
