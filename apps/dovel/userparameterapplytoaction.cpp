/*
 * Links owner parameters to one user parameter, or unlinks them, through a selection dialog.
 * onTriggered gathers the candidates, preselects the ones already linked, and hands the list with
 * the user's choice to apply, which puts the edits into one compound operation. Dialog entries are
 * matched back to candidates by their display text. The candidates hold raw owner pointers, so
 * onTriggered collects them afresh each time.
 */
#include "userparameterapplytoaction.h"

#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "objectcommandstate.h"
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "ui/param/def/parameter.h"
#include "vexuicore/text.h"

UserParameterApplyToAction::UserParameterApplyToAction(DovDoc* document, const QString& userParameterName,
                                                       QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Apply to..."), QStringLiteral("UserParameterApplyTo"), parent),
      m_userParameterName(userParameterName), m_document(document)
{
  updateState();
}

void UserParameterApplyToAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

QList<UserParameterApplyToAction::Candidate> UserParameterApplyToAction::candidates() const
{
  QList<Candidate> result;
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!parameters)
    return result;
  for (DovParameterOwner* owner : m_document->parameterOwners()) {
    if (!owner || !owner->globalParameterMgr())
      continue;
    for (const QString& name : owner->parameterNames()) {
      if (!owner->includesParameter(name) || !owner->canLinkParameter(name))
        continue;
      const std::optional<ui::param::def::Parameter> definition = owner->parameterDefinition(name);
      if (!definition)
        continue;
      Candidate candidate;
      candidate.text = owner->displayName() + QStringLiteral(" - ") + ui::core::noPrompt(definition->prompt);
      candidate.owner = owner;
      candidate.parameterName = name;
      QString referenced;
      // Being a reference is not enough: a parameter that refers to some other user parameter is
      // offered but counts as not linked.
      candidate.linked = parameters->getIsParameterReference(owner->parameterValue(name, 0), &referenced) &&
                         referenced == m_userParameterName;
      result.append(candidate);
    }
  }
  return result;
}

// Expects a live document with a parameter manager; onTriggered checks both before it calls this.
void UserParameterApplyToAction::apply(const QList<Candidate>& candidates, const QStringList& chosen) const
{
  GlobalParameterMgr* parameters = m_document->globalParameterMgr();
  auto* compound = new DovSuperDocCompoundOperation(m_document->parent());
  const QString reference = parameters->getParameterReference(m_userParameterName);
  for (const QString& text : chosen)
    for (const Candidate& candidate : candidates)
      if (candidate.text == text) {
        compound->addOperation(new DovParameterEditOperation(
            m_document, candidate.owner, candidate.parameterName,
            candidate.owner->parameterValue(candidate.parameterName, 0), reference, false));
        break;
      }
  // A linked entry left out of the choice is unlinked by writing the user parameter's value in
  // place of the reference, so the owner keeps a value of its own. With A and B linked and only B
  // and C chosen, the loop above writes the reference to B and C, and this one writes the value to
  // A.
  for (const Candidate& candidate : candidates) {
    if (!candidate.linked || chosen.contains(candidate.text))
      continue;
    const QString current = candidate.owner->parameterValue(candidate.parameterName, 0);
    const QString value = parameters->parameterValue(parameters->getParameterName(current), 2);
    compound->addOperation(new DovParameterEditOperation(m_document, candidate.owner, candidate.parameterName,
                                                         current, value, false));
  }
  compound->execute(tr("Apply Parameter"));
}

void UserParameterApplyToAction::onTriggered()
{
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!parameters || parameters->getParameterKind(m_userParameterName) < 0)
    return;
  const QList<Candidate> found = candidates();
  if (found.isEmpty())
    return;
  QStringList texts;
  QStringList selected;
  for (const Candidate& candidate : found) {
    texts.append(candidate.text);
    if (candidate.linked)
      selected.append(candidate.text);
  }
  // The list goes in as the preselection and comes back as the choice; a false result ends here,
  // before any edit is made.
  if (!runSelectionDialog(tr("Apply Parameter"), texts, selected, QStringLiteral("dov_pp_apply_to")))
    return;
  apply(found, selected);
}
