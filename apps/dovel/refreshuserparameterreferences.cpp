/*
 * Works in two passes, first copying names and values out of the form, then announcing each
 * through the manager.
 */
#include "refreshuserparameterreferences.h"

#include "dovparameters.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

void refreshUserParameterReferences(GlobalParameterMgr* manager)
{
  if (!manager)
    return;
  ui::param::model::Form* form = manager->getQuery(UserParameterKind);
  if (!form)
    return;
  // Names and values first: the form is rebuilt by the manager's calls.
  QList<QPair<QString, QString>> values;
  // Parameters that can't be found or have an empty value are left out.
  for (const QString& name : form->parameterNames())
    if (const ui::param::model::Parameter* p = form->parameterByName(name))
      if (!p->value().isEmpty())
        values.append({name, p->value()});
  for (const auto& [name, value] : std::as_const(values)) {
    // Both value arguments are the same, because the value itself hasn't changed.
    manager->parameterValueChanged(name, value, value);
    manager->rebuildParameterPropertyReferences(name);
  }
}
