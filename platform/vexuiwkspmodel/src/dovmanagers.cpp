/*
 * Keeps the header lines, feature type nodes, transformer names and lookup tables of a workspace
 * document. Header text comes in through parseText, which splits it into sections by document
 * keyword and stores them with setLines; writeHeader sends them out again in the order of the
 * document's datasets. The empty keyword stands for the workspace-level lines outside such
 * sections. The feature type lookups hold no list of their own but walk the main document's nodes
 * at every call, and give empty results without a document. Transformer names are counted in a
 * sorted index that depends on track, untrack and nameMayHaveChanged being called as nodes come,
 * go and are renamed.
 */
#include "dovmanagers.h"

#include "dovfeaturetypebatch.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"

#include "vexuicore/names.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>

// ---------------------------------------------------------------------------
// HeaderMgr

void HeaderMgr::addLines(const QString& keyword, const QStringList& lines, int position)
{
  // m_order and m_lines must name the same keywords, so a new one is entered in the order before
  // operator[] below creates its section.
  if (!m_lines.contains(keyword))
    m_order.append(keyword);
  QStringList& section = m_lines[keyword];
  // Positions count from 1; zero, a negative one or one past the last line appends. With lines a,
  // b in the section, adding x, y at position 2 inserts at indexes 1 and 2 and gives a, x, y, b.
  if (position <= 0 || position > section.size()) {
    section.append(lines);
    return;
  }
  for (int i = 0; i < lines.size(); ++i)
    section.insert(position - 1 + i, lines.at(i));
}

// A section that loses its last line here keeps its keyword, unlike in setLines, so writeHeader
// still writes its start and end lines. The match is case-sensitive, and an empty text matches
// every line.
void HeaderMgr::removeLinesContaining(const QString& keyword, const QString& text)
{
  auto it = m_lines.find(keyword);
  if (it == m_lines.end())
    return;
  it->removeIf([&text](const QString& line) { return line.contains(text); });
}

void HeaderMgr::removeBoundsLines()
{
  for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
    // Just the first word decides: "X_BOUNDS 0 10" goes, "GUI X_BOUNDS" stays. Workspace-level
    // lines are filtered too.
    it->removeIf([](const QString& line) {
      const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
      return first.endsWith(QLatin1String("_BOUNDS"));
    });
  }
}

void HeaderMgr::clearAll()
{
  m_order.clear();
  m_lines.clear();
}

QStringList HeaderMgr::lines(const QString& keyword) const { return m_lines.value(keyword); }
// In order of first storing; includes the empty keyword once workspace-level lines are held.
QStringList HeaderMgr::keywords() const { return m_order; }

// Replaces the whole section. An empty list removes the keyword from both containers, so a caller
// that needs an empty section to exist has to enter it itself, as parseText does.
void HeaderMgr::setLines(const QString& keyword, const QStringList& lines)
{
  if (lines.isEmpty()) {
    m_lines.remove(keyword);
    m_order.removeAll(keyword);
    return;
  }
  if (!m_lines.contains(keyword))
    m_order.append(keyword);
  m_lines[keyword] = lines;
}

void HeaderMgr::writeHeader(MFBuffer& out, const QHash<QString, QString>& keywordTable,
                            bool onlyKeywordsInTable, bool withSections) const
{
  for (const QString& line : m_lines.value(QString()))
    out.add(line);
  if (!withSections || !m_mainDoc)
    return;
  for (DatasetMgr* d : m_mainDoc->datasets()) {
    if (onlyKeywordsInTable && !keywordTable.contains(d->keyword))
      continue;
    // Tests for presence, not for content: a section held with no lines is still written as a
    // start and end pair, and so survives a round trip.
    if (!m_lines.contains(d->keyword))
      continue;
    // The table maps document keywords to the ones written; a keyword without an entry is written
    // as it is.
    const QString kw = keywordTable.value(d->keyword, d->keyword);
    // The format is one word of the line (a reader takes the keyword after
    // it): a blank, tab or line break in it would move the keyword and lose
    // the section at the next open, so each becomes "_".
    QString format = d->format.isEmpty() ? QStringLiteral("VXS") : d->format;
    for (QChar& c : format)
      if (c.isSpace() || c.category() == QChar::Other_Control)
        c = QLatin1Char('_');
    out.add(
        QStringLiteral("#! %1 %2 %3")
            .arg(d->isWriter() ? QStringLiteral("START_DEST_HEADER") : QStringLiteral("START_SOURCE_HEADER"),
                 format, kw));
    for (const QString& line : m_lines.value(d->keyword))
      out.add(line);
    out.add(QStringLiteral("#! END_HEADER"));
  }
}

QString HeaderMgr::headerText(const QHash<QString, QString>& keywordTable, bool onlyKeywordsInTable,
                              bool withSections) const
{
  // The inner block ends the writer and the buffer before the bytes are decoded, and the flush
  // hands over what the writer still holds.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    MFBuffer out(&buffer);
    writeHeader(out, keywordTable, onlyKeywordsInTable, withSections);
    out.flush();
  }
  return QString::fromUtf8(bytes);
}

// The table here runs from file keyword to document keyword. The keywords set works both ways: it
// comes in with the file keywords wanted and goes out with the document keywords of the sections
// taken. Without it, a section is taken if the document has a dataset for its keyword.
void HeaderMgr::parseText(const QStringList& lines, const QHash<QString, QString>& keywordTable,
                          QSet<QString>* keywords, const QHash<QString, QString>& parameterNameTable,
                          bool replaceAll, bool notify)
{
  Q_UNUSED(notify);
  static const QRegularExpression start(QStringLiteral(R"(^\s*#!\s+START_(SOURCE|DEST)_HEADER)"));
  static const QRegularExpression end(QStringLiteral(R"(\s*#!\s+END_HEADER)"));
  if (replaceAll)
    clearAll();
  // Copied before the clear, because the same set collects the result.
  const QSet<QString> wanted = keywords ? *keywords : QSet<QString>();
  if (keywords)
    keywords->clear();
  QStringList global;
  QString current; // document keyword of the section being read
  bool inSection = false;
  bool take = false;
  QStringList section;
  for (const QString& line : lines) {
    if (!inSection && start.match(line).hasMatch()) {
      // In "#! START_SOURCE_HEADER VXS KW" the words are numbered from 0, so the keyword is word
      // 3. Skipping empty parts keeps that number right for an indented line.
      const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
      const QString fileKeyword = words.value(3);
      current = keywordTable.value(fileKeyword, fileKeyword);
      inSection = true;
      section.clear();
      take = !fileKeyword.isEmpty() && (keywords ? wanted.contains(fileKeyword)
                                                 : (m_mainDoc && m_mainDoc->datasetMgr(current) != nullptr));
      continue;
    }
    if (inSection && end.match(line).hasMatch()) {
      // A section is stored when its end line is met, replacing the lines held for that keyword;
      // until then they stay untouched.
      if (take) {
        setLines(current, section);
        // setLines has just dropped the keyword for an empty section; entering it again records
        // that the section exists.
        if (section.isEmpty() && !m_lines.contains(current)) {
          m_order.append(current);
          m_lines.insert(current, {});
        }
        if (keywords)
          keywords->insert(current);
      }
      inSection = false;
      continue;
    }
    if (inSection) {
      section << line;
      continue;
    }
    if (line.trimmed().isEmpty())
      continue;
    // Workspace-level lines: macro names renamed through the table.
    QStringList words = line.split(QLatin1Char(' '));
    if (words.size() >= 2 && words[0] == QLatin1String("DEFAULT_MACRO"))
      words[1] = parameterNameTable.value(words[1], words[1]);
    else if (words.size() >= 3 && words[0] == QLatin1String("GUI"))
      words[2] = parameterNameTable.value(words[2], words[2]);
    global << words.join(QLatin1Char(' '));
  }
  if (!global.isEmpty()) {
    QStringList merged = m_lines.value(QString());
    // Merging without duplicates lets the same header be read again without its workspace-level
    // lines piling up. Lines already held keep their place, new ones follow in file order.
    QSet<QString> present(merged.begin(), merged.end());
    for (const QString& g : std::as_const(global))
      if (!present.contains(g)) {
        present.insert(g);
        merged << g;
      }
    setLines(QString(), merged);
  }
}

// ---------------------------------------------------------------------------
// RecordNodeMgr

QList<DovRecordNode*> RecordNodeMgr::getList(const QString& keyword) const
{
  QList<DovRecordNode*> list;
  if (m_mainDoc)
    for (DovRecordNode* n : m_mainDoc->recordNodes())
      if (n->keyword() == keyword)
        list << n;
  return list;
}

QList<DovRecordNode*> RecordNodeMgr::getList(bool readerSide) const
{
  QList<DovRecordNode*> list;
  if (m_mainDoc)
    for (DovRecordNode* n : m_mainDoc->recordNodes())
      if (n->isSourceNode() == readerSide)
        list << n;
  return list;
}

int RecordNodeMgr::getCount(const QString& keyword) const { return int(getList(keyword).size()); }

DovRecordNode* RecordNodeMgr::findNode(const QString& keyword, const QString& name) const
{
  for (DovRecordNode* n : getList(keyword))
    if (n->featureTypeName() == name)
      return n;
  return nullptr;
}

DovRecordNode* RecordNodeMgr::findNode(bool, const QString& name) const
{
  if (m_mainDoc)
    for (DovRecordNode* n : m_mainDoc->recordNodes())
      if (n->featureTypeName() == name)
        return n;
  return nullptr;
}

// When several nodes share a name, the first in document order wins, even if one is a reader and
// the other a writer.
QHash<QString, DovRecordNode*> RecordNodeMgr::getUniqueNameDict(bool readers, bool writers) const
{
  QHash<QString, DovRecordNode*> dict;
  if (m_mainDoc)
    for (DovRecordNode* n : m_mainDoc->recordNodes())
      if ((n->isSourceNode() && readers) || (!n->isSourceNode() && writers))
        if (!dict.contains(n->featureTypeName()))
          dict.insert(n->featureTypeName(), n);
  return dict;
}

void RecordNodeMgr::renameNode(DovRecordNode* node, const QString& name, bool makeUnique, bool notify)
{
  Q_UNUSED(notify);
  if (!node)
    return;
  QString finalName = name;
  if (makeUnique) {
    QSet<QString> taken;
    // Names need to be unique among nodes of the same keyword only. The node itself is left out,
    // or its present name would count as taken.
    for (DovRecordNode* n : getList(node->keyword()))
      if (n != node)
        taken.insert(n->featureTypeName());
    finalName = ui::core::findNewName(name, taken, 0, QLatin1Char('_'));
  }
  node->setFeatureTypeName(finalName);
  DovFeatureTypeBatch::renamed(m_mainDoc, node->keyword());
}

void RecordNodeMgr::changeNodeKeyword(DovRecordNode* node, const QString& keyword, bool notify)
{
  if (!node || node->keyword() == keyword)
    return;
  // Reached on a real change only, so setting the same keyword again sends no notification.
  node->setKeyword(keyword);
  if (notify)
    node->notifyOfChange(DovObjProps::ModGeneral, false);
}

QStringList RecordNodeMgr::getFormatAttributes(const QString& keyword) const
{
  DatasetMgr* d = m_mainDoc ? m_mainDoc->datasetMgr(keyword) : nullptr;
  return d ? d->formatAttributes : QStringList();
}

void RecordNodeMgr::setFormatAttributeList(const QString& keyword, const QStringList& names)
{
  if (DatasetMgr* d = m_mainDoc ? m_mainDoc->datasetMgr(keyword) : nullptr)
    d->formatAttributes = names;
}

bool RecordNodeMgr::isFormatAttribute(const QString& keyword, const QString& name) const
{
  return getFormatAttributes(keyword).contains(name);
}

// ---------------------------------------------------------------------------
// TransformerNodeMgr, LookupTableMgr

QString TransformerNodeMgr::uniqueName(const QString& wanted) const
{
  // Only the wanted name and its numbered forms ("<wanted>_<n>") can clash:
  // they all sort from the wanted name on, among the names that start with it.
  QSet<QString> names;
  // With Sorter, Tester, TesterX and Tester_2 in use, asking for Tester starts at Tester and
  // collects the last three. TesterX does no harm, as it is just one more taken name.
  for (auto it = m_nameCounts.lowerBound(wanted); it != m_nameCounts.cend() && it.key().startsWith(wanted);
       ++it)
    names.insert(it.key());
  return ui::core::findNewName(wanted, names, 0, QLatin1Char('_'));
}

// Tracking a node twice counts it once; a second count would keep its name taken after untrack.
void TransformerNodeMgr::track(const DovTransformerNode* node)
{
  if (!node || m_indexedNames.contains(node))
    return;
  const QString name = node->name();
  m_indexedNames.insert(node, name);
  addName(name);
}

void TransformerNodeMgr::untrack(const DovTransformerNode* node)
{
  auto it = m_indexedNames.find(node);
  if (it == m_indexedNames.end())
    return;
  // Uses the name recorded at tracking time, not the node's present one, so the count that goes
  // down is the one that went up.
  removeName(it.value());
  m_indexedNames.erase(it);
}

// Moves the count from the recorded name to the present one; nodes that are not tracked are
// ignored.
void TransformerNodeMgr::nameMayHaveChanged(const DovTransformerNode* node)
{
  auto it = m_indexedNames.find(node);
  if (it == m_indexedNames.end())
    return;
  const QString name = node->name();
  if (name == it.value())
    return;
  removeName(it.value());
  it.value() = name;
  addName(name);
}

void TransformerNodeMgr::addName(const QString& name) { ++m_nameCounts[name]; }

void TransformerNodeMgr::removeName(const QString& name)
{
  auto it = m_nameCounts.find(name);
  // Nodes may share a name, hence a count: from 2 it drops to 1 and the name stays taken, from 1
  // it reaches 0 and the entry goes, so uniqueName can give the name out again.
  if (it != m_nameCounts.end() && --it.value() <= 0)
    m_nameCounts.erase(it);
}

void TransformerNodeMgr::rename(DovTransformerNode* node, const QString& name)
{
  if (node)
    node->setParameterValue(QStringLiteral("XFORMER_NAME"), name, true);
}

void LookupTableMgr::addTable(const QString& name)
{
  if (!m_entries.contains(name)) {
    m_order << name;
    m_entries.insert(name, {});
  }
}

void LookupTableMgr::addEntry(const QString& table, const QString& key, const QString& value)
{
  // Creates the table first, since operator[] alone would add entries for a table missing from
  // m_order. A repeated key is appended as a further entry.
  addTable(table);
  m_entries[table].append({key, value});
}

void LookupTableMgr::clear()
{
  m_order.clear();
  m_entries.clear();
}
