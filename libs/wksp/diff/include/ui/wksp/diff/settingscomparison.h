#pragma once
// Comparison of the configuration of two parameter definitions: whether
// their settings, choice settings and extra settings differ at all, and the
// clauses of conditional visibility rules. The setting codes of a
// definition difference are in definitiondifferences.h.

#include "ui/wksp/diff/definitiondifferences.h"

#include "ui/condexpr.h"
#include "ui/param/def/parameter.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace ui::wksp::diff {

struct ClauseDifference
{
  std::uint8_t parameterDiffers = 0;
  std::uint8_t conditionDiffers = 0;
  std::uint8_t valueDiffers = 0;
  std::uint8_t resultDiffers = 0;
};

struct ConditionalVisibilityDifference
{
  bool beforeHasRule = false;
  bool afterHasRule = false;
  QList<ClauseDifference> clauses;
  bool elseStateDiffers = false;
};

// Different kinds, or one kind with any member unequal.
bool settingsUnequal(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);
// Choice settings compare member by member; an unset one reads as the
// default. Unset extras read as a group with every member unset.
bool choiceSettingsUnequal(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);
bool extraSettingsUnequal(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);

// One entry per clause position of the longer list: which of the clause's
// first parameter, condition, first operand and result differ. Positions
// only one list has are entries with every flag set.
QList<ClauseDifference>
compareVisibilityClauses(const QList<ui::param::def::ConditionalVisibility::Clause>& before,
                         const QList<ui::param::def::ConditionalVisibility::Clause>& after);

// Shared defaults, made once on first use.
const QVariant& emptyDefaultValue();
const ui::param::def::ChoiceSettings& defaultChoiceSettings();

} // namespace ui::wksp::diff
