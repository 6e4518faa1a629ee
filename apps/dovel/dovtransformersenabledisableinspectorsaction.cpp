/*
 * Enables or disables all Inspectors of the current document through one check mark, which
 * updateState() derives from the nodes and onToggled() writes back to them.
 */
#include "dovtransformersenabledisableinspectorsaction.h"

#include "dovcanvas.h"
#include "dovcurrentdocument.h"
#include "dovenabledisableobjectoperation.h"
#include "dovfileactions.h"

#include "dovdoc.h"
#include "dovnodes.h"

DovTransformersEnableDisableInspectorsAction::DovTransformersEnableDisableInspectorsAction(QObject* parent)
    : QVEXAbstractToggledAction(tr("Enable/Disable &Inspectors"),
                                QStringLiteral("TransformersEnableDisableInspectors"), parent)
{
  setCheckable(true);
  setToolTip(tr("Enable/Disable Inspectors"));
  setStatusTip(tr("Enable/Disable All Inspectors"));
  updateState();
}

void DovTransformersEnableDisableInspectorsAction::updateState()
{
  DovCanvas* canvas = dovcurrent::canvas();
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  // With three Inspectors of which one is disabled, the mark is off. Without any Inspector it is
  // on, but the action can't be used.
  bool anyInspector = false;
  bool anyDisabled = false;
  if (doc)
    for (DovTransformerNode* node : doc->transformerNodes())
      if (dovcurrent::isInspector(node)) {
        anyInspector = true;
        anyDisabled |= !node->isEnabled();
      }
  dovfileactions::setEnabledIfChanged(this, anyInspector);
  // Set silently because the mark only mirrors the document here; a normal toggle would lead to
  // onToggled() and an edit.
  setCheckedSilently(!anyDisabled);
}

void DovTransformersEnableDisableInspectorsAction::onToggled(bool checked)
{
  DovDoc* doc = dovcurrent::document();
  if (!doc)
    return;
  QList<DovObjectID> ids;
  // Only nodes not yet in the wanted state are collected, so those already there stay out of the
  // operation.
  for (DovTransformerNode* node : doc->transformerNodes())
    if (dovcurrent::isInspector(node) && node->isEnabled() != checked)
      ids << node->id();
  (new DovEnableDisableObjectOperation(doc, ids, checked))
      ->execute(checked ? tr("Enable Inspectors") : tr("Disable Inspectors"), false);
  updateState();
}
