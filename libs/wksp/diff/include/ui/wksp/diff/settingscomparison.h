#pragma once
// Comparison of the configuration of two parameter definitions: their
// settings kinds and members, choice settings, extra settings, and the
// clauses of conditional visibility rules. Codes name the members that
// changed, numbered per settings kind (or choice kind) from 0 in the
// members' declaration order.

#include "ui/condexpr.h"
#include "ui/param/def/parameter.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace ui::wksp::diff {

struct ConfigurationDifference {
  std::uint8_t settingsDiffer = 0;
  std::uint8_t choiceSettingsDiffer = 0;
  std::uint8_t extraSettingsDiffer = 0;
  std::uint8_t kindDiffers = 0;
  QList<std::int32_t> settingCodes;
  QList<std::int32_t> choiceCodes;
};

struct ClauseDifference {
  std::uint8_t parameterDiffers = 0;
  std::uint8_t conditionDiffers = 0;
  std::uint8_t valueDiffers = 0;
  std::uint8_t resultDiffers = 0;
};

struct ConditionalVisibilityDifference {
  bool beforeHasRule = false;
  bool afterHasRule = false;
  QList<ClauseDifference> clauses;
  bool elseStateDiffers = false;
};

// Different kinds, or one kind with any member unequal.
bool settingsUnequal(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);
// Appends the codes of the changed members of the before definition's
// settings kind; nothing when the after definition is of another kind or
// the kind has no comparer.
void compareKindSettings(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after,
                         ConfigurationDifference& difference);
// The same for choice settings (a missing one counts as the default).
void compareChoiceSettings(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after,
                           ConfigurationDifference& difference);
bool choiceSettingsUnequal(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);
bool extraSettingsUnequal(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);

// The first parameter name and the first literal text a condition reads;
// each output is filled only while it is still empty.
void firstParameterAndValue(const ui::condexpr::Term& term, std::optional<QString>& name,
                            std::optional<QString>& value);

QList<ClauseDifference> compareVisibilityClauses(const QList<ui::param::def::ConditionalVisibility::Clause>& before,
                                                 const QList<ui::param::def::ConditionalVisibility::Clause>& after);

// Shared defaults, made once on first use.
const QVariant& emptyDefaultValue();
const ui::param::def::ChoiceSettings& defaultChoiceSettings();

} // namespace ui::wksp::diff
