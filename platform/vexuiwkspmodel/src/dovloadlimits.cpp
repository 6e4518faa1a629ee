#include "dovloadlimits.h"

#include <QLocale>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace {
QString count(qint64 n) { return QLocale(QLocale::English).toString(n); }

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* find(const char* from, const char* end, std::string_view what)
{
  if (size_t(end - from) < what.size())
    return nullptr;
  const void* at = memmem(from, size_t(end - from), what.data(), what.size());
  return static_cast<const char*>(at);
}

// One open element: how many children of each name it has so far and how
// many bytes of text. The first names are counted exactly; an element with
// more kinds of children than that (never one the writer makes) has the
// rest counted in shared buckets, which can only count too many.
struct Frame
{
  static constexpr int kExactKinds = 32;
  static constexpr size_t kBuckets = 1024;
  std::array<std::pair<std::string_view, qint64>, kExactKinds> kinds;
  int kindCount = 0;
  std::vector<qint64> buckets;
  qint64 textBytes = 0;

  void reset()
  {
    kindCount = 0;
    buckets.clear();
    textBytes = 0;
  }
  qint64 addChild(std::string_view name)
  {
    for (int i = 0; i < kindCount; ++i)
      if (kinds[size_t(i)].first == name)
        return ++kinds[size_t(i)].second;
    if (kindCount < kExactKinds) {
      kinds[size_t(kindCount++)] = {name, 1};
      return 1;
    }
    if (buckets.empty())
      buckets.assign(kBuckets, 0);
    return ++buckets[std::hash<std::string_view>()(name) % kBuckets];
  }
};

// A linear pass over the bytes that follows the XML syntax closely enough
// to count what the parsers will build. It never stops early on malformed
// input (a parser may read further than a strict check would), it only
// resynchronises at the next '>' or '<'.
class Scanner
{
  // Between two calls of the caller's pause: a few tenths of a millisecond.
  static constexpr int kMarkupsPerPause = 512;

public:
  Scanner(const QByteArray& xml, qint64 firstLine)
      : m_begin(xml.constData()), m_pos(xml.constData()), m_end(xml.constData() + xml.size()),
        m_firstLine(firstLine)
  {
    m_frames.resize(size_t(DovLoadLimits::kMaxDepth) + 1);
  }

  bool run(QString& reason, const std::function<void()>& pause)
  {
    int untilPause = kMarkupsPerPause;
    while (m_pos < m_end) {
      if (pause && --untilPause == 0) {
        untilPause = kMarkupsPerPause;
        pause();
      }
      const char* lt = static_cast<const char*>(std::memchr(m_pos, '<', size_t(m_end - m_pos)));
      const char* textEnd = lt ? lt : m_end;
      if (!text(m_pos, textEnd))
        break;
      if (!lt)
        break;
      m_pos = lt;
      if (!markup())
        break;
    }
    if (m_failAt)
      reason = QStringLiteral("%1 (line %2)").arg(m_what).arg(lineOf(m_failAt));
    return !m_failAt;
  }

private:
  bool fail(const char* at, const QString& what)
  {
    m_failAt = at;
    m_what = what;
    return false;
  }

  qint64 lineOf(const char* at) const
  {
    qint64 line = m_firstLine;
    for (const char* p = m_begin; p < at;) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(at - p)));
      if (!nl)
        break;
      ++line;
      p = nl + 1;
    }
    return line;
  }

  bool value(const char* at, qint64 bytes)
  {
    if (bytes > DovLoadLimits::kMaxValueBytes)
      return fail(at, QStringLiteral("a value longer than %1 MB").arg(DovLoadLimits::kMaxValueBytes >> 20));
    return true;
  }

  // Character data of the open element (nothing outside the root is kept).
  bool text(const char* from, const char* to)
  {
    if (to <= from)
      return true;
    if (m_depth == 0)
      return value(from, to - from);
    Frame& f = m_frames[size_t(m_depth - 1)];
    f.textBytes += to - from;
    return value(from, f.textBytes);
  }

  // At '<'.
  bool markup()
  {
    const char* p = m_pos;
    if (m_end - p >= 4 && std::memcmp(p, "<!--", 4) == 0)
      return skipTo(p + 4, "-->");
    if (m_end - p >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) {
      const char* close = find(p + 9, m_end, "]]>");
      const char* stop = close ? close : m_end;
      if (!text(p + 9, stop))
        return false;
      m_pos = close ? close + 3 : m_end;
      return true;
    }
    if (m_end - p >= 2 && p[1] == '?')
      return skipTo(p + 2, "?>");
    if (m_end - p >= 2 && p[1] == '!')
      return declaration(p);
    if (m_end - p >= 2 && p[1] == '/') {
      const char* close = static_cast<const char*>(std::memchr(p, '>', size_t(m_end - p)));
      if (m_hidden > 0)
        --m_hidden;
      else if (m_depth > 0)
        --m_depth;
      m_pos = close ? close + 1 : m_end;
      return true;
    }
    return startTag();
  }

  // Comments and processing instructions: their text is built by the
  // parser as one piece too.
  bool skipTo(const char* from, std::string_view close)
  {
    const char* at = find(from, m_end, close);
    const char* stop = at ? at : m_end;
    if (!value(m_pos, stop - m_pos))
      return false;
    m_pos = at ? at + close.size() : m_end;
    return true;
  }

  // A DOCTYPE (or another "<!" declaration), its internal subset included.
  bool declaration(const char* p)
  {
    const char* q = p + 2;
    while (q < m_end && *q != '>' && *q != '[')
      ++q;
    if (q < m_end && *q == '[') {
      // Up to "]" followed by ">" (blanks between allowed).
      for (const char* close = q;;) {
        close = static_cast<const char*>(std::memchr(close + 1, ']', size_t(m_end - close - 1)));
        if (!close) {
          q = m_end;
          break;
        }
        const char* after = close + 1;
        while (after < m_end && isSpace(*after))
          ++after;
        if (after < m_end && *after == '>') {
          q = after;
          break;
        }
      }
      // Entities declared by the file itself expand into any amount of
      // text from a few bytes; the writer never declares one.
      if (find(p, q, "<!ENTITY"))
        return fail(p, QStringLiteral("entity declarations (a workspace file has none)"));
    }
    if (!value(p, q - p))
      return false;
    m_pos = q < m_end ? q + 1 : m_end;
    return true;
  }

  bool startTag()
  {
    const char* tag = m_pos;
    const char* p = tag + 1;
    const char* nameStart = p;
    while (p < m_end && !isSpace(*p) && *p != '>' && *p != '/' && *p != '<')
      ++p;
    const std::string_view name(nameStart, size_t(p - nameStart));
    if (++m_elements > DovLoadLimits::kMaxElements)
      return fail(tag, QStringLiteral("more than %1 elements").arg(count(DovLoadLimits::kMaxElements)));
    if (m_depth > 0 && m_frames[size_t(m_depth - 1)].addChild(name) > DovLoadLimits::kMaxChildrenOfOneKind)
      return fail(tag, QStringLiteral("more than %1 %2 elements in one element")
                           .arg(count(DovLoadLimits::kMaxChildrenOfOneKind))
                           .arg(QString::fromUtf8(name.data(), qsizetype(name.size()))));
    qint64 attributes = 0;
    bool empty = false;
    for (;;) {
      while (p < m_end && isSpace(*p))
        ++p;
      if (p >= m_end || *p == '<')
        break; // malformed: the parser stops here
      if (*p == '>') {
        ++p;
        break;
      }
      if (*p == '/') {
        if (p + 1 < m_end && p[1] == '>') {
          empty = true;
          p += 2;
          break;
        }
        ++p;
        continue;
      }
      // name = "value"
      while (p < m_end && !isSpace(*p) && *p != '=' && *p != '>' && *p != '<' && *p != '/')
        ++p;
      while (p < m_end && isSpace(*p))
        ++p;
      if (p >= m_end || *p != '=')
        continue;
      ++p;
      while (p < m_end && isSpace(*p))
        ++p;
      if (p >= m_end || (*p != '"' && *p != '\''))
        continue;
      const char quote = *p;
      const char* close = static_cast<const char*>(std::memchr(p + 1, quote, size_t(m_end - p - 1)));
      const char* stop = close ? close : m_end;
      if (!value(p, stop - p - 1))
        return false;
      p = close ? close + 1 : m_end;
      if (++attributes > DovLoadLimits::kMaxAttributes)
        return fail(tag, QStringLiteral("more than %1 attributes on one element")
                             .arg(count(DovLoadLimits::kMaxAttributes)));
    }
    m_attributePairs += attributes * (attributes - 1) / 2;
    if (m_attributePairs > DovLoadLimits::kAttributePairAllowance +
                               DovLoadLimits::kAttributePairsPerByte * qint64(m_end - m_begin))
      return fail(tag, QStringLiteral("too many attributes on its elements for its size"));
    m_pos = p;
    if (empty)
      return true;
    // The readers refuse elements nested too deeply as they meet them;
    // deeper levels count as part of the deepest one here.
    if (m_depth >= DovLoadLimits::kMaxDepth) {
      ++m_hidden;
      return true;
    }
    m_frames[size_t(m_depth)].reset();
    ++m_depth;
    return true;
  }

  const char* m_begin;
  const char* m_pos;
  const char* m_end;
  qint64 m_firstLine;
  std::vector<Frame> m_frames;
  int m_depth = 0;
  qint64 m_hidden = 0; // open elements below the deepest counted level
  qint64 m_elements = 0;
  qint64 m_attributePairs = 0;
  const char* m_failAt = nullptr;
  QString m_what;
};
} // namespace

bool DovLoadLimits::checkSize(qint64 bytes, QString& reason)
{
  if (bytes <= kMaxFileBytes)
    return true;
  reason = QStringLiteral("%1 MB, more than the %2 MB a file may have")
               .arg(count((bytes + (1 << 20) - 1) >> 20))
               .arg(count(kMaxFileBytes >> 20));
  return false;
}

bool DovLoadLimits::check(const QByteArray& xml, QString& reason, qint64 firstLine,
                          const std::function<void()>& pause)
{
  if (!checkSize(xml.size(), reason))
    return false;
  return Scanner(xml, firstLine).run(reason, pause);
}
