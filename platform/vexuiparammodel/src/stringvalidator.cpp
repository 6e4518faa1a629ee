/*
 * Validates text that is either set directly or read from a property of another object.
 * StringValidator follows the property's notify signal and runs validateText() on the current
 * text; SingleStringValidator adds the empty-text rule and an optional check function, such as the
 * file name check.
 */
#include "ui/param/model/stringvalidator.h"

#include <QMetaProperty>

namespace ui::param::model {

// Looks at the text only, not at the disk. The extension may be given with or without its dot:
// "csv" accepts "DATA.CSV".
bool FileValidateFunc::validate(const QString& text, QString& message) const
{
  const QString path = text.trimmed();
  if (path.isEmpty()) {
    message += QStringLiteral("A file name is required.");
    return false;
  }
  if (!extension_.isEmpty()) {
    const QString ext = extension_.startsWith(QLatin1Char('.')) ? extension_ : QLatin1Char('.') + extension_;
    if (!path.endsWith(ext, Qt::CaseInsensitive)) {
      message += QStringLiteral("The file name must end with \"%1\".").arg(ext);
      return false;
    }
  }
  return true;
}

StringValidator::StringValidator(QObject* parent) : Validator(parent) {}

void StringValidator::setSource(QObject* source, const QByteArray& property)
{
  // Drops the old source's connections first, so that it can no longer trigger a validation.
  if (source_)
    disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  property_ = property;
  if (!source)
    return;
  const QMetaObject* meta = source->metaObject();
  const int index = meta->indexOfProperty(property.constData());
  if (index >= 0) {
    const QMetaProperty p = meta->property(index);
    // A property without a notify signal is read only when validate() is called. The slot is
    // looked up by its exact signature.
    if (p.hasNotifySignal())
      connect(source, p.notifySignal(), this,
              metaObject()->method(metaObject()->indexOfSlot("sourceChanged()")));
  }
}

QString StringValidator::text() const
{
  return source_ ? source_->property(property_.constData()).toString() : QString();
}

void StringValidator::validate()
{
  QString message;
  const bool valid = validateText(text(), message);
  // Set before the validity, so a listener to the validity signal finds the matching message.
  setMessage(valid ? QString() : message);
  setValid(valid);
}

bool StringValidator::validateText(const QString&, QString&) const { return true; }

void StringValidator::sourceChanged() { validate(); }

SingleStringValidator::SingleStringValidator(QObject* parent) : StringValidator(parent) {}

SingleStringValidator::~SingleStringValidator() = default;

void SingleStringValidator::setFunction(StringValidateFunc* function)
{
  // Takes ownership and deletes the previous function.
  function_.reset(function);
  // An idle validator has no result yet; configuring it must not produce one.
  if (!isIdle())
    validate();
}

void SingleStringValidator::setOptions(int options)
{
  options_ = options;
  if (!isIdle())
    validate();
}

void SingleStringValidator::setText(const QString& text)
{
  text_ = text;
  // From here on the set text, even an empty one, takes precedence over the source.
  hasText_ = true;
  validate();
}

QString SingleStringValidator::text() const
{
  return hasText_ || !source() ? text_ : StringValidator::text();
}

bool SingleStringValidator::validateText(const QString& text, QString& message) const
{
  // The function never sees empty text, but it does see blanks: FileValidateFunc trims "  " and
  // rejects it.
  if (text.isEmpty()) {
    if (options_ & kEmptyIsValid)
      return true;
    message += QStringLiteral("A value is required.");
    return false;
  }
  return function_ ? function_->validate(text, message) : true;
}

} // namespace ui::param::model
