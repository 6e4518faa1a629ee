/*
 * Swaps whole property states in the pane: captureNewState() must run before redo(), which
 * otherwise applies an empty state.
 */
#include "vxttransformerpropertiesoperation.h"

#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

VxtTransformerPropertiesOperation::VxtTransformerPropertiesOperation(
    VxtTransformerProperties* pane, const VxtTransformerPropertiesState& before)
    : pane_(pane), old_(before)
{}

void VxtTransformerPropertiesOperation::captureNewState() { new_ = pane_->state(); }

bool VxtTransformerPropertiesOperation::hasChanges() const { return pane_->state() != old_; }

void VxtTransformerPropertiesOperation::apply(const VxtTransformerPropertiesState& state)
{
  // setState() also rebases the pane's pending edit. It comes first because the banner text is
  // read from the pane; without a window only the pane is updated.
  pane_->setState(state);
  if (VxtEditorWindow* window = VxtEditorWindow::instance()) {
    window->portList()->setBannerText(pane_->fullName());
    window->showTransformerProperties();
  }
}

void VxtTransformerPropertiesOperation::redo() { apply(new_); }

void VxtTransformerPropertiesOperation::undo() { apply(old_); }
