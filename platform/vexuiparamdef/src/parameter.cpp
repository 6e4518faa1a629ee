#include "ui/param/def/parameter.h"

namespace ui::param::def {

Parameter::Parameter(const QString& name, const QString& prompt, int typeCode, Settings settings)
    : name(name), prompt(prompt), type(typeCode), settings(std::move(settings)) {}

bool Parameter::isEquivalent(const Parameter& other) const {
  // A null and an empty text are the same definition.
  return name == other.name && prompt == other.prompt && type == other.type &&
         settings == other.settings;
}

ParamHolder::ParamHolder() : parameter_(std::make_shared<Parameter>()) {}

ParamHolder::ParamHolder(const Parameter& parameter) : parameter_(std::make_shared<Parameter>(parameter)) {}

ParamHolder::ParamHolder(const ParamHolder& other)
    : parameter_(std::make_shared<Parameter>(other.parameter())) {}

ParamHolder& ParamHolder::operator=(const ParamHolder& other) {
  if (this != &other)
    parameter_ = std::make_shared<Parameter>(other.parameter());
  return *this;
}

} // namespace ui::param::def
