/*
 * Lets a parameter owner open its title in a dialog editor that lives for one trigger, and
 * disables the command while the current canvas is locked.
 */
#include "editdocumentpropertiesaction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovparameters.h"

EditDocumentPropertiesAction::EditDocumentPropertiesAction(DovParameterOwner* owner, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Edit..."), QStringLiteral("EditMetaData"), parent), m_owner(owner)
{
  updateState();
}

void EditDocumentPropertiesAction::updateState()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  // Without a main window or tab widget there is no lock to respect, so the command stays enabled.
  dovfileactions::setEnabledIfChanged(this, !view || !view->isCurrentCanvasLocked());
}

void EditDocumentPropertiesAction::onTriggered()
{
  if (!m_owner)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  m_owner->editParameter(&editor, QStringLiteral("TITLE"));
}
