/*
 * Tells whether two parameter definitions differ in their settings, and compares their visibility
 * clauses position by position. The settings predicates return true for a difference. Clause
 * comparison collects the operands of both conditions, then sets separate flags for parameter,
 * condition, value and result, giving one record for each position of the longer list.
 */
#include "ui/wksp/diff/settingscomparison.h"

#include <type_traits>
#include <utility>

namespace ui::wksp::diff {

namespace def = ui::param::def;

namespace {

const def::ChoiceSettings& choiceOf(const def::Parameter& p)
{
  // Absent choice settings stand for default-constructed ones, so a parameter without them equals
  // one whose settings hold only defaults.
  return p.choiceSettings ? *p.choiceSettings : defaultChoiceSettings();
}

const def::ExtraSettings& extrasOf(const def::Parameter& p) { return def::valueOrEmptyStatic(p.extras); }

} // namespace

bool settingsUnequal(const def::Parameter& before, const def::Parameter& after)
{
  // The kinds are compared first; the values matter only when both sides hold the same
  // alternative.
  return before.settings.index() != after.settings.index() || !(before.settings == after.settings);
}

bool choiceSettingsUnequal(const def::Parameter& before, const def::Parameter& after)
{
  return !(choiceOf(before) == choiceOf(after));
}

bool extraSettingsUnequal(const def::Parameter& before, const def::Parameter& after)
{
  return !(extrasOf(before) == extrasOf(after));
}

namespace {

QString operandText(const ui::condexpr::Operand& operand)
{
  return std::visit(
      [](const auto& o) -> QString {
        using T = std::decay_t<decltype(o)>;
        // The untaken branch is dropped at compile time, so an operand type other than
        // ParameterName needs a text member but no name.
        if constexpr (std::is_same_v<T, ui::condexpr::ParameterName>)
          return o.name;
        else
          return o.text;
      },
      operand);
}

// Conditions of one kind compare by what the kind holds: comparisons by
// both operands, a pattern match by its parameter and the pattern's source
// text, a set-test by its parameter; lists and negations structurally.
bool sameCondition(const ui::condexpr::Term& a, const ui::condexpr::Term& b)
{
  using namespace ui::condexpr;
  // Past this check both terms hold the same kind, so the std::get calls on y below cannot throw.
  if (a.index() != b.index())
    return false;
  const TermVariant& x = a.variant();
  const TermVariant& y = b.variant();
  if (const auto* p = std::get_if<Equal>(&x))
    return p->left == std::get<Equal>(y).left && p->right == std::get<Equal>(y).right;
  if (const auto* p = std::get_if<NotEqual>(&x))
    return p->left == std::get<NotEqual>(y).left && p->right == std::get<NotEqual>(y).right;
  if (const auto* p = std::get_if<Contains>(&x))
    return p->left == std::get<Contains>(y).left && p->right == std::get<Contains>(y).right;
  if (const auto* p = std::get_if<Matches>(&x))
    return operandText(p->left) == operandText(std::get<Matches>(y).left) &&
           p->regexSource == std::get<Matches>(y).regexSource;
  if (const auto* p = std::get_if<IsSet>(&x))
    return operandText(p->operand) == operandText(std::get<IsSet>(y).operand);
  if (std::holds_alternative<Empty>(x))
    return true;
  // Terms nested in these kinds are compared by Term's own operator, not by the rules above.
  return a == b;
}

} // namespace

QList<ClauseDifference> compareVisibilityClauses(const QList<def::ConditionalVisibility::Clause>& before,
                                                 const QList<def::ConditionalVisibility::Clause>& after)
{
  const int n = qMin(before.size(), after.size());
  const int m = qMax(before.size(), after.size());
  QList<ClauseDifference> result;
  for (int i = 0; i < n; ++i) {
    // Each side's first parameter (left operand) and first operand text
    // (right operand), from fresh slots.
    std::optional<tmk::ex::UString<>> nameA, valueA, nameB, valueB;
    collectConditionOperands(before[i].condition, nameA, valueA);
    collectConditionOperands(after[i].condition, nameB, valueB);
    ClauseDifference d;
    // An unset slot on either side counts as a difference, even when both are unset.
    d.parameterDiffers = !(nameA && nameB && *nameA == *nameB);
    d.conditionDiffers = !sameCondition(before[i].condition, after[i].condition);
    d.valueDiffers = !(valueA && valueB && *valueA == *valueB);
    d.resultDiffers = before[i].state != after[i].state;
    result << d;
  }
  // Positions beyond the shorter list differ in everything: with 2 clauses before and 3 after,
  // index 2 gets all four flags.
  for (int i = n; i < m; ++i)
    result << ClauseDifference{1, 1, 1, 1};
  return result;
}

const QVariant& emptyDefaultValue()
{
  // Static, so the returned reference stays valid after the call.
  static const QVariant empty;
  return empty;
}

const def::ChoiceSettings& defaultChoiceSettings()
{
  static const def::ChoiceSettings settings;
  return settings;
}

} // namespace ui::wksp::diff
