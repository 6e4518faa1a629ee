/*
 * Holds one parameter of a form: its definition, its current value as raw text, and the reasons it
 * is hidden. The raw text may carry a disclosure marker, which value() strips for callers while
 * setValue() preserves it. A change passes to the literal validator, then to the signal's
 * listeners, then to the owning form. The form pointer may be null, and a parameter then works
 * alone.
 */
#include "ui/param/model/parameter.h"

#include "ui/param/model/form.h"
#include "ui/param/model/stringvalidator.h"
#include "vexuicore/text.h"

namespace ui::param::model {

using ui::param::def::guitype::Type;

// Markers kept inside the raw value as a part of its own, separated by "%".
const QString Parameter::kDisclosureOpen = QStringLiteral("VEX_DISCLOSURE_OPEN");
const QString Parameter::kDisclosureClosed = QStringLiteral("VEX_DISCLOSURE_CLOSED");

Parameter::Parameter(const ui::param::def::Parameter& definition, Form* form)
    : QObject(form), definition_(definition), form_(form)
{
  // The default is stored directly, without signals or validation.
  if (definition_.defaultValue && !definition_.defaultValue->isNull())
    value_ = definition_.defaultValue->toString();
}

Parameter::~Parameter() = default;

QString Parameter::type() const { return definition_.guiType ? definition_.guiType->getType() : QString(); }

// The definition's name and prompt override those in the stored type. Without a stored type, one
// is parsed from the definition's printed line.
Type Parameter::guiType() const
{
  if (definition_.guiType) {
    Type t = *definition_.guiType;
    t.setName(definition_.name);
    t.setDescription(definition_.prompt);
    return t;
  }
  return Type::fromGuiLine(definition_.toGuiLine(false));
}

QString Parameter::configString() const
{
  return definition_.guiType ? definition_.guiType->getConfigToken() : QString();
}

void Parameter::setConfigString(const QString& config, bool reparse)
{
  // The form's definition changes with it, so that the form prints and
  // rebuilds with the new config (its copy keeps the group members' full
  // definitions).
  if (form_) {
    if (ui::param::def::Parameter* inForm = form_->definition_.findParameterDefinition(name())) {
      inForm->setConfigString(config, reparse);
      definition_ = *inForm;
      return;
    }
  }
  // Reached without a form, or when the form has no definition of this name; only the parameter's
  // own copy then changes.
  definition_.setConfigString(config, reparse);
}

bool Parameter::encodedOrPartsEncoded() const
{
  return definition_.encoding != ui::param::def::ParamValueEncoding::Plain;
}

QString Parameter::value() const { return getValueAsDisplayString(value_, false); }

// With "YES%VEX_DISCLOSURE_OPEN" stored in a disclosure group, setting "NO" stores
// "NO%VEX_DISCLOSURE_OPEN" and reports "NO". A new value that brings its own marker is taken as it
// is.
void Parameter::setValue(const QString& value)
{
  QString stored = value;
  // Keep the disclosure state of a disclosure group when only the on/off
  // part is set.
  if (definition_.guiType) {
    const int code = definition_.guiType->typeCode();
    const QString marker = value_.contains(kDisclosureOpen)     ? kDisclosureOpen
                           : value_.contains(kDisclosureClosed) ? kDisclosureClosed
                                                                : QString();
    if (code == Type::kActiveDisclosureGroup && !marker.isEmpty() &&
        !value.contains(QLatin1String("VEX_DISCLOSURE_")))
      stored = value + QLatin1Char('%') + marker;
  }
  // Compares raw texts, so a change of the marker alone is still announced, though value() reads
  // the same.
  if (stored == value_)
    return;
  value_ = stored;
  // The validator comes first so that listeners to valueChanged find its result up to date.
  if (literalValidator_)
    literalValidator_->setText(this->value());
  emit valueChanged(name(), this->value());
  if (form_)
    form_->parameterChanged(name(), this->value());
}

// Each reason is kept separately, so taking one away does not show a parameter hidden for another.
// Changes for kCondition or kGroup do not start a new pass over the form's conditions.
void Parameter::setHidden(bool hide, VisibilityReason reason)
{
  const bool wasHidden = hidden();
  if (hide)
    hiddenReasons_ |= reason;
  else
    hiddenReasons_ &= ~int(reason);
  // A group hidden or shown from outside hides or shows its members at once.
  if (form_ && isGroup() && hidden() != wasHidden && reason != kCondition && reason != kGroup)
    form_->applyConditions();
}

// The second trim removes a space before the colon: "Name : " becomes "Name".
QString Parameter::captionNoColon() const
{
  QString caption = definition_.prompt.trimmed();
  while (caption.endsWith(QLatin1Char(':')))
    caption.chop(1);
  return caption.trimmed();
}

QString Parameter::captionAddColon() const
{
  // Going through the bare caption avoids a double colon, and an empty caption stays empty.
  const QString caption = captionNoColon();
  return caption.isEmpty() ? caption : caption + QLatin1Char(':');
}

// Either the type or an explicit "not required" makes it optional; an unset requirement does not.
bool Parameter::optional() const
{
  return (definition_.guiType && definition_.guiType->isOptional()) ||
         (definition_.required && !*definition_.required);
}

bool Parameter::literalOnly() const { return definition_.guiType && definition_.guiType->isLiteral(); }

bool Parameter::isPrivate() const
{
  return definition_.isPrivate || (definition_.guiType && definition_.guiType->isPrivate());
}

QString Parameter::filterText() const
{
  return QStringList{name(), captionNoColon(), getValueAsDisplayString(value_, encodedOrPartsEncoded())}.join(
      QLatin1Char(' '));
}

// Relies on kGroupKind being the position of the group settings in the variant.
bool Parameter::isGroup() const { return definition_.settings.index() == ui::param::def::kGroupKind; }

QStringList Parameter::memberNames() const
{
  QStringList names;
  for (const auto& m : definition_.groupMembers())
    names << m.parameter().name;
  return names;
}

// Leaves the current value alone and emits nothing.
void Parameter::setDefinition(const ui::param::def::Parameter& definition) { definition_ = definition; }

// Created on first request and owned by the parameter as its child. Whether empty text is valid is
// decided at that moment.
SingleStringValidator* Parameter::literalValidator()
{
  if (!literalValidator_) {
    literalValidator_ = new SingleStringValidator(this);
    literalValidator_->setOptions(optional() ? SingleStringValidator::kEmptyIsValid : 0);
    // A file path is checked as one, so that callers can require an
    // extension of it.
    const auto* file = std::get_if<ui::param::def::FileSettings>(&definition_.settings);
    if (file && !file->folder)
      literalValidator_->setFunction(new FileValidateFunc);
  }
  return literalValidator_;
}

// Drops only whole "%"-separated parts equal to a marker and joins the rest again:
// "A%VEX_DISCLOSURE_CLOSED%B" gives "A%B". Decoding comes last, on the text without markers.
QString Parameter::getValueAsDisplayString(const QString& value, bool decode)
{
  QString text = value;
  if (text.contains(QLatin1String("VEX_DISCLOSURE_"))) {
    QStringList parts = text.split(QLatin1Char('%'));
    parts.removeAll(kDisclosureOpen);
    parts.removeAll(kDisclosureClosed);
    text = parts.join(QLatin1Char('%'));
  }
  return decode ? ui::core::vexParsableTextDecode(text) : text;
}

} // namespace ui::param::model
