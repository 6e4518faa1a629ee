#include "modifyfeaturetypelistaction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovparameters.h"

#include <QWidget>

ModifyFeatureTypeListAction::ModifyFeatureTypeListAction(DovDoc* document, DovParameterOwner* owner,
                                                         const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Modify Feature Types List..."),
                                  QStringLiteral("ModifyFeatureTypeList"), parent),
      m_owner(owner), m_parameterName(parameterName), m_document(document)
{
  updateState();
}

void ModifyFeatureTypeListAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void ModifyFeatureTypeListAction::onTriggered()
{
  auto* dataset = dynamic_cast<DatasetMgr*>(m_owner);
  if (!dataset)
    return;
  // The editor records its change as one history entry.
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editFeatureTypesToRead(dataset);
}
