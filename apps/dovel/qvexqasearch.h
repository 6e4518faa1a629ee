#pragma once
// The word-by-word description search of quick add: the names of every
// transformer, custom transformer and exchange format whose text matches
// all the words. Runs to completion in the call; keeps nothing.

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

public slots:
  QVEXQaSearch::SearchResults search(const QStringList& queries);
};

Q_DECLARE_METATYPE(QVEXQaSearch::SearchResults)
