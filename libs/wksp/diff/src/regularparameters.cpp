/*
 * Compares two parameter forms and sorts their parameters into deleted, added, modified and
 * identical. Both constructors end in compare(), which maps each form's names to comparison keys,
 * splits the keys by set operations, drops what isIgnoredParameter() excludes and compares
 * captions and values of the rest. The lists hold pointers into the forms, so the forms must live
 * as long as the result: the constructor with shared pointers sees to that itself, the one with
 * plain pointers leaves it to the caller.
 */
#include "ui/wksp/diff/regularparameters.h"

#include "ui/wksp/diff/changekind.h"

#include "ui/param/def/parameter.h"
#include "ui/param/def/settings.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QSet>
#include <QUuid>

namespace ui::wksp::diff {

namespace {

const ui::param::def::GroupSettings* groupSettingsOf(const ui::param::model::Parameter& parameter)
{
  return std::get_if<ui::param::def::GroupSettings>(&parameter.definition().settings);
}

using GroupSettings = ui::param::def::GroupSettings;

// Groups that can be switched on and off hold a yes-or-no choice: the
// active group and the active (checkable) disclosure group, whichever way
// the definition says so.
bool isSwitchableGroup(const GroupSettings& group)
{
  // Either flag is enough on its own. An unset flag counts as false and leaves the decision to the
  // group type.
  if (group.switchable.value_or(false) || group.groupFlag.value_or(false))
    return true;
  if (!group.groupType)
    return false;
  const int type = *group.groupType;
  return type == GroupSettings::kActive || type == GroupSettings::kActiveDisclosure;
}

// Whether a group has a value of its own: a switchable group does, and so
// does a group of a style this library does not know; plain groups and
// plain disclosure groups only hold their members.
bool groupCarriesValue(const GroupSettings& group)
{
  if (isSwitchableGroup(group))
    return true;
  if (!group.groupType)
    return false;
  const int type = *group.groupType;
  return type != GroupSettings::kPlain && type != GroupSettings::kDisclosure;
}

bool isCheckableGroup(const ui::param::model::Parameter& parameter)
{
  const auto* group = groupSettingsOf(parameter);
  return group && isSwitchableGroup(*group);
}

// Keys in the order their names take in the form, so that the lists come out
// in a reproducible order.
QStringList keysInFormOrder(const QHash<QString, QString>& keyToName, const QStringList& names,
                            const QSet<QString>& wanted)
{
  // Turning the map round loses nothing, because each name was entered under one key only.
  QHash<QString, QString> nameToKey;
  for (auto it = keyToName.begin(); it != keyToName.end(); ++it)
    nameToKey.insert(it.value(), it.key());
  QStringList keys;
  for (const QString& name : names) {
    const auto it = nameToKey.constFind(name);
    // A name has no key here if another name took the same one, and it is then passed over. The
    // last test keeps a name that occurs twice in the form from being listed twice.
    if (it != nameToKey.cend() && wanted.contains(*it) && !keys.contains(*it))
      keys << *it;
  }
  return keys;
}

} // namespace

RegularParameters::RegularParameters(
    const ui::param::model::Form* before, const ui::param::model::Form* after, bool ignoreDocumentInfo,
    bool ignoreEmptyTitle, const QString& suffixBefore, const QString& suffixAfter,
    const QHash<QString, QString>& keyNamesBefore, const QHash<QString, QString>& keyNamesAfter,
    const QHash<QString, QString>& comparisonTextsBefore, const QHash<QString, QString>& comparisonTextsAfter)
    : formBefore(before), formAfter(after)
{
  compare(ignoreDocumentInfo, ignoreEmptyTitle, suffixBefore, suffixAfter, keyNamesBefore, keyNamesAfter,
          comparisonTextsBefore, comparisonTextsAfter);
}

// Members are initialised in the order of their declaration, so formBefore and formAfter have to
// be declared ahead of the owning pointers: after the move, get() would give null.
RegularParameters::RegularParameters(std::shared_ptr<const ui::param::model::Form> before,
                                     std::shared_ptr<const ui::param::model::Form> after,
                                     bool ignoreDocumentInfo, bool ignoreEmptyTitle)
    : formBefore(before.get()), formAfter(after.get()), ownedBefore_(std::move(before)),
      ownedAfter_(std::move(after))
{
  compare(ignoreDocumentInfo, ignoreEmptyTitle, {}, {}, {}, {}, {}, {});
}

void RegularParameters::compare(bool ignoreDocumentInfo, bool ignoreEmptyTitle, const QString& suffixBefore,
                                const QString& suffixAfter, const QHash<QString, QString>& keyNamesBefore,
                                const QHash<QString, QString>& keyNamesAfter,
                                const QHash<QString, QString>& comparisonTextsBefore,
                                const QHash<QString, QString>& comparisonTextsAfter)
{
  // A null form counts as a form without parameters, so what the other form holds comes out as
  // added or deleted, apart from ignored parameters.
  const QStringList namesBefore = formBefore ? formBefore->parameterNames() : QStringList();
  const QStringList namesAfter = formAfter ? formAfter->parameterNames() : QStringList();
  const QHash<QString, QString> keysBefore =
      parameterComparisonKeys(namesBefore, suffixBefore, keyNamesBefore);
  const QHash<QString, QString> keysAfter = parameterComparisonKeys(namesAfter, suffixAfter, keyNamesAfter);

  QSet<QString> setBefore(keysBefore.keyBegin(), keysBefore.keyEnd());
  QSet<QString> setAfter(keysAfter.keyBegin(), keysAfter.keyEnd());
  // intersect() and subtract() change the set they are called on. They work on copies because both
  // full sets are still needed below.
  QSet<QString> common = setBefore;
  common.intersect(setAfter);

  // Gives null for a missing form, an unknown name and an ignored parameter alike, so that each
  // loop below needs only one test.
  auto kept = [&](const ui::param::model::Form* form,
                  const QString& name) -> const ui::param::model::Parameter* {
    // Groups are looked up too: the exclusion rule keeps those that hold an
    // on/off choice of their own.
    const ui::param::model::Parameter* p = form ? form->parameterByName(name, true) : nullptr;
    return p && !isIgnoredParameter(*p, ignoreDocumentInfo, ignoreEmptyTitle) ? p : nullptr;
  };

  for (const QString& key :
       keysInFormOrder(keysBefore, namesBefore, QSet<QString>(setBefore).subtract(common)))
    if (const auto* p = kept(formBefore, keysBefore.value(key)))
      deleted << p;
  for (const QString& key : keysInFormOrder(keysAfter, namesAfter, QSet<QString>(setAfter).subtract(common)))
    if (const auto* p = kept(formAfter, keysAfter.value(key)))
      added << p;
  // Pairs follow the order of the before form, even where the after form lists the same parameters
  // differently.
  for (const QString& key : keysInFormOrder(keysBefore, namesBefore, common)) {
    const QString nameBefore = keysBefore.value(key);
    const QString nameAfter = keysAfter.value(key);
    const auto* first = kept(formBefore, nameBefore);
    const auto* second = kept(formAfter, nameAfter);
    // If either side is ignored the pair drops out as a whole; the other side is not reported as
    // added or deleted instead.
    if (!first || !second)
      continue;
    RegularParameterChange change;
    change.before = first;
    change.after = second;
    change.captionChange = ValueChange<QString>(first->captionNoColon(), second->captionNoColon());
    change.valueChange = compareParameterValues(*first, *second, nameBefore, nameAfter, comparisonTextsBefore,
                                                comparisonTextsAfter);
    // A new caption alone makes a parameter modified, even when its value is the same.
    if (change.captionChange || change.valueChange)
      modified << change;
    else
      identical << qMakePair(first, second);
  }
}

std::uint32_t RegularParameters::changeCount(std::uint32_t mask) const
{
  return countSelected(mask, identical.size(), added.size(), deleted.size(), modified.size());
}

// Returns a map from comparison key to parameter name. A key given for the name goes first, then
// the suffix is cut off, and otherwise the name is its own key. With the suffix _1 on one side and
// _2 on the other, SPEED_1 and SPEED_2 both get the key SPEED and are compared with each other.
QHash<QString, QString> parameterComparisonKeys(const QStringList& names, const QString& suffix,
                                                const QHash<QString, QString>& keyNames)
{
  QHash<QString, QString> keys;
  for (const QString& name : names) {
    QString key;
    const auto it = keyNames.constFind(name);
    if (it != keyNames.cend())
      key = *it;
    else if (!suffix.isEmpty() && name.endsWith(suffix, Qt::CaseSensitive))
      key = name.left(name.size() - suffix.size());
    else
      key = name;
    // insert() replaces an existing entry, so of two names with the same key the later one stays.
    keys.insert(key, name);
  }
  return keys;
}

bool isIgnoredParameter(const ui::param::model::Parameter& parameter, bool ignoreDocumentInfo,
                        bool ignoreEmptyTitle)
{
  const auto& settings = parameter.definition().settings;
  if (std::holds_alternative<ui::param::def::MessageSettings>(settings))
    return true;
  if (const auto* group = std::get_if<ui::param::def::GroupSettings>(&settings))
    if (!groupCarriesValue(*group))
      return true;
  const QString name = parameter.name();
  // fromString() gives a null id for text that is no UUID, so only parameters whose name is a
  // non-null UUID are dropped here.
  if (!QUuid::fromString(name).isNull())
    return true;
  if (ignoreDocumentInfo) {
    static const QStringList documentInfo = {
        QStringLiteral("VEX_DOCUMENT_GUID"), QStringLiteral("VEX_DOCUMENT_PRIORGUID"),
        QStringLiteral("LAST_SAVE_BUILD"), QStringLiteral("LAST_SAVE_DATE"),
        QStringLiteral("VEX_NAMES_ENCODING")};
    if (documentInfo.contains(name))
      return true;
    // This test sits inside the document information branch, so an empty TITLE or USE_MARKDOWN is
    // ignored only when both flags are set. A title with text is still compared.
    if (ignoreEmptyTitle && (name == QLatin1String("TITLE") || name == QLatin1String("USE_MARKDOWN")) &&
        parameter.value().isEmpty())
      return true;
  }
  return false;
}

// "YES%VEX_DISCLOSURE_OPEN" first loses the marker and becomes "YES%". Splitting gives "YES" and
// an empty part, and without the empty part "YES" is left. Empty parts in the middle go as well:
// "A%%B" becomes "A%B".
QString stripDisclosureMarkers(const QString& text)
{
  static const QString closed = QStringLiteral("VEX_DISCLOSURE_CLOSED");
  static const QString open = QStringLiteral("VEX_DISCLOSURE_OPEN");
  QString result = text;
  result.remove(closed, Qt::CaseSensitive);
  result.remove(open, Qt::CaseSensitive);
  // The model stores the marker after the choice with a "%" between them
  // ("YES%VEX_DISCLOSURE_OPEN"): the separator goes with the marker, or
  // every stored choice would read as something other than "yes".
  if (result.contains(QLatin1Char('%'))) {
    QStringList parts = result.split(QLatin1Char('%'));
    parts.removeAll(QString());
    result = parts.join(QLatin1Char('%'));
  }
  return result;
}

// Only yes against anything else is a change, whatever the case of the letters. "NO" and an empty
// value are therefore equal, and so are "YES%VEX_DISCLOSURE_OPEN" and "yes". A group that was
// merely opened or closed shows no change, and a reported change holds the stripped texts.
ValueChange<QString> compareDisclosureGroupValues(const QString& storedFirst, const QString& storedSecond)
{
  const QString first = stripDisclosureMarkers(storedFirst);
  const QString second = stripDisclosureMarkers(storedSecond);
  const bool firstYes = first.toLower() == QLatin1String("yes");
  const bool secondYes = second.toLower() == QLatin1String("yes");
  if (firstYes == secondYes)
    return {};
  return ValueChange<QString>(first, second);
}

ValueChange<QString> compareDisclosureGroupValues(const ui::param::model::Parameter& before,
                                                  const ui::param::model::Parameter& after)
{
  return compareDisclosureGroupValues(before.storedValue(), after.storedValue());
}

ValueChange<QString> compareParameterValues(const ui::param::model::Parameter& first,
                                            const ui::param::model::Parameter& second,
                                            const QString& firstName, const QString& secondName,
                                            const QHash<QString, QString>& textsFirst,
                                            const QHash<QString, QString>& textsSecond)
{
  // Both sides have to be switchable groups. If just one is, the values are compared as text like
  // those of other parameters.
  if (isCheckableGroup(first) && isCheckableGroup(second))
    return compareDisclosureGroupValues(first.storedValue(), second.storedValue());
  // The map is asked with contains() so that an empty comparison text is used as it stands and not
  // replaced by the parameter's own value. It is looked up by the name in the form, not by the
  // comparison key.
  const QString textFirst = textsFirst.contains(firstName) ? textsFirst.value(firstName) : first.value();
  const QString textSecond =
      textsSecond.contains(secondName) ? textsSecond.value(secondName) : second.value();
  if (textFirst == textSecond)
    return {};
  // Both values differ as compared; the record shows the parameters' own
  // values, or the compared texts when the own values are equal. Each change
  // is built in its return statement, with no named change to move out.
  const QString valueFirst = first.value();
  const QString valueSecond = second.value();
  // With comparison texts a and b, own values 5 and 7 are recorded as 5 and 7. If both own values
  // are 5, the record holds a and b, since 5 and 5 would show no change.
  if (valueFirst == valueSecond)
    return ValueChange<QString>(textFirst, textSecond);
  return ValueChange<QString>(valueFirst, valueSecond);
}

} // namespace ui::wksp::diff
