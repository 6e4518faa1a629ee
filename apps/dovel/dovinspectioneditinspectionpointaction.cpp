/*
 * Finds the one selected connection that has a breakpoint and hands it to EditBreakpointAction.
 * editableConnection decides both whether the action is enabled and what a trigger edits, so the
 * two follow the same rule.
 */
#include "dovinspectioneditinspectionpointaction.h"

#include "breakpointselection.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "editbreakpointaction.h"

DovInspectionEditInspectionPointAction::DovInspectionEditInspectionPointAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Edi&t Breakpoint..."), dovconst::kActInspectionEditInspectionPoint,
                                  parent)
{
  setToolTip(tr("Edit Breakpoint"));
  setStatusTip(tr("Edit breakpoint properties"));
  updateState();
}

DovObjectID DovInspectionEditInspectionPointAction::editableConnection(DovCanvas* canvas) const
{
  if (!canvas)
    return 0;
  const QList<const DovObjProps*> selected = canvas->selectedObjects();
  // The size is tested first because first() must not be called on an empty list. Two selected
  // connections give 0 even if both have a breakpoint.
  if (selected.size() != 1 || !selected.first() ||
      !(selected.first()->objectType() & DovObjProps::FeatureLink) ||
      !selected.first()->property(DovObjProps::PropHasBreakpoint).toBool())
    return 0;
  return selected.first()->objectId();
}

void DovInspectionEditInspectionPointAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, editableConnection(breakpointselection::canvasFor(this)) != 0);
}

void DovInspectionEditInspectionPointAction::onTriggered()
{
  DovCanvas* canvas = breakpointselection::canvasFor(this);
  const DovObjectID id = editableConnection(canvas);
  if (!id)
    return;
  // The helper action lives on the stack without a parent and is destroyed on return.
  EditBreakpointAction edit(canvas, id, nullptr);
  edit.onTriggered();
}
