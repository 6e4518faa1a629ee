/*
 * Translates a wildcard pattern into a regular expression once, at construction, and matches whole
 * texts against it. The \A and \z anchors make a match cover the entire text, so "a*" does not
 * find "ba".
 */
#include "tmk/uregex.h"

namespace tmk::ex {

namespace {

// "*" -> ".*", "?" -> ".", "[...]" kept as a class ("[!" -> "[^"), every
// other character literal; an unclosed "[" is literal.
QString wildcardToRegex(const QString& pattern)
{
  QString rx;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('*')) {
      rx += QLatin1String(".*");
    } else if (c == QLatin1Char('?')) {
      rx += QLatin1Char('.');
    } else if (c == QLatin1Char('[')) {
      // j looks for the closing bracket. A "]" right after "[", "[!" or "[^" belongs to the class,
      // so "[]a]" has the body "]a".
      qsizetype j = i + 1;
      if (j < pattern.size() && (pattern.at(j) == QLatin1Char('!') || pattern.at(j) == QLatin1Char('^')))
        ++j;
      if (j < pattern.size() && pattern.at(j) == QLatin1Char(']'))
        ++j;
      while (j < pattern.size() && pattern.at(j) != QLatin1Char(']'))
        ++j;
      if (j >= pattern.size()) {
        // Only the bracket is taken as literal; the loop goes on with the next character, so in
        // "[a*" the star still matches any run.
        rx += QRegularExpression::escape(QString(c));
        continue;
      }
      QString body = pattern.mid(i + 1, j - i - 1);
      QString cls = QStringLiteral("[");
      qsizetype k = 0;
      if (body.startsWith(QLatin1Char('!')) || body.startsWith(QLatin1Char('^'))) {
        cls += QLatin1Char('^');
        k = 1;
      }
      // A "-" is not escaped, which keeps ranges: "[!a-c]" becomes "[^a-c]".
      for (; k < body.size(); ++k) {
        const QChar b = body.at(k);
        if (b == QLatin1Char('\\') || b == QLatin1Char('[') || b == QLatin1Char(']') || b == QLatin1Char('^'))
          cls += QLatin1Char('\\');
        cls += b;
      }
      rx += cls + QLatin1Char(']');
      i = j;
    } else {
      rx += QRegularExpression::escape(QString(c));
    }
  }
  return QStringLiteral("\\A(?:") + rx + QStringLiteral(")\\z");
}

} // namespace

// Matches any text, while an empty wildcard pattern matches only the empty text.
URegex::URegex() : regex_(QStringLiteral("\\A[\\s\\S]*\\z")) {}

URegex::URegex(const QString& wildcardPattern, bool caseSensitive)
    : pattern_(wildcardPattern), regex_(wildcardToRegex(wildcardPattern),
                                        QRegularExpression::DotMatchesEverythingOption |
                                            (caseSensitive ? QRegularExpression::NoPatternOption
                                                           : QRegularExpression::CaseInsensitiveOption))
{}

bool URegex::matches(const QString& text) const { return regex_.match(text).hasMatch(); }

} // namespace tmk::ex
