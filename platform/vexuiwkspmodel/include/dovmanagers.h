#pragma once
// Managers of a document's contents. HeaderMgr keeps the header lines of the
// main document: workspace-level lines and, per dataset keyword, the lines
// its reader or writer carries.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

class DovMainDoc;
class DovDoc;
class DovRecordNode;
class DovTransformerNode;
class MFBuffer;

class HeaderMgr
{
public:
  explicit HeaderMgr(DovMainDoc* mainDoc = nullptr) : m_mainDoc(mainDoc) {}

  // Inserts the lines into the keyword's section at `position` (0 = end).
  // The keyword "" holds the workspace-level lines.
  void addLines(const QString& keyword, const QStringList& lines, int position = 0);
  // Removes the keyword's lines that contain `text`.
  void removeLinesContaining(const QString& keyword, const QString& text);
  // Removes every generated bounds line ("<KEYWORD>_BOUNDS ..." or a line
  // whose first word ends in "_BOUNDS") from every section.
  void removeBoundsLines();
  void clearAll();
  QStringList lines(const QString& keyword) const;
  QStringList keywords() const;
  // Replaces one section's lines (an empty list removes the section).
  void setLines(const QString& keyword, const QStringList& lines);

  // Writes the workspace-level lines, then one section per dataset of the
  // main document in dataset order ("#! START_SOURCE_HEADER <FORMAT> <KEYWORD>"
  // or "#! START_DEST_HEADER ...", the lines, "#! END_HEADER"). Keywords are
  // renamed through the table on the way out; with onlyKeywordsInTable only
  // the datasets named in the table are written; without withSections only
  // the workspace-level lines.
  void writeHeader(MFBuffer& out, const QHash<QString, QString>& keywordTable, bool onlyKeywordsInTable,
                   bool withSections) const;
  // The same text as one string ("\n" after each line).
  QString headerText(const QHash<QString, QString>& keywordTable = {}, bool onlyKeywordsInTable = false,
                     bool withSections = true) const;
  // Reads header lines back (see the class comment of the design: sections
  // of datasets of the document only; `keywords` selects sections and
  // receives the document keywords read).
  void parseText(const QStringList& lines, const QHash<QString, QString>& keywordTable,
                 QSet<QString>* keywords, const QHash<QString, QString>& parameterNameTable, bool replaceAll,
                 bool notify);

  void setMainDocument(DovMainDoc* mainDoc) { m_mainDoc = mainDoc; }

private:
  DovMainDoc* m_mainDoc = nullptr;
  QStringList m_order;
  QHash<QString, QStringList> m_lines;
};

// Feature type nodes by dataset (one per main document).
class RecordNodeMgr
{
public:
  explicit RecordNodeMgr(DovMainDoc* mainDoc) : m_mainDoc(mainDoc) {}
  QList<DovRecordNode*> getList(const QString& keyword) const;
  QList<DovRecordNode*> getList(bool readerSide) const;
  int getCount(const QString& keyword) const;
  QList<DovRecordNode*> getIterator(const QString& keyword) const { return getList(keyword); }
  DovRecordNode* findNode(const QString& keyword, const QString& name) const;
  DovRecordNode* findNode(bool anywhere, const QString& name) const;
  QHash<QString, DovRecordNode*> getUniqueNameDict(bool readers, bool writers) const;
  void renameNode(DovRecordNode* node, const QString& name, bool makeUnique, bool notify);
  void changeNodeKeyword(DovRecordNode* node, const QString& keyword, bool notify);
  QStringList getFormatAttributes(const QString& keyword) const;
  void setFormatAttributeList(const QString& keyword, const QStringList& names);
  bool isFormatAttribute(const QString& keyword, const QString& name) const;
  // Re-applies the dataset's settings to the node (format attributes).
  void updateNode(DovRecordNode* node);
  // Orders the dataset's nodes by name in the document order.
  void sortRecordNodeList(const QString& keyword);
  // Attribute names of every feature type of the dataset (first seen order).
  QStringList getAttributesForContext(const QString& keyword) const;

private:
  DovMainDoc* m_mainDoc;
};

// Unique transformer names (one per document). The names of the document's
// transformers are kept in a sorted index, so that a unique name costs a
// lookup and not a walk over every transformer (a paste of a thousand
// transformers into a large workspace asks a thousand times).
class TransformerNodeMgr
{
public:
  explicit TransformerNodeMgr(DovDoc*) {}
  QString uniqueName(const QString& wanted) const;
  void rename(DovTransformerNode* node, const QString& name);

  // Index upkeep: a transformer entering or leaving the document, and one
  // whose name may have changed.
  void track(const DovTransformerNode* node);
  void untrack(const DovTransformerNode* node);
  void nameMayHaveChanged(const DovTransformerNode* node);

private:
  void addName(const QString& name);
  void removeName(const QString& name);

  QHash<const DovTransformerNode*, QString> m_indexedNames;
  QMap<QString, int> m_nameCounts;
};

// Lookup tables of the main document.
class LookupTableMgr
{
public:
  virtual ~LookupTableMgr() = default;
  virtual void addTable(const QString& name);
  virtual void addEntry(const QString& table, const QString& key, const QString& value);
  QStringList tableNames() const { return m_order; }
  QList<std::pair<QString, QString>> entries(const QString& table) const { return m_entries.value(table); }
  void clear();

private:
  QStringList m_order;
  QHash<QString, QList<std::pair<QString, QString>>> m_entries;
};
