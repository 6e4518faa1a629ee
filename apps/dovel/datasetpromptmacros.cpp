#include "datasetpromptmacros.h"

#include "vexuicore/text.h"

#include <QStringList>

QString DatasetPromptMacros::fromConnection(const QString& connectionMacros, const QString& keyword)
{
  const QString suffix = QLatin1Char('_') + keyword;
  const QStringList words = connectionMacros.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList pairs;
  for (qsizetype i = 0; i < words.size(); ++i) {
    if (!words.at(i).startsWith(QLatin1String("--")))
      continue;
    // A setting named for the dataset ("CSV_SEPARATOR_CSV_2") goes by the
    // box's own name.
    QString name = words.at(i).mid(2);
    if (name.endsWith(suffix) && name.size() > suffix.size())
      name.chop(suffix.size());
    // A name followed by the next name has an empty value.
    const bool valued = i + 1 < words.size() && !words.at(i + 1).startsWith(QLatin1String("--"));
    pairs << name;
    pairs << (valued ? ui::core::vexParsableTextDecode(words.at(++i)) : QString());
  }
  return ui::core::listToSdfString(pairs, QStringLiteral(","), 1);
}
