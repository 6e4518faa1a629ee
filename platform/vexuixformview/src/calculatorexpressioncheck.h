#pragma once
// The Calculator's expression lines as its dialog checks them: a line
// "name = value" is refused with the ":=" form that sets the attribute.

#include "ui/param/model/stringvalidator.h"

namespace ui::xform::view {

class CalculatorExpressionCheck : public ui::param::model::StringValidateFunc
{
public:
  bool validate(const QString& text, QString& message) const override;
};

} // namespace ui::xform::view
