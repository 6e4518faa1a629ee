/*
 * Finds the gallery rows for a typed query. A cached index of visible names and help texts answers
 * two kinds of match, words found in the help text and abbreviations of the name; embedded
 * transformers and the exchange add hits of their own. The merged rows are sorted, stored in
 * resultItems and announced by a signal, whose receiver must take ownership of them. The query has
 * to be set before a search starts, and an empty one clears the results.
 */
#include "qvextgsearch.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "qvextgtransformeritem.h"
#include "qvextgutilities.h"

#include "transformercfg.h"
#include "transformermgr.h"
#include "vex/brelk_rest_api/cache.h"
#include "vexuicore/text.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The position must lie within the name. In "CsvReader" words start at C and R; in "CSVReader"
// only at the first C, as R follows a capital. Any character after a digit starts a word, but a
// digit after a letter does not.
bool startsWord(const QString& name, int i)
{
  if (i == 0)
    return true;
  const QChar before = name.at(i - 1);
  return (name.at(i).isUpper() && before.isLower()) || before == QLatin1Char(' ') ||
         before == QLatin1Char('_') || before.isDigit();
}

bool sameLetter(QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); }

// The exchange browser is offered only where the window can open it.
bool canBrowseBrelk()
{
  DovMainWindow* window = DovApp::mainWindow();
  // Looked up by signature in the window's meta-object, so a change to that method's name or
  // parameters makes the browse link vanish without a build error.
  return window && window->metaObject()->indexOfMethod("showBrelkBrowser(bool,int)") >= 0;
}

} // namespace

QVEXTgSearch::QVEXTgSearch(QObject* parent) : QObject(parent) {}

// The first typed letter and any typed capital must hit the start of a word; a later lower-case
// letter may also continue right after the previous hit. "strrep" matches "StringReplace": s, t, r
// run on from the start, then r, e, p from the second word. "tr" fails, as no word there starts
// with T.
bool QVEXTgSearch::matchesCamelCase(const QString& name, const QString& typed)
{
  if (typed.isEmpty())
    return false;
  const int n = int(name.size());
  const int m = int(typed.size());
  // Every match takes the typed letters from the name in their order: a
  // name without them is passed over before the full search.
  {
    int t = 0;
    for (int p = 0; p < n && t < m; ++p)
      if (sameLetter(name.at(p), typed.at(t)))
        ++t;
    if (t < m)
      return false;
  }
  // failed[p * (m + 1) + t]: typed[t..] cannot be matched from name position p.
  QVector<bool> failed((n + 1) * (m + 1), false);
  std::function<bool(int, int)> match = [&](int p, int t) -> bool {
    if (t == m)
      return true;
    if (failed[p * (m + 1) + t])
      return false;
    const QChar c = typed.at(t);
    // Continuing the current word is tried first; if the rest then fails, the loop below tries
    // each later word start.
    if (t > 0 && !c.isUpper() && p < n && !startsWord(name, p) && sameLetter(name.at(p), c) &&
        match(p + 1, t + 1))
      return true;
    for (int w = p; w < n; ++w)
      if (startsWord(name, w) && sameLetter(name.at(w), c) && match(w + 1, t + 1))
        return true;
    // The outcome depends on p and t alone, so a failed pair need not be explored again. This
    // bounds the pairs to (n + 1) * (m + 1), or 98 for a name of 13 letters and 6 typed ones.
    failed[p * (m + 1) + t] = true;
    return false;
  };
  return match(0, 0);
}

QStringList QVEXTgSearch::helpTextMatches(const QString& query)
{
  // A temporary instance with its own index: the gallery's results stay as they are, but the call
  // pays for an index build.
  QVEXTgSearch search;
  search.ensureIndex();
  const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList found;
  // The test for empty words is needed because all_of() is true on an empty range: a query of
  // blanks would otherwise match every entry.
  for (const IndexEntry& entry : std::as_const(search.m_index))
    if (!words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString& word) {
          return entry.helpText.contains(word, Qt::CaseInsensitive);
        }))
      found << entry.name;
  return found;
}

void QVEXTgSearch::ensureIndex()
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  TransformerMgr* catalogue = DovApp::transformerManager();
  const void* exchange = vex::brelk_rest_api::Cache::instance_;
  // Unchanged definitions and exchange: the index stands, without asking
  // the catalogue for its names again on every keystroke.
  if (!m_index.isEmpty() && catalogue && catalogue->generation() == m_indexGeneration &&
      exchange == m_indexExchange)
    return;
  const QStringList names = utilities->visibleTransformerNames();
  if (catalogue)
    m_indexGeneration = catalogue->generation();
  m_indexExchange = exchange;
  if (names == m_indexNames && !m_index.isEmpty())
    return;
  m_indexNames = names;
  QStringList ordered = names;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const QString& a, const QString& b) { return ui::core::naturalStringCompare(a, b); });
  m_nameOrder.clear();
  m_nameOrder.reserve(ordered.size());
  // Ranks the names once in natural order, so that result rows can later be sorted by number.
  for (int i = 0; i < ordered.size(); ++i)
    m_nameOrder.insert(ordered.at(i), i);
  m_index.clear();
  m_index.reserve(names.size());
  for (const QString& name : names) {
    IndexEntry entry;
    entry.name = name;
    const TransformerCfg* definition = utilities->transformer(name);
    if (definition) {
      // The name is part of the help text, so a word from anywhere inside it counts as a hit too.
      entry.helpText = name + QLatin1Char(' ') + definition->descriptionLines().join(QLatin1Char(' '));
      // What the gallery shows as rows (see createTransformerItems).
      if (definition->availableInGallery() &&
          (!definition->fromExchange() || utilities->isCachedBrelkTransformer(name)))
        entry.definition = definition;
    }
    m_index << entry;
  }
}

void QVEXTgSearch::search()
{
  // Help hits come from the same index the abbreviations use.
  if (query.isEmpty()) {
    setResultItems({});
    return;
  }
  ensureIndex();
  const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList hits;
  for (const IndexEntry& entry : std::as_const(m_index))
    if (!words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString& word) {
          return entry.helpText.contains(word, Qt::CaseInsensitive);
        }))
      hits << entry.name;
  onSearchResultsAvailable(hits);
}

void QVEXTgSearch::onSearchAvailable() { search(); }

void QVEXTgSearch::onSearchResultsAvailable(const QStringList& results)
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  ensureIndex();
  QStringList names = results;
  for (const IndexEntry& entry : std::as_const(m_index))
    if (matchesCamelCase(entry.name, query))
      names << entry.name;
  names.removeDuplicates();

  // Rows straight from the index: one catalogue look-up per match would
  // cost a scan of the catalogue each.
  QHash<QString, const TransformerCfg*> shown;
  for (const IndexEntry& entry : std::as_const(m_index))
    if (entry.definition)
      shown.insert(entry.name, entry.definition);
  QList<QVEXTgItem*> rows;
  QSet<QString> seen;
  for (const QString& name : names) {
    const TransformerCfg* definition = shown.value(name);
    // Indexed names that the gallery does not show as rows have no definition here and are passed
    // over.
    if (!definition || seen.contains(name))
      continue;
    seen.insert(name);
    if (QVEXTgItem* row = createTransformerItem(definition, name, {}))
      rows << row;
  }
  QSet<QString> taken;
  for (const QVEXTgItem* row : rows)
    taken.insert(row->name());
  QStringList qualified;
  for (const QString& name : names)
    if (name.contains(QLatin1Char('.')))
      qualified << name;
  rows << createSubDocumentItems(utilities->searchSubDocuments(query), {});
  if (utilities->isBrelkAvailable()) {
    // Dotted names that got no row above are offered to the exchange as well. The taken set stops
    // a name that has a row or was already tried.
    const QStringList candidates = utilities->searchBrelkTransformers(query) + qualified;
    for (const QString& candidate : candidates) {
      if (taken.contains(candidate))
        continue;
      if (QVEXTgItem* row = createBrelkTransformerItem(candidate, {}))
        rows << row;
      taken.insert(candidate);
    }
  }
  // Rows whose text is an indexed name sort by that name's place; only the
  // others compare their texts.
  struct Keyed
  {
    int order;
    QString text;
    QVEXTgItem* row;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(size_t(rows.size()));
  for (QVEXTgItem* row : std::as_const(rows)) {
    const QString text = row->text();
    // A rank of -1 marks a text that is not an indexed name. Ranks were made with the same
    // comparison that is used for the texts below.
    keyed.push_back({m_nameOrder.value(text, -1), text, row});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order >= 0 && b.order >= 0)
      return a.order < b.order;
    return ui::core::naturalStringCompare(a.text, b.text);
  });
  for (int i = 0; i < rows.size(); ++i)
    rows[i] = keyed[size_t(i)].row;
  if (rows.isEmpty())
    setInformationResult(
        new QVEXTgInformationItem(QCoreApplication::translate("QVEXTransformerGallery", "No results found")));
  else
    setResultItems(rows);
}

void QVEXTgSearch::setResultItems(const QList<QVEXTgItem*>& items)
{
  // The former rows are not deleted here, since they belong to the search folder that shows them.
  // The list must be complete before the signal, as the model reads it in response.
  resultItems = items;
  if (!query.isEmpty() && canBrowseBrelk())
    resultItems << new QVEXTgFolderItem(
        QCoreApplication::translate("QVEXTransformerGallery", "Browse Brelk..."), {},
        QVEXTgItem::BrelkBrowseLink);
  emit searchResultsAvailable();
}

// Goes through setResultItems() so that the browse link can follow the message row too.
void QVEXTgSearch::setInformationResult(QVEXTgInformationItem* item) { setResultItems({item}); }
