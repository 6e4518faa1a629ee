#pragma once
// Builds the user-parameter comparison of two forms with the matching
// inputs the document comparisons have: dataset-parameter comparison names
// for the main document, nothing for sub-documents.

#include "ui/wksp/diff/userparameters.h"

#include <QHash>
#include <QString>
#include <type_traits>

namespace ui::wksp::diff {

template <typename Result = UserParameters>
Result compareUserParameterForms(const ui::param::model::Form* before, const ui::param::model::Form* after,
                                 const QHash<QString, QString>& keyNamesBefore = {},
                                 const QHash<QString, QString>& keyNamesAfter = {})
{
  using Names = QHash<QString, QString>;
  using FormPtr = const ui::param::model::Form*;
  // Empty suffixes and comparison texts where the comparison takes them.
  if constexpr (std::is_constructible_v<Result, FormPtr, FormPtr, QString, QString, Names, Names, Names,
                                        Names>)
    return Result(before, after, QString(), QString(), keyNamesBefore, keyNamesAfter, Names(), Names());
  else
    return Result(before, after, keyNamesBefore, keyNamesAfter);
}

} // namespace ui::wksp::diff
