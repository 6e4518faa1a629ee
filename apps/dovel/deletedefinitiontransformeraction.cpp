/*
 * Passes a request to delete a transformer definition on to the shared utilities object, with the
 * name and embedded flag fixed at construction. The enabled state follows the lock of the current
 * canvas.
 */
#include "deletedefinitiontransformeraction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "qvextgutilities.h"

#include "transformercfg.h"

// A definition of kind 2 counts as embedded; a null definition counts as not embedded.
DeleteDefinitionTransformerAction::DeleteDefinitionTransformerAction(const QString& name,
                                                                     const TransformerCfg* definition,
                                                                     QObject* parent)
    : DeleteDefinitionTransformerAction(name, definition && definition->kind() == 2, parent)
{}

DeleteDefinitionTransformerAction::DeleteDefinitionTransformerAction(const QString& name, bool embedded,
                                                                     QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Delete Definition..."), QStringLiteral("DeleteTransformerDefinition"),
                                  parent),
      m_name(name), m_embedded(embedded)
{
  updateState();
}

void DeleteDefinitionTransformerAction::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  // Only a locked current canvas disables the action; with no main window or tab widget it stays
  // enabled.
  setEnabled(!(window && window->tabWidget() && window->tabWidget()->isCurrentCanvasLocked()));
}

void DeleteDefinitionTransformerAction::onTriggered()
{
  QVEXTgUtilities::instance()->deleteTransformerDefinition(m_name, m_embedded);
}
