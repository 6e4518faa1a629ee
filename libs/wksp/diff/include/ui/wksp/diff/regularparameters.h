#pragma once
// Comparison of two parameter forms, parameter by parameter: matched
// parameters that are equal, parameters only in the first form, only in the
// second, and matched parameters whose value or caption differ.

#include "ui/wksp/diff/valuechange.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

namespace ui::wksp::diff {

using FormParameter = const ui::param::model::Parameter*;

struct RegularParameterChange
{
  FormParameter before = nullptr;
  FormParameter after = nullptr;
  ValueChange<QString> valueChange;
  ValueChange<QString> captionChange;
};

class RegularParameters
{
public:
  RegularParameters(const ui::param::model::Form* formBefore, const ui::param::model::Form* formAfter,
                    bool ignoreDocumentInfo, bool ignoreEmptyTitle, const QString& suffixBefore = {},
                    const QString& suffixAfter = {}, const QHash<QString, QString>& keyNamesBefore = {},
                    const QHash<QString, QString>& keyNamesAfter = {},
                    const QHash<QString, QString>& comparisonTextsBefore = {},
                    const QHash<QString, QString>& comparisonTextsAfter = {});

  // The same over forms made for the comparison: the result keeps them
  // alive, since its parameters point into them.
  RegularParameters(std::shared_ptr<const ui::param::model::Form> formBefore,
                    std::shared_ptr<const ui::param::model::Form> formAfter, bool ignoreDocumentInfo,
                    bool ignoreEmptyTitle);

  QList<QPair<FormParameter, FormParameter>> identical;
  QList<FormParameter> deleted;
  QList<FormParameter> added;
  QList<RegularParameterChange> modified;
  const ui::param::model::Form* formBefore = nullptr;
  const ui::param::model::Form* formAfter = nullptr;

  // Keeps forms made for the comparison alive with the result.
  RegularParameters&& keepForms(std::shared_ptr<const ui::param::model::Form> before,
                                std::shared_ptr<const ui::param::model::Form> after) &&
  {
    ownedBefore_ = std::move(before);
    ownedAfter_ = std::move(after);
    return std::move(*this);
  }

  bool hasDifferences() const { return !deleted.isEmpty() || !added.isEmpty() || !modified.isEmpty(); }
  std::uint32_t changeCount(std::uint32_t mask) const;

private:
  void compare(bool ignoreDocumentInfo, bool ignoreEmptyTitle, const QString& suffixBefore,
               const QString& suffixAfter, const QHash<QString, QString>& keyNamesBefore,
               const QHash<QString, QString>& keyNamesAfter,
               const QHash<QString, QString>& comparisonTextsBefore,
               const QHash<QString, QString>& comparisonTextsAfter);

  std::shared_ptr<const ui::param::model::Form> ownedBefore_;
  std::shared_ptr<const ui::param::model::Form> ownedAfter_;
};

// Comparison key -> parameter name, over the names in form order: the
// key-name table's entry, else the name without `suffix`, else the name. A
// later name with the same key replaces the earlier one.
QHash<QString, QString> parameterComparisonKeys(const QStringList& names, const QString& suffix,
                                                const QHash<QString, QString>& keyNames);

// The exclusion rule: parameters without a value of their own, UUID-named
// parameters and, on request, the documents' identity and bookkeeping.
bool isIgnoredParameter(const ui::param::model::Parameter& parameter, bool ignoreDocumentInfo,
                        bool ignoreEmptyTitle);

ValueChange<QString> compareParameterValues(const ui::param::model::Parameter& first,
                                            const ui::param::model::Parameter& second,
                                            const QString& firstName, const QString& secondName,
                                            const QHash<QString, QString>& textsFirst,
                                            const QHash<QString, QString>& textsSecond);

// Switchable groups (active groups and checkable disclosure groups) hold a
// yes-or-no choice; only its truth counts.
ValueChange<QString> compareDisclosureGroupValues(const QString& storedFirst, const QString& storedSecond);
// The same over the two parameters' stored values.
ValueChange<QString> compareDisclosureGroupValues(const ui::param::model::Parameter& before,
                                                  const ui::param::model::Parameter& after);

QString stripDisclosureMarkers(const QString& text);

} // namespace ui::wksp::diff
