#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

class VxtExecutionParameters;

class VxtExecutionParametersOperation : public QVEXApplicationOperation
{
public:
  VxtExecutionParametersOperation(VxtExecutionParameters* pane, int featureHolding, const QString& text);
  void setOldState(int featureHolding, const QString& text);
  void setNewState(int featureHolding, const QString& text);
  void captureNewState();
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  void apply(int featureHolding, const QString& text);
  VxtExecutionParameters* pane_;
  int oldFeatureHolding_;
  QString oldTemplate_;
  int newFeatureHolding_ = -1;
  QString newTemplate_;
};
