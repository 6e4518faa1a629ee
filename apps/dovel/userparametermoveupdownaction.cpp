/*
 * Moves one user parameter a single place by running a move operation whose target getMoveLocation
 * works out. The target is computed when the action is triggered, not when it is built, so it
 * reflects the order at that moment. The enabled state follows only the canvas lock.
 */
#include "userparametermoveupdownaction.h"

#include "globalparametermoveoperation.h"
#include "objectcommandstate.h"
#include "userparametermovelocation.h"

#include "dovdoc.h"
#include "dovparameters.h"

UserParameterMoveUpDownAction::UserParameterMoveUpDownAction(DovDoc* document,
                                                             const QString& userParameterName, bool up,
                                                             QObject* parent)
    : QVEXAbstractTriggeredAction(up ? tr("&Move Up") : tr("&Move Down"),
                                  QStringLiteral("UserParameterMoveUpDown"), parent),
      m_userParameterName(userParameterName), m_document(document), m_up(up)
{
  updateState();
}

void UserParameterMoveUpDownAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void UserParameterMoveUpDownAction::onTriggered()
{
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  QString group;
  QString after;
  // Already first or last, or no longer known: the command ends without an operation, as
  // updateState does not look at the position.
  if (!parameters || !getMoveLocation(*parameters, m_userParameterName, m_up, group, after))
    return;
  const QString text = m_up ? tr("Move User Parameter '%0' Up") : tr("Move User Parameter '%0' Down");
  (new GlobalParameterMoveOperation(m_document, m_userParameterName, group, after))
      ->execute(QString(text).replace(QLatin1String("%0"), m_userParameterName));
}
