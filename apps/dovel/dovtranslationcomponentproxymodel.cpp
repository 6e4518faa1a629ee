#include "dovtranslationcomponentproxymodel.h"

#include "dovtranslationcomponentmodel.h"

#include "vexuicore/text.h"

namespace {
// Whether the text holds the letters of the word in their order, each in
// its small or capital form: what every match of the word's pattern holds.
bool holdsInOrder(const QString& text, const QString& word)
{
  int next = 0;
  const int wanted = int(word.size());
  if (wanted == 0)
    return true;
  QChar lower = word.at(0).toLower();
  QChar upper = word.at(0).toUpper();
  for (int i = 0, n = int(text.size()); i < n; ++i) {
    const QChar c = text.at(i);
    if (c != lower && c != upper)
      continue;
    if (++next == wanted)
      return true;
    lower = word.at(next).toLower();
    upper = word.at(next).toUpper();
  }
  return false;
}
} // namespace

DovTranslationComponentProxyModel::DovTranslationComponentProxyModel(DovTranslationComponentModel* catalogue,
                                                                     QObject* parent)
    : QSortFilterProxyModel(parent), m_catalogue(catalogue)
{
  setFilterRole(DovTranslationComponentModel::SearchTextRole);
  // A rebuilt catalogue may hold other descriptions under the same names.
  connect(catalogue, &QAbstractItemModel::modelReset, this, [this] {
    m_descriptionSearch.clearCache();
    m_nameRejected.clear();
    // The judgements name the old catalogue's rows; a rebuild inside a batch
    // is filtered once, as the batch ends.
    startPass();
    if (m_batchDepth > 0)
      m_batchPending = true;
  });
  // Ranks that come after the popup opened reorder a popularity list.
  connect(catalogue, &DovTranslationComponentModel::ranksSettled, this, [this] {
    if (m_sortMode == 1)
      invalidate();
  });
  startPass();
  sort(0, Qt::AscendingOrder);
  invalidate();
}

void DovTranslationComponentProxyModel::setSearchText(const QString& text)
{
  m_wordPatterns.clear();
  m_descriptionResult.clear();
  m_descriptionSearched = false;
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (m_searchMode == 1) {
    m_descriptionResult = m_descriptionSearch.search(words);
    m_descriptionSearched = !words.isEmpty();
  }
  const QStringList before = m_words;
  m_words.clear();
  if (m_searchMode == 0 || m_searchMode == 1)
    for (const QString& word : words) {
      m_wordPatterns << QVEXQaSearch::camelCasePattern(word);
      m_words << word;
    }
  // Typing on narrows: the same words, each as long or longer, maybe more.
  bool narrows = !before.isEmpty() && m_words.size() >= before.size();
  for (qsizetype i = 0; narrows && i < before.size(); ++i)
    narrows = m_words.at(i).startsWith(before.at(i), Qt::CaseInsensitive);
  if (!narrows)
    m_nameRejected.clear();
  resetFilter();
}

void DovTranslationComponentProxyModel::setSearchMode(int mode)
{
  if (mode == m_searchMode)
    return;
  m_searchMode = mode;
  resetFilter();
}

void DovTranslationComponentProxyModel::setTransformersOnly(bool on)
{
  if (on == m_transformersOnly)
    return;
  m_transformersOnly = on;
  resetFilter();
}

void DovTranslationComponentProxyModel::setTypeTrustFilter(int filter)
{
  if (filter == m_typeTrustFilter)
    return;
  m_typeTrustFilter = filter;
  resetFilter();
}

void DovTranslationComponentProxyModel::updateCategoryFilter(const QString& category, bool on)
{
  if (on == m_categoryFilter.contains(category))
    return;
  if (on)
    m_categoryFilter.insert(category);
  else
    m_categoryFilter.remove(category);
  resetFilter();
}

void DovTranslationComponentProxyModel::setSortMode(int mode)
{
  if (mode != m_sortMode) {
    m_sortMode = mode;
    invalidate();
  }
  emit sortCompleted();
}

bool DovTranslationComponentProxyModel::isSearchReady() const
{
  return !m_descriptionResult.helpSearchMissing && !m_descriptionResult.helpSearchNotReady;
}

void DovTranslationComponentProxyModel::rebuildCatalogue() { m_catalogue->rebuild(); }

void DovTranslationComponentProxyModel::startPass()
{
  // Numbered across every filter, so that no item keeps a judgement that
  // seems to be of this pass.
  static quint64 s_passes = 0;
  m_pass = ++s_passes;
  m_namesTyped.clear();
}

void DovTranslationComponentProxyModel::resetFilter()
{
  startPass();
  if (m_batchDepth > 0) {
    m_batchPending = true;
    return;
  }
  m_typeTrustCounts.clear();
  m_categoryCounts.clear();
  // The whole mapping is dropped and rebuilt in one layout change: over a
  // large catalogue a new search text removes and inserts rows in many
  // small ranges, and announcing each range to the view costs far more
  // than filtering and sorting the rows again.
  invalidate();
  emit filterCompleted();
}

void DovTranslationComponentProxyModel::endFilterBatch()
{
  if (m_batchDepth > 0 && --m_batchDepth == 0 && m_batchPending) {
    m_batchPending = false;
    resetFilter();
  }
}

bool DovTranslationComponentProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  const QModelIndex index = m_catalogue->index(sourceRow, 0, sourceParent);
  if (!index.isValid())
    return false;
  DovTranslationComponentItem* item = m_catalogue->itemFromIndex(index);
  if (!item)
    return false;
  if (item->judgedIn(m_pass))
    return item->filterAccepted();

  if (item->isGroup()) {
    bool accepted = false;
    const int children = item->childCount();
    for (int row = 0; row < children; ++row)
      if (filterAcceptsRow(row, index))
        accepted = true; // every child is judged, so that all are counted
    if (children > 0)
      item->keepJudgement(m_pass, accepted);
    return accepted;
  }

  const int flags = item->typeFlags();
  auto nameTest = [&]() {
    if (m_nameRejected.contains(item))
      return false;
    const QString text = item->searchText();
    for (int i = 0; i < m_wordPatterns.size(); ++i) {
      // Every match of a typed word holds its letters in order: a text
      // without them is passed over before the pattern runs.
      if (!holdsInOrder(text, m_words.at(i)) ||
          !QVEXQaSearch::camelCaseMatches(text, m_words.at(i), m_wordPatterns.at(i))) {
        m_nameRejected.insert(item);
        return false;
      }
    }
    return true;
  };
  bool passed = false;
  if (m_transformersOnly && (flags & 0x600)) {
    item->keepJudgement(m_pass, false);
    return false;
  }
  if ((flags & 0x600) && !item->isExchangeItem()) {
    passed = nameTest();
  } else if (m_searchMode == 0) {
    passed = nameTest();
  } else if (!m_descriptionSearched || m_descriptionResult.queries.isEmpty()) {
    passed = true;
  } else {
    passed = m_descriptionResult.names.contains(item->name()) ||
             m_descriptionResult.names.contains(item->displayName());
  }
  bool accepted = passed;
  if (passed) {
    for (int bit : {0x100, 0x200, 0x400})
      if (flags & bit) {
        ++m_typeTrustCounts[bit];
        break;
      }
    for (int bit : {0x1, 0x2, 0x4})
      if (flags & bit) {
        ++m_typeTrustCounts[bit];
        break;
      }
    const QSet<QString> categories = item->categories();
    for (const QString& category : categories)
      ++m_categoryCounts[category];

    if (m_typeTrustFilter & 0x700)
      for (int bit : {0x100, 0x200, 0x400})
        if ((flags & bit) && !(m_typeTrustFilter & bit))
          accepted = false;
    if (accepted && (m_typeTrustFilter & 0x7))
      for (int bit : {0x1, 0x2, 0x4})
        if ((flags & bit) && !(m_typeTrustFilter & bit))
          accepted = false;
    if (accepted && !m_categoryFilter.isEmpty()) {
      const QSet<QString>& smaller =
          categories.size() < m_categoryFilter.size() ? categories : m_categoryFilter;
      const QSet<QString>& larger =
          categories.size() < m_categoryFilter.size() ? m_categoryFilter : categories;
      accepted = false;
      for (const QString& name : smaller)
        if (larger.contains(name)) {
          accepted = true;
          break;
        }
    }
  }
  item->keepJudgement(m_pass, accepted);
  return accepted;
}

bool DovTranslationComponentProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
  DovTranslationComponentItem* a = m_catalogue->itemFromIndex(left);
  DovTranslationComponentItem* b = m_catalogue->itemFromIndex(right);
  if (!a || !b)
    return false;
  if (a->isGroup() && b->isGroup()) {
    // The group holding the item named exactly as typed ("csv": the CSV
    // reader) comes before groups that only hold the word in a text.
    // Asked once per group and filter pass: a group holds thousands.
    auto namesTyped = [this](const DovTranslationComponentItem* group) {
      if (const auto known = m_namesTyped.constFind(group); known != m_namesTyped.cend())
        return *known;
      const QString typed = m_words.join(QLatin1Char(' '));
      bool found = false;
      for (int i = 0; !found && !typed.isEmpty() && i < group->childCount(); ++i)
        found = group->child(i)->name().compare(typed, Qt::CaseInsensitive) == 0;
      m_namesTyped.insert(group, found);
      return found;
    };
    const bool typedA = namesTyped(a);
    if (typedA != namesTyped(b))
      return typedA;
    return a->groupKind() < b->groupKind();
  }
  if (m_sortMode == 1) {
    if ((a->typeFlags() & 0x6) && (b->typeFlags() & 0x6) && a->downloadCount() != b->downloadCount())
      return a->downloadCount() > b->downloadCount();
    const int rankA = a->popularityRank();
    const int rankB = b->popularityRank();
    if (rankA != rankB)
      return rankA < rankB;
  }
  if (a->nameOrder() >= 0 && b->nameOrder() >= 0)
    return a->nameOrder() < b->nameOrder();
  return ui::core::naturalStringCompare(a->name(), b->name());
}
