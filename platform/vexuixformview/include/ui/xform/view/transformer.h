#pragma once
// Views of one transformer's parameter form, shared by the parameter editor
// and the programs' panels.

class QVEXQueryView;
class TransformerCfg;
namespace ui::param::model {
class Form;
}

namespace ui::xform::view {

class Transformer
{
public:
  // The widget view of a transformer's form (the view owns the form);
  // formContext 0 for a dialog, 1 for a docked panel.
  static QVEXQueryView* createFormView(ui::param::model::Form* form, const TransformerCfg* definition,
                                       int formContext = 0);
};

} // namespace ui::xform::view
