/*
 * Builds the form for one user parameter's default and renames references inside parameter
 * definitions. editUserParameterDefault works on a copy of the definition: it collects the names
 * the definition refers to, then either redirects each one in the copy or backs it with a hidden
 * field. The renaming function serves that redirection and can also be called alone. Parameters
 * are appended to the form before the copy, which goes in last once its references are final.
 */
#include "edituserparameterdefault.h"

#include "dovmodelfunctions.h"
#include "dovparameters.h"
#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

using namespace ui::param::def;

void addReference(const std::optional<ParameterReference>& reference, QStringList& names)
{
  // A reference can hold something other than a name; just the QString alternative counts. Names
  // already in the list are skipped, so the caller creates one support field per name.
  if (reference)
    if (const QString* name = std::get_if<QString>(&*reference))
      if (!names.contains(*name))
        names << *name;
}

// The parameter names a definition refers to through its settings.
QStringList referencedNames(const Parameter& parameter)
{
  QStringList names;
  // Columns are parameters themselves, so the function calls itself for each and merges the
  // results without duplicates.
  if (const auto* table = std::get_if<TableSettings>(&parameter.settings))
    for (const Parameter& column : table->columns)
      for (const QString& name : referencedNames(column))
        if (!names.contains(name))
          names << name;
  if (!parameter.choiceSettings)
    return names;
  if (const auto* reader = std::get_if<ReaderValueSettings>(&parameter.choiceSettings->kind)) {
    addReference(reader->format, names);
    addReference(reader->dataset, names);
    addReference(reader->featureType, names);
    if (reader->parameters)
      for (const ParameterReference& reference : *reader->parameters)
        addReference(reference, names);
  }
  return names;
}

bool renameReference(std::optional<ParameterReference>& reference, const QString& oldName,
                     const QString& newName)
{
  // True means the reference was rewritten. An unset reference, one that holds no name and one
  // with another name are left as they are.
  if (!reference)
    return false;
  QString* name = std::get_if<QString>(&*reference);
  if (!name || *name != oldName)
    return false;
  *name = newName;
  return true;
}

} // namespace

bool renameParameterInDefinition(Parameter& parameter, const QString& oldName, const QString& newName)
{
  if (oldName == newName)
    return false;
  if (auto* table = std::get_if<TableSettings>(&parameter.settings)) {
    bool changed = false;
    // The call stands left of the || so that it runs for every column. With the operands swapped,
    // the first changed column would short-circuit the rest and leave their references under the
    // old name.
    for (Parameter& column : table->columns)
      changed = renameParameterInDefinition(column, oldName, newName) || changed;
    return changed;
  }
  if (!parameter.choiceSettings)
    return false;
  auto* reader = std::get_if<ReaderValueSettings>(&parameter.choiceSettings->kind);
  if (!reader)
    return false;
  bool changed = renameReference(reader->format, oldName, newName);
  changed = renameReference(reader->dataset, oldName, newName) || changed;
  changed = renameReference(reader->featureType, oldName, newName) || changed;
  if (reader->parameters)
    for (ParameterReference& reference : *reader->parameters) {
      // renameReference takes an optional, but the list holds plain references, so each goes
      // through a temporary and is written back only when it was renamed.
      std::optional<ParameterReference> held = reference;
      if (renameReference(held, oldName, newName)) {
        reference = *held;
        changed = true;
      }
    }
  return changed;
}

void editUserParameterDefault(GlobalParameterMgr& manager, const QString& name, Form& form,
                              QHash<QString, QString>& startValues, const Parameter& definition)
{
  // Dependencies the manager has no definition for are left out of both the form and the start
  // values.
  if (definition.choiceSettings)
    if (const auto* browser = std::get_if<DynamicObjectBrowserSettings>(&definition.choiceSettings->kind))
      if (browser->dependencies)
        for (const QString& dependency : *browser->dependencies)
          if (const std::optional<Parameter> known = manager.parameterDefinition(dependency)) {
            form.parameters << ParamHolder(*known);
            startValues.insert(dependency, manager.parameterValue(dependency, 1));
          }

  startValues.insert(name, manager.parameterValue(name, 1));
  // The copy is made visible whatever the definition's own visibility says, since it is the field
  // the user came to edit. The caller's definition stays untouched.
  Parameter copy = definition;
  VisibilityProperty shown = defaultVisibilityProperty();
  shown.state = VisibilityProperty::kShown;
  copy.visibility = shown;
  // The names come from the unchanged definition, so renaming in the copy during the loop does not
  // affect the iteration. Names the manager does not know as parameters keep their reference and
  // get no field.
  for (const QString& referenced : referencedNames(definition)) {
    if (!manager.getIsParameter(referenced))
      continue;
    const QString written = manager.parameterValue(referenced, 0);
    QString target;
    // For example, if the definition refers to A and the value written for A is a reference to B,
    // the copy refers to B afterwards and no hidden field is added for A.
    if (manager.getIsParameterReference(written, &target)) {
      // Refer straight to the parameter the referenced one stands for.
      renameParameterInDefinition(copy, referenced, target);
      continue;
    }
    Parameter support(referenced, QString(), 17, TextSettings());
    VisibilityProperty hidden = defaultVisibilityProperty();
    hidden.state = VisibilityProperty::kHidden;
    support.visibility = hidden;
    form.parameters << ParamHolder(support);
    startValues.insert(referenced, manager.parameterValue(referenced, 2));
  }
  copy = potentiallyFixFeatureTypesDefinition(copy, nullptr);
  form.parameters << ParamHolder(copy);
  form.title = QCoreApplication::translate("DovUserParameters", "Edit User Parameter ") +
               QStringLiteral(" '") + name + QLatin1Char('\'');
}
