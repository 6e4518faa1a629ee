/*
 * Compares two parameter definitions and records the differences as integer codes.
 * compareDefinitions first asks whether settings, choices or extras differ at all and returns
 * nothing if they don't; otherwise compareSettings fills settingsCodes and compareChoiceSettings
 * adds to choiceCodes. Both dispatch on the variant alternative held by the earlier definition and
 * give codes only when the later one holds the same. The numbers are reused from one alternative
 * to the next, so a code has meaning only together with its alternative. collectConditionOperands
 * stands apart: it walks a condition term for its first left and right operand texts.
 */
#include "ui/wksp/diff/definitiondifferences.h"

#include "ui/wksp/diff/settingscomparison.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace ui::wksp::diff {

namespace def = ui::param::def;

namespace {

// Unset members read as these before they are compared.
bool flagOr(const std::optional<bool>& value, bool unset = false) { return value.value_or(unset); }

// Unset and an explicit 0 count as equal unless the caller passes another default, as
// compareGeometry does.
int integerOr(const std::optional<int>& value, int unset = 0) { return value.value_or(unset); }

double numberOr(const std::optional<double>& value, double unset = 0.0) { return value.value_or(unset); }

// Codes go to the end of the list and are neither sorted nor checked for duplicates, so the order
// of the calls is the order of the result.
void appendIfFlagsDiffer(bool before, bool after, QList<int>& codes, int code)
{
  if (before != after)
    codes.append(code);
}

void appendIfIntegersDiffer(int before, int after, QList<int>& codes, int code)
{
  if (before != after)
    codes.append(code);
}

// A NaN on either side always differs.
void appendIfNumbersDiffer(double before, double after, QList<int>& codes, int code)
{
  // Exact comparison without a tolerance: 0.1 + 0.2 against 0.3 gives a code, while 0.0 against
  // -0.0 does not.
  if (!(before == after))
    codes.append(code);
}

// Order counts: the same elements in another sequence are a difference. T needs an equality
// operator.
template <typename T>
void appendIfListsDiffer(const QList<T>& before, const QList<T>& after, QList<int>& codes, int code)
{
  if (before != after)
    codes.append(code);
}

// Compares by text, not by type, so the integer 1 and the string "1" are equal. The default stands
// in only for an unset member; a variant that is set but has no text form gives an empty string.
QString variantText(const std::optional<QVariant>& value, const QString& unset)
{
  return value ? value->toString() : unset;
}

void compareCheckbox(const def::CheckboxSettings& a, const def::CheckboxSettings& b, QList<int>& codes)
{
  // An unset value and an explicit "YES" give no code; "Yes" against "YES" does, because case
  // counts.
  appendIfDifferent(variantText(a.checkedValue, QStringLiteral("YES")),
                    variantText(b.checkedValue, QStringLiteral("YES")), codes, 0);
  appendIfDifferent(variantText(a.uncheckedValue, QStringLiteral("NO")),
                    variantText(b.uncheckedValue, QStringLiteral("NO")), codes, 1);
  appendIfFlagsDiffer(flagOr(a.valueRequired), flagOr(b.valueRequired), codes, 2);
}

void compareColor(const def::ColorSettings& a, const def::ColorSettings& b, QList<int>& codes)
{
  appendIfIntegersDiffer(integerOr(a.colourSpec), integerOr(b.colourSpec), codes, 0);
  appendIfIntegersDiffer(integerOr(a.format), integerOr(b.format), codes, 1);
  appendIfDifferent(def::valueOrEmptyStatic(a.paletteName), def::valueOrEmptyStatic(b.paletteName), codes, 2);
  appendIfFlagsDiffer(flagOr(a.withAlpha), flagOr(b.withAlpha), codes, 3);
}

// Folds mode and withSeconds into one text, so a change that leaves the text alone gives no code.
// An unset mode is not taken as 0 here, unlike with integerOr.
QString timeFormat(const def::DatetimeSettings& s)
{
  // Tested first so that mode 0 wins: with mode 0 on both sides, switching withSeconds changes
  // nothing.
  if (s.mode && *s.mode == 0)
    return QStringLiteral("TimeFormat::DateOnly");
  if (s.withSeconds && *s.withSeconds)
    return QStringLiteral("TimeFormat::DatetimeWithMilliseconds");
  return QStringLiteral("TimeFormat::Datetime");
}

void compareDatetime(const def::DatetimeSettings& a, const def::DatetimeSettings& b, QList<int>& codes)
{
  appendIfDifferent(timeFormat(a), timeFormat(b), codes, 0);
  appendIfIntegersDiffer(integerOr(a.format), integerOr(b.format), codes, 1);
}

QString pathSelection(const def::FileSettings& s)
{
  // Tested before folder, so folder has no effect on the text while multiple holds.
  if (s.multiple)
    return QStringLiteral("PathSelection::MultiplePaths");
  if (s.folder)
    return QStringLiteral("PathSelection::ExistingPath");
  return QStringLiteral("PathSelection::SinglePath");
}

// No filters, or only the one "All_Files(*)" filter on "*".
bool acceptsAllFiles(const QList<def::FileFilter>& filters)
{
  if (filters.isEmpty())
    return true;
  // Both parts must match exactly: the patterns {"*", "*.txt"}, or "*" under another description,
  // do not count.
  return filters.size() == 1 && filters.first().patterns == QStringList{QStringLiteral("*")} &&
         filters.first().description == QLatin1String("All_Files(*)");
}

void compareFile(const def::FileSettings& a, const def::FileSettings& b, QList<int>& codes)
{
  // Modes 0 and 2 count as one.
  auto modeClass = [](int mode) { return mode == 0 || mode == 2; };
  // Only a move into or out of the class counts: 0 to 2 gives no code, 0 to 1 gives code 0, and 1
  // to 3 gives none.
  appendIfFlagsDiffer(modeClass(a.mode), modeClass(b.mode), codes, 0);
  appendIfFlagsDiffer(flagOr(a.mustExist), flagOr(b.mustExist), codes, 1);
  appendIfIntegersDiffer(a.access, b.access, codes, 2);
  appendIfDifferent(pathSelection(a), pathSelection(b), codes, 3);
  const QList<def::FileFilter>& filtersA = def::valueOrEmptyStatic(a.filters);
  const QList<def::FileFilter>& filtersB = def::valueOrEmptyStatic(b.filters);
  appendIfListsDiffer(filtersA, filtersB, codes, 4);
  // Added on top of code 4, not in place of it. Going from no filters to the single all-files
  // filter gives 4 alone; going from no filters to one "*.txt" filter gives 4 and 5.
  appendIfFlagsDiffer(acceptsAllFiles(filtersA), acceptsAllFiles(filtersB), codes, 5);
}

void compareGeometry(const def::GeometrySettings& a, const def::GeometrySettings& b, QList<int>& codes)
{
  // The defaults here are 1 and 15 rather than 0, so an unset kind equals an explicit 1 but
  // differs from an explicit 0.
  appendIfIntegersDiffer(integerOr(a.kind, 1), integerOr(b.kind, 1), codes, 0);
  appendIfIntegersDiffer(integerOr(a.dimension, 15), integerOr(b.dimension, 15), codes, 1);
  const def::GeometryBounds& x = def::valueOrEmptyStatic(a.bounds);
  const def::GeometryBounds& y = def::valueOrEmptyStatic(b.bounds);
  // The editor numbers the third bound before the second.
  appendIfNumbersDiffer(x.minX, y.minX, codes, 2);
  appendIfNumbersDiffer(x.maxX, y.maxX, codes, 3);
  appendIfNumbersDiffer(x.minY, y.minY, codes, 4);
  appendIfNumbersDiffer(x.maxY, y.maxY, codes, 5);
}

void compareListbox(const def::ListboxSettings& a, const def::ListboxSettings& b, QList<int>& codes)
{
  appendIfFlagsDiffer(flagOr(a.sorted), flagOr(b.sorted), codes, 0);
  appendIfFlagsDiffer(flagOr(a.allowDuplicates), flagOr(b.allowDuplicates), codes, 1);
}

// False for unset, NaN and infinite values. 5.0 and -3.0 are whole, 2.5 is not.
bool isWholeNumber(const std::optional<double>& value)
{
  return value && std::isfinite(*value) && std::fmod(*value, 1.0) == 0.0;
}

void compareNumber(const def::NumberSettings& a, const def::NumberSettings& b, QList<int>& codes)
{
  constexpr double lowest = std::numeric_limits<double>::lowest();
  constexpr double highest = std::numeric_limits<double>::max();
  appendIfFlagsDiffer(isWholeNumber(a.minimum), isWholeNumber(b.minimum), codes, 0);
  appendIfNumbersDiffer(numberOr(a.defaultNumber), numberOr(b.defaultNumber), codes, 1);
  appendIfNumbersDiffer(numberOr(a.maximum, lowest), numberOr(b.maximum, lowest), codes, 2);
  appendIfFlagsDiffer(flagOr(a.integer), flagOr(b.integer), codes, 3);
  appendIfNumbersDiffer(numberOr(a.step, highest), numberOr(b.step, highest), codes, 4);
  appendIfFlagsDiffer(flagOr(a.minimumInclusive), flagOr(b.minimumInclusive), codes, 5);
  if (a.minimum.has_value() != b.minimum.has_value() || (a.minimum && !(*a.minimum == *b.minimum)))
    codes.append(6);
  appendIfFlagsDiffer(flagOr(a.maximumInclusive), flagOr(b.maximumInclusive), codes, 7);
}

void comparePassword(const def::PasswordSettings& a, const def::PasswordSettings& b, QList<int>& codes)
{
  appendIfFlagsDiffer(flagOr(a.confirm), flagOr(b.confirm), codes, 0);
}

bool editorTypeUnsetOrZero(const def::TextSettings& s) { return !s.editorType || *s.editorType == 0; }

// Depends on the parameter's type as well as its text settings. With editorType unset on both
// sides, a type change from 1 to 2 compares "kMultiLineFakeEnumVal" with "0" and gives a code
// although the text settings are equal.
QString displayedEditorType(const def::Parameter& definition, const def::TextSettings& s)
{
  if (definition.type == 1 && editorTypeUnsetOrZero(s))
    return QStringLiteral("kMultiLineFakeEnumVal");
  return QString::number(integerOr(s.editorType));
}

// The first matching test decides, so the order of the tests is part of the rule. Several
// combinations end in the same text, and a change between those gives no code.
QString editorDisplayOption(const def::Parameter& definition, const def::TextSettings& s)
{
  if (s.editorType && (*s.editorType == 6 || *s.editorType == 8 || *s.editorType == 9))
    return QStringLiteral("EditorDisplayOptions::LineEditWithButton");
  // Ends the search for these parameters before trim and upperCase are looked at, so neither flag
  // affects them.
  if (definition.type != 1 && editorTypeUnsetOrZero(s))
    return QStringLiteral("EditorDisplayOptions::LineEditOnly");
  if (flagOr(s.trim))
    return QStringLiteral("EditorDisplayOptions::InlineEditor");
  // Unset reads as true here, unlike the other flags of the text settings. For type 1 with
  // editorType, trim and upperCase all unset the result is LineEditWithButton; setting upperCase
  // to false makes it LineEditOnly.
  if (flagOr(s.upperCase, true))
    return QStringLiteral("EditorDisplayOptions::LineEditWithButton");
  return QStringLiteral("EditorDisplayOptions::LineEditOnly");
}

void compareText(const def::Parameter& before, const def::TextSettings& a, const def::Parameter& after,
                 const def::TextSettings& b, QList<int>& codes)
{
  // An unset editor reads as the plain editor (alternative 0).
  const def::TextEditor& editorA = def::valueOrEmptyStatic(a.editor);
  const def::TextEditor& editorB = def::valueOrEmptyStatic(b.editor);
  // Different editor alternatives have no code of their own, and comparing their members would
  // make no sense. Past this point both sides hold the same alternative, which the std::get below
  // relies on.
  if (editorA.index() != editorB.index())
    return;
  if (const auto* list = std::get_if<def::ListTextEditor>(&editorA)) {
    const auto& other = std::get<def::ListTextEditor>(editorB);
    appendIfListsDiffer(def::valueOrEmptyStatic(list->entries), def::valueOrEmptyStatic(other.entries), codes,
                        0);
    // Code 0 means the list entries here but the editor type further down, so the two comparisons
    // must not both run.
    return;
  }
  // Alternatives other than the list and the plain editor give no codes.
  if (editorA.index() != 0)
    return;
  appendIfDifferent(displayedEditorType(before, a), displayedEditorType(after, b), codes, 0);
  appendIfDifferent(editorDisplayOption(before, a), editorDisplayOption(after, b), codes, 1);
  appendIfFlagsDiffer(flagOr(a.allowEmpty), flagOr(b.allowEmpty), codes, 2);
  appendIfFlagsDiffer(flagOr(a.encoded), flagOr(b.encoded), codes, 3);
}

void compareTree(const def::TreeSettings& a, const def::TreeSettings& b, QList<int>& codes)
{
  appendIfFlagsDiffer(flagOr(a.selectableParents), flagOr(b.selectableParents), codes, 0);
  // An unset separator equals an explicit "."; an explicitly empty one does not.
  appendIfDifferent(a.separator.value_or(QStringLiteral(".")), b.separator.value_or(QStringLiteral(".")),
                    codes, 1);
}

// The result refers into `p` when its choice settings are set, so `p` must outlive it.
const def::ChoiceSettings& choiceOf(const def::Parameter& p)
{
  return p.choiceSettings ? *p.choiceSettings : defaultChoiceSettings();
}

const QList<def::ChoiceElement>& entriesOf(const def::Parameter& p)
{
  return def::valueOrEmptyStatic(choiceOf(p).entries);
}

// Turns two flags into one of four texts, so a pair gives at most one code: (true, unset) reads as
// Source and (true, true) as Both, which is a single difference.
QString includeAttributes(const std::optional<bool>& source, const std::optional<bool>& destination)
{
  const bool s = flagOr(source);
  const bool d = flagOr(destination);
  if (s && d)
    return QStringLiteral("IncludeAttributes::Both");
  if (s)
    return QStringLiteral("IncludeAttributes::Source");
  if (d)
    return QStringLiteral("IncludeAttributes::Destination");
  return QStringLiteral("IncludeAttributes::None");
}

bool isDropdownOrText(const def::Parameter& p)
{
  return std::holds_alternative<def::DropdownSettings>(p.settings) ||
         std::holds_alternative<def::TextSettings>(p.settings);
}

} // namespace

// Case counts, but a null and an empty QString are equal.
void appendIfDifferent(const QString& before, const QString& after, QList<int>& codes, int code)
{
  if (before != after)
    codes.append(code);
}

// Adds to the lists in `differences` without clearing them. When the two definitions hold
// different settings types nothing is added; compareDefinitions reports that case through
// kindChanged.
void compareSettings(const def::Parameter& before, const def::Parameter& after,
                     DefinitionDifferences& differences)
{
  QList<int>& codes = differences.settingsCodes;
  std::visit(
      [&](const auto& first) {
        using T = std::decay_t<decltype(first)>;
        (void)first;
        const T* second = std::get_if<T>(&after.settings);
        if (!second)
          return;
        // Numbers compare their choice entries before any settings code,
        // whatever the choice kind.
        if constexpr (std::is_same_v<T, def::NumberSettings>)
          appendIfListsDiffer(entriesOf(before), entriesOf(after), differences.choiceCodes, 0);
        // Only the branch for T is compiled. An ordinary if would not build, since each compare
        // function takes its own settings type.
        if constexpr (std::is_same_v<T, def::CheckboxSettings>)
          compareCheckbox(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::ColorSettings>)
          compareColor(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::DatetimeSettings>)
          compareDatetime(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::FileSettings>)
          compareFile(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::GeometrySettings>)
          compareGeometry(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::ListboxSettings>)
          compareListbox(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::NumberSettings>)
          compareNumber(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::PasswordSettings>)
          comparePassword(first, *second, codes);
        else if constexpr (std::is_same_v<T, def::TextSettings>)
          compareText(before, first, after, *second, codes);
        else if constexpr (std::is_same_v<T, def::TreeSettings>)
          compareTree(first, *second, codes);
        // Dropdown, font, group, icon, message, multi, radio, range and
        // table settings have no codes.
      },
      before.settings);
}

// A result with empty code lists is possible and still means a change: for instance when only the
// extras differ, or the settings kind changed.
std::optional<DefinitionDifferences> compareDefinitions(const def::Parameter& before,
                                                        const def::Parameter& after)
{
  DefinitionDifferences differences;
  differences.settingsChanged = settingsUnequal(before, after);
  differences.choiceChanged = choiceSettingsUnequal(before, after);
  differences.extrasChanged = extraSettingsUnequal(before, after);
  if (!differences.settingsChanged && !differences.choiceChanged && !differences.extrasChanged)
    return std::nullopt;
  differences.kindChanged = before.settings.index() != after.settings.index();
  // Must run before compareChoiceSettings: for numbers it puts the entries code into choiceCodes,
  // and that code has to come first.
  compareSettings(before, after, differences);
  compareChoiceSettings(before, after, differences);
  return differences;
}

// Does nothing unless both sides have attribute choices. The codes are not added in ascending
// order: 6 and 7 come before 4, and 8 before 5. Moving a line therefore changes the result.
void compareAttributeSettings(const def::Parameter& before, const def::Parameter& after,
                              QList<int>& choiceCodes)
{
  const auto* a = std::get_if<def::ChoiceSettings::AttributeSettings>(&choiceOf(before).kind);
  const auto* b = std::get_if<def::ChoiceSettings::AttributeSettings>(&choiceOf(after).kind);
  if (!a || !b)
    return;
  // Codes 0 and 1 come as a pair. Dropdown to number gives 0 and 1, text to number gives 0, 1 and
  // 2, and text to dropdown gives only 2.
  if (isDropdownOrText(before) != isDropdownOrText(after)) {
    choiceCodes.append(0);
    choiceCodes.append(1);
  }
  appendIfFlagsDiffer(std::holds_alternative<def::TextSettings>(before.settings),
                      std::holds_alternative<def::TextSettings>(after.settings), choiceCodes, 2);
  appendIfIntegersDiffer(integerOr(a->kind), integerOr(b->kind), choiceCodes, 3);
  appendIfDifferent(includeAttributes(a->list, a->user), includeAttributes(b->list, b->user), choiceCodes, 6);
  appendIfDifferent(includeAttributes(a->inputTag, a->format), includeAttributes(b->inputTag, b->format),
                    choiceCodes, 7);
  appendIfFlagsDiffer(flagOr(a->typed), flagOr(b->typed), choiceCodes, 4);
  appendIfListsDiffer(def::valueOrEmptyStatic(a->exclude), def::valueOrEmptyStatic(b->exclude), choiceCodes,
                      8);
  // Unset reads as true, so unset to false gives code 5 and unset to true gives none.
  appendIfFlagsDiffer(flagOr(a->multiple, true), flagOr(b->multiple, true), choiceCodes, 5);
}

void compareChoiceSettings(const def::Parameter& before, const def::Parameter& after,
                           DefinitionDifferences& differences)
{
  using Choices = def::ChoiceSettings;
  const Choices& first = choiceOf(before);
  const Choices& second = choiceOf(after);
  QList<int>& codes = differences.choiceCodes;
  std::visit(
      [&](const auto& mine) {
        using T = std::decay_t<decltype(mine)>;
        (void)mine;
        // Null when the choice kinds differ; then no choice code is added here.
        const T* theirs = std::get_if<T>(&second.kind);
        if (!theirs)
          return;
        if constexpr (std::is_same_v<T, Choices::DbConnectionSettings>) {
          appendIfDifferent(def::valueOrEmptyStatic(mine.category), def::valueOrEmptyStatic(theirs->category),
                            codes, 0);
          appendIfDifferent(def::valueOrEmptyStatic(mine.format), def::valueOrEmptyStatic(theirs->format),
                            codes, 1);
        } else if constexpr (std::is_same_v<T, Choices::AttributeSettings>) {
          compareAttributeSettings(before, after, codes);
        } else if constexpr (std::is_same_v<T, Choices::WebConnectionSettings>) {
          appendIfListsDiffer(def::valueOrEmptyStatic(mine.services),
                              def::valueOrEmptyStatic(theirs->services), codes, 0);
          appendIfListsDiffer(def::valueOrEmptyStatic(mine.categories),
                              def::valueOrEmptyStatic(theirs->categories), codes, 1);
        } else if constexpr (std::is_same_v<T, Choices::UserDefinedChoiceSettings>) {
          // The entries belong to the choice settings as a whole and not to the kind, hence
          // `first` and `second` instead of `mine` and `theirs`.
          appendIfListsDiffer(def::valueOrEmptyStatic(first.entries), def::valueOrEmptyStatic(second.entries),
                              codes, 0);
        } else if constexpr (std::is_same_v<T, Choices::CoordinateSystemSettings>) {
          appendIfIntegersDiffer(integerOr(mine.mode), integerOr(theirs->mode), codes, 0);
          appendIfFlagsDiffer(flagOr(mine.allowCustom), flagOr(theirs->allowCustom), codes, 1);
        } else if constexpr (std::is_same_v<T, Choices::GeometryTransformationSettings>) {
          // The target goes first, so a change of both ends gives 1, then 0.
          appendIfDifferent(def::valueOrEmptyStatic(mine.target), def::valueOrEmptyStatic(theirs->target),
                            codes, 1);
          appendIfDifferent(def::valueOrEmptyStatic(mine.source), def::valueOrEmptyStatic(theirs->source),
                            codes, 0);
          appendIfIntegersDiffer(integerOr(mine.from), integerOr(theirs->from), codes, 2);
          appendIfIntegersDiffer(integerOr(mine.to), integerOr(theirs->to), codes, 3);
        }
        // The other choice kinds have no codes.
      },
      first.kind);
}

namespace {

// A parameter name and a literal of the same spelling give the same text; the caller can't tell
// them apart.
tmk::ex::UString<> operandText(const ui::condexpr::Operand& operand)
{
  if (const auto* name = std::get_if<ui::condexpr::ParameterName>(&operand))
    return name->name;
  return std::get<ui::condexpr::Literal>(operand).text;
}

// The first operand wins. An empty text fills the slot too, and a slot the caller has already
// filled is kept.
void fill(std::optional<tmk::ex::UString<>>& slot, const ui::condexpr::Operand& operand)
{
  if (!slot)
    slot = operandText(operand);
}

} // namespace

// Walks depth first, in list order. The two slots fill independently, so they can come from
// different terms: AllOf of IsSet(A) and Equal(B, "x") gives A on the left and "x" on the right.
void collectConditionOperands(const ui::condexpr::Term& term, std::optional<tmk::ex::UString<>>& left,
                              std::optional<tmk::ex::UString<>>& right)
{
  using namespace ui::condexpr;
  std::visit(
      [&](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, Equal> || std::is_same_v<T, NotEqual> ||
                      std::is_same_v<T, Contains>) {
          fill(left, t.left);
          fill(right, t.right);
        } else if constexpr (std::is_same_v<T, IsSet>) {
          // Has one operand, so the right slot stays open for a later term.
          fill(left, t.operand);
        } else if constexpr (std::is_same_v<T, AllOf> || std::is_same_v<T, AnyOf>) {
          for (const Term& member : t.terms)
            collectConditionOperands(member, left, right);
        } else if constexpr (std::is_same_v<T, Not>) {
          // A negation without a term reads as the empty condition.
          if (t.term)
            collectConditionOperands(*t.term, left, right);
        }
        // A pattern match and the empty condition give no operand.
      },
      term.variant());
}

} // namespace ui::wksp::diff
