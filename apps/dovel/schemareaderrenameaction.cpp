/*
 * Hands the reader's keyword to whichever document controller is active at the moment of
 * triggering, while the enabled state follows the current canvas's lock.
 */
#include "schemareaderrenameaction.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "objectcommandstate.h"

SchemaReaderRenameAction::SchemaReaderRenameAction(DovMainDoc* mainDoc, const QString& keyword,
                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Rename..."), QStringLiteral("SchemaReaderRename"), parent),
      m_mainDoc(mainDoc), m_keyword(keyword)
{
  updateState();
}

void SchemaReaderRenameAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void SchemaReaderRenameAction::onTriggered()
{
  // The controller is looked up here and not stored; without one, or without a document, nothing
  // happens.
  if (DocumentController* controller = DovApp::activeDocumentController(); controller && m_mainDoc)
    controller->renameDataset(m_mainDoc, m_keyword);
}
