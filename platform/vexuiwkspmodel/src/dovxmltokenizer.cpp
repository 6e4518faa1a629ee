/*
 * Splits a UTF-8 buffer into QXmlStreamReader token types for a strict subset of XML; anything
 * outside it ends in an Invalid token with an error text. Each readNext() call moves one cursor
 * forward, with a stack of open names to check nesting. Names are stored once and compared by
 * address, while values and texts stay as checked byte ranges that are decoded on request. The
 * scanning methods therefore do all the validation, and decoding relies on it. accepts() runs the
 * same tokenizer over a whole input to tell beforehand whether it lies in the subset.
 */
#include "dovxmltokenizer.h"

#include <cstring>

namespace {
// More attributes on one element than this go to QXmlStreamReader (the
// duplicate check here is quadratic).
constexpr int kMaxAttributes = 256;

// CR is not counted as space: accepts() refuses input that contains one, and scanContent() treats
// it as a forbidden control character.
inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// ASCII only and without the colon, which keeps names free of prefixes and lets readName() convert
// them as Latin-1.
inline bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Length of a valid UTF-8 sequence of an XML character at p (first byte
// >= 0x80), or 0. Overlong forms, surrogates, U+FFFE/U+FFFF and anything
// above U+10FFFF are refused.
int utf8Length(const char* p, const char* end)
{
  const auto b = [&](int i) { return static_cast<unsigned char>(p[i]); };
  // Tests the bound before it reads the byte, so a sequence cut off by end gives 0 instead of
  // reading past it.
  const auto cont = [&](int i) { return p + i < end && (b(i) & 0xC0) == 0x80; };
  const unsigned char c = b(0);
  // C0 and C1 could only start overlong two-byte forms, so they fall through to the final 0, as do
  // stray continuation bytes and F5 to FF.
  if (c >= 0xC2 && c <= 0xDF)
    return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2))
      return 0;
    // E0 with a second byte below A0 would encode something below U+0800, which fits in two bytes.
    if (c == 0xE0 && b(1) < 0xA0)
      return 0;
    // ED A0 is where the surrogates begin (U+D800); ED 9F BF is U+D7FF, the last character before
    // them.
    if (c == 0xED && b(1) > 0x9F)
      return 0;
    if (c == 0xEF && b(1) == 0xBF && (b(2) == 0xBE || b(2) == 0xBF))
      return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3))
      return 0;
    // F0 below 90 is overlong (under U+10000), and F4 above 8F lies beyond U+10FFFF.
    if (c == 0xF0 && b(1) < 0x90)
      return 0;
    if (c == 0xF4 && b(1) > 0x8F)
      return 0;
    return 4;
  }
  return 0;
}

// Judges the number of a character reference. Raw bytes do not come here; they are held to the
// same set by utf8Length() and the control character checks.
bool isXmlChar(uint u)
{
  return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) ||
         (u >= 0x10000 && u <= 0x10FFFF);
}

bool startsWith(const char* p, const char* end, const char* literal)
{
  const size_t n = std::strlen(literal);
  return size_t(end - p) >= n && std::memcmp(p, literal, n) == 0;
}

// UTF-8 already checked. QString::fromUtf8 drops a byte-order mark at the
// start of its input; inside a value or a text U+FEFF is a character like
// any other and is kept.
QString fromUtf8(const char* p, const char* end)
{
  QString marks;
  // A loop, because after one mark is taken off, a second one would again stand at the start and
  // be dropped. Two marks followed by "a" give three characters.
  while (startsWith(p, end, "\xEF\xBB\xBF")) {
    marks += QChar(0xFEFF);
    p += 3;
  }
  if (marks.isEmpty())
    return QString::fromUtf8(p, qsizetype(end - p));
  return marks + QString::fromUtf8(p, qsizetype(end - p));
}
} // namespace

// Keeps pointers into the bytes of xml, so those must stay alive and unchanged for as long as
// tokens are read or values decoded.
DovXmlTokenizer::DovXmlTokenizer(const QByteArray& xml)
    : m_begin(xml.constData()), m_pos(xml.constData()), m_end(xml.constData() + xml.size()),
      m_linePos(xml.constData())
{
  m_attributes.reserve(32);
  m_open.reserve(16);
}

// Returns true only once EndDocument is reached, so every byte has been checked by then. Values
// are validated but not decoded, which keeps this pass cheap.
bool DovXmlTokenizer::accepts(const QByteArray& xml, QString* why, const std::function<void()>& pause)
{
  // A raw CR is normalised by a parser (CR LF to LF, a CR in a value to a
  // space); the writer never leaves one, so such files take the other way.
  if (std::memchr(xml.constData(), '\r', size_t(xml.size()))) {
    if (why)
      *why = QStringLiteral("raw carriage return");
    return false;
  }
  DovXmlTokenizer t(xml);
  // Between two calls of the caller's pause: a few tenths of a millisecond.
  constexpr int kTokensPerPause = 1024;
  int untilPause = kTokensPerPause;
  for (;;) {
    // The count drops before each token, so the first pause comes ahead of the 1024th readNext();
    // shorter inputs never pause.
    if (pause && --untilPause == 0) {
      untilPause = kTokensPerPause;
      pause();
    }
    switch (t.readNext()) {
    case QXmlStreamReader::EndDocument:
      return true;
    case QXmlStreamReader::Invalid:
      if (why)
        *why = t.m_error;
      return false;
    default:
      break;
    }
  }
}

// The one way into the Invalid state. Dropping the attributes keeps a half-read start tag from
// showing any. Callers that return something other than a token write "fail(...), false" or
// "fail(...), nullptr" to record the error and return their own failure value.
QXmlStreamReader::TokenType DovXmlTokenizer::fail(const char* why)
{
  m_error = QString::fromLatin1(why);
  m_token = QXmlStreamReader::Invalid;
  m_attributes.clear();
  return m_token;
}

// Counts on from where the previous call stopped, so repeated calls scan each byte only once.
// After an error in a text or value the cursor still stands at its start, so that is the line
// reported.
qint64 DovXmlTokenizer::lineNumber()
{
  for (; m_linePos < m_pos; ++m_linePos)
    if (*m_linePos == '\n')
      ++m_line;
  return m_line;
}

QXmlStreamReader::TokenType DovXmlTokenizer::readNext()
{
  if (atEnd())
    return m_token;
  // Attributes belong to the current StartElement only; the next call discards them.
  m_attributes.clear();
  m_name = &m_emptyName;
  // An empty element such as <a/> was consumed whole as a StartElement; its EndElement is
  // delivered here without reading any input.
  if (m_pendingEnd) {
    m_pendingEnd = false;
    m_name = m_open.back();
    m_open.pop_back();
    if (m_open.empty())
      m_rootDone = true;
    return m_token = QXmlStreamReader::EndElement;
  }
  if (!m_started) {
    m_started = true;
    return readProlog();
  }
  // The prolog has already pushed the root, so an empty stack at this point means the root has
  // been closed.
  if (m_open.empty()) {
    // After the root only whitespace and comments may follow.
    if (!skipMisc(true))
      return m_token;
    if (m_pos != m_end)
      return fail("content after the root element");
    return m_token = QXmlStreamReader::EndDocument;
  }
  if (m_pos == m_end)
    return fail("unterminated element");
  if (*m_pos == '<')
    return readMarkup();
  return readText();
}

// Skips texts and stops at the next child or at the end of the current element. A child must be
// read to its own end before the next call; otherwise the search goes on inside that child.
bool DovXmlTokenizer::readNextStartElement()
{
  while (readNext() != QXmlStreamReader::Invalid) {
    if (m_token == QXmlStreamReader::StartElement)
      return true;
    if (m_token == QXmlStreamReader::EndElement || m_token == QXmlStreamReader::EndDocument)
      return false;
  }
  return false;
}

QXmlStreamReader::TokenType DovXmlTokenizer::readProlog()
{
  if (startsWith(m_pos, m_end, "\xEF\xBB\xBF"))
    return fail("byte-order mark");
  // The sixth character is tested so that a target merely beginning with "xml" is not taken for
  // the declaration; skipMisc() then refuses it like any other "<?".
  if (startsWith(m_pos, m_end, "<?xml") && m_end - m_pos > 5 && (isSpace(m_pos[5]) || m_pos[5] == '?'))
    if (!readDeclaration())
      return m_token;
  if (!skipMisc(false))
    return m_token;
  if (m_pos == m_end)
    return fail("no root element");
  if (*m_pos != '<' || m_pos + 1 == m_end || !isNameStart(m_pos[1]))
    return fail("no root element");
  return readStartTag();
}

bool DovXmlTokenizer::readDeclaration()
{
  // <?xml version="1.0" encoding="UTF-8"?>, encoding optional.
  m_pos += 5;
  // 0: nothing read, 1: version read, 2: encoding read as well. This fixes the order and refuses
  // repeats and "standalone".
  int seen = 0;
  for (;;) {
    const char* before = m_pos;
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (startsWith(m_pos, m_end, "?>")) {
      m_pos += 2;
      if (seen == 0)
        return fail("declaration without version"), false;
      return true;
    }
    // No whitespace was skipped, so two attributes touch, as in version="1.0"encoding="UTF-8".
    if (m_pos == before)
      return fail("malformed declaration"), false;
    const char* nameStart = m_pos;
    while (m_pos < m_end && isNameChar(*m_pos))
      ++m_pos;
    const std::string_view name(nameStart, size_t(m_pos - nameStart));
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (m_pos == m_end || *m_pos != '=')
      return fail("malformed declaration"), false;
    ++m_pos;
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (m_pos == m_end || (*m_pos != '"' && *m_pos != '\''))
      return fail("malformed declaration"), false;
    const char quote = *m_pos++;
    const char* valueStart = m_pos;
    while (m_pos < m_end && *m_pos != quote)
      ++m_pos;
    if (m_pos == m_end)
      return fail("malformed declaration"), false;
    const std::string_view value(valueStart, size_t(m_pos - valueStart));
    ++m_pos;
    if (seen == 0 && name == "version" && value == "1.0")
      seen = 1;
    else if (seen == 1 && name == "encoding" && (value == "UTF-8" || value == "utf-8"))
      seen = 2;
    else
      return fail("declaration outside the subset"), false;
  }
}

bool DovXmlTokenizer::skipComment()
{
  // At "<!--"; "--" must not occur inside, nor "-" right before "-->".
  const char* p = m_pos + 4;
  for (;;) {
    // Jumps from dash to dash and checks the characters between. A single dash, as in "a-b", is
    // passed over and the search resumes behind it.
    const char* dash = static_cast<const char*>(std::memchr(p, '-', size_t(m_end - p)));
    if (!dash || m_end - dash < 2)
      return fail("unterminated comment"), false;
    // Check the characters before the dash.
    for (const char* q = p; q < dash;) {
      const unsigned char c = static_cast<unsigned char>(*q);
      if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n')
          return fail("forbidden character in a comment"), false;
        ++q;
      } else {
        const int n = utf8Length(q, dash);
        if (!n)
          return fail("invalid UTF-8 in a comment"), false;
        q += n;
      }
    }
    // Two dashes may only be the start of "-->". With "--->" the third character is a dash, so the
    // comment is refused.
    if (dash[1] == '-') {
      if (m_end - dash < 3 || dash[2] != '>' || dash == m_pos + 4)
        return fail("\"--\" inside a comment"), false;
      m_pos = dash + 3;
      return true;
    }
    p = dash + 1;
  }
}

bool DovXmlTokenizer::skipMisc(bool afterRoot)
{
  for (;;) {
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (startsWith(m_pos, m_end, "<!--")) {
      if (!skipComment())
        return false;
      continue;
    }
    // Refuses processing instructions and DOCTYPE, so no entities can be declared. Anything else
    // is left at the cursor for the caller to judge.
    if (m_pos < m_end && *m_pos == '<' && m_pos + 1 < m_end && (m_pos[1] == '?' || m_pos[1] == '!'))
      return fail(afterRoot ? "markup after the root element" : "markup outside the subset before the root"),
             false;
    return true;
  }
}

// Returns the one shared QString for a name. Start and end tags and duplicate attributes are
// compared by this address, so entries of m_names must not move or be removed while tokens are
// read.
const QString* DovXmlTokenizer::readName()
{
  const char* start = m_pos;
  if (m_pos == m_end || !isNameStart(*m_pos))
    return fail("name outside the subset"), nullptr;
  ++m_pos;
  while (m_pos < m_end && isNameChar(*m_pos))
    ++m_pos;
  // Without this check a prefixed or non-ASCII name would be cut short here and reported later as
  // some other error.
  if (m_pos < m_end && (*m_pos == ':' || static_cast<unsigned char>(*m_pos) >= 0x80))
    return fail("name outside the subset"), nullptr;
  const std::string_view key(start, size_t(m_pos - start));
  // A 256-slot cache in front of m_names, indexed by length, first and last character: "id" gives
  // 2*7 + 105*31 + 100 = 3369, slot 41. Names that share a slot just overwrite each other, hence
  // the comparison of the bytes.
  RecentName& recent = m_recent[(key.size() * 7 + static_cast<unsigned char>(key.front()) * 31 +
                                 static_cast<unsigned char>(key.back())) &
                                255];
  if (recent.name && recent.bytes == key)
    return recent.name;
  auto it = m_names.find(key);
  if (it == m_names.end())
    it = m_names.emplace(key, QString::fromLatin1(start, qsizetype(key.size()))).first;
  recent = {key, &it->second};
  return &it->second;
}

// Inside the root only start and end tags pass; comments, CDATA sections and processing
// instructions are refused.
QXmlStreamReader::TokenType DovXmlTokenizer::readMarkup()
{
  if (m_pos + 1 >= m_end)
    return fail("unterminated markup");
  const char c = m_pos[1];
  if (c == '/')
    return readEndTag();
  if (isNameStart(c))
    return readStartTag();
  return fail("markup outside the subset inside the root");
}

QXmlStreamReader::TokenType DovXmlTokenizer::readStartTag()
{
  ++m_pos; // '<'
  const QString* name = readName();
  if (!name)
    return m_token;
  for (;;) {
    const char* before = m_pos;
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (m_pos == m_end)
      return fail("unterminated start tag");
    if (*m_pos == '>') {
      ++m_pos;
      break;
    }
    if (*m_pos == '/') {
      if (m_pos + 1 == m_end || m_pos[1] != '>')
        return fail("malformed empty element");
      m_pos += 2;
      // The element is still pushed below like any other; the next readNext() pops it again.
      m_pendingEnd = true;
      break;
    }
    if (m_pos == before)
      return fail("attributes must be separated by whitespace");
    const QString* attributeName = readName();
    if (!attributeName)
      return m_token;
    // A namespace declaration is no attribute to a namespace-aware reader.
    if (attributeName->startsWith(QLatin1String("xmlns")))
      return fail("namespace declaration");
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (m_pos == m_end || *m_pos != '=')
      return fail("attribute without a value");
    ++m_pos;
    while (m_pos < m_end && isSpace(*m_pos))
      ++m_pos;
    if (m_pos == m_end || (*m_pos != '"' && *m_pos != '\''))
      return fail("attribute value without quotes");
    const char quote = *m_pos++;
    // The value ends at the first matching quote, so the other kind of quote may occur in it
    // unescaped.
    const char* stop = static_cast<const char*>(std::memchr(m_pos, quote, size_t(m_end - m_pos)));
    if (!stop)
      return fail("unterminated attribute value");
    Range value;
    bool unused = false;
    if (!scanContent(stop, true, quote, value, unused))
      return m_token;
    m_pos = stop + 1;
    if (int(m_attributes.size()) >= kMaxAttributes)
      return fail("too many attributes");
    // Names are shared, so the same name is the same pointer.
    for (const Attribute& a : m_attributes)
      if (a.name == attributeName)
        return fail("attribute redefined");
    m_attributes.push_back({attributeName, value});
  }
  if (m_rootDone)
    return fail("a second root element");
  m_open.push_back(name);
  m_name = name;
  return m_token = QXmlStreamReader::StartElement;
}

QXmlStreamReader::TokenType DovXmlTokenizer::readEndTag()
{
  m_pos += 2; // "</"
  const QString* name = readName();
  if (!name)
    return m_token;
  while (m_pos < m_end && isSpace(*m_pos))
    ++m_pos;
  if (m_pos == m_end || *m_pos != '>')
    return fail("malformed end tag");
  ++m_pos;
  // Comparing addresses is enough because readName() gives equal names the same string. The stack
  // cannot be empty: readNext() reads markup here only while an element is open.
  if (name != m_open.back())
    return fail("end tag does not match the start tag");
  m_open.pop_back();
  if (m_open.empty())
    m_rootDone = true;
  m_name = name;
  return m_token = QXmlStreamReader::EndElement;
}

QXmlStreamReader::TokenType DovXmlTokenizer::readText()
{
  // A text must be followed by markup, since the open element still needs its end tag; running out
  // of input is therefore an error.
  const char* stop = static_cast<const char*>(std::memchr(m_pos, '<', size_t(m_end - m_pos)));
  if (!stop)
    return fail("unterminated element");
  if (!scanContent(stop, false, 0, m_text, m_whitespace))
    return m_token;
  m_pos = stop;
  return m_token = QXmlStreamReader::Characters;
}

const char* DovXmlTokenizer::checkReference(const char* p)
{
  // p at '&'.
  const char* semi = static_cast<const char*>(std::memchr(p, ';', size_t(std::min<qptrdiff>(m_end - p, 12))));
  if (!semi)
    return fail("unterminated or unknown reference"), nullptr;
  const std::string_view body(p + 1, size_t(semi - p - 1));
  if (body == "lt" || body == "gt" || body == "amp" || body == "quot" || body == "apos")
    return semi + 1;
  if (body.size() < 2 || body[0] != '#')
    return fail("unknown entity"), nullptr;
  uint value = 0;
  const bool hex = body[1] == 'x';
  const size_t first = hex ? 2 : 1;
  // Seven digits at most: even FFFFFFF (268435455) fits in 32 bits, so value cannot overflow
  // before isXmlChar() judges it.
  if (body.size() == first || body.size() - first > 7)
    return fail("malformed character reference"), nullptr;
  for (size_t i = first; i < body.size(); ++i) {
    const char c = body[i];
    uint digit;
    if (c >= '0' && c <= '9')
      digit = uint(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      digit = uint(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      digit = uint(c - 'A' + 10);
    else
      return fail("malformed character reference"), nullptr;
    value = value * (hex ? 16 : 10) + digit;
  }
  if (!isXmlChar(value))
    return fail("character reference to a forbidden character"), nullptr;
  return semi + 1;
}

// Checks the bytes from the cursor to stop and describes them in range without moving the cursor.
// plain means no references; ascii means 7-bit bytes and no references, so each byte is one UTF-16
// unit. whitespace holds for literal spaces, tabs and line feeds only; a reference such as &#32;
// clears it.
bool DovXmlTokenizer::scanContent(const char* stop, bool inAttribute, char quote, Range& range,
                                  bool& whitespace)
{
  Q_UNUSED(quote);
  range.begin = m_pos;
  range.end = stop;
  range.plain = true;
  range.ascii = true;
  whitespace = true;
  const char* p = m_pos;
  while (p < stop) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x80) {
      const int n = utf8Length(p, stop);
      if (!n)
        return fail("invalid UTF-8 or a forbidden character"), false;
      whitespace = false;
      range.ascii = false;
      p += n;
      continue;
    }
    if (c < 0x20) {
      // Tab and LF in a value are normalised to spaces by a parser; the
      // writer escapes them there.
      if (c == '\n' || c == '\t') {
        if (inAttribute)
          return fail("raw tab or line feed in an attribute value"), false;
        ++p;
        continue;
      }
      return fail("forbidden control character"), false;
    }
    if (c == '&') {
      const char* next = checkReference(p);
      if (!next || next > stop)
        return next ? (fail("reference across markup"), false) : false;
      range.plain = false;
      range.ascii = false;
      whitespace = false;
      p = next;
      continue;
    }
    // Only reachable in a value, because a text already stops at its first "<".
    if (c == '<')
      return fail("'<' in an attribute value"), false;
    // The distance test keeps the look back inside this text. An escaped "]]&gt;" passes, since
    // the reference is handled above.
    if (c == '>' && !inAttribute && p - range.begin >= 2 && p[-1] == ']' && p[-2] == ']')
      return fail("\"]]>\" in content"), false;
    if (c != ' ')
      whitespace = false;
    ++p;
  }
  return true;
}

// Takes only ranges that scanContent() accepted; the search for ";" below counts on every "&"
// having one.
QString DovXmlTokenizer::decode(const Range& range)
{
  if (range.plain)
    return fromUtf8(range.begin, range.end);
  QString out;
  // Enough for any input: UTF-8 never takes fewer bytes than UTF-16 takes units, and a reference
  // is longer than what it stands for.
  out.reserve(qsizetype(range.end - range.begin));
  const char* p = range.begin;
  while (p < range.end) {
    const char* amp = static_cast<const char*>(std::memchr(p, '&', size_t(range.end - p)));
    const char* runEnd = amp ? amp : range.end;
    if (runEnd > p)
      out += fromUtf8(p, runEnd);
    if (!amp)
      break;
    const char* semi = static_cast<const char*>(std::memchr(amp, ';', size_t(range.end - amp)));
    const std::string_view body(amp + 1, size_t(semi - amp - 1));
    if (body == "lt")
      out += QLatin1Char('<');
    else if (body == "gt")
      out += QLatin1Char('>');
    else if (body == "amp")
      out += QLatin1Char('&');
    else if (body == "quot")
      out += QLatin1Char('"');
    else if (body == "apos")
      out += QLatin1Char('\'');
    else {
      // Checked by checkReference: a valid XML character.
      const bool hex = body[1] == 'x';
      uint value = 0;
      for (size_t i = hex ? 2 : 1; i < body.size(); ++i) {
        const char c = body[i];
        // Setting bit 0x20 turns A-F into a-f: "F" (0x46) becomes "f" (0x66) and gives 15.
        const uint digit = c <= '9' ? uint(c - '0') : uint((c | 0x20) - 'a' + 10);
        value = value * (hex ? 16 : 10) + digit;
      }
      // QString holds UTF-16, so &#x1F600; is appended as the pair D83D DE00.
      if (QChar::requiresSurrogates(value)) {
        out += QChar(QChar::highSurrogate(value));
        out += QChar(QChar::lowSurrogate(value));
      } else {
        out += QChar(char16_t(value));
      }
    }
    p = semi + 1;
  }
  return out;
}

// Like decode(), but lets a caller reuse one string for many values; ASCII ranges are widened byte
// by byte without the UTF-8 decoder.
void DovXmlTokenizer::decodeInto(const Range& range, QString& out)
{
  if (!range.ascii) {
    out = decode(range);
    return;
  }
  const qsizetype n = qsizetype(range.end - range.begin);
  // The old buffer is overwritten only if no other QString shares it and it is large enough;
  // otherwise a new one is made, so copies taken earlier keep their text.
  if (out.isDetached() && out.capacity() >= n)
    out.resize(n);
  else
    out = QString(n, Qt::Uninitialized);
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < n; ++i)
    d[i] = char16_t(static_cast<unsigned char>(range.begin[i]));
}

// i must be a valid index of the current StartElement; it is not checked. Each call decodes anew.
QString DovXmlTokenizer::attributeValue(int i) const { return decode(m_attributes[size_t(i)].value); }

QString DovXmlTokenizer::text() const
{
  // m_text still holds the range of an earlier text after other tokens, so the token type decides
  // whether it counts.
  if (m_token != QXmlStreamReader::Characters)
    return QString();
  return decode(m_text);
}
