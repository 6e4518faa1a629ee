#include "ui/wksp/diff/settingscomparison.h"

#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui::wksp::diff {

namespace def = ui::param::def;

namespace {

template <typename T, typename = void>
struct HasTieAll : std::false_type {};
template <typename T>
struct HasTieAll<T, std::void_t<decltype(std::declval<const T&>().tieAll())>> : std::true_type {};

template <typename Tuple, std::size_t... I>
void appendTupleCodes(const Tuple& a, const Tuple& b, QList<std::int32_t>& codes, std::index_sequence<I...>)
{
  ((std::get<I>(a) == std::get<I>(b) ? void() : codes.append(std::int32_t(I))), ...);
}

// Appends the index of every member that differs, in declaration order.
template <typename T>
void appendMemberCodes(const T& before, const T& after, QList<std::int32_t>& codes)
{
  if constexpr (HasTieAll<T>::value) {
    const auto a = before.tieAll();
    const auto b = after.tieAll();
    appendTupleCodes(a, b, codes, std::make_index_sequence<std::tuple_size_v<decltype(a)>>{});
  } else if (!(before == after)) {
    codes.append(0);
  }
}

// Settings kinds whose members are not compared one by one.
bool hasKindComparer(std::size_t kind)
{
  switch (kind) {
  case 3:  // dropdown
  case 5:  // font
  case 7:  // group
  case 8:  // icon
  case 10: // message
  case 11: // multi
  case 14: // radio
  case 15: // range
  case 16: // table
    return false;
  default:
    return true;
  }
}

bool hasChoiceComparer(std::size_t kind)
{
  // User defined, attribute, coordinate system, database connection,
  // geometry transformation, web connection.
  return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 8 || kind == 13;
}

const def::ChoiceSettings& choiceOf(const def::Parameter& p)
{
  return p.choiceSettings ? *p.choiceSettings : defaultChoiceSettings();
}

const def::ExtraSettings& extrasOf(const def::Parameter& p)
{
  static const def::ExtraSettings none;
  return p.extras ? *p.extras : none;
}

} // namespace

bool settingsUnequal(const def::Parameter& before, const def::Parameter& after)
{
  return before.settings.index() != after.settings.index() || !(before.settings == after.settings);
}

void compareKindSettings(const def::Parameter& before, const def::Parameter& after, ConfigurationDifference& difference)
{
  if (before.settings.index() != after.settings.index() || !hasKindComparer(before.settings.index()))
    return;
  std::visit(
      [&](const auto& first) {
        using T = std::decay_t<decltype(first)>;
        appendMemberCodes(first, std::get<T>(after.settings), difference.settingCodes);
      },
      before.settings);
}

bool choiceSettingsUnequal(const def::Parameter& before, const def::Parameter& after)
{
  return !(choiceOf(before) == choiceOf(after));
}

bool extraSettingsUnequal(const def::Parameter& before, const def::Parameter& after)
{
  return !(extrasOf(before) == extrasOf(after));
}

void compareChoiceSettings(const def::Parameter& before, const def::Parameter& after,
                           ConfigurationDifference& difference)
{
  const def::ChoiceSettings& first = choiceOf(before);
  const def::ChoiceSettings& second = choiceOf(after);
  if (first.kind.index() != second.kind.index() || !hasChoiceComparer(first.kind.index()))
    return;
  if (first.kind.index() == 0) {
    // User-defined choices: the lists themselves are the settings.
    const auto mine = std::tie(first.values, first.displays, first.flags, first.entries);
    const auto theirs = std::tie(second.values, second.displays, second.flags, second.entries);
    if (std::get<0>(mine) != std::get<0>(theirs))
      difference.choiceCodes.append(0);
    if (std::get<1>(mine) != std::get<1>(theirs))
      difference.choiceCodes.append(1);
    if (std::get<2>(mine) != std::get<2>(theirs))
      difference.choiceCodes.append(2);
    if (std::get<3>(mine) != std::get<3>(theirs))
      difference.choiceCodes.append(3);
    return;
  }
  std::visit(
      [&](const auto& payload) {
        using T = std::decay_t<decltype(payload)>;
        appendMemberCodes(payload, std::get<T>(second.kind), difference.choiceCodes);
      },
      first.kind);
}

namespace {

void operandParts(const ui::condexpr::Operand& operand, std::optional<QString>& name, std::optional<QString>& value)
{
  if (const auto* p = std::get_if<ui::condexpr::ParameterName>(&operand)) {
    if (!name)
      name = p->name;
  } else if (const auto* l = std::get_if<ui::condexpr::Literal>(&operand)) {
    if (!value)
      value = l->text;
  }
}

} // namespace

void firstParameterAndValue(const ui::condexpr::Term& term, std::optional<QString>& name,
                            std::optional<QString>& value)
{
  using namespace ui::condexpr;
  std::visit(
      [&](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, Equal> || std::is_same_v<T, NotEqual> || std::is_same_v<T, Contains>) {
          operandParts(t.left, name, value);
          operandParts(t.right, name, value);
        } else if constexpr (std::is_same_v<T, IsSet>) {
          std::optional<QString> ignored{QString()};
          operandParts(t.operand, name, ignored);
        } else if constexpr (std::is_same_v<T, AllOf> || std::is_same_v<T, AnyOf>) {
          for (const Term& member : t.terms)
            firstParameterAndValue(member, name, value);
        } else if constexpr (std::is_same_v<T, Not>) {
          if (t.term)
            firstParameterAndValue(*t.term, name, value);
        }
        // Matches and Empty give neither.
      },
      term.variant());
}

namespace {

bool sameCondition(const ui::condexpr::Term& a, const ui::condexpr::Term& b)
{
  using namespace ui::condexpr;
  if (a.index() != b.index())
    return false;
  auto parts = [](const Term& t) {
    std::optional<QString> name, value;
    firstParameterAndValue(t, name, value);
    return std::make_pair(name.value_or(QString()), value.value_or(QString()));
  };
  switch (a.index()) {
  case 0:
  case 1:
  case 2:
  case 4:
    return parts(a) == parts(b);
  case 3: {
    // The name and the regular expression's source text.
    const auto& x = std::get<Matches>(a.variant());
    const auto& y = std::get<Matches>(b.variant());
    std::optional<QString> nx, ny, unused1{QString()}, unused2{QString()};
    operandParts(x.left, nx, unused1);
    operandParts(x.right, nx, unused1);
    operandParts(y.left, ny, unused2);
    operandParts(y.right, ny, unused2);
    return nx == ny && x.regexSource == y.regexSource;
  }
  case 8:
    return true;
  default:
    return a == b;
  }
}

} // namespace

QList<ClauseDifference> compareVisibilityClauses(const QList<def::ConditionalVisibility::Clause>& before,
                                                 const QList<def::ConditionalVisibility::Clause>& after)
{
  const int n = qMin(before.size(), after.size());
  const int m = qMax(before.size(), after.size());
  QList<ClauseDifference> result;
  for (int i = 0; i < n; ++i) {
    std::optional<QString> nameA, valueA, nameB, valueB;
    firstParameterAndValue(before[i].condition, nameA, valueA);
    firstParameterAndValue(after[i].condition, nameB, valueB);
    ClauseDifference d;
    d.parameterDiffers = !(nameA && nameB && *nameA == *nameB);
    d.conditionDiffers = !sameCondition(before[i].condition, after[i].condition);
    d.valueDiffers = !(valueA && valueB && *valueA == *valueB);
    d.resultDiffers = before[i].state != after[i].state;
    result << d;
  }
  for (int i = n; i < m; ++i)
    result << ClauseDifference{1, 1, 1, 1};
  return result;
}

const QVariant& emptyDefaultValue()
{
  static const QVariant empty;
  return empty;
}

const def::ChoiceSettings& defaultChoiceSettings()
{
  static const def::ChoiceSettings settings;
  return settings;
}

} // namespace ui::wksp::diff
