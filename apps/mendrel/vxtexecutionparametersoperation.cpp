/*
 * Keeps an old and a new state of the execution pane, each an index and a template text, and
 * writes one of them back on undo or redo. The new state has to be captured before redo, because
 * until then its index is -1 and its text is empty.
 */
#include "vxtexecutionparametersoperation.h"

#include "vxteditorwindow.h"
#include "vxtexecutionparameters.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoperationsupport.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"

VxtExecutionParametersOperation::VxtExecutionParametersOperation(VxtExecutionParameters* pane,
                                                                 int featureHolding, const QString& text)
    : pane_(pane), oldFeatureHolding_(featureHolding), oldTemplate_(text)
{}

void VxtExecutionParametersOperation::setOldState(int featureHolding, const QString& text)
{
  oldFeatureHolding_ = featureHolding;
  oldTemplate_ = text;
}

void VxtExecutionParametersOperation::setNewState(int featureHolding, const QString& text)
{
  newFeatureHolding_ = featureHolding;
  newTemplate_ = text;
}

void VxtExecutionParametersOperation::captureNewState()
{
  setNewState(pane_->featureHoldingIndex(), pane_->templateText());
}

bool VxtExecutionParametersOperation::hasChanges() const
{
  // Compares the live pane with the old state, so it gives an answer before captureNewState has
  // run.
  return pane_->featureHoldingIndex() != oldFeatureHolding_ || pane_->templateText() != oldTemplate_;
}

void VxtExecutionParametersOperation::apply(int featureHolding, const QString& text)
{
  pane_->setFeatureHoldingIndex(featureHolding);
  pane_->replaceTemplateText(text);
  // The pane's pending edit must take the applied values as its old state, or they would look like
  // fresh user edits.
  if (VxtExecutionParametersOperation* pending = pane_->pendingOperation(); pending && pending != this)
    pending->setOldState(featureHolding, text);
  VxtOperationSupport::showDock(QStringLiteral("ExecutionParameters"));
}

void VxtExecutionParametersOperation::redo() { apply(newFeatureHolding_, newTemplate_); }

void VxtExecutionParametersOperation::undo() { apply(oldFeatureHolding_, oldTemplate_); }
