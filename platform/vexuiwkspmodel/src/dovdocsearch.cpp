// The workspace search stored in a document and named connections of its
// parameters. Hits are filed under context titles; node hits carry the node's
// id, the other hits an id in a range of their own (see the header).

#include "dovdoc.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include "transformercfg.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexpackage/packageinfo.h"
#include "vexuicore/index.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringMatcher>
#include <functional>
#include <vector>

namespace {

// A hit id is one of these bases plus a position in a list, so the fourth workspace parameter is
// 50000003. The lookups further down subtract the base again. The ranges must not overlap, since
// parameter hits from nodes, settings, datasets and globals land under the same titles, and the
// values must fit an int, the type the lookups take.
constexpr quint64 kWorkspaceParameterHitBase = 50000000;
constexpr quint64 kDatasetHitBase = 60000000;
constexpr quint64 kGlobalParameterHitBase = 100000000;

// Both prefixes have to stay two characters long, because searchString cuts a fixed two characters
// for display.
const QString kWildcardPrefix = QStringLiteral("**");
const QString kAdvancedPrefix = QStringLiteral("''");

using Matcher = std::function<bool(const QString&)>;

// A case-insensitive substring test, its pattern prepared once.
Matcher substringMatcher(const QString& text)
{
  return [matcher = QStringMatcher(text, Qt::CaseInsensitive)](const QString& s) {
    return matcher.indexIn(s) >= 0;
  };
}

// Accepts printable ASCII from 0x20 to 0x7e that holds none of the characters in special. Empty
// text is refused, so an empty piece never becomes a required one.
bool isPlainAscii(QStringView text, QStringView special)
{
  for (QChar c : text)
    if (c.unicode() > 0x7e || c.unicode() < 0x20 || special.contains(c))
      return false;
  return !text.isEmpty();
}

// A compiled pattern tried only on texts that hold every one of its
// literal pieces (plain ASCII, which both tests fold alike): most texts of
// a large workspace are turned down by the cheap test.
Matcher prefilteredMatcher(const QRegularExpression& re, const QStringList& pieces)
{
  // Pieces with a backslash or a character outside plain ASCII are left out here. That loses no
  // hits: a missing piece merely makes the cheap test weaker, and the expression still decides.
  // With no pieces left, the expression runs on every text.
  std::vector<QStringMatcher> required;
  for (const QString& piece : pieces)
    if (isPlainAscii(piece, u"\\"))
      required.emplace_back(piece, Qt::CaseInsensitive);
  return [re, required = std::move(required)](const QString& s) {
    for (const QStringMatcher& m : required)
      if (m.indexIn(s) < 0)
        return false;
    return re.match(s).hasMatch();
  };
}

// Advanced search: terms joined by AND, OR and NOT (NOT binds tightest, then
// AND, then OR; two terms side by side mean AND). Every term is compiled once
// here, so a pattern that does not compile is refused before anything is
// searched.
class AdvancedQuery
{
public:
  // Splitting on blanks means a term cannot contain one, and there is no quoting: "main road"
  // becomes two terms that must both match.
  explicit AdvancedQuery(const QString& text)
  {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    m_tokens = text.split(blanks, Qt::SkipEmptyParts);
  }

  // Good for one call per object, since m_pos is not set back. A null matcher with an empty error
  // means there was nothing to parse; a null matcher with a text in error means the search was
  // refused. The matchers built below hold their parts by value, so the result outlives this
  // object and the error pointer.
  Matcher parse(QString* error)
  {
    m_error = error;
    if (m_tokens.isEmpty())
      return nullptr;
    Matcher m = parseOr();
    if (m && m_pos < m_tokens.size()) {
      *m_error = QObject::tr("The search has an unexpected '%1'.").arg(m_tokens.at(m_pos));
      return nullptr;
    }
    return m;
  }

private:
  // Operators count in capitals alone; "and" or "Not" is an ordinary search term. The bounds test
  // comes first, so asking at the end of the tokens is harmless.
  bool isWord(const char* word) const
  {
    return m_pos < m_tokens.size() && m_tokens.at(m_pos).compare(QLatin1String(word), Qt::CaseSensitive) == 0;
  }

  // For "a b OR NOT c" the first parseAnd takes a and b and stops at OR, the second takes NOT c,
  // giving (a AND b) OR (NOT c).
  Matcher parseOr()
  {
    Matcher left = parseAnd();
    while (left && isWord("OR")) {
      ++m_pos;
      Matcher right = parseAnd();
      if (!right)
        return nullptr;
      // The matcher built so far moves into the new one, so "a OR b OR c" nests as ((a OR b) OR c)
      // and stops testing at the first part that matches.
      left = [l = std::move(left), r = std::move(right)](const QString& s) { return l(s) || r(s); };
    }
    return left;
  }

  Matcher parseAnd()
  {
    Matcher left = parseNot();
    // Whatever is not OR continues the conjunction, and an explicit AND is merely skipped. After
    // "a AND" the next parseNot finds no token and reports a missing term.
    while (left && m_pos < m_tokens.size() && !isWord("OR")) {
      if (isWord("AND"))
        ++m_pos;
      Matcher right = parseNot();
      if (!right)
        return nullptr;
      left = [l = std::move(left), r = std::move(right)](const QString& s) { return l(s) && r(s); };
    }
    return left;
  }

  Matcher parseNot()
  {
    if (isWord("NOT")) {
      ++m_pos;
      // Calling itself lets "NOT NOT a" work and binds NOT to the single term after it: "NOT a b"
      // is (NOT a) AND b.
      Matcher inner = parseNot();
      if (!inner)
        return nullptr;
      return [i = std::move(inner)](const QString& s) { return !i(s); };
    }
    if (m_pos >= m_tokens.size() || isWord("AND") || isWord("OR")) {
      // Reached for "OR a", "a AND AND b" or a NOT at the end, where an operator or the end stands
      // in place of a term. An error set earlier is kept.
      if (m_error->isEmpty())
        *m_error = QObject::tr("A search term is missing.");
      return nullptr;
    }
    const QString term = m_tokens.at(m_pos++);
    // A term without pattern characters matches as the substring it is.
    if (isPlainAscii(term, u"\\^$.|?*+()[]{}"))
      return substringMatcher(term);
    // Terms with characters outside plain ASCII come this way too, even when they hold no pattern
    // characters.
    QRegularExpression re(term, QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid()) {
      *m_error = QObject::tr("The search term '%1' is not a valid pattern: %2").arg(term, re.errorString());
      return nullptr;
    }
    re.optimize();
    return [re](const QString& s) { return re.match(s).hasMatch(); };
  }

  QStringList m_tokens;
  int m_pos = 0;
  QString* m_error = nullptr;
};

// Picks the search mode by prefix. Null with an empty error stands for a bare prefix such as "**",
// which finds nothing but is no mistake; null with a text in error is a pattern that was refused.
Matcher makeMatcher(const QString& text, QString* error)
{
  if (text.startsWith(kWildcardPrefix)) {
    const QString pattern = text.mid(kWildcardPrefix.size());
    if (pattern.isEmpty())
      return nullptr;
    // Unanchored conversion lets the pattern match inside a longer text: "**road" also finds
    // "railroads". An anchored one would demand that the whole text fit.
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
                              pattern, QRegularExpression::UnanchoredWildcardConversion),
                          QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid()) {
      *error = QObject::tr("The wildcard pattern is not valid: %1").arg(re.errorString());
      return nullptr;
    }
    re.optimize();
    // Cuts the pattern at its wildcards to get the literal pieces a match must contain:
    // "road*_v?x" yields "road", "_v" and "x".
    static const QRegularExpression wildcards(QStringLiteral("[*?]|\\[[^\\]]*\\]?"));
    return prefilteredMatcher(re, pattern.split(wildcards, Qt::SkipEmptyParts));
  }
  if (text.startsWith(kAdvancedPrefix))
    return AdvancedQuery(text.mid(kAdvancedPrefix.size())).parse(error);
  // Without a prefix the text is one substring, blanks and operator words included.
  return substringMatcher(text);
}

// Collects hits per context, each id once per context, in the order found.
class HitCollector
{
public:
  // m_order and m_hits run in parallel, the title at an index belonging to the id list at the same
  // index, so both grow together. m_seen alone decides about duplicates, which keeps that test
  // quick for long lists.
  void add(const QString& context, quint64 id)
  {
    auto& seen = m_seen[context];
    if (seen.contains(id))
      return;
    seen.insert(id);
    int index = m_order.indexOf(context);
    if (index < 0) {
      m_order.append(context);
      m_hits.append(QList<quint64>());
      index = m_order.size() - 1;
    }
    m_hits[index].append(id);
  }

  QList<std::pair<QString, QList<quint64>>> take() const
  {
    QList<std::pair<QString, QList<quint64>>> out;
    for (int i = 0; i < m_order.size(); ++i)
      out.append({m_order.at(i), m_hits.at(i)});
    return out;
  }

private:
  QStringList m_order;
  QList<QList<quint64>> m_hits;
  QHash<QString, QSet<quint64>> m_seen;
};

// The text of an annotation without its markup: every "<...>" left out, a
// "<" that no ">" closes kept.
QString withoutTags(const QString& text)
{
  if (!text.contains(QLatin1Char('<')))
    return text;
  QString plain;
  plain.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype open = text.indexOf(QLatin1Char('<'), i);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open + 1);
    // With no complete tag left, the rest is copied as it stands and the loop ends: "a<b>c<d"
    // gives "a", then "c<d", so "ac<d". Character entities are not decoded.
    if (close < 0) {
      plain.append(QStringView(text).mid(i));
      break;
    }
    plain.append(QStringView(text).mid(i, open - i));
    i = close + 1;
  }
  return plain;
}

bool isNamedConnectionType(const QString& type)
{
  return type == QLatin1String("NAMED_CONNECTION") || type == QLatin1String("NAMED_DB_CONNECTION");
}

} // namespace

void DovDoc::search(const QString& text)
{
  // The text is stored and the old outcome dropped before anything can fail, so after an empty or
  // refused search searchString still gives the new text and no earlier hits remain.
  m_searchText = text;
  m_searchError.clear();
  m_searchResults.clear();
  if (text.isEmpty())
    return;
  const Matcher matches = makeMatcher(text, &m_searchError);
  if (!matches)
    return;

  const DovSuperDoc* super = parent();
  const QString namesTitle =
      super ? super->searchGroupParameterNamesTitle() : QStringLiteral("Parameter Names");
  const QString valuesTitle =
      super ? super->searchGroupParameterValuesTitle() : QStringLiteral("Parameter Values");
  const QString attributesTitle =
      super ? super->searchGroupAttributeNamesTitle() : QStringLiteral("Attribute Names");
  HitCollector hits;

  // Several matching parameters of one owner still yield one hit per title, because the collector
  // drops the repeated id.
  auto searchOwner = [&](const DovParameterOwner* owner, quint64 id) {
    for (const QString& name : owner->parameterNames()) {
      if (matches(name))
        hits.add(namesTitle, id);
      if (matches(owner->parameterValue(name, 1)))
        hits.add(valuesTitle, id);
    }
  };

  // The casts come before the kind bits, so a transformer or record node is handled by its own
  // branch alone. A transformer can appear under three titles with the same id: its own, parameter
  // names and parameter values.
  for (DovNode* node : allNodes()) {
    const int kind = node->objectType();
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(node)) {
      if (matches(transformer->name()) || matches(transformer->description()) ||
          matches(transformer->transformerTypeName()))
        hits.add(DovTransformerNode::getContext(), node->id());
      searchOwner(transformer, node->id());
    } else if (auto* record = dynamic_cast<DovRecordNode*>(node)) {
      if (matches(record->name()) || matches(record->description()))
        hits.add(DovRecordNode::getContext(), node->id());
      for (DovFeatureType* ft : record->allFeatureTypes())
        for (const QString& attribute : ft->attributeNames())
          if (matches(attribute))
            hits.add(attributesTitle, node->id());
    } else if (kind & DovObjProps::Bookmark) {
      if (matches(node->name()) || matches(node->description()))
        hits.add(DovBookmarkNode::getContext(), node->id());
    } else if (kind & (DovObjProps::AnnotationMask)) {
      // An annotation's text is read from its name. Tags are removed first so that a search for a
      // word used in markup does not hit annotations that merely are formatted.
      if (matches(withoutTags(node->name())))
        hits.add(DovAnnotationNode::getContext(), node->id());
    } else if (kind & DovObjProps::SubDocIONode) {
      if (matches(node->name()) || matches(node->description()))
        hits.add(DovSubDocIONode::getContext(), node->id());
    }
  }

  const QList<DovDocumentSetting> all = settings();
  for (int i = 0; i < all.size(); ++i) {
    // The position in settings() is the id's offset, and workspaceParameterName reads it back from
    // that same list, so the id holds as long as the list keeps its order.
    const quint64 id = kWorkspaceParameterHitBase + quint64(i);
    if (matches(all.at(i).name))
      hits.add(namesTitle, id);
    if (matches(all.at(i).value))
      hits.add(valuesTitle, id);
  }

  if (auto* main = dynamic_cast<DovMainDoc*>(this)) {
    const QStringList keywords = main->keywords(true, true);
    for (int i = 0; i < keywords.size(); ++i) {
      DatasetMgr* dataset = main->datasetMgr(keywords.at(i));
      if (!dataset)
        continue;
      // The offset counts keywords, including those skipped for having no manager, so it is a
      // position in the keyword list and not a count of datasets.
      const quint64 id = kDatasetHitBase + quint64(i);
      if (matches(main->keywordDescription(keywords.at(i), true, -1)))
        hits.add(QObject::tr("Datasets"), id);
      searchOwner(dataset, id);
    }
  }

  if (GlobalParameterMgr* globals = globalParameterMgr()) {
    const QStringList names = globals->parameterNames();
    for (int i = 0; i < names.size(); ++i) {
      // globalParameterName undoes this sum: 100000002 leads to the third name in
      // parameterNames().
      const quint64 id = kGlobalParameterHitBase + quint64(i);
      if (matches(names.at(i)))
        hits.add(namesTitle, id);
      if (matches(globals->parameterValue(names.at(i), 1)))
        hits.add(valuesTitle, id);
    }
  }
  m_searchResults = hits.take();
}

// The undecorated form drops the mode prefix, so "**road" shows as "road"; the full form keeps it
// and would repeat the same kind of search.
QString DovDoc::searchString(bool forDisplay) const
{
  if (!forDisplay)
    return m_searchText;
  if (m_searchText.startsWith(kWildcardPrefix) || m_searchText.startsWith(kAdvancedPrefix))
    return m_searchText.mid(2);
  return m_searchText;
}

// The search text stays, so searchString still returns it afterwards.
void DovDoc::clearSearchResults()
{
  m_searchResults.clear();
  m_searchError.clear();
}

QStringList DovDoc::uniqueSearchContexts() const
{
  // No duplicate check is needed, as the collector made one entry per title. The order is that in
  // which the titles got their first hit.
  QStringList contexts;
  for (const auto& entry : m_searchResults)
    contexts.append(entry.first);
  return contexts;
}

void DovDoc::searchResultsForContext(ui::core::IndexResultSet& out, const QString& context) const
{
  // Clearing first means an unknown title leaves an empty set and not the previous content.
  out.clear();
  for (const auto& entry : m_searchResults)
    if (entry.first == context)
      for (quint64 id : entry.second)
        out.append(ui::core::IndexEntry(id, 0));
}

QString DovDoc::workspaceParameterName(int hitId) const
{
  const qint64 index = qint64(hitId) - qint64(kWorkspaceParameterHitBase);
  const QList<DovDocumentSetting> all = settings();
  // Accepts ids from 50000000 up to the dataset range and within the current settings: 49999999
  // gives index -1 and 60000000 is a dataset hit, so both return an empty name.
  if (hitId < 0 || quint64(hitId) >= kDatasetHitBase || index < 0 || index >= all.size())
    return {};
  return all.at(int(index)).name;
}

QString DovDoc::globalParameterName(int hitId) const
{
  const qint64 index = qint64(hitId) - qint64(kGlobalParameterHitBase);
  GlobalParameterMgr* globals = globalParameterMgr();
  // This is the highest range, so the number of names is its upper limit.
  if (!globals || index < 0)
    return {};
  const QStringList names = globals->parameterNames();
  return index < names.size() ? names.at(int(index)) : QString();
}

NamedConnectionProperties DovDoc::getNamedConnectionProperties(const DovParameterOwnerEntry& entry) const
{
  NamedConnectionProperties props;
  if (!entry.owner)
    return props;
  props.value = entry.owner->parameterValue(entry.parameterName, 1);
  const QString type = entry.owner->parameterType(entry.parameterName).getType();
  QString service;
  if (auto* mgr = NamedConnectionMgr::instance()) {
    const QJsonObject record = mgr->record(props.value);
    service = record.value(QStringLiteral("type")).toString();
  }
  // Either source is enough: a parameter declared as a plain NAMED_CONNECTION still gets 4 when
  // the connection it names is recorded as a database. Without a connection manager the declared
  // type decides alone.
  props.typeKind =
      (type == QLatin1String("NAMED_DB_CONNECTION") || service == QLatin1String("database")) ? 4 : 1;
  props.options = 0;
  return props;
}

namespace {

// The named-connection parameters of one transformer definition, read from
// its GUI lines once per definition.
QStringList namedConnectionParametersOf(const TransformerCfg* cfg,
                                        QHash<const TransformerCfg*, QStringList>& byDefinition)
{
  auto it = byDefinition.find(cfg);
  if (it == byDefinition.end()) {
    QStringList names;
    // The substring test spares most of the parsing work and loses nothing, because both accepted
    // type names contain "NAMED_".
    for (const TransformerCfg::ParameterInfo& info : cfg->parameterInfos())
      if (info.guiLine.contains(QLatin1String("NAMED_")) &&
          isNamedConnectionType(ui::param::def::guitype::Type::fromGuiLine(info.guiLine, true).getType()))
        names.append(info.name);
    // An empty list is stored as well, so a definition without connections is not read again. The
    // key is a pointer, so the hash must not be kept beyond the life of the definitions.
    it = byDefinition.insert(cfg, names);
  }
  return *it;
}

} // namespace

QList<DovParameterOwnerEntry> DovDoc::namedConnectionEntries() const
{
  QList<DovParameterOwnerEntry> list;
  // Entries carry a non-const document pointer, hence the cast in a const method; nothing is
  // changed here.
  DovDoc* self = const_cast<DovDoc*>(this);
  auto addNamed = [&](DovParameterOwner* owner, const QString& name) {
    // A parameter with an empty value names no connection and is left out.
    if (!owner->parameterValue(name, 1).isEmpty())
      list.append({owner, self, name});
  };
  if (auto* main = dynamic_cast<const DovMainDoc*>(this))
    for (DatasetMgr* ds : main->datasets())
      for (const QString& name : ds->parameterNames())
        if (isNamedConnectionType(ds->parameterType(name).getType()))
          addNamed(ds, name);
  // Transformers of one definition share their connection parameters: each
  // definition's GUI lines are read once.
  QHash<const TransformerCfg*, QStringList> namedByDefinition;
  for (DovTransformerNode* node : transformerNodes()) {
    const TransformerCfg* cfg = node->transformerCfg();
    if (!cfg)
      continue;
    for (const QString& name : namedConnectionParametersOf(cfg, namedByDefinition))
      addNamed(node, name);
  }
  return list;
}

QList<DovParameterOwnerEntry>
DovDoc::namedConnectionEntriesOf(DovParameterOwner* owner,
                                 QHash<const TransformerCfg*, QStringList>* definitions) const
{
  QList<DovParameterOwnerEntry> list;
  if (!owner)
    return list;
  DovDoc* self = const_cast<DovDoc*>(this);
  QStringList names;
  if (auto* node = dynamic_cast<DovTransformerNode*>(owner)) {
    if (const TransformerCfg* cfg = node->transformerCfg()) {
      // Used when the caller passes no hash, and gone after this call. A caller going through many
      // owners can pass one hash to all calls and have definitions read once.
      QHash<const TransformerCfg*, QStringList> own;
      names = namedConnectionParametersOf(cfg, definitions ? *definitions : own);
    }
  } else {
    for (const QString& name : owner->parameterNames())
      if (isNamedConnectionType(owner->parameterType(name).getType()))
        names.append(name);
  }
  for (const QString& name : names)
    if (!owner->parameterValue(name, 1).isEmpty())
      list.append({owner, self, name});
  return list;
}

QList<vex::internal::_v0::pkg::PackageInfo> DovSuperDoc::referencedPackages() const
{
  QList<vex::internal::_v0::pkg::PackageInfo> packages;
  // Shared across the documents, so a package used in several of them is listed once, where it is
  // first met. Transformers without a definition or a package name add nothing.
  QSet<QString> seen;
  for (DovDoc* doc : documents())
    for (DovTransformerNode* node : doc->transformerNodes()) {
      TransformerCfg* cfg = node->transformerCfg();
      const QString name = cfg ? cfg->packageName() : QString();
      if (name.isEmpty() || seen.contains(name))
        continue;
      seen.insert(name);
      packages.append(vex::internal::_v0::pkg::PackageInfo(name, name, QString()));
    }
  return packages;
}
