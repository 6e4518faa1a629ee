#include "qvexext/qvexlineedit.h"

#include "ui/param/model/stringvalidator.h"
#include "ui/param/model/validatefields.h"
#include "ui/param/model/validator.h"

QVEXLineEdit::QVEXLineEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
  setObjectName(name);
  connect(this, &QLineEdit::textChanged, this, &QVEXLineEdit::revalidate);
}

QVEXLineEdit::QVEXLineEdit(QWidget* parent) : QVEXLineEdit(QString(), parent) {}

void QVEXLineEdit::registerValidator(ui::param::model::ValidateFields& fields)
{
  if (!validator_)
    validator_ = new ui::param::model::Validator(this);
  fields.add(validator_);
  revalidate();
}

void QVEXLineEdit::setVEXValidator(ui::param::model::Validator* validator)
{
  validator_ = validator;
  // A text validator without a source of its own checks this edit.
  if (auto* strings = qobject_cast<ui::param::model::StringValidator*>(validator);
      strings && !strings->source())
    strings->setSource(this);
  revalidate();
}

void QVEXLineEdit::revalidate()
{
  if (!validator_)
    return;
  validator_->validate();
}

bool QVEXLineEdit::isValid() const { return !validator_ || validator_->isValid(); }

QString QVEXLineEdit::validationMessage() const { return validator_ ? validator_->message() : QString(); }
