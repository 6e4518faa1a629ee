/*
 * Ties a menu action to one dataset keyword; the constructor sets label and state, and a trigger
 * passes the keyword to the active document's controller.
 */
#include "renamedatasetaction.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "objectcommandstate.h"

#include "dovmaindoc.h"

RenameDatasetAction::RenameDatasetAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent)
    : QVEXAbstractTriggeredAction(mainDoc && mainDoc->isReader(keyword) ? tr("&Rename Reader...")
                                                                        : tr("&Rename Writer..."),
                                  QStringLiteral("RenameDataset"), parent),
      m_mainDoc(mainDoc), m_keyword(keyword)
{
  updateState();
}

void RenameDatasetAction::updateState()
{
  // A locked canvas, a null document or a dataset that can't be renamed disables the action.
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked() && m_mainDoc &&
                                                m_mainDoc->canRenameDataset(m_keyword));
}

void RenameDatasetAction::onTriggered()
{
  // Does nothing when there is no active controller or no document.
  if (DocumentController* controller = DovApp::activeDocumentController(); controller && m_mainDoc)
    controller->renameDataset(m_mainDoc, m_keyword);
}
