/*
 * Builds names that do not clash with names already in use, and derives default names and schema
 * parts from the format registry. The name makers share one pattern: try the plain name first,
 * then append a rising number of 2 or more until a candidate is free. validObjectName() also
 * records what it hands out in the caller's set, while findNewName() and uniqueName() leave
 * recording to the caller.
 */
#include "vexuicore/names.h"

#include <vexobj/formatregistry.h>

namespace ui::core {

namespace {

bool takenIn(const QString& name, const QSet<QString>& set, bool caseSensitive)
{
  // The set's own lookup is exact, so ignoring case takes a walk over the whole set.
  if (caseSensitive)
    return set.contains(name);
  for (const QString& s : set)
    if (s.compare(name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

} // namespace

QString findNewName(const QString& base, const QSet<QString>& taken, int start, QChar separator)
{
  if (!taken.contains(base))
    return base;
  // Numbering never starts below 2: with "Reader" taken, start 0 and separator "_", the first try
  // is Reader_2.
  for (int n = qMax(start, 2);; ++n) {
    const QString candidate = base + separator + QString::number(n);
    if (!taken.contains(candidate))
      return candidate;
  }
}

QString uniqueName(const QString& name, int maxLength, const QSet<QString>& taken, const QString* prefix)
{
  const QString full = prefix ? *prefix + name : name;
  // The tail stays whole and the base gives way: with maxLength 8, "Buildings" becomes Building,
  // and its second try is Buildi_2. A maxLength of 0 or less means no limit.
  const auto cut = [maxLength](const QString& base, const QString& tail) {
    return maxLength > 0 ? base.left(qMax(0, maxLength - int(tail.size()))) + tail : base + tail;
  };
  QString candidate = cut(full, QString());
  for (int n = 2; taken.contains(candidate); ++n)
    candidate = cut(full, QStringLiteral("_%1").arg(n));
  return candidate;
}

QString validObjectName(const QString& name, const QString& prefix, const QString& suffix,
                        const QSet<QString>& reserved, QSet<QString>& produced, int maxLength, bool keepCase,
                        QChar replacement)
{
  QString base = prefix + name + suffix;
  // Replaces one for one, so the length stays the same; prefix and suffix are filtered too.
  for (QChar& c : base)
    if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'))))
      c = replacement;
  if (maxLength > 0)
    base = base.left(maxLength);
  const auto taken = [&](const QString& candidate) {
    return takenIn(candidate, reserved, keepCase) || takenIn(candidate, produced, keepCase);
  };
  QString candidate = base;
  for (int n = 2; taken(candidate); ++n) {
    const QString tail = QStringLiteral("_%1").arg(n);
    candidate = (maxLength > 0 ? base.left(qMax(0, maxLength - int(tail.size()))) : base) + tail;
  }
  // Recorded so that the next call with this set avoids it.
  produced.insert(candidate);
  return candidate;
}

QString camelCase(const QString& text, const QString& separator, const QString& joiner)
{
  // Empty parts are skipped, so "road__name" split at "_" and joined with nothing gives RoadName.
  QStringList words = text.split(separator, Qt::SkipEmptyParts);
  for (QString& w : words)
    w = w.left(1).toUpper() + w.mid(1).toLower();
  return words.join(joiner);
}

QString formatFeatureTypeDefaultName(const QString& format)
{
  const auto info = vex::FormatRegistry::instance().find(format);
  return info && !info->featureTypeDefaultName.isEmpty() ? info->featureTypeDefaultName
                                                         : QStringLiteral("FeatureType");
}

QString formatFeatureTypeName(const QString& format, bool) { return formatFeatureTypeDefaultName(format); }

QPair<QString, QString> getSchemaNameAndSchemaQualifierName(const QString& name, const QString& format)
{
  const auto info = vex::FormatRegistry::instance().find(format);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // Splits at the last dot: "a.b.c" gives "a.b" and "c". A dot in first place does not count, so
  // ".roads" stays whole with an empty schema.
  if (info && info->type == QLatin1String("DATABASE") && dot > 0)
    return {name.left(dot), name.mid(dot + 1)};
  return {QString(), name};
}

} // namespace ui::core
