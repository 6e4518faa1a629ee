/*
 * Combines several validators into one validity and signals only when the combined result changes.
 * A group with no members is valid.
 */
#include "ui/param/model/validatefields.h"

#include "ui/param/model/validator.h"

namespace ui::param::model {

ValidateFields::ValidateFields(QObject* parent) : QObject(parent) {}

void ValidateFields::add(Validator* validator)
{
  if (!validator || members_.contains(validator))
    return;
  members_ << validator;
  connect(validator, &Validator::validityChanged, this, &ValidateFields::update);
  // The guarded pointer is already null when destroyed() is emitted, so the null entries are the
  // ones to remove.
  connect(validator, &QObject::destroyed, this, [this] {
    members_.removeAll(nullptr);
    update();
  });
  update();
}

void ValidateFields::remove(Validator* validator)
{
  // An unknown validator returns here, leaving connections and result untouched.
  if (!members_.removeAll(validator))
    return;
  disconnect(validator, nullptr, this, nullptr);
  update();
}

bool ValidateFields::isValid() const
{
  for (const QPointer<Validator>& v : members_)
    if (v && !v->isValid())
      return false;
  return true;
}

int ValidateFields::count() const
{
  int n = 0;
  for (const QPointer<Validator>& v : members_)
    n += v ? 1 : 0;
  return n;
}

void ValidateFields::update()
{
  const bool valid = isValid();
  if (valid == valid_)
    return;
  valid_ = valid;
  emit validityChanged(valid_);
}

} // namespace ui::param::model
