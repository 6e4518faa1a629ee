/*
 * Carries one edit of the upgrade pane as two optional values, the state before and the state
 * after, and writes either back through setProperties() on undo and redo.
 */
#include "vxtupgradepropertiesoperation.h"

#include "vxteditorwindow.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoperationsupport.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"
#include "vxtupgradepropertieswidget.h"

VxtUpgradePropertiesOperation::VxtUpgradePropertiesOperation(
    VxtUpgradePropertiesWidget* pane, const std::optional<ui::xform::def::UpgradeData>& before)
    : pane_(pane), old_(before)
{}

// Until this or setNewState() runs, new_ is empty and redo() would clear the pane.
void VxtUpgradePropertiesOperation::captureNewState() { new_ = pane_->collectProperties(); }

bool VxtUpgradePropertiesOperation::hasChanges() const
{
  // No data and default data compare equal, so an untouched empty pane is no change.
  const ui::xform::def::UpgradeData now = pane_->collectProperties().value_or(ui::xform::def::UpgradeData());
  return now != old_.value_or(ui::xform::def::UpgradeData());
}

void VxtUpgradePropertiesOperation::apply(const std::optional<ui::xform::def::UpgradeData>& data)
{
  pane_->setProperties(data);
  VxtOperationSupport::showDock(QStringLiteral("UpgradeProperties"));
}

void VxtUpgradePropertiesOperation::redo() { apply(new_); }

void VxtUpgradePropertiesOperation::undo() { apply(old_); }
