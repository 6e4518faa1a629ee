/*
 * Deletes the named user parameters as one command, unless the document has gone or no names were
 * given. The action is enabled while the current canvas is not locked.
 */
#include "deleteuserparameteraction.h"

#include "deletemultipleparameteroperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"
#include "objectcommandstate.h"

#include "dovdoc.h"

DeleteUserParameterAction::DeleteUserParameterAction(DovDoc* document, const QStringList& userParameterNames,
                                                     QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Delete"), QStringLiteral("DeleteUserParameter"), parent),
      m_names(userParameterNames), m_document(document)
{
  updateState();
}

void DeleteUserParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void DeleteUserParameterAction::onTriggered()
{
  if (!m_document || m_names.isEmpty())
    return;
  auto* operation = new DeleteMultipleParameterOperation(m_document, m_names);
  // Parameters that were referenced only by the deleted ones go too, as part of the same
  // operation.
  operation->addExtraOperation(new DeleteUnreferencedPublishedParametersOperation(m_document));
  operation->execute(tr("Delete User Parameter"));
}
