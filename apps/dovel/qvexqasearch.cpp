#include "qvexqasearch.h"

#include "qvextgutilities.h"

#include "dovdoc.h"
#include "dovsubdoc.h"
#include "transformercfg.h"
#include "vex/brelk_rest_api/cache.h"

#include <algorithm>
#include <vector>

namespace {
// Narrows the accumulated set word by word; an empty set takes the word's.
void narrow(QSet<QString>& accumulated, const QSet<QString>& word)
{
  if (accumulated.isEmpty())
    accumulated = word;
  else
    accumulated.intersect(word);
}
bool isAscii(const QString& text)
{
  for (const QChar c : text)
    if (c.unicode() >= 0x80)
      return false;
  return true;
}

// The pattern's classes over ASCII: \s, [a-z0-9], [A-Z] and [\s_.\-].
bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isSmallOrDigit(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }
bool isCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool isSeparator(char16_t c) { return isBlank(c) || c == u'_' || c == u'.' || c == u'-'; }
} // namespace

bool QVEXQaSearch::camelCaseMatches(const QString& text, const QString& word,
                                    const QRegularExpression& pattern)
{
  if (word.isEmpty() || !isAscii(word) || !isAscii(text))
    return pattern.match(text).hasMatch();
  const qsizetype n = text.size();
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  // Names are short: the marks live on the stack unless the text is long.
  constexpr qsizetype kShort = 96;
  char shortMarks[3 * (kShort + 1)];
  std::vector<char> longMarks;
  char* marks = shortMarks;
  if (n > kShort) {
    longMarks.resize(size_t(3 * (n + 1)));
    marks = longMarks.data();
  }
  // kind[q]: 1 blank, 2 separator, 4 a hump starts at q (a capital after a
  // small letter or digit). at[q]: the previous typed character may end
  // just before q (for the first one: anywhere, the pattern is searched
  // anywhere).
  char* kind = marks;
  char* at = marks + n + 1;
  char* next = at + n + 1;
  for (qsizetype q = 0; q < n; ++q)
    kind[q] = char((isBlank(t[q]) ? 1 : 0) | (isSeparator(t[q]) ? 2 : 0) |
                   (q > 0 && isSmallOrDigit(t[q - 1]) && isCapital(t[q]) ? 4 : 0));
  std::fill(at, at + n + 1, char(1));
  for (qsizetype k = 0; k < word.size(); ++k) {
    const char16_t c = word.at(k).unicode();
    const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    std::fill(next, next + n + 1, char(0));
    bool any = false;
    // Before the character the text may jump (after the first one): over
    // non-blanks to a hump start, or over non-blanks and then a run of
    // separators.
    bool overNonBlanks = false;   // some end reaches q over non-blanks only
    bool afterSeparators = false; // ... and then one separator or more
    for (qsizetype q = 0; q < n; ++q) {
      if (k > 0 && q > 0) {
        afterSeparators = (kind[q - 1] & 2) && (overNonBlanks || afterSeparators);
        overNonBlanks = !(kind[q - 1] & 1) && overNonBlanks;
      }
      overNonBlanks = overNonBlanks || at[q];
      if (t[q] != lower && t[q] != upper)
        continue;
      if (at[q] || (k > 0 && (afterSeparators || (overNonBlanks && (kind[q] & 4))))) {
        next[q + 1] = 1;
        any = true;
      }
    }
    if (!any)
      return false;
    std::swap(at, next);
  }
  return true;
}

QVEXQaSearch::QVEXQaSearch(QObject* parent) : QObject(parent)
{
  qRegisterMetaType<QVEXQaSearch::SearchResults>();
}

QRegularExpression QVEXQaSearch::camelCasePattern(const QString& word)
{
  // Between two typed characters the text may jump to the start of the
  // next hump (a capital after a small letter or digit) or past blanks,
  // underscores, dots and dashes.
  static const QString jump = QStringLiteral("(?:\\S*?(?<=[a-z0-9])(?=[A-Z])|\\S*?[\\s_.\\-]+)?");
  QString pattern;
  for (int i = 0; i < word.size(); ++i) {
    const QChar c = word.at(i);
    if (i > 0)
      pattern += jump;
    const QString lower = QRegularExpression::escape(QString(c.toLower()));
    const QString upper = QRegularExpression::escape(QString(c.toUpper()));
    pattern += lower == upper ? lower : QStringLiteral("(?:%1|%2)").arg(lower, upper);
  }
  QRegularExpression expression(pattern);
  expression.optimize();
  return expression;
}

void QVEXQaSearch::clearCache()
{
  m_cachedNames.clear();
  m_wordHits.clear();
  m_descriptions.clear();
}

const QVEXQaSearch::WordHits& QVEXQaSearch::hitsFor(const QString& word, const QStringList& visible)
{
  if (const auto it = m_wordHits.constFind(word); it != m_wordHits.cend())
    return it.value();
  // Whatever matches a word matches its beginning (the pattern and the
  // text search alike): the longest kept beginning bounds the candidates.
  const WordHits* bound = nullptr;
  qsizetype boundLength = 0;
  for (auto it = m_wordHits.cbegin(); it != m_wordHits.cend(); ++it)
    if (it.key().size() > boundLength && word.startsWith(it.key(), Qt::CaseInsensitive)) {
      bound = &it.value();
      boundLength = it.key().size();
    }
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  WordHits hits;
  const QRegularExpression abbreviation = camelCasePattern(word);
  const auto camelTest = [&](const QString& name) {
    if (camelCaseMatches(name, word, abbreviation))
      hits.camel.insert(name);
  };
  // The help text of a transformer is its definition's description.
  const auto helpTest = [&](const QString& name) {
    auto text = m_descriptions.constFind(name);
    if (text == m_descriptions.cend()) {
      TransformerCfg* definition = utilities->transformer(name);
      text = m_descriptions.insert(name, definition ? definition->descriptionLines().join(QLatin1Char(' '))
                                                    : QString());
    }
    if (text.value().contains(word, Qt::CaseInsensitive))
      hits.help.insert(name);
  };
  if (bound) {
    for (const QString& name : bound->camel)
      camelTest(name);
    for (const QString& name : bound->help)
      helpTest(name);
  } else {
    for (const QString& name : visible) {
      camelTest(name);
      helpTest(name);
    }
  }
  // A long session of typing keeps a bounded number of words.
  if (m_wordHits.size() >= 64)
    m_wordHits.clear();
  return m_wordHits.insert(word, std::move(hits)).value();
}

QVEXQaSearch::SearchResults QVEXQaSearch::search(const QStringList& queries)
{
  SearchResults results;
  results.queries = queries;
  if (queries.isEmpty())
    return results;
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  const QStringList visible = utilities->visibleTransformerNames();
  auto* cache = vex::brelk_rest_api::Cache::instance_;

  if (visible != m_cachedNames)
    clearCache();
  if (m_cachedNames.isEmpty())
    m_cachedNames = visible;

  QSet<QString> help, camel, custom, exchangeTransformers, exchangeFormats;
  for (const QString& word : queries) {
    const WordHits& hits = hitsFor(word, visible);
    const QSet<QString>& helpWord = hits.help;
    const QSet<QString>& camelWord = hits.camel;
    QSet<QString> customWord;
    for (DovDoc* sub : utilities->subDocuments())
      if (auto* subDoc = dynamic_cast<DovSubDoc*>(sub); subDoc && subDoc->searchText(word))
        customWord.insert(sub->title());
    narrow(help, helpWord);
    narrow(camel, camelWord);
    narrow(custom, customWord);
    if (cache) {
      const QStringList transformers = cache->searchTransformers(word);
      const QStringList formats = cache->searchFormats(word);
      narrow(exchangeTransformers, QSet<QString>(transformers.begin(), transformers.end()));
      narrow(exchangeFormats, QSet<QString>(formats.begin(), formats.end()));
    }
  }
  results.names = help;
  results.names.unite(camel).unite(custom).unite(exchangeTransformers).unite(exchangeFormats);
  return results;
}
