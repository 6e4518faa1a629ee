#pragma once
// Reads a workspace from its older line-oriented text form, the control
// file, into a main document. The document controller builds one on its
// stack for each full or partial read the document model asks for; every
// failure leaves as a WorkspaceLoaderException.

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class DovMainDoc;
class DovRecordNode;
class DovTransformerNode;
class DovFeatureType;

namespace tmk::ex {
class Encoding;
}

// The decoded text of the control file with a read position. Words are
// maximal runs of characters that are not white space; the rest of a line
// ends before its line break. The whole file is decoded once, so that every
// pass rewinds at no cost and a failure can name its line.
class ControlFileTextStream
{
public:
  void setText(QString text);
  void rewind() { m_pos = 0; }
  bool atEnd() const { return m_pos >= m_text.size(); }
  // The next word; empty at the end of the text.
  QString word() { return wordView().toString(); }
  // The same without a copy, valid until the text changes.
  QStringView wordView();
  // Skips white space, line breaks included, then reads to the end of the
  // line (the line break is dropped, trailing blanks stay).
  QString restOfLine();
  // The next line after skipping white space (line passes).
  QString nextLine() { return restOfLine(); }
  // 1-based line of the read position (the line last read from).
  int lineNumber() const;
  // The same for a position of the text.
  int lineNumberAt(qsizetype position) const;
  qsizetype position() const { return m_pos; }
  // Where the word last read began.
  qsizetype wordStart() const { return m_wordStart; }

  // What the passes took: an element from its keyword to the word that
  // ended it, a line of the line pass whole. The rest of the file is what
  // the read left out.
  void take(qsizetype from, qsizetype to);
  void takeLine(int number);
  struct Untaken
  {
    int line = 0;       // 1-based
    QString word;       // the first word of the line no pass took
    bool first = false; // that word begins the line
  };
  QList<Untaken> untakenLines() const;
  // A line as written, trimmed and shortened for a message.
  QString shownLine(int number) const;

  const QString& text() const { return m_text; }
  // The name of the encoding the text was decoded with.
  QByteArray codecName;

private:
  void skipSpace();

  QString m_text;
  qsizetype m_pos = 0;
  qsizetype m_wordStart = 0;
  std::vector<bool> m_taken;
  std::vector<qsizetype> m_lineStarts{0};
};

class ControlFile
{
public:
  ControlFile(DovMainDoc* document, const QString& path);
  virtual ~ControlFile();
  ControlFile(const ControlFile&) = delete;
  ControlFile& operator=(const ControlFile&) = delete;

  // The full read; `hasUnpositioned` receives whether some feature type came
  // without a position.
  bool read(bool* hasUnpositioned);
  // The partial read of one side's definitions.
  bool readDefinitions(bool isSource, const QString& readerName, const QString& schemaNamesEncoding,
                       bool readFeatureTypes);

  QHash<QString, QString> keywordMap() const { return m_keywordMap; }
  QSet<QString> addedKeywords() const { return m_addedKeywords; }
  bool isDataVirtualization() const;
  // The line at which the last read failed (0 when it did not fail there).
  int failureLine() const { return m_failureLine; }
  // The read ended because the user answered No to one of its questions.
  bool declinedByUser() const { return m_declined; }
  // What a full read left out or read otherwise than written, one text a
  // line of the file ("Line 12: ..."), in file order: lines no pass took,
  // elements it could not complete, values that are no number.
  QStringList droppedLines() const;

private:
  void open(bool fullRead);
  [[noreturn]] void fail(const QString& message);

  void readHeader();
  void readHeaderKeywords();
  void noteUntakenLines();
  void note(int line, const QString& text);
  void noteIncomplete(qsizetype keywordAt, const QString& text);
  int number(QStringView text, int line, const QString& keyword, int count);
  void readLookupTables();
  void readGeometryTypes();
  void readDataTypes();
  void readConstants();
  QString readConstant();
  void readFeatureTypes();
  QString readFeatureTypeDefinition(bool isSource, const QSet<QString>* formatAttributes,
                                    bool writerUsesDefinitions, bool cannedSchema);
  void readTables(const QString& keyword, QString (ControlFile::*readTable)());
  void readTransformers();
  QString readTransformerBlock();
  void readLinks();
  QString readLink();
  void readGenericFeatureLinks();
  QString readGenericFeatureLink();
  void readGenericAttributeLinks();
  QString readGenericAttributeLink();
  void readComments();
  QString readComment();
  void importTargetFeatureTypes();
  void checkSchemaNameEncoding(const QString& name, const tmk::ex::Encoding& encoding,
                               const QString& datasetKeyword, bool& warned, bool askFlag);

  void linkAttributes(DovRecordNode* source, DovRecordNode* target, const QString& sourceName,
                      const QString& targetName);
  void makeFeatureLink(class DovFeatPort* from, class DovFeatPort* to, const QString& fromText,
                       const QString& toText);
  DovTransformerNode* transformer(const QString& identifier) const;
  // The first feature type of the dataset with that name, as the record
  // manager finds it, through an index: every link looks up two of them.
  DovRecordNode* recordNode(const QString& keyword, const QString& name);
  void forgetRecordNodes() { recordNodesIndexed = false; }
  DovFeatureType* transformerFeatureType(DovTransformerNode* node, int index) const;

  QFile file;
  ControlFileTextStream stream;
  QString path;
  DovMainDoc* document;
  bool hasUnpositionedFeatureType = false;
  std::map<QString, DovTransformerNode*> transformersByIdentifier;
  // Keyword and name to the node and its id; an entry is checked against
  // the document before it is used, and a miss reads the document once more
  // unless nothing changed since the last reading.
  QHash<QString, std::pair<DovRecordNode*, quint64>> recordNodesByName;
  bool recordNodesIndexed = false;
  QHash<QString, QString> sourceDefLineDefaults;
  QHash<QString, QString> targetDefLineDefaults;
  QString sourceType;
  QString sourceKeyword;
  QString targetType;
  QString targetKeyword;
  QHash<QString, QString> m_keywordMap;
  QSet<QString> m_addedKeywords;
  bool readSource = true;
  bool readTarget = true;
  QString readerName;
  bool importTargetDefinitions = false;
  QHash<QString, QString> modelFeatureTypeNames;
  QString schemaNamesEncoding;
  int m_failureLine = 0;
  bool m_declined = false;
  // Notes by line, so that they read in file order.
  QMap<int, QStringList> m_notes;
};
