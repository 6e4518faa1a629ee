#pragma once
// Lists, quoting and text functions. All split/join pairs round-trip.

#include <tmk/encoding.h>

#include <QChar>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class QRegularExpression;
class QTextStream;

namespace ui::core {

// Elements holding the separator, a blank or '"' are written in '"' with
// inner '"' doubled (quote); escape additionally writes "\" as "\\".
// stringToList reads the same form back: quoted elements are unquoted
// (unquote), elements trimmed outside quotes (trim), empty elements dropped
// unless keepEmpty, "\x" read as x (unescape). An empty text is an empty list.
QStringList stringToList(const QString& text, const QString& separator, bool unquote = true, bool trim = true,
                         bool keepEmpty = false, bool unescape = false);
QString listToString(const QStringList& list, const QString& separator, bool quote = true,
                     bool escape = false);
// Fills out (replacing its content).
void stringToList(const QString& text, QList<QString>& out, char separator);

// Comma- or blank-separated (the given separator, and blanks), '"' quoting
// with doubled inner quotes.
QStringList sdfStringToList(const QString& text, QChar separator = QLatin1Char(','));
// Elements that are empty or hold the separator, a blank or the quote are
// quoted. flags: 1 quotes every element.
QString listToSdfString(const QStringList& list, const QString& separator = QStringLiteral(","),
                        int flags = 0, const QString* prefix = nullptr,
                        const QString& quote = QStringLiteral("\""));

// Splits at separator outside quote pairs; the quotes are removed.
QStringList pathSplitter(const QString& text, QChar separator, QChar quote);
// Quotes the elements that hold the separator or the quote (inner quotes doubled).
QString pathJoiner(const QStringList& list, const QString& separator, QChar quote);

// Blank-separated tokens (or at matches of separators) with '"' grouping.
QStringList tokenizeLine(const QString& line, const QRegularExpression* separators = nullptr,
                         bool keepQuotes = false, bool unquote = true, bool keepEmpty = false);
// The tokens of every line of a parameter file (UTF-8), appended to tokens:
// blank-separated, '"' grouping; inside quotes "\\", "\"", "\n" and "\r"
// are read as the quoting of QVEXQuotifyForVexParameterFile writes them (as
// the engine reads them) and '""' as one '"'. False when it cannot be read.
bool tokenizeFile(const QString& path, QStringList& tokens);
// The tokens of one line (or text) of a parameter file, read as tokenizeFile
// reads each line; the engine reads its parameter files the same way.
QStringList tokenizeParameterLine(const QString& line);

// "name<sep>value<sep>name<sep>value..." -> dictionary; decode applies
// vexParsableTextDecode to names and values.
QHash<QString, QString> stringToStringDict(const QString& text, const QString& separator, bool decode);
// Alternating names and values; a trailing name without value is ignored.
// order, when given, receives nothing (kept for the callers' signature).
QHash<QString, QString> nameValuePairListToDict(const QStringList& pairs, bool decode, bool upperCaseKeys,
                                                const QStringList* order = nullptr);

// Wrapped in '"' when always, or when empty or holding a blank or '"';
// inner '"' become "\"" when escape, else are doubled.
QString quotifyString(const QString& text, bool always = false, bool escape = false);
// Mapping-file quoting, one argument as one token on one line: unchanged
// when non-empty and free of blank, tab, '"', '\', '#', ',', CR, LF and the
// characters of extra; otherwise in '"' with '\' -> "\\", '"' -> "\"",
// LF -> "\n" and CR -> "\r", so a quoted token never spans two lines.
QString rawQuotifyForMappingFile(const QString& argument, const QString& extra = {});
QString quotifyStringForMF(const QString& path);
// The inverse of rawQuotifyForMappingFile. A token that is not one whole
// quoted token (no closing quote, an unescaped quote inside) comes back
// unchanged; a backslash before any other character is kept with it.
QString rawUnquotifyFromMappingFile(const QString& text);

// Parsable text: blank, comma, percent, semicolon, quote, apostrophe, <, >,
// @, brackets, braces, &, |, backslash, tab, LF, CR become tags ("<space>",
// "<comma>", ...). Decoding also reads "<uXXXX>"; unknown tags stay.
QString vexParsableTextEncode(const QString& text);
QString vexParsableTextDecode(const QString& text);
QString vexParsableTextEncodedJoin(const QStringList& list, const QString& separator);
QStringList vexParsableTextDecodedSplit(const QString& text, const QString& separator);

QString replaceChar(const QString& text, QChar from, QChar to);
// Strips a trailing ":" and blanks.
QString noPrompt(const QString& text);
// Adds ":" when missing.
QString makePrompt(const QString& text);
// At most maxLength characters, ending in "…" when cut.
QString truncateAddEllipsis(const QString& text, int maxLength);
QString plainTextFromHtml(const QString& html);
// An ISO date or date-time value in the given format; the value unchanged
// when it is not one.
QString convertDate(const QString& value, Qt::DateFormat format, QLocale::FormatType type);
// "yes", "true", "1", "on" (case-insensitive).
bool stringToBoolean(const QString& text);
// Holds "$(" or "@Value(".
bool isVariableExpression(const QString& text, bool strict = false);

// a before b: digit runs compare numerically, other characters
// case-insensitively, ties case-sensitively.
bool naturalStringCompare(const QString& a, const QString& b);
// 0 natural ascending, 1 natural ascending case-insensitive.
void sortStringList(QStringList& list, int option = 0);
// > 0 when a is newer (dotted numbers), < 0 when older, 0 when equal.
int compareVersions(const QString& a, const QString& b);

// The value of encoding="..." in a first line starting "#!", else a null text.
QString workspaceEncodingName(const QString& firstLine);
// Unknown names leave the stream at UTF-8.
void setCodec(QTextStream& stream, const char* name);
// Every character of name is representable in the encoding.
bool validateEncoding(const QString& name, const tmk::ex::Encoding& encoding);

} // namespace ui::core

namespace qvex {
// Encodes, then replaces extra by replacement (e.g. ':' by "<u003a>").
QString vexParsableTextEncodeExtra(const QString& text, QChar extra, const QString& replacement);
} // namespace qvex

// One token of an engine parameter file: the mapping-file quoting of
// ui::core::rawQuotifyForMappingFile, which the engine and
// ui::core::tokenizeFile read back to the same text.
QString QVEXQuotifyForVexParameterFile(const QString& text);
