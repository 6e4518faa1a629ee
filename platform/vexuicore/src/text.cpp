/*
 * Converts between texts and lists in several quoting styles, encodes and decodes tagged text, and
 * holds small helpers for prompts, dates, natural ordering and encodings. The list and quoting
 * functions come largely in pairs of writer and reader that must agree on the escape: doubled
 * quotes for lists and paths, backslashes for parameter files, named tags for parsable text. The
 * readers walk the text by index with a few flags, and what they build up is local to the call.
 * Changing one side of a pair means changing the other, or texts no longer come back as they were
 * written.
 */
#include "vexuicore/text.h"

#include <tmk/ustring.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <algorithm>

namespace ui::core {

namespace {

const QChar kQuote = QLatin1Char('"');

bool needsQuotes(const QString& e, const QString& separator)
{
  // An empty element is quoted because stringToList() may drop a bare one, and outer blanks
  // because its trimming would take them away.
  return e.isEmpty() || (!separator.isEmpty() && e.contains(separator)) || e.contains(QLatin1Char(' ')) ||
         e.contains(kQuote) || e != e.trimmed();
}

} // namespace

// --- plain lists -----------------------------------------------------------

QStringList stringToList(const QString& text, const QString& separator, bool unquote, bool trim,
                         bool keepEmpty, bool unescape)
{
  // Two copies of each element are built side by side: raw as written, value with quotes and
  // escapes resolved; unquote picks one in finish(). With separator ",", unquote and trim, the
  // text a, "b, c" ,d gives three elements: a, then b, c as one, then d.
  QStringList out;
  // An empty text has no elements, even with keepEmpty, whereas a lone separator then gives two
  // empty ones.
  if (text.isEmpty())
    return out;
  QString raw;         // the element as written
  QString value;       // the element read
  bool quoted = false; // the element had a quoted part
  bool inQuotes = false;
  const auto finish = [&] {
    QString v = unquote ? value : raw;
    // Quotes protect an element: it is not trimmed, and it is kept even when empty.
    if (trim && !quoted)
      v = v.trimmed();
    if (!v.isEmpty() || keepEmpty || quoted)
      out << v;
    raw.clear();
    value.clear();
    quoted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Comes before the tests for quotes and separators, so that an escaped one is plain content. A
    // backslash at the very end has nothing to escape and is kept as an ordinary character.
    if (unescape && c == QLatin1Char('\\') && i + 1 < text.size()) {
      raw += c;
      raw += text.at(i + 1);
      value += text.at(++i);
      continue;
    }
    if (c == kQuote) {
      raw += c;
      // Within quotes a doubled quote stands for one; raw keeps both.
      if (inQuotes && i + 1 < text.size() && text.at(i + 1) == kQuote) {
        raw += kQuote;
        value += kQuote;
        ++i;
      } else {
        inQuotes = !inQuotes;
        if (inQuotes) {
          // Blanks before an opening quote are layout, not content.
          if (trim && value.trimmed().isEmpty())
            value.clear();
          quoted = true;
        }
      }
      continue;
    }
    // An empty separator is ruled out, as it would match everywhere; the text is then one element.
    if (!inQuotes && !separator.isEmpty() && QStringView(text).mid(i).startsWith(separator)) {
      finish();
      // One less than the length, because the loop adds the last step: for "::" found at 3, i
      // becomes 4 and reading goes on at 5.
      i += separator.size() - 1;
      continue;
    }
    if (quoted && !inQuotes && trim && c.isSpace())
      continue; // blanks after a closing quote
    raw += c;
    value += c;
  }
  // No separator follows the last element, so it is closed here.
  finish();
  return out;
}

QString listToString(const QStringList& list, const QString& separator, bool quote, bool escape)
{
  QStringList parts;
  for (QString e : list) {
    // The reader must then be called with unescape, or the backslashes come back doubled.
    if (escape)
      e.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    if (quote && needsQuotes(e, separator))
      e = kQuote + QString(e).replace(kQuote, QLatin1String("\"\"")) + kQuote;
    parts << e;
  }
  return parts.join(separator);
}

void stringToList(const QString& text, QList<QString>& out, char separator)
{
  out = stringToList(text, QString(QLatin1Char(separator)));
}

// With separator "," the text a,,b gives a, an empty element and b. Blanks outside quotes end an
// element as well, so "a b,c" gives three. With a blank separator a run of blanks is one gap, and
// only a pair of quotes can write an empty element.
QStringList sdfStringToList(const QString& text, QChar separator)
{
  QStringList out;
  qsizetype i = 0;
  const qsizetype n = text.size();
  // A blank separator: any run of blanks separates.
  const bool blankSeparated = separator.isSpace();
  const auto skipBlanks = [&] {
    while (i < n && text.at(i).isSpace() && (blankSeparated || text.at(i) != separator))
      ++i;
  };
  skipBlanks();
  while (i < n) {
    QString element;
    if (text.at(i) == kQuote) {
      ++i;
      // A quote that is never closed takes the rest of the text.
      while (i < n) {
        if (text.at(i) == kQuote) {
          if (i + 1 < n && text.at(i + 1) == kQuote) {
            element += kQuote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        element += text.at(i++);
      }
    } else {
      while (i < n && text.at(i) != separator && !text.at(i).isSpace())
        element += text.at(i++);
    }
    out << element;
    skipBlanks();
    if (!blankSeparated && i < n && text.at(i) == separator) {
      // Takes a single separator; a second one right after it ends the next element at once, which
      // is how an empty element arises.
      ++i;
      skipBlanks();
      if (i >= n)
        out << QString(); // a trailing separator ends an empty element
    }
  }
  return out;
}

QString listToSdfString(const QStringList& list, const QString& separator, int flags, const QString* prefix,
                        const QString& quote)
{
  // Only the first character of quote counts, and an empty one means the double quote.
  const QString q = quote.isEmpty() ? QStringLiteral("\"") : quote.left(1);
  QStringList parts;
  for (const QString& element : list) {
    QString e = prefix ? *prefix + element : element;
    // The lowest bit of flags forces quotes. Blanks of every kind need them, since
    // sdfStringToList() ends a bare element there. An empty separator counts as contained and so
    // quotes every element.
    const bool mustQuote = (flags & 1) || e.isEmpty() || e.contains(separator) || e.contains(q) ||
                           std::any_of(e.begin(), e.end(), [](QChar c) { return c.isSpace(); });
    if (mustQuote)
      e = q + QString(e).replace(q, q + q) + q;
    parts << e;
  }
  return parts.join(separator);
}

QStringList pathSplitter(const QString& text, QChar separator, QChar quote)
{
  // Empty parts are kept: a;;b split at ";" gives three, and a trailing separator ends in an empty
  // one. Quotes may open anywhere in a part and are taken out.
  QStringList out;
  if (text.isEmpty())
    return out;
  QString current;
  bool inQuotes = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == quote) {
      if (inQuotes && i + 1 < text.size() && text.at(i + 1) == quote) {
        current += quote;
        ++i;
      } else {
        inQuotes = !inQuotes;
      }
    } else if (c == separator && !inQuotes) {
      out << current;
      current.clear();
    } else {
      current += c;
    }
  }
  out << current;
  return out;
}

QString pathJoiner(const QStringList& list, const QString& separator, QChar quote)
{
  QStringList parts;
  for (const QString& e : list) {
    // An empty part is written as a pair of quotes; otherwise a list of one empty part would
    // become an empty text, which pathSplitter() reads as no parts.
    if (e.isEmpty() || e.contains(separator) || e.contains(quote))
      parts << quote + QString(e).replace(quote, QString(quote) + quote) + quote;
    else
      parts << e;
  }
  return parts.join(separator);
}

QStringList tokenizeLine(const QString& line, const QRegularExpression* separators, bool keepQuotes,
                         bool unquote, bool keepEmpty)
{
  // Splits at blanks, or where the given expression matches; within quotes neither counts. The
  // pending flag tells a started token from a gap, so a run of blanks adds no tokens even with
  // keepEmpty.
  QStringList out;
  QString current;
  bool inQuotes = false;
  bool hadQuotes = false;
  bool pending = false; // a token was started
  const auto finish = [&] {
    if (pending && (!current.isEmpty() || keepEmpty || hadQuotes))
      out << current;
    current.clear();
    pending = false;
    hadQuotes = false;
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == kQuote) {
      pending = true;
      hadQuotes = true;
      if (inQuotes && i + 1 < line.size() && line.at(i + 1) == kQuote) {
        // A doubled quote stands for one, but both are written when the surrounding quotes are
        // kept too, so the token can still be read again.
        current += (keepQuotes || !unquote) ? QStringLiteral("\"\"") : QStringLiteral("\"");
        ++i;
        continue;
      }
      inQuotes = !inQuotes;
      if (keepQuotes || !unquote)
        current += c;
      continue;
    }
    if (!inQuotes) {
      if (separators) {
        // Matched at i exactly, not searched for further on. An empty match has to be passed over:
        // it would move i back by one and the loop would never end.
        const QRegularExpressionMatch m = separators->match(line, i, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch() && m.capturedLength() > 0) {
          // With keepEmpty a separator also starts the token after it, so a,,b gives three tokens,
          // and a separator at either end gives an empty one there.
          pending = pending || keepEmpty;
          finish();
          pending = keepEmpty;
          i += m.capturedLength() - 1;
          continue;
        }
      } else if (c.isSpace()) {
        finish();
        continue;
      }
    }
    pending = true;
    current += c;
  }
  finish();
  return out;
}

// One line of a parameter file; a quoted token never spans two lines.
QStringList tokenizeParameterLine(const QString& line)
{
  // Tokens end at blanks outside quotes, and a quote may open in mid-token: a"b c"d is the one
  // token ab cd. Within quotes both a doubled and a backslashed quote are read, which covers what
  // rawQuotifyForMappingFile() writes.
  QStringList tokens;
  QString current;
  bool inToken = false;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      // At the end of the line this is a null character, which matches none of the escapes, so a
      // last backslash stays as it is.
      const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
      if (c == kQuote && next == kQuote) {
        current += c;
        ++i;
      } else if (c == kQuote) {
        quoted = false;
      } else if (c == QLatin1Char('\\') && (next == kQuote || next == QLatin1Char('\\'))) {
        current += next;
        ++i;
      } else if (c == QLatin1Char('\\') && (next == QLatin1Char('n') || next == QLatin1Char('r'))) {
        current += next == QLatin1Char('n') ? QLatin1Char('\n') : QLatin1Char('\r');
        ++i;
      } else {
        current += c;
      }
      continue;
    }
    if (c.isSpace()) {
      if (inToken)
        tokens << current;
      current.clear();
      inToken = false;
    } else {
      // Set before looking at the quote, so that a bare pair of quotes gives an empty token and
      // not none.
      inToken = true;
      if (c == kQuote)
        quoted = true;
      else
        current += c;
    }
  }
  // A quote still open at the end of the line does not lose its token.
  if (inToken)
    tokens << current;
  return tokens;
}

// Appends to tokens without clearing it. False means that the file could not be opened, and tokens
// is then unchanged.
bool tokenizeFile(const QString& path, QStringList& tokens)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd())
    tokens << tokenizeParameterLine(in.readLine());
  return true;
}

QHash<QString, QString> stringToStringDict(const QString& text, const QString& separator, bool decode)
{
  // Names and values alternate at one and the same separator: a,1,b,2 with "," gives a=1 and b=2.
  return nameValuePairListToDict(text.split(separator), decode, false, nullptr);
}

QHash<QString, QString> nameValuePairListToDict(const QStringList& pairs, bool decode, bool upperCaseKeys,
                                                const QStringList*)
{
  QHash<QString, QString> out;
  // Takes two entries at a time; a last name without a value is dropped, and for a repeated name
  // the later value wins.
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    QString key = decode ? vexParsableTextDecode(pairs.at(i)) : pairs.at(i);
    // Comes after the decoding, since the tags are matched in lower case and would not be
    // recognised in capitals.
    if (upperCaseKeys)
      key = key.toUpper();
    out.insert(key, decode ? vexParsableTextDecode(pairs.at(i + 1)) : pairs.at(i + 1));
  }
  return out;
}

// --- quoting ----------------------------------------------------------------

QString quotifyString(const QString& text, bool always, bool escape)
{
  // A backslash alone does not call for quotes, so a text such as a\b comes back as it is even
  // with escape set.
  if (!always && !text.isEmpty() && !text.contains(QLatin1Char(' ')) && !text.contains(kQuote) &&
      !text.contains(QLatin1Char('\t')))
    return text;
  QString inner = text;
  if (escape) {
    // Backslashes go first; in the other order, those just written before the quotes would be
    // doubled as well.
    inner.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    inner.replace(kQuote, QLatin1String("\\\""));
  } else {
    inner.replace(kQuote, QLatin1String("\"\""));
  }
  return kQuote + inner + kQuote;
}

QString rawQuotifyForMappingFile(const QString& argument, const QString& extra)
{
  // Line ends are quoted too: one argument is one line of a parameter file,
  // so a value holding a line feed must not become a second argument.
  static const QString special = QStringLiteral(" \t\"\\#,\r\n");
  // An empty argument needs quotes to be seen as one at all. Characters in extra also force the
  // quotes, but are not escaped themselves.
  const bool plain = !argument.isEmpty() && std::none_of(argument.begin(), argument.end(), [&extra](QChar c) {
    return special.contains(c) || extra.contains(c);
  });
  if (plain)
    return argument;
  QString quoted;
  quoted.reserve(argument.size() + 2);
  quoted += kQuote;
  // Line ends are written as the two characters \n or \r, which tokenizeParameterLine() and
  // rawUnquotifyFromMappingFile() turn back.
  for (const QChar c : argument) {
    if (c == QLatin1Char('\\') || c == kQuote) {
      quoted += QLatin1Char('\\');
      quoted += c;
    } else if (c == QLatin1Char('\n')) {
      quoted += QLatin1String("\\n");
    } else if (c == QLatin1Char('\r')) {
      quoted += QLatin1String("\\r");
    } else {
      quoted += c;
    }
  }
  quoted += kQuote;
  return quoted;
}

QString quotifyStringForMF(const QString& path) { return rawQuotifyForMappingFile(path); }

// Undoes rawQuotifyForMappingFile(). A text that is not one whole quoted token comes back exactly
// as given, never half decoded.
QString rawUnquotifyFromMappingFile(const QString& text)
{
  if (text.size() < 2 || !text.startsWith(kQuote))
    return text;
  QString out;
  out.reserve(text.size());
  const qsizetype last = text.size() - 1;
  for (qsizetype i = 1; i < last; ++i) {
    const QChar c = text.at(i);
    if (c == kQuote)
      return text; // an unescaped quote inside: not one quoted token
    if (c != QLatin1Char('\\')) {
      out += c;
      continue;
    }
    if (i + 1 >= last)
      return text; // the closing quote is escaped: the token is cut short
    const QChar next = text.at(++i);
    if (next == QLatin1Char('n'))
      out += QLatin1Char('\n');
    else if (next == QLatin1Char('r'))
      out += QLatin1Char('\r');
    else if (next == QLatin1Char('\\') || next == kQuote)
      out += next;
    else
      out += QLatin1Char('\\') + QString(next); // not an escape the quoting writes: kept as it is
  }
  // The loop left out the last character; only here is it known whether the token was closed.
  return text.at(last) == kQuote ? out : text;
}

// --- parsable text ----------------------------------------------------------

namespace {
struct Tag
{
  QChar character;
  const char* tag;
};
// Serves both directions, so an entry added here is encoded and decoded. Having "<" in the table
// keeps the encoding reversible: a literal <tab> is written as <lt>tab<gt> and cannot be mistaken
// for the tag.
const Tag kTags[] = {
    {QLatin1Char(' '), "<space>"},        {QLatin1Char(','), "<comma>"},
    {QLatin1Char('%'), "<percent>"},      {QLatin1Char(';'), "<semicolon>"},
    {QLatin1Char('"'), "<quote>"},        {QLatin1Char('\''), "<apos>"},
    {QLatin1Char('<'), "<lt>"},           {QLatin1Char('>'), "<gt>"},
    {QLatin1Char('@'), "<at>"},           {QLatin1Char('('), "<openparen>"},
    {QLatin1Char(')'), "<closeparen>"},   {QLatin1Char('['), "<openbracket>"},
    {QLatin1Char(']'), "<closebracket>"}, {QLatin1Char('{'), "<opencurly>"},
    {QLatin1Char('}'), "<closecurly>"},   {QLatin1Char('&'), "<amp>"},
    {QLatin1Char('|'), "<pipe>"},         {QLatin1Char('\\'), "<backslash>"},
    {QLatin1Char('\t'), "<tab>"},         {QLatin1Char('\n'), "<lf>"},
    {QLatin1Char('\r'), "<cr>"},
};
} // namespace

QString vexParsableTextEncode(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // "$(" stays as it is so that parameter references survive; a whole
    // reference "$(NAME)" is kept with its closing parenthesis.
    if (c == QLatin1Char('(') && i > 0 && text.at(i - 1) == QLatin1Char('$')) {
      static const QRegularExpression reference(QStringLiteral("\\A\\(([A-Za-z0-9_]+)\\)"));
      const QRegularExpressionMatch m = reference.match(QStringView(text).mid(i));
      // The match starts at the parenthesis, as the "$" has been copied already: "a $(X)" becomes
      // a<space>$(X). If no complete reference follows, only the parenthesis is kept and the rest
      // is encoded as usual.
      if (m.hasMatch()) {
        out += m.captured(0);
        i += m.capturedLength() - 1;
      } else {
        out += c;
      }
      continue;
    }
    const Tag* found = nullptr;
    for (const Tag& t : kTags)
      if (t.character == c)
        found = &t;
    if (found)
      out += QLatin1String(found->tag);
    else
      out += c;
  }
  return out;
}

QString vexParsableTextDecode(const QString& text)
{
  // A tag of "u" and four hex digits stands for one UTF-16 unit, so <u0041> is A. The encoder here
  // does not write this form, but the decoder accepts it.
  static const QRegularExpression unicodeTag(QStringLiteral("\\A<u([0-9A-Fa-f]{4})>"));
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('<')) {
      const QStringView rest = QStringView(text).mid(i);
      bool replaced = false;
      // The order of the table does not matter: a tag has its only ">" at the end, so none is the
      // beginning of another.
      for (const Tag& t : kTags) {
        const QLatin1String tag(t.tag);
        if (rest.startsWith(tag)) {
          out += t.character;
          // Goes on after the tag and never reads its own output again, so <lt>tab<gt> gives the
          // text <tab> and not a tab character.
          i += tag.size() - 1;
          replaced = true;
          break;
        }
      }
      if (replaced)
        continue;
      const QRegularExpressionMatch m = unicodeTag.match(rest);
      if (m.hasMatch()) {
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        i += m.capturedLength() - 1;
        continue;
      }
    }
    // An unknown tag is copied as it stands, beginning with its "<".
    out += c;
  }
  return out;
}

QString vexParsableTextEncodedJoin(const QStringList& list, const QString& separator)
{
  QStringList parts;
  // Encoded before the join, so a comma within an element becomes a tag and cannot be taken for a
  // "," separator. This works only for separators that the encoding replaces and that its tags do
  // not contain.
  for (const QString& e : list)
    parts << vexParsableTextEncode(e);
  return parts.join(separator);
}

QStringList vexParsableTextDecodedSplit(const QString& text, const QString& separator)
{
  QStringList out;
  if (text.isEmpty())
    return out;
  // Split before decoding, or a comma that had been encoded would split its element.
  for (const QString& e : text.split(separator))
    out << vexParsableTextDecode(e);
  return out;
}

// --- small text functions -----------------------------------------------------

QString replaceChar(const QString& text, QChar from, QChar to) { return QString(text).replace(from, to); }

QString noPrompt(const QString& text)
{
  // Trimmed here to find the colon at the end, and again below for blanks before it: " Name : "
  // gives Name. Only one colon is removed.
  QString out = text.trimmed();
  if (out.endsWith(QLatin1Char(':')))
    out.chop(1);
  return out.trimmed();
}

QString makePrompt(const QString& text)
{
  return text.endsWith(QLatin1Char(':')) ? text : text + QLatin1Char(':');
}

QString truncateAddEllipsis(const QString& text, int maxLength)
{
  if (maxLength <= 0)
    return QString();
  if (text.size() <= maxLength)
    return text;
  // The ellipsis is one character and counts towards the limit: "Transformer" with a limit of 6
  // gives Trans and the ellipsis.
  return text.left(maxLength - 1) + QChar(0x2026);
}

QString plainTextFromHtml(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText(); }

QString convertDate(const QString& value, Qt::DateFormat format, QLocale::FormatType type)
{
  // Tried with a time first, then as a date alone; a text that is neither is returned unchanged.
  // The output follows the default locale.
  const QDateTime dateTime = QDateTime::fromString(value, format);
  if (dateTime.isValid())
    return QLocale().toString(dateTime, type);
  const QDate date = QDate::fromString(value, format);
  if (date.isValid())
    return QLocale().toString(date, type);
  return value;
}

bool stringToBoolean(const QString& text)
{
  // Whatever is not in this short list, an empty text included, is false.
  const QString t = text.trimmed().toLower();
  return t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1") ||
         t == QLatin1String("on");
}

bool isVariableExpression(const QString& text, bool)
{
  // A plain search for the opening characters; it does not check that the reference is complete.
  return text.contains(QLatin1String("$(")) || text.contains(QLatin1String("@Value("));
}

// --- ordering -------------------------------------------------------------------

namespace {

// A character's case-folded form; ASCII (nearly every name) without the
// Unicode tables, which sorting thousands of names asks millions of times.
inline char32_t foldedCase(QChar c)
{
  const char16_t code = c.unicode();
  if (code < 0x80)
    return code >= u'A' && code <= u'Z' ? char32_t(code + (u'a' - u'A')) : char32_t(code);
  return c.toCaseFolded().unicode();
}

// < 0, 0, > 0; digit runs numerically, other characters case-insensitively.
int naturalCompare(const QString& a, const QString& b)
{
  // Each text has its own index, because digit runs of different length can be equal: in a07 and
  // a7 both runs are passed as a whole.
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    const QChar ca = a.at(i);
    const QChar cb = b.at(j);
    if (ca.isDigit() && cb.isDigit()) {
      qsizetype ei = i;
      qsizetype ej = j;
      while (ei < a.size() && a.at(ei).isDigit())
        ++ei;
      while (ej < b.size() && b.at(ej).isDigit())
        ++ej;
      QStringView da = QStringView(a).mid(i, ei - i);
      QStringView db = QStringView(b).mid(j, ej - j);
      // One digit always stays, so 000 compares as 0 and not as an empty run.
      while (da.size() > 1 && da.front() == QLatin1Char('0'))
        da = da.mid(1);
      while (db.size() > 1 && db.front() == QLatin1Char('0'))
        db = db.mid(1);
      // Without leading zeros the longer run is the larger number, so 10 comes after 9; runs of
      // equal length compare digit by digit. Nothing is converted, so a run of any length is
      // handled without overflow.
      if (da.size() != db.size())
        return da.size() < db.size() ? -1 : 1;
      const int c = da.compare(db);
      if (c != 0)
        return c;
      i = ei;
      j = ej;
      continue;
    }
    if (ca == cb) {
      ++i;
      ++j;
      continue;
    }
    const char32_t fa = foldedCase(ca);
    const char32_t fb = foldedCase(cb);
    if (fa != fb)
      return fa < fb ? -1 : 1;
    ++i;
    ++j;
  }
  // Equal so far, and the text with something left over comes second.
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}

} // namespace

bool naturalStringCompare(const QString& a, const QString& b)
{
  const int c = naturalCompare(a, b);
  if (c != 0)
    return c < 0;
  // Item7 and item07 tie in the natural order; this gives them a fixed one, so that only identical
  // texts count as equal when sorting.
  return a < b; // ties: case-sensitively
}

void sortStringList(QStringList& list, int option)
{
  // Option 1 leaves natural ties such as "a" and "A" in the order given, which is why the sort
  // must be stable; other values order them by naturalStringCompare().
  if (option == 1)
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return naturalCompare(a, b) < 0; });
  else
    std::stable_sort(list.begin(), list.end(), naturalStringCompare);
}

int compareVersions(const QString& a, const QString& b)
{
  const QStringList pa = a.trimmed().split(QLatin1Char('.'));
  const QStringList pb = b.trimmed().split(QLatin1Char('.'));
  static const QRegularExpression leadingNumber(QStringLiteral("\\A\\d+"));
  // Runs to the longer list, with missing parts as 0, so 2.1 equals 2.1.0. Parts compare as
  // numbers, so 1.10 is above 1.9, and only their leading digits count: 3.2b equals 3.2.
  for (qsizetype k = 0; k < qMax(pa.size(), pb.size()); ++k) {
    const qlonglong va = k < pa.size() ? leadingNumber.match(pa.at(k)).captured(0).toLongLong() : 0;
    const qlonglong vb = k < pb.size() ? leadingNumber.match(pb.at(k)).captured(0).toLongLong() : 0;
    if (va != vb)
      return va > vb ? 1 : -1;
  }
  return 0;
}

// --- encodings --------------------------------------------------------------------

QString workspaceEncodingName(const QString& firstLine)
{
  // Only a line starting with #! is searched: #! encoding="UTF-8" gives UTF-8, and a line without
  // the attribute gives an empty name.
  if (!firstLine.startsWith(QLatin1String("#!")))
    return QString();
  static const QRegularExpression rx(QStringLiteral("encoding=\"([^\"]*)\""));
  const QRegularExpressionMatch m = rx.match(firstLine);
  return m.hasMatch() ? m.captured(1) : QString();
}

void setCodec(QTextStream& stream, const char* name)
{
  // A null or unknown name sets UTF-8 and does not leave the stream's former encoding in place.
  const auto encoding = name ? QStringConverter::encodingForName(name) : std::nullopt;
  stream.setEncoding(encoding ? *encoding : QStringConverter::Utf8);
}

bool validateEncoding(const QString& name, const tmk::ex::Encoding& encoding)
{
  switch (encoding.evaluate().type()) {
  case tmk::ex::EncodingType::UTF8:
  case tmk::ex::EncodingType::EngineUTF8:
  case tmk::ex::EncodingType::UTF16:
    return true;
  case tmk::ex::EncodingType::Latin1:
    // Latin-1 holds exactly the code points up to FF, so one character above that refuses the
    // name.
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xFF; });
  // Other encodings are refused whatever the name holds, even plain ASCII.
  default:
    return false;
  }
}

} // namespace ui::core

namespace qvex {

QString vexParsableTextEncodeExtra(const QString& text, QChar extra, const QString& replacement)
{
  // The replacement runs over the encoded text, tags included, so extra must not be a character
  // the tags use, such as a lower-case letter or "<".
  return ui::core::vexParsableTextEncode(text).replace(extra, replacement);
}

} // namespace qvex

QString QVEXQuotifyForVexParameterFile(const QString& text)
{
  return ui::core::rawQuotifyForMappingFile(text);
}
