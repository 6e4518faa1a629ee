/*
 * Runs the edit of a user parameter's default from the click to the history entry. onTriggered
 * first tries the dataset's own form, chosen by name prefix; otherwise it fetches the definition,
 * lets editUserParameterDefault fill a form and start values, and shows the dialog. Those start
 * values then serve a second time, as the list of further parameters the operation covers and as
 * their old values. Nothing is recorded when the dialog returns false.
 */
#include "edituserparameterdefaultaction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovmultiparametereditoperation.h"
#include "edituserparameterdefault.h"
#include "globalparameteruicontext.h"
#include "objectcommandstate.h"
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "qvexext/qvexmessagebox.h"
#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"

#include <QWidget>

EditUserParameterDefaultAction::EditUserParameterDefaultAction(DovDoc* document,
                                                               const QString& userParameterName,
                                                               const QString& linkedParameterName,
                                                               QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Edit &Value..."), QStringLiteral("EditUserParameterDefault"), parent),
      m_parameters(document ? document->globalParameterMgr() : nullptr),
      m_userParameterName(userParameterName), m_linkedParameterName(linkedParameterName), m_document(document)
{
  updateState();
}

void EditUserParameterDefaultAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void EditUserParameterDefaultAction::onTriggered()
{
  // The lock is tested again here because the enabled state dates from the last updateState.
  // m_parameters is null when the action was built without a document.
  if (objectcommands::currentCanvasLocked() || !m_parameters)
    return;
  // A user parameter that stands for a dataset is edited in the dataset's
  // own form.
  for (const char* prefix : {"SourceDataset_", "DestDataset_", "FANOUT_EXPRESSION"}) {
    // Either name may carry the prefix: the user parameter's own, or that of the parameter it was
    // reached through.
    if (!m_userParameterName.startsWith(QLatin1String(prefix)) &&
        !m_linkedParameterName.startsWith(QLatin1String(prefix)))
      continue;
    if (DatasetMgr* dataset =
            m_parameters->getDatasetManagerForParameter(m_userParameterName, m_linkedParameterName)) {
      DovDialogEditor editor(DovApp::dialogParent());
      editor.editDatasetParameters(dataset, m_linkedParameterName);
      return;
    }
    // The manager's lookup does not depend on which prefix matched, so trying the others would
    // repeat the same question. Without a dataset the parameter is edited through the general form
    // below.
    break;
  }
  const std::optional<ui::param::def::Parameter> definition =
      m_parameters->parameterDefinition(m_userParameterName);
  if (!definition) {
    // Reached through a link whose parameter has gone since: say so
    // rather than do nothing.
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("The user parameter '%1' does not exist in this workspace.").arg(m_userParameterName),
        tr("Its value cannot be edited. Link the parameter to an existing user parameter, "
           "or unlink it."),
        tr("Edit User Parameter"));
    return;
  }
  ui::param::def::Form form;
  QHash<QString, QString> currentValues;
  editUserParameterDefault(*m_parameters, m_userParameterName, form, currentValues, *definition);
  GlobalParameterUIContext context(m_parameters->attributeDefinitions(m_userParameterName), m_parameters,
                                   m_userParameterName);
  // A parameter of the deployment kind still opens in the dialog, which is told to be read-only.
  const bool readOnly = m_parameters->getParameterKind(m_userParameterName) == DeploymentParameterKind;
  QHash<QString, QString> values;
  if (!runSingleParameterDialog(form, currentValues, values, QStringLiteral("dov_pp_edit_value"), &context,
                                readOnly))
    return;

  QHash<QString, QString> oldValues;
  QHash<QString, QString> newValues;
  QHash<QString, int> flags;
  // The old value is read again with 0 as second argument, while the form's start value was read
  // with 1; the operation gets this one as the old value.
  oldValues.insert(m_userParameterName, m_parameters->parameterValue(m_userParameterName, 0));
  // A name missing from the dialog's result falls back to its old value, so it goes into the
  // operation unchanged.
  newValues.insert(m_userParameterName,
                   values.value(m_userParameterName, oldValues.value(m_userParameterName)));
  // The remaining keys are the dependencies and hidden support fields put in by
  // editUserParameterDefault. If the form started with P and C and the result holds only P, C is
  // passed with equal old and new values.
  for (auto it = currentValues.cbegin(); it != currentValues.cend(); ++it) {
    if (it.key() == m_userParameterName)
      continue;
    oldValues.insert(it.key(), it.value());
    newValues.insert(it.key(), values.value(it.key(), it.value()));
  }
  // The three maps share the same keys: each name with an old value gets a new value above and a
  // flag here.
  for (const QString& name : oldValues.keys())
    flags.insert(name, 1);
  (new DovMultiParameterEditOperation(m_document, m_parameters, oldValues, newValues, flags, true))
      ->execute(tr("Edit User Parameter Default Value"));
}
