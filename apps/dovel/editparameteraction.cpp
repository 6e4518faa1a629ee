/*
 * Chooses the editor for one parameter of an owner. An editable parameter goes to the dataset form
 * if it belongs to a dataset and its name has a known prefix, otherwise to the owner's own editor.
 * If the owner refuses to edit it, the object behind the owner is opened instead.
 */
#include "editparameteraction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"

#include <QWidget>

EditParameterAction::EditParameterAction(DovDoc* document, DovParameterOwner* owner,
                                         const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Edit Parameter Value..."), QStringLiteral("EditParameter"), parent),
      m_owner(owner), m_parameterName(parameterName), m_document(document)
{
  updateState();
}

void EditParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void EditParameterAction::onTriggered()
{
  // The lock is tested again, as it may have changed since the last updateState.
  if (objectcommands::currentCanvasLocked() || !m_owner)
    return;
  if (m_owner->canEditParameter(m_parameterName)) {
    // Dataset and fan-out parameters are edited in the dataset's own form.
    static const char* const datasetPrefixes[] = {"SourceDataset_", "DestDataset_", "FANOUT_EXPRESSION",
                                                  "FANOUT_GROUP"};
    if (auto* dataset = dynamic_cast<DatasetMgr*>(m_owner)) {
      // Names match by their start: "DestDataset_X" opens the dataset form, while "FANOUT_DIR"
      // matches no prefix and falls through to the single parameter editor.
      for (const char* prefix : datasetPrefixes)
        if (m_parameterName.startsWith(QLatin1String(prefix))) {
          DovDialogEditor editor(DovApp::dialogParent());
          editor.editDatasetParameters(dataset, m_parameterName);
          return;
        }
    }
    DovDialogEditor editor(DovApp::dialogParent());
    m_owner->editParameter(&editor, m_parameterName);
    return;
  }
  // A node that does not edit single parameters opens its own editor.
  if (auto* object = dynamic_cast<DovObject*>(m_owner)) {
    // Looked up by id, so an object the document does not find, or a null document, opens nothing.
    DovObject* found = m_document ? m_document->objectWithID(object->id()) : nullptr;
    if (found) {
      DovDialogEditor editor(DovApp::dialogParent());
      found->edit(&editor);
    }
  }
}
