/*
 * Connects the parameter GUI builder to the design window, which is looked up at each call that
 * needs it. Without a window the title is empty and the stack is null.
 */
#include "vxtguibuildercallback.h"

#include "vxteditorwindow.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

bool VxtGuiBuilderCallback::isParameterInUse(const QString&) const { return false; }

QString VxtGuiBuilderCallback::ownerTitle() const
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  return window && !window->isStartPageShown() ? window->collectTransformer().name : QString();
}

void VxtGuiBuilderCallback::previewDefaultsEdited(ui::param::model::Form** designed,
                                                  const ui::param::model::Form* preview,
                                                  const ui::param::model::Form* edited)
{
  if (!designed || !*designed || !preview || !edited)
    return;
  // Three forms play a part here: the edited one supplies the value, the preview decides whether
  // the parameter was visible, and the designed one receives the default.
  for (const QString& name : edited->parameterNames()) {
    const ui::param::model::Parameter* shown = preview->parameterByName(name, false);
    const ui::param::model::Parameter* value = edited->parameterByName(name, false);
    // A hidden parameter's value is never a default.
    if (!shown || !value || shown->hidden() || shown->hiddenForAnyReason())
      continue;
    // A name the designed form does not contain is passed over.
    if ((*designed)->parameterByName(name, false))
      (*designed)->setDefaultValue(name, value->value());
  }
}

QVEXApplicationOperationStack* VxtGuiBuilderCallback::operationStack()
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  return window ? window->operationStack() : nullptr;
}
