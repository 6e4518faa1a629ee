#pragma once
// Creates the field of a parameter by its GUI type; an unknown type is
// edited as text.

class QWidget;
class QVEXParameter;

namespace ui::param::model {
class Parameter;
}

class QVEXParameterFactory
{
public:
  static QVEXParameter* createParameter(ui::param::model::Parameter* parameter, QWidget* parent);
};
