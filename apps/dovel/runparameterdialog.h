#pragma once
// Modal prompts for ad-hoc values: a form from GUI definition lines, a
// form from a definition, one choice among strings, and a check list. Each
// answers true when the user accepted; on refusal every output is left
// exactly as it was. Values come back as parameter name to value.

#include <QHash>
#include <QString>
#include <QStringList>

namespace ui::param::def {
class IUIContext;
struct Form;
} // namespace ui::param::def

// The form is `lines` followed by `moreLines` (callers put "DEFAULT_MACRO"
// lines first). Accepted: `values` is replaced by the form's shown values
// (hidden parameters left out). Without a context a non-empty
// `contextTitle` gives the form a basic context of that title.
bool runParameterDialog(const QString& windowTitle, const QStringList& lines, const QStringList& moreLines,
                        QHash<QString, QString>& values, const QString& contextTitle = QString(),
                        const ui::param::def::IUIContext* context = nullptr);

// The definition's form preset with `startValues`; read-only on request.
bool runSingleParameterDialog(const ui::param::def::Form& definition,
                              const QHash<QString, QString>& startValues, QHash<QString, QString>& values,
                              const QString& contextTitle, const ui::param::def::IUIContext* context,
                              bool readOnly);

// One of `choices`; `value` preselects on entry and holds the choice on
// acceptance. `extraLines` adds parameters as ("DEFAULT_MACRO", "GUI")
// pairs (an odd count adds none); their values go to `otherValues`.
bool promptForChoice(const QString& windowTitle, const QString& prompt, const QStringList& choices,
                     QString& value, const QString& contextTitle = QString(),
                     const QStringList& extraLines = QStringList(),
                     QHash<QString, QString>* otherValues = nullptr);

// Several of `items`; `selected` preselects on entry and holds the chosen
// items on acceptance.
bool runSelectionDialog(const QString& windowTitle, const QStringList& items, QStringList& selected,
                        const QString& helpKey);
