/*
 * Opens the feature-type editor for a parameter owner that turns out to be a dataset manager, with
 * one operation scope around the whole edit; the enabled state follows the lock of the current
 * canvas.
 */
#include "modifyfeaturetypelistaction.h"

#include "dovapp.h"
#include "dovdoccanvasnotifier.h"
#include "dovsuperdocscopedoperation.h"
#include "objectcommandstate.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovparameters.h"

#include <QWidget>

// Owner and document are kept as bare pointers, so both must outlive the action.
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
  // Everything the edit changes is one history entry.
  DovSuperDocScopedOperation scope(DovApp::activeDocument(), m_document, tr("Modify Feature Types to Read"));
  // An owner of another class, a dataset without a main document or a notifier of another class
  // ends the trigger without an edit.
  auto* dataset = dynamic_cast<DatasetMgr*>(m_owner);
  if (dataset && dataset->mainDoc && dynamic_cast<DovDocCanvasNotifier*>(dataset->mainDoc->appNotifier()))
    DovDocCanvasNotifier::editFeatureTypesToRead(dataset, true);
}
