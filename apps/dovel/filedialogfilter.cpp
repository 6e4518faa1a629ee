#include "filedialogfilter.h"

#include "vexuicore/localizer.h"

#include <QRegularExpression>
#include <QStringList>

QString dialogFilterFromDescription(const QString& text)
{
  const QStringList parts = text.split(QLatin1Char('|'));
  if (parts.size() < 2)
    return QString();
  static const QRegularExpression groups(QStringLiteral("\\s*\\([^)]*\\)"));
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts.at(i);
    description.replace(QLatin1Char('_'), QLatin1Char(' '));
    description.remove(groups);
    QString patternText = parts.at(i + 1);
    patternText.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    const QStringList patterns = patternText.split(QLatin1Char(';'));
    QString entry = ui::core::Localizer::localize(description) + QStringLiteral(" (") +
                    patterns.join(QLatin1Char(' ')).toLower();
    if (!(patterns.size() == 1 && patterns.constFirst() == QStringLiteral("*")))
      entry += QLatin1Char(' ') + patterns.join(QLatin1Char(' ')).toUpper();
    entry += QLatin1Char(')');
    entries << entry;
  }
  return entries.join(QStringLiteral(";;"));
}
