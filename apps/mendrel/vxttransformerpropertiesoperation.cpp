#include "vxttransformerpropertiesoperation.h"

#include "vxteditorwindow.h"
#include "vxtportconfig.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

VxtTransformerPropertiesOperation::VxtTransformerPropertiesOperation(
    VxtTransformerProperties* pane, const QStringList& aliases, const QStringList& categories,
    const QStringList& comments, const std::optional<ui::xform::def::DecorationInfo>& decoration)
    : pane_(pane), old_{aliases, categories, comments, decoration}
{}

void VxtTransformerPropertiesOperation::setOldState(
    const QStringList& aliases, const QStringList& categories, const QStringList& comments,
    const std::optional<ui::xform::def::DecorationInfo>& decoration)
{
  old_ = {aliases, categories, comments, decoration};
}

void VxtTransformerPropertiesOperation::setNewState(
    const QStringList& aliases, const QStringList& categories, const QStringList& comments,
    const std::optional<ui::xform::def::DecorationInfo>& decoration)
{
  new_ = {aliases, categories, comments, decoration};
}

void VxtTransformerPropertiesOperation::captureNewState()
{
  setNewState(pane_->aliases(), pane_->categories(), pane_->commentLines(), pane_->decoration());
}

bool VxtTransformerPropertiesOperation::hasChanges() const
{
  return pane_->aliases() != old_.aliases || pane_->categories() != old_.categories ||
         pane_->commentLines() != old_.comments || pane_->decoration() != old_.decoration;
}

void VxtTransformerPropertiesOperation::apply(const State& state)
{
  pane_->setProperties(state.aliases, state.categories, state.comments, state.decoration);
  if (VxtEditorWindow* window = VxtEditorWindow::instance())
    window->showTransformerProperties();
}

void VxtTransformerPropertiesOperation::redo() { apply(new_); }

void VxtTransformerPropertiesOperation::undo() { apply(old_); }
