#pragma once
// The gallery's search: matches a typed text against the help text of the
// transformers, their names by camel-case abbreviation ("AM" finds
// AttributeManager), the open workspace's custom transformers and the online
// exchange's catalogue, and hands one new row per match to the model, which
// shows them in "Search Results".

#include "qvextgitem.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// A message row of the gallery tree ("No results found").
class QVEXTgInformationItem : public QVEXTgItem
{
public:
  explicit QVEXTgInformationItem(const QString& text) : m_text(text) {}
  QString text() const override { return m_text; }
  int type() const override { return Information; }
  bool isEnabled() const override { return false; }

private:
  QString m_text;
};

class TransformerCfg;

class QVEXTgSearch : public QObject
{
  Q_OBJECT
public:
  explicit QVEXTgSearch(QObject* parent = nullptr);

  // True when `name` is abbreviated by `typed`: every typed letter continues
  // the current word of the name or starts one of its next words; a typed
  // capital always starts a word. Words start at the name's beginning, at a
  // capital after a small letter, and after a blank, "_" or digit.
  static bool matchesCamelCase(const QString& name, const QString& typed);
  // The visible transformers whose name or help text holds every word of
  // `query` (any case).
  static QStringList helpTextMatches(const QString& query);

  QString query;
  // Not owned: the search folder takes these rows when the model rebuilds it.
  QList<QVEXTgItem*> resultItems;

signals:
  void searchResultsAvailable();

public slots:
  void search();

public:
  Q_INVOKABLE void onSearchAvailable();
  Q_INVOKABLE void onSearchResultsAvailable(const QStringList& results);

private:
  struct IndexEntry
  {
    QString name;
    const TransformerCfg* definition = nullptr; // null: not shown in the gallery
    QString helpText;
  };
  // The searchable text of every visible transformer, made again whenever
  // the catalogue's visible names change; a keystroke then looks nothing up
  // in the catalogue.
  void ensureIndex();

  QStringList m_indexNames;
  QList<IndexEntry> m_index;
  // The catalogue state the index was made from.
  quint64 m_indexGeneration = 0;
  const void* m_indexExchange = nullptr;
  // Each indexed name's place in the natural order of names.
  QHash<QString, int> m_nameOrder;

  void setResultItems(const QList<QVEXTgItem*>& items);
  void setInformationResult(QVEXTgInformationItem* item);
};
