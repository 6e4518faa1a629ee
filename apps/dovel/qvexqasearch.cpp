#include "qvexqasearch.h"

#include "qvextgutilities.h"

#include "dovdoc.h"
#include "dovsubdoc.h"
#include "transformercfg.h"
#include "vex/brelk_rest_api/cache.h"

namespace {
// Narrows the accumulated set word by word; an empty set takes the word's.
void narrow(QSet<QString>& accumulated, const QSet<QString>& word)
{
  if (accumulated.isEmpty())
    accumulated = word;
  else
    accumulated.intersect(word);
}
} // namespace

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

QVEXQaSearch::SearchResults QVEXQaSearch::search(const QStringList& queries)
{
  SearchResults results;
  results.queries = queries;
  if (queries.isEmpty())
    return results;
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  const QStringList visible = utilities->visibleTransformerNames();
  auto* cache = vex::brelk_rest_api::Cache::instance_;

  QSet<QString> help, camel, custom, exchangeTransformers, exchangeFormats;
  for (const QString& word : queries) {
    // The help text of a transformer is its definition's description.
    QSet<QString> helpWord, camelWord, customWord;
    const QRegularExpression abbreviation = camelCasePattern(word);
    for (const QString& name : visible) {
      if (abbreviation.match(name).hasMatch())
        camelWord.insert(name);
      if (TransformerCfg* definition = utilities->transformer(name))
        if (definition->descriptionLines().join(QLatin1Char(' ')).contains(word, Qt::CaseInsensitive))
          helpWord.insert(name);
    }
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
