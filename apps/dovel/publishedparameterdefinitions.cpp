/*
 * Reads definitions and records out of the parameter manager and writes them back. Single lookups
 * answer an empty optional when there is no manager or no match. The state structure works on a
 * set of names: capture copies what is stored for them, and restore merges the copies into the
 * manager's current records.
 */
#include "publishedparameterdefinitions.h"

#include "ui/param/def/form.h"
#include "ui/param/model/form.h"

#include <QSet>

std::optional<ui::param::def::Parameter> storedDefinition(GlobalParameterMgr* manager, const QString& name)
{
  // A negative kind is how the manager tells that it holds no such name.
  if (!manager || manager->getParameterKind(name) < 0)
    return std::nullopt;
  if (!manager->getIsGroupParameter(name))
    if (std::optional<ui::param::def::Parameter> definition = manager->parameterDefinition(name))
      return definition;
  // Groups, and parameters stored without a line: as the manager's form shows them.
  ui::param::model::Form* form = manager->getQuery(manager->getParameterKind(name));
  const ui::param::def::Parameter* found = form ? form->definition().findParameterDefinition(name) : nullptr;
  if (!found)
    return std::nullopt;
  // A copy, because the found definition belongs to the form and must keep its members.
  ui::param::def::Parameter definition = *found;
  if (auto* group = std::get_if<ui::param::def::GroupSettings>(&definition.settings))
    group->members.clear();
  return definition;
}

std::optional<ui::param::def::Parameter> keptDefinition(GlobalParameterMgr* manager, const QString& name)
{
  if (!manager)
    return std::nullopt;
  for (const ui::param::def::Parameter& definition : manager->keptDefinitions())
    if (definition.name == name)
      return definition;
  return std::nullopt;
}

QString restoreRecord(GlobalParameterMgr* manager, GlobalParameterRecord record, const QString& group,
                      const ui::param::def::Parameter& definition, int scope)
{
  // The caller's group replaces the recorded one, since the record may go back to another place
  // than it came from.
  record.group = group;
  // Falls through to adding by definition when the record has no name or the manager refuses it.
  if (!record.name.isEmpty() && manager->addRecord(record))
    return record.name;
  return group.isEmpty()
             ? manager->addParameterToDefaultLocation(nullptr, QString(), definition, scope, nullptr)
             : manager->addGlobalParameter(nullptr, QString(), group, -1, definition, scope, nullptr);
}

PublishedParameterState PublishedParameterState::capture(GlobalParameterMgr* manager,
                                                         const QStringList& names)
{
  PublishedParameterState state;
  if (!manager)
    return state;
  // Records are copied in the manager's order, not in the order of the names; names it does not
  // hold are skipped.
  const QSet<QString> wanted(names.cbegin(), names.cend());
  for (const GlobalParameterRecord& r : manager->records())
    if (wanted.contains(r.name))
      state.records << r;
  for (const ui::param::def::Parameter& definition : manager->keptDefinitions())
    if (wanted.contains(definition.name))
      state.keptDefinitions << definition;
  return state;
}

void PublishedParameterState::restore(GlobalParameterMgr* manager) const
{
  if (!manager)
    return;
  QHash<QString, GlobalParameterRecord> byName;
  for (const GlobalParameterRecord& r : records)
    byName.insert(r.name, r);
  // Starts from the current records, so their order stays and captured names that are gone are not
  // added. With A and B captured and C and A present, C stays as it is, A gets its captured
  // fields, and B stays absent.
  QList<GlobalParameterRecord> all = manager->records();
  QList<GlobalParameterRecord> without;
  for (GlobalParameterRecord& r : all) {
    const auto it = byName.constFind(r.name);
    if (it == byName.cend()) {
      without << r;
      continue;
    }
    // The stored fields come back; the place is the one the parameter has.
    const QString group = r.group;
    // The whole record is overwritten, so the current group is saved before and put back after.
    r = *it;
    r.group = group;
  }
  // Setting the records without these names first drops the definitions
  // kept for them; the captured ones are then kept again.
  manager->setRecords(without);
  manager->setRecords(all);
  for (const ui::param::def::Parameter& definition : keptDefinitions)
    manager->setParameterDefinition(definition);
}
