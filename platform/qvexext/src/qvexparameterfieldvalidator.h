#pragma once
// The validator of one form field: checks the field's current value with
// the field's own rules and the extra validators a caller added. A hidden
// or switched-off field is valid.

#include "ui/param/model/validator.h"

#include <QPointer>

class QVEXParameter;

class QVEXParameterFieldValidator : public ui::param::model::Validator
{
public:
  explicit QVEXParameterFieldValidator(QVEXParameter* field);

  void validate() override;

private:
  QPointer<QVEXParameter> m_field;
};
