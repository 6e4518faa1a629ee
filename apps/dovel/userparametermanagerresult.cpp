/*
 * Compares the document's user parameters with the edited form and sorts the differences into
 * deletions, survivors, additions and definition changes. compute works in stages that build on
 * one another: the survivors are settled first, the walk through the form then uses them to tell
 * new parameters from renamed ones, and the definition comparison runs over the survivors last.
 * check passes the changed definitions and the names freed by deletion on to the name test.
 */
#include "userparametermanagerresult.h"

#include "publishedparameditdefinitionoperation.h"

#include "dovparameters.h"
#include "ui/param/model/form.h"

#include <QSet>
#include <functional>

namespace {
// Groups are compared by name and title: their members are records of
// their own, and the rest of a group's definition is the form's making.
bool sameDefinition(const ui::param::def::Parameter& a, const ui::param::def::Parameter& b)
{
  const bool groupA = std::holds_alternative<ui::param::def::GroupSettings>(a.settings);
  const bool groupB = std::holds_alternative<ui::param::def::GroupSettings>(b.settings);
  if (groupA || groupB)
    return groupA == groupB && a.name == b.name && a.prompt == b.prompt;
  return a.equalsExcludingGroupChildren(b);
}
} // namespace

UserParameterManagerResult UserParameterManagerResult::compute(GlobalParameterMgr* manager,
                                                               const ui::param::def::Form& edited,
                                                               const QHash<QString, QString>& renameMap)
{
  UserParameterManagerResult result;
  if (!manager)
    return result;
  QStringList oldNames;
  for (const GlobalParameterRecord& r : manager->records())
    if (r.kind == UserParameterKind)
      oldNames << r.name;
  // Names taken over by a rename. If A is deleted and B renamed to A, the form still has an A, but
  // it is the old B; this set is what makes the loop below list A as deleted and keep B -> A as
  // the survivor.
  QSet<QString> renamedTo;
  for (auto it = renameMap.cbegin(); it != renameMap.cend(); ++it)
    if (!it.value().isEmpty() && it.value() != it.key())
      renamedTo.insert(it.value());

  QHash<QString, QString> survivorOf; // old -> current
  QSet<QString> currentNames;
  for (const QString& p : std::as_const(oldNames)) {
    const QString mapped = renameMap.value(p);
    const QString g = mapped.isEmpty() ? p : mapped;
    if (!edited.findParameterDefinition(g) || (g == p && renamedTo.contains(p))) {
      result.deleted << p;
      continue;
    }
    result.survivors.append({p, g});
    survivorOf.insert(p, g);
    currentNames.insert(g);
  }

  const QSet<QString> old(oldNames.cbegin(), oldNames.cend());
  std::function<void(const QList<ui::param::def::ParamHolder>&)> walk =
      [&](const QList<ui::param::def::ParamHolder>& list) {
        for (const ui::param::def::ParamHolder& holder : list) {
          const ui::param::def::Parameter& p = holder.parameter();
          const bool fresh = !old.contains(p.name) && !currentNames.contains(p.name);
          // The name is an old one whose owner now goes by another: after A became B, an A in the
          // form is a new parameter, although A is among the old names.
          const bool reused =
              old.contains(p.name) && survivorOf.contains(p.name) && survivorOf.value(p.name) != p.name;
          if (fresh || reused)
            result.added << p;
          if (const auto* group = std::get_if<ui::param::def::GroupSettings>(&p.settings))
            walk(group->members);
        }
      };
  walk(edited.parameters);

  ui::param::model::Form* form = manager->getQuery(UserParameterKind);
  for (const auto& [p, g] : std::as_const(result.survivors)) {
    // A copy, so that taking out dependencies on deleted parameters leaves the edited form as it
    // is.
    ui::param::def::Parameter edit = *edited.findParameterDefinition(g);
    for (const QString& gone : std::as_const(result.deleted))
      edit.removeDependenciesOnParameter(gone);
    // As the manager's form showed it to the dialog (defaults included), so
    // that a parameter left alone compares equal.
    const ui::param::def::Parameter* current = form ? form->definition().findParameterDefinition(p) : nullptr;
    if (current && !sameDefinition(*current, edit)) {
      // Appended together, so equal indexes in the two lists describe the same parameter.
      result.newDefinitions << edit;
      result.oldDefinitions << *current;
    }
  }
  return result;
}

bool UserParameterManagerResult::check(const GlobalParameterMgr* manager, QString* message) const
{
  const QSet<QString> freed(deleted.cbegin(), deleted.cend());
  return PublishedParamEditDefinitionOperation::checkNames(manager, newDefinitions, oldDefinitions, freed,
                                                           message);
}
