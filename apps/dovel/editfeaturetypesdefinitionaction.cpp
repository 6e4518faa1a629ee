/*
 * Hands a named user parameter to the document's parameter manager for editing, in a dialog editor
 * that lives for one trigger; a locked current canvas disables the command.
 */
#include "editfeaturetypesdefinitionaction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"

#include <QWidget>

// The document is held as a plain pointer that is not owned, so it must outlive the action.
EditFeatureTypesDefinitionAction::EditFeatureTypesDefinitionAction(DovDoc* document,
                                                                   const QString& userParameterName,
                                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Edit Feature Types to Read Definition..."),
                                  QStringLiteral("EditFeatureTypesDefinitionAction"), parent),
      m_userParameterName(userParameterName), m_document(document)
{
  updateState();
}

void EditFeatureTypesDefinitionAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void EditFeatureTypesDefinitionAction::onTriggered()
{
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  // A null document ends here too, as it leaves the manager null.
  if (!parameters)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  parameters->editParameter(&editor, m_userParameterName);
}
