#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <optional>

class VxtUpgradePropertiesWidget;

class VxtUpgradePropertiesOperation : public QVEXApplicationOperation
{
public:
  VxtUpgradePropertiesOperation(VxtUpgradePropertiesWidget* pane,
                                const std::optional<ui::xform::def::UpgradeData>& before);
  void setOldState(const std::optional<ui::xform::def::UpgradeData>& data) { old_ = data; }
  void setNewState(const std::optional<ui::xform::def::UpgradeData>& data) { new_ = data; }
  const std::optional<ui::xform::def::UpgradeData>& oldState() const { return old_; }
  void captureNewState();
  bool hasChanges() const;
  void redo() override;
  void undo() override;

private:
  void apply(const std::optional<ui::xform::def::UpgradeData>& data);
  VxtUpgradePropertiesWidget* pane_;
  std::optional<ui::xform::def::UpgradeData> old_;
  std::optional<ui::xform::def::UpgradeData> new_;
};
