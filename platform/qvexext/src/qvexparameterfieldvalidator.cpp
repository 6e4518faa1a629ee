/*
 * Runs a field's checks from its own rules outwards and stops at the first failure, whose message
 * becomes the validator's.
 */
#include "qvexparameterfieldvalidator.h"

#include "qvexext/qvexparameter.h"
#include "ui/param/model/parameter.h"

QVEXParameterFieldValidator::QVEXParameterFieldValidator(QVEXParameter* field)
    : ui::param::model::Validator(field), m_field(field)
{}

void QVEXParameterFieldValidator::validate()
{
  QString message;
  bool valid = true;
  // The guarded pointer turns null once the field is destroyed, and a missing field counts as
  // inactive.
  QVEXParameter* field = m_field;
  ui::param::model::Parameter* parameter = field ? field->parameter() : nullptr;
  const bool inactive =
      !field || !parameter || parameter->hidden() || !field->isEnabled() || field->isReadOnly();
  if (!inactive) {
    const QString value = field->editorValue();
    valid = field->check(value, message);
    if (valid && field->m_valueCheck)
      valid = field->m_valueCheck(value, message);
    if (valid) {
      for (const auto& extra : std::as_const(field->m_extraValidators)) {
        // An idle extra validator has no say, whatever its last result was.
        if (extra && !extra->isIdle() && !extra->isValid()) {
          valid = false;
          message = extra->message();
          break;
        }
      }
    }
  }
  // A check may write a message and still pass, so the text is dropped for a valid value. It is
  // set before the state, so code that reacts to setValid finds the matching message.
  setMessage(valid ? QString() : message);
  setValid(valid);
}
