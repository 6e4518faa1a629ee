#pragma once
// The word-by-word description search of quick add: the names of every
// transformer, custom transformer and exchange format whose text matches
// all the words. Runs to completion in the call. It keeps each word's
// transformer hits and the joined descriptions while the catalogue stays
// the same: a word typed on looks only among the hits of its beginning.

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

class QVEXQaSearch : public QObject
{
  Q_OBJECT
public:
  struct SearchResults
  {
    QStringList queries;
    bool helpSearchMissing = false;
    bool helpSearchNotReady = false;
    QSet<QString> names;
    void clear()
    {
      queries.clear();
      names.clear();
      helpSearchMissing = false;
      helpSearchNotReady = false;
    }
  };

  explicit QVEXQaSearch(QObject* parent = nullptr);

  // The pattern of one typed word: the word itself anywhere, or the word
  // spread over the starts of camel-case humps and words ("attrman" finds
  // AttributeManager). Case does not matter.
  static QRegularExpression camelCasePattern(const QString& word);
  // Whether `text` holds `word` as that pattern (`pattern`, made by
  // camelCasePattern from the word) finds it. Plain ASCII, nearly every name,
  // is matched in one pass per typed character instead of by the pattern's
  // backtracking from every start.
  static bool camelCaseMatches(const QString& text, const QString& word, const QRegularExpression& pattern);

  // Forgets the kept hits and descriptions (the catalogue was rebuilt).
  void clearCache();

public slots:
  QVEXQaSearch::SearchResults search(const QStringList& queries);

private:
  struct WordHits
  {
    QSet<QString> camel;
    QSet<QString> help;
  };
  const WordHits& hitsFor(const QString& word, const QStringList& visible);

  QStringList m_cachedNames;
  QHash<QString, WordHits> m_wordHits;
  QHash<QString, QString> m_descriptions;
};

Q_DECLARE_METATYPE(QVEXQaSearch::SearchResults)
