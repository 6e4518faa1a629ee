/*
 * Scans the text line by line and stops at the first comparison that stands where an assignment
 * was meant; lines that fit neither pattern pass.
 */
#include "calculatorexpressioncheck.h"

#include <QRegularExpression>

namespace ui::xform::view {

bool CalculatorExpressionCheck::validate(const QString& text, QString& message) const
{
  // The engine's reading of a line: "name := expression" sets the
  // attribute, and "name = expression" would only compare the word "name".
  static const QRegularExpression assignment(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_.]*\\s*:=.*$"));
  // The (?!=) keeps "a == b" out of this pattern, so a real comparison is accepted.
  static const QRegularExpression mistaken(
      QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*=(?!=)\\s*(.*)$"));
  QString lines = text;
  // Line breaks stored as "<lf>" count as real ones, so the reported number matches the line the
  // user sees.
  lines.replace(QLatin1String("<lf>"), QLatin1String("\n"));
  const QStringList all = lines.split(QLatin1Char('\n'));
  for (int number = 1; number <= all.size(); ++number) {
    const QString& line = all.at(number - 1);
    if (assignment.match(line).hasMatch())
      continue;
    const QRegularExpressionMatch wrong = mistaken.match(line);
    if (!wrong.hasMatch())
      continue;
    const QString target = wrong.captured(1);
    const QString value = wrong.captured(2).trimmed().left(200);
    // The text is appended to message, not assigned. Three strings given to one arg call are
    // filled in a single pass, so a "%1" within the value stays as typed. "x = 5" on the second
    // line ends in: write "x := 5".
    message += QStringLiteral("Line %1 compares \"%2\" instead of setting it: to set %2 write \"%2 := %3\".")
                   .arg(QString::number(number), target, value);
    return false;
  }
  return true;
}

} // namespace ui::xform::view
