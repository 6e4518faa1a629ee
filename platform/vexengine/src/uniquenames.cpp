#include "uniquenames.h"

#include <algorithm>

QString UniqueNames::take(const QString& candidate, const QString& stem, const QString& suffix)
{
  QString name = candidate;
  if (taken_.contains(name)) {
    // Names are only ever added, so those below the remembered n stay taken.
    int& next = next_[stem + QLatin1Char('\0') + suffix];
    int n = std::max(next, 2);
    for (name = stem + QStringLiteral("_%1").arg(n) + suffix; taken_.contains(name); ++n)
      name = stem + QStringLiteral("_%1").arg(n + 1) + suffix;
    next = n + 1;
  }
  taken_.insert(name);
  return name;
}
