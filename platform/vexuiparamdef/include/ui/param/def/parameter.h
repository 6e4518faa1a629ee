#pragma once
// A parameter definition as a plain copyable value: name, prompt, type code
// and type-specific settings.

#include "ui/param/def/settings.h"

#include <QString>

#include <memory>

namespace ui::param::def {

struct Parameter {
  enum SupportedValueType {
    kLiteral = 1,
    kAttributeValue = 2,
    kParameterReference = 4,
    kExpression = 16,
    kConditional = 32
  };

  QString name;
  QString prompt;
  int type = 0; // type code; for a parsed GUI line, the settings kind
  Settings settings;

  Parameter() = default;
  Parameter(const QString& name, const QString& prompt, int typeCode, Settings settings = {});

  // Full structural equality.
  bool isEquivalent(const Parameter& other) const;
  bool operator==(const Parameter& other) const { return isEquivalent(other); }
  bool operator!=(const Parameter& other) const { return !isEquivalent(other); }
};

// A parameter definition held by pointer (group members, lists) that copies
// like a value: a copy owns a copy of the definition.
struct ParamHolder {
  ParamHolder();
  ParamHolder(const Parameter& parameter); // NOLINT: implicit, a holder is a parameter
  ParamHolder(const ParamHolder& other);
  ParamHolder& operator=(const ParamHolder& other);

  const Parameter& parameter() const { return *parameter_; }
  Parameter& parameter() { return *parameter_; }

  bool operator==(const ParamHolder& other) const { return parameter() == other.parameter(); }
  bool operator!=(const ParamHolder& other) const { return !(*this == other); }

private:
  std::shared_ptr<Parameter> parameter_;
};

} // namespace ui::param::def
