#pragma once
// The condition parts of a parameter definition that a value edit keeps
// across undo: the visibility condition, the conditional value and, for a
// group, the group's condition. Each part is copied and assigned whole.

#include "ui/param/def/parameter.h"

#include <optional>

struct ParameterConditionParts
{
  std::optional<ui::param::def::ConditionalVisibility> condition;
  std::optional<ui::param::def::ConditionalValue> conditionalValue;
  std::optional<ui::param::def::ConditionalVisibility> groupCondition;

  // The parts as the definition holds them now.
  static ParameterConditionParts fromDefinition(const ui::param::def::Parameter& definition);
  // Makes the definition's parts exactly these: recorded parts replace or
  // are added, absent ones are removed; the group condition only for group
  // settings.
  void applyTo(ui::param::def::Parameter& definition) const;
};

// Whole-value copy of a conditional value.
ui::param::def::ConditionalValue copyConditionedValue(const ui::param::def::ConditionalValue& value);
// Assigns an optional conditional value.
void assignParameterSettings(std::optional<ui::param::def::ConditionalValue>& target,
                             const std::optional<ui::param::def::ConditionalValue>& source);
// Assigns an optional group condition, keeping or clearing the target's
// presence with the source's.
void assignOptionalParameterSettings(std::optional<ui::param::def::ConditionalVisibility>& target,
                                     const std::optional<ui::param::def::ConditionalVisibility>& source);
