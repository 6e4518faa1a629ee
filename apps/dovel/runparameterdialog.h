#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ui::param::def {
class IUIContext;
}

// Builds a parameter form from the definition lines (the leading lines
// first), shows it in the parameter query dialog under `title` and, when
// the user accepts, writes the form's values (name to value, hidden helpers
// included) into `values` and answers true; false when cancelled, with
// `values` untouched. `contextTitle` names the form's context; the context
// itself, when given, answers the form's questions.
bool runParameterDialog(const QString& title, const QStringList& leadingLines, const QStringList& lines,
                        QHash<QString, QString>& values, const QString& contextTitle = QString(),
                        const ui::param::def::IUIContext* context = nullptr);
