/*
 * Ties the enabled state of a widget to a validator or a set of validated fields. The state is set
 * at construction and again at each validityChanged; the object is a child of the widget and goes
 * with it.
 */
#include "qvexext/qvexenablewhenvalid.h"

#include "ui/param/model/validatefields.h"
#include "ui/param/model/validator.h"

QVEXEnableWhenValid::QVEXEnableWhenValid(QWidget* widget, ui::param::model::ValidateFields* fields)
    : QObject(widget), m_widget(widget), m_fields(fields)
{
  if (fields)
    connect(fields, &ui::param::model::ValidateFields::validityChanged, this, &QVEXEnableWhenValid::update);
  update();
}

QVEXEnableWhenValid::QVEXEnableWhenValid(QWidget* widget, ui::param::model::Validator* validator)
    : QObject(widget), m_widget(widget), m_validator(validator)
{
  if (validator)
    connect(validator, &ui::param::model::Validator::validityChanged, this, &QVEXEnableWhenValid::update);
  update();
}

void QVEXEnableWhenValid::update()
{
  if (!m_widget)
    return;
  // With neither source set, the widget counts as valid and is enabled.
  bool valid = true;
  if (m_fields)
    valid = m_fields->isValid();
  else if (m_validator)
    valid = m_validator->isValid();
  m_widget->setEnabled(valid);
}
