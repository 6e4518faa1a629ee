#pragma once

// Builds the argument list of a further copy of vexdovel from option keys and
// values, as the copy's command-line grammar reads it: each key is one
// argument "-KEY", its value the next argument.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace dovconst {

// The file argument first (left out when empty), then for each pair "-" + key
// and, unless the value is a null QString (a flag), the value.
// The copy reads every argument that begins with "-" as a key, so a file or a
// value beginning with "-" would be lost and shift the rest: such a list is
// refused with an empty result and *error naming the key (when error is given).
// A key must be non-empty and not begin with "-" itself.
QStringList childCommandLine(const QString& file, const QList<QPair<QString, QString>>& keyValues,
                             QString* error = nullptr);

} // namespace dovconst
