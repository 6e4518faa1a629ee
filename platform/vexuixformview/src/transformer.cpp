#include "ui/xform/view/transformer.h"

#include "qvexext/qvexqueryview.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"

namespace ui::xform::view {

QVEXQueryView* Transformer::createFormView(ui::param::model::Form* form, const TransformerCfg* definition,
                                           int formContext)
{
  if (!form)
    return nullptr;
  auto* view = new QVEXQueryView(form);
  view->setObjectName(QStringLiteral("TransformerFormView"));
  view->isPanel = formContext == 1;
  if (definition && form->title().isEmpty())
    form->setTitle(definition->displayName());
  return view;
}

} // namespace ui::xform::view
