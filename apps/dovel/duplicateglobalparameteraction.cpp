/*
 * Copies a list of global parameters, fixed at construction, through one operation and then lets
 * the user edit the copies one after another. The operation reports which names it really added;
 * that list drives the dialogs and stays available to the caller afterwards.
 */
#include "duplicateglobalparameteraction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "globalparameterduplicateoperation.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

DuplicateGlobalParameterAction::DuplicateGlobalParameterAction(DovDoc* document,
                                                               const QStringList& userParameterNames,
                                                               QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Duplicate"), QStringLiteral("DuplicateGlobalParameters"), parent),
      m_document(document), m_names(userParameterNames)
{
  setShortcut(QKeySequence(tr("Ctrl+D")));
  updateState();
}

void DuplicateGlobalParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void DuplicateGlobalParameterAction::onTriggered()
{
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!parameters || m_names.isEmpty())
    return;
  // The guarded pointer turns null if the operation is destroyed during execute. The list of added
  // names is then empty, so no dialog opens, and no deleted object is read.
  QPointer<GlobalParameterDuplicateOperation> operation =
      new GlobalParameterDuplicateOperation(m_document, m_names, QString());
  operation->execute(tr("Duplicate Published parameters"));
  m_added = operation ? operation->addedNames() : QStringList();
  for (const QString& name : m_added) {
    DovDialogEditor editor(DovApp::dialogParent());
    if (!parameters->editParameter(&editor, name))
      break;
  }
}
