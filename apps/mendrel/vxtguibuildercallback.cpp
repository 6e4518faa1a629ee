#include "vxtguibuildercallback.h"

#include "vxteditorwindow.h"

bool VxtGuiBuilderCallback::isParameterInUse(const QString&) const { return false; }

QString VxtGuiBuilderCallback::ownerTitle() const
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  return window && !window->isStartPageShown() ? window->collectTransformer().name : QString();
}

void VxtGuiBuilderCallback::previewDefaultsEdited(ui::param::model::Form**, const ui::param::model::Form*,
                                                  const ui::param::model::Form*)
{}

QVEXApplicationOperationStack* VxtGuiBuilderCallback::operationStack()
{
  VxtEditorWindow* window = VxtEditorWindow::instance();
  return window ? window->operationStack() : nullptr;
}
