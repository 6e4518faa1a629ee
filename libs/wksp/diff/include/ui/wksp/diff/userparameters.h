#pragma once
// The user parameters of two documents compared: matched by comparison key
// (the name, or a dataset parameter's comparison name) and sorted into
// identical, deleted, added and modified parameters.

#include "ui/wksp/diff/definitiondifferences.h"
#include "ui/wksp/diff/settingscomparison.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <utility>

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

namespace ui::wksp::diff {

struct ModifiedUserParameterProperties
{
  std::optional<std::pair<QString, QString>> value;
  std::optional<std::pair<QString, QString>> prompt;
  std::optional<std::pair<QString, QString>> defaultValue;
  std::optional<std::pair<bool, bool>> published;
  std::optional<std::pair<bool, bool>> required;
  std::optional<std::pair<bool, bool>> attributeAssignment;
  // Present when the definitions are not equivalent and their settings,
  // choice settings or extras differ.
  std::optional<DefinitionDifferences> configuration;
  std::optional<ConditionalVisibilityDifference> conditionalVisibility;

  bool isEmpty() const
  {
    return !value && !prompt && !defaultValue && !published && !required && !attributeAssignment &&
           !configuration && !conditionalVisibility;
  }
};

struct ModifiedUserParameter
{
  const ui::param::model::Parameter* before = nullptr;
  const ui::param::model::Parameter* after = nullptr;
  ModifiedUserParameterProperties properties;
};

class UserParameters
{
public:
  // Compares at once. The rename maps go from parameter name to comparison
  // name and may be empty.
  UserParameters(const ui::param::model::Form* formBefore, const ui::param::model::Form* formAfter,
                 const QHash<QString, QString>& renameMapBefore,
                 const QHash<QString, QString>& renameMapAfter);
  // The matching inputs of the parameter-form comparison: a name that ends
  // with its side's suffix is matched without it, a key-name table maps a
  // name to its comparison name, and a comparison text replaces the value
  // of the parameter it names.
  UserParameters(const ui::param::model::Form* formBefore, const ui::param::model::Form* formAfter,
                 const QString& suffixBefore, const QString& suffixAfter,
                 const QHash<QString, QString>& keyNamesBefore, const QHash<QString, QString>& keyNamesAfter,
                 const QHash<QString, QString>& comparisonTextsBefore,
                 const QHash<QString, QString>& comparisonTextsAfter);

  QList<QPair<const ui::param::model::Parameter*, const ui::param::model::Parameter*>> identical;
  QList<const ui::param::model::Parameter*> deleted;
  QList<const ui::param::model::Parameter*> added;
  QList<ModifiedUserParameter> modified;
  const ui::param::model::Form* formBefore = nullptr;
  const ui::param::model::Form* formAfter = nullptr;
};

// Comparison key -> parameter name: the rename map's comparison name when
// it holds the name, else the name; a later name with the same key wins.
QHash<QString, QString> parameterNamesByKey(const QStringList& names,
                                            const QHash<QString, QString>& renameMap);

// The properties of a matched pair that differ; empty when nothing does.
// Value, caption, default, published, required and attribute assignment
// count for every pair; the definitions themselves (configuration and
// conditional visibility) are compared only when they are not equivalent.
ModifiedUserParameterProperties compareUserParameter(const ui::param::model::Parameter& before,
                                                     const ui::param::model::Parameter& after);
// The same with the names the pair was matched under and the comparison
// texts that replace values.
ModifiedUserParameterProperties compareUserParameter(const ui::param::model::Parameter& before,
                                                     const ui::param::model::Parameter& after,
                                                     const QString& nameBefore, const QString& nameAfter,
                                                     const QHash<QString, QString>& comparisonTextsBefore,
                                                     const QHash<QString, QString>& comparisonTextsAfter);

} // namespace ui::wksp::diff
