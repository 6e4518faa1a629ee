/*
 * Lists and looks up the parameters of a form, descending into groups at any depth. Both walks
 * visit a group before its members, so names come out in that order, repeated ones included.
 */
#include "ui/param/def/form.h"

namespace ui::param::def {

namespace {

void collectNames(const QList<ParamHolder>& parameters, QStringList& names)
{
  for (const ParamHolder& holder : parameters) {
    names << holder.parameter().name;
    collectNames(holder.parameter().groupMembers(), names);
  }
}

// The first match in walk order wins, and null means the name is absent. The pointer leads into
// the form's own data, so changes made through it change the form.
Parameter* find(QList<ParamHolder>& parameters, const QString& name)
{
  for (ParamHolder& holder : parameters) {
    if (holder.parameter().name == name)
      return &holder.parameter();
    if (auto* group = std::get_if<GroupSettings>(&holder.parameter().settings))
      if (Parameter* found = find(group->members, name))
        return found;
  }
  return nullptr;
}

} // namespace

QStringList Form::parameterNames() const
{
  QStringList names;
  collectNames(parameters, names);
  return names;
}

const Parameter* Form::findParameterDefinition(const QString& name) const
{
  return find(const_cast<QList<ParamHolder>&>(parameters), name);
}

Parameter* Form::findParameterDefinition(const QString& name) { return find(parameters, name); }

} // namespace ui::param::def
