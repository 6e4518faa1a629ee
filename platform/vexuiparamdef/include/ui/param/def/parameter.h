#pragma once
// A parameter definition as a plain copyable value: name, prompt, type code,
// type-specific settings and the optional extras a definition may carry.
// Definitions compare member by member.

#include "ui/param/def/choicesettings.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/paramholder.h"
#include "ui/param/def/settings.h"
#include "ui/param/def/visibility.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace ui::param::def {

enum class ParamValueEncoding
{
  Plain = 0,
  Encoded = 1,
  PartsEncoded = 2
};

struct ExtraSettings
{
  std::optional<QStringList> texts;
  std::optional<bool> a, b;
  std::optional<int> c, d;
  auto tieAll() const { return std::tie(texts, a, b, c, d); }
  VEX_PARAMDEF_TIE_EQ(ExtraSettings)
};

// The "value-source setting": where a parameter's value comes from.
struct ValueSource
{
  int mode = 0;
  QString source;
  bool operator==(const ValueSource& o) const { return mode == o.mode && source == o.source; }
  bool operator!=(const ValueSource& o) const { return !(*this == o); }
};

struct Parameter
{
  enum SupportedValueType
  {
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
  std::optional<ChoiceSettings> choiceSettings;
  std::optional<ExtraSettings> extras;
  std::optional<QVariant> defaultValue;
  std::optional<guitype::Type> guiType;
  ParamValueEncoding encoding = ParamValueEncoding::Plain;
  std::optional<VisibilityProperty> visibility;
  std::optional<ConditionalVisibility> condition;
  std::optional<ConditionalValue> conditionalValue;
  QVariantMap dynamicProperties;
  int kind = 0;
  std::optional<int> kindOverride;
  bool guarded = false;
  QStringList acceptedKinds;
  std::optional<bool> required;
  std::optional<bool> yesNo;
  std::optional<bool> autoPublish;
  std::optional<ValueSource> valueSource;
  bool isPrivate = false;
  bool presentationFlagA = false, presentationFlagB = false;
  int promptNumber = 0; // the number written after the prompt

  Parameter() = default;
  Parameter(const QString& name, const QString& prompt, int typeCode, Settings settings = {});

  // A definition read from a GUI line (the type carries name, prompt and
  // config); the settings follow the type.
  static Parameter fromGuiType(const guitype::Type& type, const std::optional<QVariant>& defaultValue = {});

  // Full structural equality.
  bool isEquivalent(const Parameter& other) const;
  // Equality that does not look into the members of groups (member names
  // still compare).
  bool equalsExcludingGroupChildren(const Parameter& other) const;
  bool operator==(const Parameter& other) const { return isEquivalent(other); }
  bool operator!=(const Parameter& other) const { return !isEquivalent(other); }

  // Drops the condition clauses and group members that name the parameter
  // (recursively through groups).
  void removeDependenciesOnParameter(const QString& name);
  // Replaces the config token of the GUI type; with reparse the settings
  // (choices, group members, ranges) are derived again from it.
  void setConfigString(const QString& config, bool reparse);
  // The definition as GUI line; withDefault puts the DEFAULT_VALUE line
  // (when a default is set) in front, separated by "\n".
  QString toGuiLine(bool withDefault) const;
  // acceptedKinds holds the kind's number as text.
  bool hasAcceptedKind(int kind) const;

  // Group members (empty for other settings kinds).
  QList<ParamHolder> groupMembers() const;
};

void clearDynamicProperties(Parameter& parameter);

// A shared default for an unset optional member.
template <typename T>
const T& valueOrEmptyStatic(const std::optional<T>& value)
{
  static const T empty{};
  return value ? *value : empty;
}

// The transformer design program's template groups.
ParamHolder createGroupProcessingGroup();     // "GROUP_PROCESSING_GRP"
ParamHolder createOutputAttributeNameGroup(); // "OUTPUT_ATTRIBUTE_NAME_GRP"

} // namespace ui::param::def
