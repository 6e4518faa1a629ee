#include "ui/wksp/diff/userparameters.h"

#include "ui/wksp/diff/regularparameters.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QSet>

namespace ui::wksp::diff {

namespace def = ui::param::def;
using ui::param::model::Form;
using ui::param::model::Parameter;

QHash<QString, QString> parameterNamesByKey(const QStringList& names, const QHash<QString, QString>& renameMap)
{
  QHash<QString, QString> keys;
  for (const QString& name : names)
    keys.insert(renameMap.value(name, name), name);
  return keys;
}

namespace {

bool isDisclosureGroup(const def::Parameter& definition)
{
  const auto* group = std::get_if<def::GroupSettings>(&definition.settings);
  return group && group->groupType && *group->groupType == 2;
}

QString defaultValueText(const def::Parameter& definition)
{
  return (definition.defaultValue ? *definition.defaultValue : emptyDefaultValue()).toString();
}

template <typename T>
std::optional<std::pair<T, T>> pairIfDifferent(const T& before, const T& after)
{
  if (before == after)
    return std::nullopt;
  return std::make_pair(before, after);
}

std::optional<ConditionalVisibilityDifference> compareConditionalVisibility(const def::Parameter& before,
                                                                            const def::Parameter& after)
{
  const auto& a = before.condition;
  const auto& b = after.condition;
  if (!a && !b)
    return std::nullopt;
  ConditionalVisibilityDifference d;
  if (a && !b) {
    if (a->clauses.isEmpty())
      return std::nullopt;
    d.beforeHasRule = true;
    return d;
  }
  if (!a && b) {
    if (b->clauses.isEmpty())
      return std::nullopt;
    d.afterHasRule = true;
    return d;
  }
  d.beforeHasRule = d.afterHasRule = true;
  d.clauses = compareVisibilityClauses(a->clauses, b->clauses);
  d.elseStateDiffers = a->elseState != b->elseState;
  return d;
}

} // namespace

ModifiedUserParameterProperties compareUserParameter(const Parameter& before, const Parameter& after)
{
  ModifiedUserParameterProperties p;
  const def::Parameter& first = before.definition();
  const def::Parameter& second = after.definition();
  // The value and the caption count for every matched pair: a changed value
  // of an equivalent definition is still a change the user made.
  if (isDisclosureGroup(first) && isDisclosureGroup(second)) {
    const ValueChange<QString> change = compareDisclosureGroupValues(before.value(), after.value());
    if (change)
      p.value = change.value();
  } else {
    p.value = pairIfDifferent(before.value(), after.value());
  }
  p.prompt = pairIfDifferent(before.captionNoColon(), after.captionNoColon());
  if (first.isEquivalent(second))
    return p;

  p.defaultValue = pairIfDifferent(defaultValueText(first), defaultValueText(second));
  p.published = pairIfDifferent(!before.hidden(), !after.hidden());
  p.required = pairIfDifferent(!before.optional(), !after.optional());
  p.attributeAssignment = pairIfDifferent(!before.literalOnly(), !after.literalOnly());

  ConfigurationDifference configuration;
  configuration.settingsDiffer = settingsUnequal(first, second);
  configuration.choiceSettingsDiffer = choiceSettingsUnequal(first, second);
  configuration.extraSettingsDiffer = extraSettingsUnequal(first, second);
  if (configuration.settingsDiffer || configuration.choiceSettingsDiffer || configuration.extraSettingsDiffer) {
    configuration.kindDiffers = first.settings.index() != second.settings.index();
    compareKindSettings(first, second, configuration);
    compareChoiceSettings(first, second, configuration);
    p.configuration = configuration;
  }
  p.conditionalVisibility = compareConditionalVisibility(first, second);
  return p;
}

UserParameters::UserParameters(const Form* before, const Form* after, const QHash<QString, QString>& renameMapBefore,
                               const QHash<QString, QString>& renameMapAfter)
    : formBefore(before), formAfter(after)
{
  const QHash<QString, QString> keysBefore =
      parameterNamesByKey(before ? before->parameterNames() : QStringList(), renameMapBefore);
  const QHash<QString, QString> keysAfter =
      parameterNamesByKey(after ? after->parameterNames() : QStringList(), renameMapAfter);
  auto kept = [](const Form* form, const QString& name) -> const Parameter* {
    const Parameter* p = form ? form->parameterByName(name, false) : nullptr;
    return p && !isIgnoredParameter(*p, false, false) ? p : nullptr;
  };
  // Results come out in the forms' own order, so they are reproducible.
  const QStringList namesBefore = before ? before->parameterNames() : QStringList();
  const QStringList namesAfter = after ? after->parameterNames() : QStringList();
  QSet<QString> seenBefore;
  for (const QString& name : namesBefore) {
    const QString key = renameMapBefore.value(name, name);
    if (keysBefore.value(key) != name || seenBefore.contains(key))
      continue;
    seenBefore.insert(key);
    const Parameter* first = kept(before, name);
    if (!keysAfter.contains(key)) {
      if (first)
        deleted << first;
      continue;
    }
    const Parameter* second = kept(after, keysAfter.value(key));
    if (!first || !second)
      continue;
    ModifiedUserParameterProperties properties = compareUserParameter(*first, *second);
    if (properties.isEmpty())
      identical << qMakePair(first, second);
    else
      modified << ModifiedUserParameter{first, second, properties};
  }
  QSet<QString> seenAfter;
  for (const QString& name : namesAfter) {
    const QString key = renameMapAfter.value(name, name);
    if (keysAfter.value(key) != name || seenAfter.contains(key) || keysBefore.contains(key))
      continue;
    seenAfter.insert(key);
    if (const Parameter* second = kept(after, name))
      added << second;
  }
}

} // namespace ui::wksp::diff
