/*
 * Forwards a triggered delete to the delegate of the document's parent, and does nothing when the
 * document, its parent or the delegate is missing.
 */
#include "schemareaderdeleteaction.h"

#include "objectcommandstate.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

SchemaReaderDeleteAction::SchemaReaderDeleteAction(DovMainDoc* mainDoc, const QString& keyword,
                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Delete"), QStringLiteral("SchemaReaderDelete"), parent),
      m_mainDoc(mainDoc), m_keyword(keyword)
{
  updateState();
}

void SchemaReaderDeleteAction::updateState()
{
  // The enabled state depends only on the current canvas's lock, so it has to be refreshed when
  // that changes; the constructor sets the first value.
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void SchemaReaderDeleteAction::onTriggered()
{
  DovSuperDoc* superDoc = m_mainDoc ? m_mainDoc->parent() : nullptr;
  if (DovSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr)
    delegate->deleteDataset(m_mainDoc, m_keyword, true, true);
}
