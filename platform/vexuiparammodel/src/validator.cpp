/*
 * Holds a validity and a message; the first result is always signalled, even if it equals the
 * initial validity, and later ones only on change.
 */
#include "ui/param/model/validator.h"

namespace ui::param::model {

Validator::Validator(QObject* parent) : QObject(parent) {}

void Validator::validate()
{
  message_.clear();
  setValid(true);
}

void Validator::setValid(bool valid)
{
  const bool wasIdle = idle_;
  idle_ = false;
  if (valid_ == valid && !wasIdle)
    return;
  const bool changed = valid_ != valid;
  valid_ = valid;
  if (changed || wasIdle)
    emit validityChanged(valid_);
}

} // namespace ui::param::model
