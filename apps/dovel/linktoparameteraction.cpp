/*
 * Lets the user pick a parameter in a modal list and writes a reference to it into one parameter
 * of the owner. onTriggered() only obtains the name; link() builds and executes the edit, so a
 * caller that already knows the name can skip the dialog.
 */
#include "linktoparameteraction.h"

#include "dovapp.h"
#include "dovparametereditoperation.h"
#include "objectcommandstate.h"
#include "selectfromparameterlistdialog.h"

#include "dovdoc.h"
#include "dovparameters.h"

LinkToParameterAction::LinkToParameterAction(DovDoc* document, DovParameterOwner* owner,
                                             const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Link to a Parameter..."), QStringLiteral("LinkToParameter"), parent),
      m_owner(owner), m_parameterName(parameterName), m_document(document)
{
  updateState();
}

void LinkToParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void LinkToParameterAction::link(const QString& target) const
{
  // An empty target would produce the value "$()", so it is refused here; the name WIDTH becomes
  // "$(WIDTH)".
  if (!m_owner || !m_document || target.isEmpty())
    return;
  // Linking replaces the whole value; a user parameter the old value alone
  // referenced goes in the same step.
  (new DovParameterEditOperation(m_document, m_owner, m_parameterName,
                                 m_owner->parameterValue(m_parameterName, 0),
                                 QStringLiteral("$(") + target + QLatin1Char(')'), true))
      ->execute(tr("Link to a Parameter"));
}

void LinkToParameterAction::onTriggered()
{
  // The list is filled from the owner's parameter manager, so without one there is nothing to
  // offer.
  GlobalParameterMgr* parameters = m_owner ? m_owner->globalParameterMgr() : nullptr;
  if (!parameters)
    return;
  QString chosen;
  // The dialog hands back the pick through `chosen`, which is declared first so that it outlives
  // the dialog.
  SelectFromParameterListDialog dialog(
      {DeploymentParameterKind, 1, UserParameterKind}, tr("Link to a Parameter"), tr("Link to:"),
      QStringLiteral("dov_pp_apply_to"), parameters, &chosen, DovApp::dialogParent());
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The group separators are not parameters.
  if (chosen.isEmpty() || chosen == QLatin1String("-----"))
    return;
  link(chosen);
}
