#include "dovnaturalsortkey.h"

namespace {

// Every unit of the key is one above what it stands for, so that the end
// of the natural part (0) comes before anything a longer text goes on with.
constexpr char32_t kEnd = 0;
constexpr char32_t kDigitRun = U'0' + 1;

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

DovNaturalSortKey::DovNaturalSortKey(const QString& text)
{
  // Digit runs compare by their value (the length without leading zeros,
  // then the digits) and before or after other characters as any digit
  // does; other characters compare case-folded; equal texts in that order
  // are told apart by their exact characters.
  m_key.reserve(size_t(text.size()) * 2 + 4);
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size) {
    const QChar c = text.at(i);
    if (!c.isDigit()) {
      m_key.push_back(char32_t(c.toCaseFolded().unicode()) + 1);
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < size && text.at(end).isDigit()) {
      m_exact = m_exact && isAsciiDigit(text.at(end));
      ++end;
    }
    qsizetype first = i;
    while (end - first > 1 && text.at(first) == QLatin1Char('0'))
      ++first;
    m_key.push_back(kDigitRun);
    m_key.push_back(char32_t(end - first) + 1);
    for (qsizetype k = first; k < end; ++k)
      m_key.push_back(char32_t(text.at(k).unicode()) + 1);
    i = end;
  }
  m_key.push_back(kEnd);
  for (const QChar c : text)
    m_key.push_back(char32_t(c.unicode()) + 1);
}
