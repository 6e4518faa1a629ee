#pragma once
// The undo step of the transformer properties pane: the pane's values before
// and after one edit, name included, written back into the pane.

#include "vxttransformerpropertiesstate.h"

#include "qvexext/qvexapplicationoperation.h"

class VxtTransformerProperties;

class VxtTransformerPropertiesOperation : public QVEXApplicationOperation
{
public:
  VxtTransformerPropertiesOperation(VxtTransformerProperties* pane,
                                    const VxtTransformerPropertiesState& before);
  void setOldState(const VxtTransformerPropertiesState& state) { old_ = state; }
  void setNewState(const VxtTransformerPropertiesState& state) { new_ = state; }
  const VxtTransformerPropertiesState& oldState() const { return old_; }
  void captureNewState();
  // The pane shows something else than the state before.
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  void apply(const VxtTransformerPropertiesState& state);
  VxtTransformerProperties* pane_;
  VxtTransformerPropertiesState old_, new_;
};
