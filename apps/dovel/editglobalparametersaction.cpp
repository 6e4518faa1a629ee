/*
 * Edits the values of a document's user parameters in one form and writes the difference back.
 * onTriggered prepares the form definition, records the current values, runs the dialog and passes
 * both sets of values to apply. There they are reduced to what changed, and one operation is
 * executed for the whole form. Nothing is written when the dialog is rejected or no value differs.
 */
#include "editglobalparametersaction.h"

#include "dovapp.h"
#include "dovmultiparametereditoperation.h"
#include "globalparameteruicontext.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "qvexext/qvexguibuildertestdlg.h"
#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "vexuicore/valuetypes.h"

namespace {

// Every parameter editable and free of the form-building state of its
// last use; groups' members follow their group.
void prepareForEditing(QList<ui::param::def::ParamHolder>& holders, QStringList& order)
{
  for (ui::param::def::ParamHolder& holder : holders) {
    ui::param::def::Parameter& parameter = holder.parameter();
    parameter.presentationFlagA = false;
    parameter.presentationFlagB = true;
    ui::param::def::clearDynamicProperties(parameter);
    // A group's name comes before its members: a group G holding A and B, followed by C, gives G,
    // A, B, C.
    order.append(parameter.name);
    if (auto* group = std::get_if<ui::param::def::GroupSettings>(&parameter.settings))
      prepareForEditing(group->members, order);
  }
}

} // namespace

EditGlobalParametersAction::EditGlobalParametersAction(GlobalParameterMgr* parameters,
                                                       const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Edit User Parameter Default Values..."),
                                  QStringLiteral("EditGlobalParametersAction"), parent),
      m_parameters(parameters), m_parameterName(parameterName)
{
  setToolTip(tr("Edits the default values for user parameters"));
  setStatusTip(tr("Edits the default values for user parameters"));
  updateState();
}

void EditGlobalParametersAction::updateState()
{
  // The manager is tested first, so a null one is not asked for its parameters.
  objectcommands::setEnabledIfChanged(this, m_parameters &&
                                                !m_parameters->getParameters(UserParameterKind).isEmpty() &&
                                                !objectcommands::currentCanvasLocked());
}

// Example: old values A=1, B=2, C=3 and form values A=5, B=2, D=9. A is a change, B is dropped as
// equal, D is ignored because no old value was recorded, and C is written back as 3. The operation
// gets old values A=1, C=3 and new values A=5, C=3, with A alone marked as changed.
bool EditGlobalParametersAction::apply(const QHash<QString, QString>& oldValues,
                                       const QHash<QString, QString>& formValues) const
{
  QHash<QString, QString> olds = oldValues;
  QHash<QString, QString> news;
  QHash<QString, int> changed;
  for (auto it = formValues.cbegin(); it != formValues.cend(); ++it) {
    const auto old = olds.constFind(it.key());
    if (old != olds.cend() && old.value() != it.value() && it.value() != ui::core::Core::kInactiveString) {
      news.insert(it.key(), it.value());
      changed.insert(it.key(), 1);
    } else {
      // Dropped from the old values as well, since the loop below would otherwise write the name
      // back. An inactive value ends here, so that parameter is left alone.
      olds.remove(it.key());
    }
  }
  // A recorded parameter the form did not give back keeps its value: it is
  // written unchanged rather than cleared.
  for (auto it = olds.cbegin(); it != olds.cend(); ++it)
    if (!news.contains(it.key()))
      news.insert(it.key(), it.value());
  // Tested on the changed names and not on the new values, which may hold parameters that are
  // merely written back.
  if (changed.isEmpty())
    return false;
  (new DovMultiParameterEditOperation(m_parameters->document(), m_parameters, olds, news, changed, false))
      ->execute(text().remove(QLatin1String("...")).remove(QLatin1Char('&')));
  return true;
}

void EditGlobalParametersAction::onTriggered()
{
  if (objectcommands::currentCanvasLocked() || !m_parameters)
    return;
  GlobalParameterUIContext context({}, m_parameters, QString());
  ui::param::def::Form definition = m_parameters->getQuery(UserParameterKind)->definition();
  QStringList order;
  // Changes the definition in place, so it must run before the model form is built from it.
  prepareForEditing(definition.parameters, order);
  ui::param::model::Form form(definition, &context);
  QHash<QString, QString> oldValues;
  QHash<QString, QString> values;
  for (const QString& name : order) {
    // Groups get no recorded value, so apply ignores them even if the form returns one.
    if (m_parameters->getIsGroupParameter(name))
      continue;
    const QString value = m_parameters->parameterValue(name, 0);
    oldValues.insert(name, value);
    values.insert(name, value);
  }
  form.setValues(values);

  QVEXGuiBuilderTestDlg dialog(&form, false, QString(), DovApp::dialogParent());
  dialog.setWindowTitle(tr("Edit User Parameter Defaults"));
  if (!m_parameterName.isEmpty())
    dialog.setOpenedFor(m_parameterName);
  if (dialog.exec() != QDialog::Accepted)
    return;
  apply(oldValues, form.toDict(false));
}
