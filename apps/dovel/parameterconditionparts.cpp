/*
 * Takes the condition parts out of a parameter definition and writes them back later.
 * fromDefinition and applyTo mirror each other and share the two assign helpers, which clear the
 * target when the source is absent, so a condition added in between does not survive the restore.
 */
#include "parameterconditionparts.h"

using ui::param::def::ConditionalValue;
using ui::param::def::ConditionalVisibility;
using ui::param::def::GroupSettings;
using ui::param::def::Parameter;

ParameterConditionParts ParameterConditionParts::fromDefinition(const Parameter& definition)
{
  ParameterConditionParts parts;
  parts.condition = definition.condition;
  assignParameterSettings(parts.conditionalValue, definition.conditionalValue);
  // For settings other than a group, get_if gives null and the group condition stays absent.
  if (const auto* group = std::get_if<GroupSettings>(&definition.settings))
    assignOptionalParameterSettings(parts.groupCondition, group->groupCondition);
  return parts;
}

void ParameterConditionParts::applyTo(Parameter& definition) const
{
  definition.condition = condition;
  assignParameterSettings(definition.conditionalValue, conditionalValue);
  if (auto* group = std::get_if<GroupSettings>(&definition.settings))
    assignOptionalParameterSettings(group->groupCondition, groupCondition);
}

ConditionalValue copyConditionedValue(const ConditionalValue& value)
{
  // The fields are copied one by one: a field added to ConditionalValue must be added here too, or
  // an undo would lose it.
  ConditionalValue copy;
  copy.defaultValue = value.defaultValue;
  copy.clauses = value.clauses;
  copy.elseValue = value.elseValue;
  return copy;
}

void assignParameterSettings(std::optional<ConditionalValue>& target,
                             const std::optional<ConditionalValue>& source)
{
  if (source)
    target = copyConditionedValue(*source);
  else
    target.reset();
}

void assignOptionalParameterSettings(std::optional<ConditionalVisibility>& target,
                                     const std::optional<ConditionalVisibility>& source)
{
  if (source)
    target = *source;
  else
    target.reset();
}
