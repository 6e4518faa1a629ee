#pragma once
// Filters and sorts the quick-add catalogue: the typed words (by name or by
// description), the kind, trust and category chips and the context; keeps
// a group while one of its components is shown, counts the matches per
// kind, trust and category for the chips, and orders groups by kind and
// components alphabetically or by popularity.

#include "qvexqasearch.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>

class DovTranslationComponentItem;
class DovTranslationComponentModel;

class DovTranslationComponentProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  DovTranslationComponentProxyModel(DovTranslationComponentModel* catalogue, QObject* parent);

  // The typed text; always refilters.
  void setSearchText(const QString& text);
  QAbstractItemModel* filterModel() { return this; }

  void setSearchMode(int mode); // 0 names, 1 descriptions
  int searchMode() const { return m_searchMode; }
  void setSearchDescriptions(bool on) { setSearchMode(on ? 1 : 0); }
  void setTransformersOnly(bool on);
  void setSubDocumentMode(bool on) { setTransformersOnly(on); }
  void setTypeTrustFilter(int filter);
  int typeTrustFilter() const { return m_typeTrustFilter; }
  bool isTypeFilterActive() const { return m_typeTrustFilter & 0x700; }
  bool isTrustFilterActive() const { return m_typeTrustFilter & 0x7; }
  void updateCategoryFilter(const QString& category, bool on);
  void setSortMode(int mode); // 0 alphabetical, 1 popularity
  int sortMode() const { return m_sortMode; }
  int typeTrustCount(int bit) const { return m_typeTrustCounts.value(bit); }
  int filterCount(int bit) const { return typeTrustCount(bit); }
  int categoryCount(const QString& category) const { return m_categoryCounts.value(category); }
  bool isSearchReady() const;
  bool isSearchComplete() const { return isSearchReady(); }
  void rebuildCatalogue();

  // Between these, filter changes are collected and the rows filtered and
  // sorted once, at the end (the popup sets several filters as it opens).
  void beginFilterBatch() { ++m_batchDepth; }
  void endFilterBatch();
  bool inFilterBatch() const { return m_batchDepth > 0; }
  // The batch's end filters again (and reports it with filterCompleted).
  bool isPassPending() const { return m_batchDepth > 0 && m_batchPending; }

signals:
  void filterCompleted();
  void sortCompleted();

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
  void resetFilter();
  // Judgements made from here on belong to a new pass.
  void startPass();

  int m_batchDepth = 0;
  bool m_batchPending = false;

  DovTranslationComponentModel* m_catalogue;
  int m_typeTrustFilter = 0;
  mutable QHash<int, int> m_typeTrustCounts;
  QSet<QString> m_categoryFilter;
  mutable QHash<QString, int> m_categoryCounts;
  int m_searchMode = 1;
  QVEXQaSearch m_descriptionSearch;
  QVEXQaSearch::SearchResults m_descriptionResult;
  bool m_descriptionSearched = false;
  QList<QRegularExpression> m_wordPatterns;
  // The typed words, one for each pattern.
  QStringList m_words;
  bool m_transformersOnly = false;
  // The current filter pass (judgements of other passes are not asked).
  quint64 m_pass = 0;
  // Whether a group holds a component named as typed, for the group order.
  mutable QHash<const DovTranslationComponentItem*, bool> m_namesTyped;
  // Items whose text failed the typed words; kept while the user types on
  // (each word only grows), since a failed item fails the longer words too.
  mutable QSet<const DovTranslationComponentItem*> m_nameRejected;
  int m_sortMode = 0;
};
