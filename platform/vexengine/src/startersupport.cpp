// The readings of parameters the starter transformers share.

#include "startertransformers.h"

#include "vexengine/engineexpression.h"

#include "vexuicore/text.h"

QStringList lines(const QString& text)
{
  QString t = text;
  // An encoded and a real line break both separate lines. A line that holds only blanks is kept,
  // since just the empty ones are skipped.
  t.replace(QLatin1String("<lf>"), QLatin1String("\n"));
  return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool parseExpression(const QString& text, const QString& what, const TranslationFile::Node& node,
                     EngineExpression* expression, QString* error)
{
  QString reason;
  if (expression->parse(text, &reason))
    return true;
  // A hostile text of a million characters is named by its start.
  constexpr int kShown = 200;
  const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
  *error = QStringLiteral("%1 (%2): the %3 \"%4\" cannot be read: %5")
               .arg(node.name, node.type, what, shown, reason);
  return false;
}

QList<QStringList> tableRows(const QString& value)
{
  QList<QStringList> rows;
  for (const QString& line : lines(value)) {
    QStringList cells;
    // Splitting keeps empty parts, so two blanks in a row give an empty cell and the later cells
    // keep their columns. A blank inside a cell must therefore arrive encoded.
    for (const QString& cell : line.split(QLatin1Char(' ')))
      cells << ui::core::vexParsableTextDecode(cell);
    rows << cells;
  }
  return rows;
}
