#pragma once
// What the parameter GUI builder asks of its owner: the user parameter
// manager of the authoring program and the transformer design program
// implement it.

#include <QString>

class QVEXApplicationOperationStack;
namespace ui::param::model {
class Form;
}

class QVEXGuiBuilderCallback
{
public:
  virtual ~QVEXGuiBuilderCallback();

  // Whether something outside the builder uses the parameter (asked before
  // a delete).
  virtual bool isParameterInUse(const QString& name) const = 0;
  // The title of the document or transformer that owns the parameters.
  virtual QString ownerTitle() const = 0;
  // Values entered in a preview become defaults: designed is the address of
  // the builder's live form, preview the form on which visibility is tested,
  // edited the form holding the entered values.
  virtual void previewDefaultsEdited(ui::param::model::Form** designed, const ui::param::model::Form* preview,
                                     const ui::param::model::Form* edited) = 0;
  // The stack on which the builder records its edits.
  virtual QVEXApplicationOperationStack* operationStack() = 0;
};
