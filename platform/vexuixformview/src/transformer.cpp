#include "ui/xform/view/transformer.h"

#include "calculatorexpressioncheck.h"
#include "qvexext/qvexparameter.h"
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
  // A Calculator line that would compare rather than set is refused while
  // the dialog is open, not only when the workspace runs.
  if (definition && definition->name() == QLatin1String("Calculator"))
    if (QVEXParameter* expression = view->parameterNamed(QStringLiteral("EXPRESSION")))
      expression->setValueCheck([](const QString& value, QString& message) {
        return CalculatorExpressionCheck().validate(value, message);
      });
  return view;
}

} // namespace ui::xform::view
