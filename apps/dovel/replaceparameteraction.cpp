/*
 * Collects the places that refer to a parameter when the action is built, and on trigger rewrites
 * their values through one compound operation. The new name is m_presetReplacement if set,
 * otherwise the choice made in a dialog. updateState and onTriggered both rely on the reference
 * list gathered at construction, which is not read again later. rewriteReferences does the text
 * substitution and touches no member, so it can be used without an action.
 */
#include "replaceparameteraction.h"

#include "deploymentparameteraddoperation.h"
#include "dovapp.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "objectcommandstate.h"
#include "selectfromparameterlistdialog.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "vexuicore/safetextdocument.h"

ReplaceParameterAction::ReplaceParameterAction(DovDoc* document, int parameterKind,
                                               const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(parameterKind == DeploymentParameterKind
                                      ? tr("Re&place...")
                                      : tr("Re&place with Deployment Parameter..."),
                                  QStringLiteral("replaceParameter"), parent),
      m_document(document), m_parameters(document ? document->globalParameterMgr() : nullptr),
      m_parameterKind(parameterKind), m_parameterName(parameterName)
{
  // Without a document there is no manager and m_references stays empty, which disables the action
  // and makes onTriggered return at its first test.
  if (m_parameters)
    m_references = m_parameters->getOwners(parameterName);
  const QString tip = parameterKind == DeploymentParameterKind
                          ? tr("Replace parameter \"%1\"")
                          : tr("Replace parameter \"%1\" with a deployment parameter");
  // Qt displays a tool tip that looks like rich text as markup, so the text holding the
  // parameter's name goes through plainToolTip first.
  setToolTip(ui::core::plainToolTip(QString(tip).replace(QLatin1String("%1"), parameterName)));
  setStatusTip(tr("Replace all occurrences of \"%1\" with another parameter")
                   .replace(QLatin1String("%1"), parameterName));
  updateState();
}

void ReplaceParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this,
                                      !objectcommands::currentCanvasLocked() && !m_references.isEmpty());
}

QString ReplaceParameterAction::rewriteReferences(const QString& value, const QString& from,
                                                  const QString& to)
{
  // The whole form, closing bracket included, so that a longer name that
  // begins with `from` stays as it is.
  static const char* const forms[] = {"$(%0)", "VEX_MacroValues<openbracket><apos>%0<apos><closebracket>",
                                      "VEX_MacroValues<openparen>%0<closeparen>"};
  QString result = value;
  // The forms are applied one after another to the same result, so a value that mixes them has all
  // of them rewritten.
  for (const char* form : forms) {
    const QString pattern = QString::fromLatin1(form);
    // The name is put into the form twice, once for the search text and once for the new text.
    // With from "IN" and to "OUT", "$(IN)/$(INPUT)" becomes "$(OUT)/$(INPUT)", while "$(in)" stays
    // because case counts.
    result.replace(QString(pattern).replace(QLatin1String("%0"), from),
                   QString(pattern).replace(QLatin1String("%0"), to), Qt::CaseSensitive);
  }
  return result;
}

void ReplaceParameterAction::onTriggered()
{
  if (m_references.isEmpty() || !m_parameters)
    return;
  QString replacement = m_presetReplacement;
  if (replacement.isEmpty()) {
    // A deployment parameter may be replaced by one of three kinds, any other parameter by a
    // deployment parameter alone, which matches the two menu texts chosen in the constructor.
    const QList<int> kinds = m_parameterKind == DeploymentParameterKind
                                 ? QList<int>{DeploymentParameterKind, 1, UserParameterKind}
                                 : QList<int>{DeploymentParameterKind};
    SelectFromParameterListDialog dialog(
        kinds, tr("Replace Parameter '%1'").replace(QLatin1String("%1"), m_parameterName),
        tr("Replace '%0' with:").replace(QLatin1String("%0"), m_parameterName), QString(), m_parameters,
        &replacement, DovApp::dialogParent());
    // Nothing has been built yet at this point, so cancelling leaves neither a change nor an
    // unused compound.
    if (dialog.exec() != QDialog::Accepted)
      return;
  }
  // Replacing a parameter by itself would only make edits whose old and new values are equal.
  if (replacement.isEmpty() || replacement == QLatin1String("-----") || replacement == m_parameterName)
    return;
  // Built on the super document because each reference carries its own document. The possible
  // parameter addition is put in ahead of the edits, so the new name is known before a value
  // refers to it.
  auto* compound = new DovSuperDocCompoundOperation(m_document->parent());
  // A deployment parameter just made on the server: the workspace takes it
  // in with the replacement, so no reference is left dangling, and it keeps
  // the replaced parameter's value locally, so the workspace reads the same.
  if (m_parameters->getParameterKind(replacement) < 0)
    compound->addOperation(new DeploymentParameterAddOperation(
        m_document, {replacement}, {{replacement, m_parameters->parameterValue(m_parameterName, 0)}}));
  for (const DovParameterOwnerEntry& reference : m_references) {
    if (!reference.owner)
      continue;
    // Read at trigger time, not at construction, so a value edited in between is what gets
    // rewritten. The same text also goes into the edit operation as the value before the change.
    const QString value = reference.owner->parameterValue(reference.parameterName, 0);
    compound->addOperation(
        new DovParameterEditOperation(reference.document, reference.owner, reference.parameterName, value,
                                      rewriteReferences(value, m_parameterName, replacement), true));
  }
  compound->execute(tr("Replace Parameter '%0' with '%1'")
                        .replace(QLatin1String("%0"), m_parameterName)
                        .replace(QLatin1String("%1"), replacement));
}
