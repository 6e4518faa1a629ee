#pragma once
// Wildcard matching of the toolkit ("*" any run, "?" one character,
// "[abc]"/"[!abc]" a class); a pattern matches the whole text.

#include <QRegularExpression>
#include <QString>

namespace tmk::ex {

class URegex
{
public:
  // Matches every text.
  URegex();
  explicit URegex(const QString& wildcardPattern, bool caseSensitive = false);

  bool matches(const QString& text) const;
  QString pattern() const { return pattern_; }

private:
  QString pattern_;
  QRegularExpression regex_;
};

} // namespace tmk::ex
