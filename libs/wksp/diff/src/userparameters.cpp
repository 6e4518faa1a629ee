/*
 * Compares the user parameters of two forms and sorts them into deleted, added, identical and
 * modified. Each side's names are mapped to comparison keys, and names with equal keys form a
 * pair. compareUserParameter collects the property differences of a pair, and an empty record
 * makes it identical. A first pass over the before keys settles the pairs and deletions, a second
 * over the after keys finds the additions. The results keep pointers obtained from the forms, so
 * the forms must outlive them.
 */
#include "ui/wksp/diff/userparameters.h"

#include "ui/wksp/diff/regularparameters.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QSet>

namespace ui::wksp::diff {

namespace def = ui::param::def;
using ui::param::model::Form;
using ui::param::model::Parameter;

QHash<QString, QString> parameterNamesByKey(const QStringList& names,
                                            const QHash<QString, QString>& renameMap)
{
  // The map leads from key to name, and a later name replaces an earlier one with the same key.
  // With names A, B and a rename of A to B, key B first holds A and then B, so A drops out.
  QHash<QString, QString> keys;
  for (const QString& name : names)
    keys.insert(renameMap.value(name, name), name);
  return keys;
}

namespace {

QString defaultValueText(const def::Parameter& definition)
{
  // An absent default reads as an empty variant, so it equals a default whose text is empty.
  return (definition.defaultValue ? *definition.defaultValue : emptyDefaultValue()).toString();
}

template <typename T>
std::optional<std::pair<T, T>> pairIfDifferent(const T& before, const T& after)
{
  // Equal values give no pair, so a filled optional in the result is itself the sign of a change;
  // the before value comes first.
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
    // A condition without clauses counts as no rule when the other side has no condition at all.
    // The mirrored case below does the same.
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
  // With a condition on both sides a record is returned in every case; its flags and clause list
  // tell what differs.
  d.beforeHasRule = d.afterHasRule = true;
  d.clauses = compareVisibilityClauses(a->clauses, b->clauses);
  d.elseStateDiffers = a->elseState != b->elseState;
  return d;
}

} // namespace

ModifiedUserParameterProperties compareUserParameter(const Parameter& before, const Parameter& after)
{
  // Without separate names each parameter goes by its own, and no comparison texts apply.
  return compareUserParameter(before, after, before.name(), after.name(), {}, {});
}

ModifiedUserParameterProperties compareUserParameter(const Parameter& before, const Parameter& after,
                                                     const QString& nameBefore, const QString& nameAfter,
                                                     const QHash<QString, QString>& comparisonTextsBefore,
                                                     const QHash<QString, QString>& comparisonTextsAfter)
{
  ModifiedUserParameterProperties p;
  const def::Parameter& first = before.definition();
  const def::Parameter& second = after.definition();
  // What the user set on the parameter counts for every matched pair: a
  // changed value or caption of an equivalent definition is still a change.
  // Checkable disclosure groups compare only their on/off state.
  const ValueChange<QString> value = compareParameterValues(before, after, nameBefore, nameAfter,
                                                            comparisonTextsBefore, comparisonTextsAfter);
  // The property stays unset unless the comparison reports a change.
  if (value)
    p.value = value.value();
  p.prompt = pairIfDifferent(before.captionNoColon(), after.captionNoColon());
  p.defaultValue = pairIfDifferent(defaultValueText(first), defaultValueText(second));
  // The getters are negated to match the property names: a parameter that was visible and is now
  // hidden gives the pair true, false. The next two lines work the same way.
  p.published = pairIfDifferent(!before.hidden(), !after.hidden());
  p.required = pairIfDifferent(!before.optional(), !after.optional());
  p.attributeAssignment = pairIfDifferent(!before.literalOnly(), !after.literalOnly());
  // Equivalence only decides whether the definitions are compared further.
  if (first.isEquivalent(second))
    return p;
  // Reached only for definitions that are not equivalent, so for equivalent ones configuration and
  // visibility stay unset.
  p.configuration = compareDefinitions(first, second);
  p.conditionalVisibility = compareConditionalVisibility(first, second);
  return p;
}

UserParameters::UserParameters(const Form* before, const Form* after,
                               const QHash<QString, QString>& renameMapBefore,
                               const QHash<QString, QString>& renameMapAfter)
    : UserParameters(before, after, QString(), QString(), renameMapBefore, renameMapAfter, {}, {})
{}

UserParameters::UserParameters(const Form* before, const Form* after, const QString& suffixBefore,
                               const QString& suffixAfter, const QHash<QString, QString>& keyNamesBefore,
                               const QHash<QString, QString>& keyNamesAfter,
                               const QHash<QString, QString>& comparisonTextsBefore,
                               const QHash<QString, QString>& comparisonTextsAfter)
    : formBefore(before), formAfter(after)
{
  // A null form counts as one without parameters, so the other side's parameters all end up
  // deleted or added, except the ignored ones.
  const QStringList namesBefore = before ? before->parameterNames() : QStringList();
  const QStringList namesAfter = after ? after->parameterNames() : QStringList();
  const QHash<QString, QString> keysBefore =
      parameterComparisonKeys(namesBefore, suffixBefore, keyNamesBefore);
  const QHash<QString, QString> keysAfter = parameterComparisonKeys(namesAfter, suffixAfter, keyNamesAfter);
  // Null stands for a missing form, an unknown name or an ignored parameter alike; the loops below
  // treat these cases the same.
  auto kept = [](const Form* form, const QString& name) -> const Parameter* {
    const Parameter* p = form ? form->parameterByName(name, false) : nullptr;
    return p && !isIgnoredParameter(*p, false, false) ? p : nullptr;
  };
  // Keys in the forms' own order, so results are reproducible; a name that
  // lost its key to a later name with the same key takes no part.
  auto keysInOrder = [](const QStringList& names, const QHash<QString, QString>& keys) {
    QStringList ordered;
    QSet<QString> seen;
    // First the names that still own a key are collected, then the map is turned round to find the
    // key from the name. The hash has no useful order, so the order must come from the name list.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
      seen.insert(it.value());
    QHash<QString, QString> keyOfName;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
      keyOfName.insert(it.value(), it.key());
    for (const QString& name : names)
      if (seen.remove(name))
        ordered << keyOfName.value(name);
    return ordered;
  };
  for (const QString& key : keysInOrder(namesBefore, keysBefore)) {
    const QString nameBefore = keysBefore.value(key);
    const Parameter* first = kept(before, nameBefore);
    // A key missing on the after side means a deletion, unless the parameter is an ignored one.
    if (!keysAfter.contains(key)) {
      if (first)
        deleted << first;
      continue;
    }
    const QString nameAfter = keysAfter.value(key);
    const Parameter* second = kept(after, nameAfter);
    // If just one parameter of a pair is ignored, the other is not reported as deleted or added
    // either; the pair is left out of every list.
    if (!first || !second)
      continue;
    ModifiedUserParameterProperties properties = compareUserParameter(
        *first, *second, nameBefore, nameAfter, comparisonTextsBefore, comparisonTextsAfter);
    // The record is complete by now, so it alone decides between the two lists.
    if (properties.isEmpty())
      identical << qMakePair(first, second);
    else
      modified << ModifiedUserParameter{first, second, properties};
  }
  for (const QString& key : keysInOrder(namesAfter, keysAfter)) {
    // Keys on both sides were settled in the first pass, including pairs it left out, so they must
    // not turn up here as additions.
    if (keysBefore.contains(key))
      continue;
    if (const Parameter* second = kept(after, keysAfter.value(key)))
      added << second;
  }
}

} // namespace ui::wksp::diff
