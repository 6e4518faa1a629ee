#pragma once
// Making names unique and valid.

#include <QChar>
#include <QPair>
#include <QSet>
#include <QString>

namespace ui::core {

// base when free, else base + separator + n for the first free n >= max(start, 2).
QString findNewName(const QString& base, const QSet<QString>& taken, int start = 0,
                    QChar separator = QLatin1Char('_'));
// As findNewName (prefix + name when a prefix is given), cut to maxLength when > 0.
QString uniqueName(const QString& name, int maxLength, const QSet<QString>& taken,
                   const QString* prefix = nullptr);
// prefix + name + suffix with characters outside [A-Za-z0-9_] replaced, cut
// to maxLength, made distinct from reserved and produced with "_N", then
// added to produced. Without keepCase names that differ only in case count
// as the same. A valid, distinct name comes back unchanged.
QString validObjectName(const QString& name, const QString& prefix, const QString& suffix,
                        const QSet<QString>& reserved, QSet<QString>& produced, int maxLength = 10000,
                        bool keepCase = false, QChar replacement = QLatin1Char('_'));
// "FEATURE_TYPES" with ("_", " ") -> "Feature Types".
QString camelCase(const QString& text, const QString& separator, const QString& joiner);
// The registry's feature-type default name of the format, else "FeatureType".
QString formatFeatureTypeDefaultName(const QString& format);
QString formatFeatureTypeName(const QString& format, bool isSource);
// (qualifier, name): for a DATABASE format the part before the last "." is
// the qualifier; else ("", name).
QPair<QString, QString> getSchemaNameAndSchemaQualifierName(const QString& name, const QString& format);

} // namespace ui::core
