/*
 * Narrows what the builder can see to the dialog's edited form and, once a parameter name is set,
 * to what precedes that parameter. The dialog supplies the form and the created deployment
 * parameters; the base classes supply the rest. The filtered form is rebuilt in a mutable member
 * on each call that needs it.
 */
#include "qvexuserparametermgrcontext.h"

#include "qvexuserparametermgr.h"

#include <QSet>
#include <functional>

QVEXUserParameterMgrContext::QVEXUserParameterMgrContext(QVEXUserParameterMgr* manager)
    : GlobalParameterUIContext({}, manager->parameterManager(), QString()), m_manager(manager)
{}

QVEXUserParameterMgrContext::~QVEXUserParameterMgrContext() = default;

// The pointer refers either to the live edited form or to m_filteredForm, which the next filtered
// call overwrites, so it should not be kept.
const ui::param::def::Form* QVEXUserParameterMgrContext::getUserParameterForm() const
{
  const ui::param::def::Form& edited = m_manager->editedForm();
  if (parameterName().isEmpty())
    return &edited;
  m_filteredForm = ui::param::def::Form();
  m_filteredForm.title = edited.title;
  m_filteredForm.parameters = edited.parameters;
  // From the selected parameter on (pre-order), everything is left out.
  QSet<QString> later;
  // Once the selected name has been met, later is no longer empty and every name visited after it
  // is added. For A, G{B, C}, D with B selected, later becomes {B, C, D}, and the pruned form is
  // A, G{}. G stays because it is visited before its members.
  std::function<void(const QList<ui::param::def::ParamHolder>&)> collect =
      [&](const QList<ui::param::def::ParamHolder>& list) {
        for (const ui::param::def::ParamHolder& holder : list) {
          const ui::param::def::Parameter& p = holder.parameter();
          if (!later.isEmpty() || p.name == parameterName())
            later.insert(p.name);
          if (const auto* group = std::get_if<ui::param::def::GroupSettings>(&p.settings))
            collect(group->members);
        }
      };
  collect(m_filteredForm.parameters);
  // The selected name is not in the form, so nothing is cut off.
  if (later.isEmpty())
    return &m_filteredForm;
  // Removal comes before the descent, so a dropped group goes with its members and only surviving
  // groups are searched.
  std::function<void(QList<ui::param::def::ParamHolder>&)> prune =
      [&](QList<ui::param::def::ParamHolder>& list) {
        list.removeIf(
            [&](const ui::param::def::ParamHolder& h) { return later.contains(h.parameter().name); });
        for (ui::param::def::ParamHolder& holder : list)
          if (auto* group = std::get_if<ui::param::def::GroupSettings>(&holder.parameter().settings))
            prune(group->members);
      };
  prune(m_filteredForm.parameters);
  return &m_filteredForm;
}

QStringList QVEXUserParameterMgrContext::getDeploymentParameterNames() const
{
  // The set removes names known to both sources; the resulting list has no defined order.
  QSet<QString> names;
  for (const QString& name : BasicDovelUIContext::getDeploymentParameterNames())
    names.insert(name);
  for (const QString& name : m_manager->controllerParameterList())
    names.insert(name);
  return QStringList(names.cbegin(), names.cend());
}

bool QVEXUserParameterMgrContext::getAttributeList(const QString& name,
                                                   const ui::param::def::Parameter& parameter,
                                                   QList<vxw::AttributeDef>& out) const
{
  // With a parameter selected, its name replaces the one asked for.
  return GlobalParameterUIContext::getAttributeList(parameterName().isEmpty() ? name : parameterName(),
                                                    parameter, out);
}
