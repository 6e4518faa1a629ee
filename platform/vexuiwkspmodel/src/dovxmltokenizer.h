#pragma once
// A fast pull tokenizer for the XML that the workspace writer produces:
// UTF-8, an optional declaration, comments outside the root element,
// elements, attributes, text and the references &lt; &gt; &amp; &quot;
// &apos; &#N; &#xN;. It never copies names (each distinct name becomes one
// shared QString) and decodes attribute values and texts only when asked.
//
// Anything outside that subset (a DOCTYPE, processing instructions, CDATA,
// comments inside the root, raw CR, qualified names, namespace
// declarations, a byte-order mark, other entities) and anything malformed makes the input unsupported: the
// caller then reads it with QXmlStreamReader, so that the accepted inputs,
// the error texts and their line numbers stay exactly QXmlStreamReader's.
// `accepts` checks a whole document before anything is built from it.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

class DovXmlTokenizer
{
public:
  using TokenType = QXmlStreamReader::TokenType;

  // `xml` must outlive the tokenizer (it is not copied).
  explicit DovXmlTokenizer(const QByteArray& xml);

  // True when the whole document is well-formed and inside the subset;
  // `why` then stays empty, else it names the first problem (for tests).
  // `pause`, when given, is called every few hundred tokens, so that a
  // caller reading a large file can let its window paint meanwhile.
  static bool accepts(const QByteArray& xml, QString* why = nullptr, const std::function<void()>& pause = {});

  // StartElement, EndElement, Characters, EndDocument or Invalid (the
  // input is malformed or outside the subset; errorString says which).
  TokenType readNext();
  // As QXmlStreamReader::readNextStartElement: true at the next start
  // element, false at the end of the current element, the document or an
  // error.
  bool readNextStartElement();
  TokenType tokenType() const { return m_token; }
  bool atEnd() const
  {
    return m_token == QXmlStreamReader::EndDocument || m_token == QXmlStreamReader::Invalid;
  }
  bool hasError() const { return m_token == QXmlStreamReader::Invalid; }
  QString errorString() const { return m_error; }
  // 1-based line of the position after the current token.
  qint64 lineNumber();

  // The current element's name (start and end elements); one shared copy
  // per distinct name.
  const QString& name() const { return *m_name; }

  int attributeCount() const { return int(m_attributes.size()); }
  const QString& attributeName(int i) const { return *m_attributes[size_t(i)].name; }
  QString attributeValue(int i) const;
  // The same into `out`, reusing its buffer when it is not shared (saves
  // an allocation per value when elements are read into recycled trees).
  void attributeValue(int i, QString& out) const { decodeInto(m_attributes[size_t(i)].value, out); }

  // The current text (Characters), references resolved.
  QString text() const;
  // The text consists of literal whitespace only (references are content).
  bool isWhitespace() const { return m_whitespace; }

private:
  struct Range
  {
    const char* begin = nullptr;
    const char* end = nullptr;
    bool plain = true; // no reference: decodes in one go
    bool ascii = true; // plain and 7-bit: widens byte by byte
  };
  struct Attribute
  {
    const QString* name;
    Range value;
  };

  TokenType fail(const char* why);
  TokenType readProlog();
  TokenType readMarkup();
  TokenType readStartTag();
  TokenType readEndTag();
  TokenType readText();
  bool skipMisc(bool afterRoot);
  bool skipComment();
  bool readDeclaration();
  // A name at m_pos; nullptr (and m_error) when it is not in the subset.
  const QString* readName();
  // Checks the characters of [m_pos, stop) up to `stop` byte(s), resolving
  // nothing; false (and m_error) on a forbidden character or reference.
  bool scanContent(const char* stop, bool inAttribute, char quote, Range& range, bool& whitespace);
  // Validates one reference at `p` (at '&'); its end, or nullptr.
  const char* checkReference(const char* p);
  static QString decode(const Range& range);
  static void decodeInto(const Range& range, QString& out);

  const char* m_begin;
  const char* m_pos;
  const char* m_end;
  TokenType m_token = QXmlStreamReader::NoToken;
  QString m_error;
  bool m_started = false;
  bool m_rootDone = false;
  bool m_pendingEnd = false; // an empty element's end comes next
  const QString* m_name = &m_emptyName;
  std::vector<const QString*> m_open;
  std::vector<Attribute> m_attributes;
  Range m_text;
  bool m_whitespace = false;
  const char* m_linePos;
  qint64 m_line = 1;
  std::unordered_map<std::string_view, QString> m_names;
  // The same few dozen names repeat all through a file: a small
  // direct-mapped cache in front of the map.
  struct RecentName
  {
    std::string_view bytes;
    const QString* name = nullptr;
  };
  RecentName m_recent[256];
  QString m_emptyName;
};
