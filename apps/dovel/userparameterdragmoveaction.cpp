/*
 * Turns one drop into a chain of move operations inside a single compound operation. onTriggered
 * goes through the dropped parameters in order, leaves out those that cannot or need not move, and
 * places each of the others behind the one moved before it, so the dropped order is kept.
 */
#include "userparameterdragmoveaction.h"

#include "dovapp.h"
#include "dovsuperdoccompoundoperation.h"
#include "globalparametermoveoperation.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

UserParameterDragMoveAction::UserParameterDragMoveAction(
    DovDoc* document, const QList<ui::param::model::userparametermime::ParameterMimeData>& dropped,
    const QString& targetGroup, const QString& insertAfter, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("UserParameterMoveAction"), parent), m_document(document),
      m_targetGroup(targetGroup), m_insertAfter(insertAfter), m_dropped(dropped)
{
  updateState();
}

void UserParameterDragMoveAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void UserParameterDragMoveAction::onTriggered()
{
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!parameters)
    return;
  auto* compound = new DovSuperDocCompoundOperation(m_document->parent());
  QString after = m_insertAfter;
  int count = 0;
  for (const auto& parameter : m_dropped) {
    const QString& name = parameter.definition.name;
    // A group dropped onto itself stays; a parameter dropped into a group of
    // its own would leave the tree, so it stays as well.
    if (name == m_targetGroup || parameters->getParameterKind(name) < 0)
      continue;
    bool intoOwnGroup = false;
    // Climbs from the target group through its parents until the top level, where the name is
    // empty, or a group with no known location. Dropping G1 into G3, where G3 lies in G2 and G2 in
    // G1, compares G3, G2 and then G1, which matches.
    for (QString group = m_targetGroup; !group.isEmpty();) {
      if (group == name) {
        intoOwnGroup = true;
        break;
      }
      QString parent;
      QString unused;
      if (!parameters->getParameterGroupLocation(group, parent, unused))
        break;
      group = parent;
    }
    // Into its own group, or after itself: it stays where it is.
    if (intoOwnGroup || name == after)
      continue;
    compound->addOperation(new GlobalParameterMoveOperation(m_document, name, m_targetGroup, after));
    // Without this each parameter would land right behind the original place: B and C dropped
    // after A would end as A, C, B.
    after = name;
    ++count;
  }
  compound->execute(tr("Move %0 User Parameters").replace(QLatin1String("%0"), QString::number(count)));
}
