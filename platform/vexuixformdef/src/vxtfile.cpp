/*
 * Converts between a line-based text container and a VxtFile: header keys, one transformer name
 * and a list of numbered versions with ports, parameter lines, macros and a workspace. readVxtFile
 * feeds the bytes of a file to readVxtData, a line-by-line state machine that collects errors and
 * carries on where it can. In the other direction writeVxtFile has vxtFileToData build and check
 * the complete text before it opens the target. Reader and writer share the marker constants, and
 * the writer refuses many values that would read back differently, so a change of syntax on one
 * side needs its match on the other. isVxtFile looks at the first line only.
 */
#include "ui/xform/def/vxtfile.h"

#include "vexuicore/text.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace ui::xform::def {

namespace {
// The trailing blank separates the marker from the name. The reader also accepts the marker
// without it, so that a missing name gets its own message.
const QString kBegin = QStringLiteral("# TRANSFORMER_BEGIN ");
const QString kEnd = QStringLiteral("# TRANSFORMER_END");
const QString kIndent = QStringLiteral("  ");
const QString kWorkspaceBegin = QStringLiteral("WORKSPACE_BEGIN");
const QString kWorkspaceEnd = QStringLiteral("WORKSPACE_END");
const QString kPasswordPrefix = QStringLiteral("vexsealed:");

// Header keys in the order the writer puts them; others follow sorted.
const QStringList& headerOrder()
{
  // Built once, on the first call, and shared afterwards. A key missing here is still written,
  // only later in the header.
  static const QStringList order = {QStringLiteral("TITLE"),
                                    QStringLiteral("PACKAGE"),
                                    QStringLiteral("CATEGORY"),
                                    QStringLiteral("ALIASES"),
                                    QStringLiteral("DESCRIPTION"),
                                    QStringLiteral("USAGE"),
                                    QStringLiteral("HISTORY"),
                                    QStringLiteral("PASSWORD"),
                                    QStringLiteral("INSERT_MODE"),
                                    QStringLiteral("BLOCKED_LOOPING"),
                                    QStringLiteral("PYTHON_COMPATIBILITY"),
                                    QStringLiteral("LAST_SAVE_DATE"),
                                    QStringLiteral("LAST_SAVE_BUILD")};
  return order;
}

// Removes one carriage return at most, so lines split at "\n" compare equal whether the file uses
// LF or CRLF.
QString chopCr(const QString& line) { return line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line; }

// The version text sits between double quotes on its line: the characters
// that would end the quote or the line are written as parsable-text tags,
// and "<" too so that decoding gives exactly the text back.
QString encodeVersionText(const QString& text)
{
  // One pass over the input, so inserted tags are not encoded again: a<b becomes a<lt>b, and a
  // literal <lf> in the text becomes <lt>lf>, which stays distinct from a real line feed.
  QString out;
  for (const QChar c : text) {
    if (c == QLatin1Char('<'))
      out += QLatin1String("<lt>");
    else if (c == QLatin1Char('"'))
      out += QLatin1String("<quote>");
    else if (c == QLatin1Char('\n'))
      out += QLatin1String("<lf>");
    else if (c == QLatin1Char('\r'))
      out += QLatin1String("<cr>");
    else
      out += c;
  }
  return out;
}

bool isOneLine(const QString& text)
{
  return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// Returns false in every case so that a caller can report and leave in one return statement. A
// null errorText drops the message.
bool fail(QString* errorText, const QString& message)
{
  if (errorText)
    *errorText = message;
  return false;
}
} // namespace

// Returns true only if this call added no error. After a false result, out may hold the parts that
// were read before or between the errors.
bool readVxtData(const QByteArray& data, VxtFile& out, QStringList& errors, const QString& origin)
{
  out = VxtFile();
  // The list may already hold messages from earlier calls, so success is judged by its growth and
  // not by its being empty.
  const int errorsBefore = errors.size();
  const QString where = origin.isEmpty() ? QStringLiteral("The custom transformer file") : origin;
  // Line numbers count from 1; 0 stands for a problem of the file as a whole and leaves the number
  // out of the message.
  const auto error = [&](int line, const QString& message) {
    errors << (line > 0 ? QStringLiteral("%1, line %2: %3").arg(where).arg(line).arg(message)
                        : QStringLiteral("%1: %2").arg(where, message));
  };

  // Stateless makes a multi-byte sequence cut off at the end of the data count as an error instead
  // of being held back for a further call. Assigning the result to a QString performs the
  // conversion, so hasError has to be asked after it.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(data);
  if (decoder.hasError()) {
    error(0, QStringLiteral("is not valid UTF-8 text"));
    return false;
  }
  // A byte order mark left in the text would make the comparison of the first line fail.
  if (text.startsWith(QChar(0xfeff)))
    text.remove(0, 1);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast(); // the final line break

  // Empty data leaves no lines at all; the empty string used then fails the comparison like any
  // other wrong first line. Unlike most later errors this one ends the reading at once.
  const QString first = lines.isEmpty() ? QString() : chopCr(lines.first());
  if (first != QLatin1String(kVxtFirstLine)) {
    static const QRegularExpression other(QStringLiteral("^#! VXT (\\d+)$"));
    const QRegularExpressionMatch m = other.match(first);
    if (m.hasMatch())
      error(1, QStringLiteral("was written by a newer version of the container (VXT %1)").arg(m.captured(1)));
    else
      error(1, QStringLiteral("is not a custom transformer file (the first line must be \"%1\")")
                   .arg(QLatin1String(kVxtFirstLine)));
    return false;
  }

  // A value may not contain a double quote, since the quote ends it; such characters have to
  // arrive as tags and are decoded after the match.
  static const QRegularExpression headerLine(QStringLiteral("^#! ([A-Z][A-Z0-9_]*)=\"([^\"]*)\"$"));
  // The number may be negative and the quoted text may be absent, in which case the version text
  // is empty.
  static const QRegularExpression versionLine(QStringLiteral("^VERSION (-?\\d+)(?: \"([^\"]*)\")?$"));

  // The state only moves forward: Header until the begin marker, Versions until the end marker,
  // then Done, where nothing but blank lines is accepted.
  enum class State
  {
    Header,
    Versions,
    Done
  };
  State state = State::Header;
  // Index 0 is the first line, already checked above.
  int i = 1;
  const int count = int(lines.size());
  bool sawBegin = false;
  while (i < count) {
    const int lineNo = i + 1;
    const QString line = chopCr(lines[i]);
    if (state == State::Done) {
      if (!line.trimmed().isEmpty())
        error(lineNo, QStringLiteral("unexpected text after \"%1\"").arg(kEnd));
      ++i;
      continue;
    }
    if (state == State::Header) {
      if (line.startsWith(QLatin1String("#! "))) {
        const QRegularExpressionMatch m = headerLine.match(line);
        if (m.hasMatch())
          out.header.insert(m.captured(1), ui::core::vexParsableTextDecode(m.captured(2)));
        else
          error(lineNo, QStringLiteral("malformed header line (expected #! KEY=\"value\")"));
      } else if (line.startsWith(kBegin) || line == kBegin.trimmed()) {
        // For the bare marker the position lies past the end of the line and mid gives an empty
        // string. The state changes even without a name, so the versions are still read and their
        // errors reported too.
        out.name = line.mid(kBegin.size()).trimmed();
        if (out.name.isEmpty())
          error(lineNo, QStringLiteral("the transformer has no name"));
        sawBegin = true;
        state = State::Versions;
      } else if (!line.trimmed().isEmpty()) {
        error(lineNo, QStringLiteral("expected a header line or \"%1<name>\"").arg(kBegin));
      }
      ++i;
      continue;
    }
    // State::Versions
    if (line == kEnd) {
      state = State::Done;
      ++i;
      continue;
    }
    if (line.trimmed().isEmpty()) {
      ++i;
      continue;
    }
    const QRegularExpressionMatch vm = versionLine.match(line);
    if (!vm.hasMatch()) {
      error(lineNo, QStringLiteral("expected \"VERSION <number> \\\"<text>\\\"\" or \"%1\"").arg(kEnd));
      ++i;
      continue;
    }
    VxtVersion version;
    version.number = vm.captured(1).toInt();
    version.text = ui::core::vexParsableTextDecode(vm.captured(2));
    const int versionLineNo = lineNo;
    bool closed = false;
    ++i;
    // Reads the body of one version. Each path must either advance i or leave the loop, and on
    // leaving, i must stand at the first line that the outer loop has to look at.
    while (i < count && !closed) {
      const int no = i + 1;
      const QString raw = lines[i];
      const QString l = chopCr(raw);
      if (l == QLatin1String("END_VERSION")) {
        closed = true;
        ++i;
        break;
      }
      // Only a completely empty line is skipped. A line of just the two indent blanks goes on and
      // ends up as an empty parameter line, which is also how the writer puts one.
      if (l.isEmpty()) {
        ++i;
        continue;
      }
      // The break leaves i unchanged, so the outer loop handles the end marker or the next VERSION
      // line itself, while closed stays false and the cut-off version is reported.
      if (!l.startsWith(kIndent)) {
        // A structural line where a version line belongs: the version was cut off.
        if (l == kEnd || versionLine.match(l).hasMatch())
          break;
        error(no, QStringLiteral("a line of version %1 is not indented by two blanks").arg(version.number));
        ++i;
        continue;
      }
      const QString content = l.mid(kIndent.size());
      if (content.startsWith(QLatin1String("INPUT "))) {
        version.inputs << content.mid(6);
      } else if (content.startsWith(QLatin1String("OUTPUT "))) {
        version.outputs << content.mid(7);
      } else if (content.startsWith(QLatin1String("MACRO "))) {
        const QString rest = content.mid(6);
        // Splits at the first blank only: "MACRO A B C" gives the name A and the value "B C",
        // while "MACRO A" gives A with an empty value.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        version.macros.append(blank < 0 ? qMakePair(rest, QString())
                                        : qMakePair(rest.left(blank), rest.mid(blank + 1)));
      } else if (content == kWorkspaceBegin || content.startsWith(kWorkspaceBegin + QLatin1Char(' '))) {
        // Either a line count ("WORKSPACE_BEGIN 12") or up to "WORKSPACE_END".
        int expected = -1;
        if (content != kWorkspaceBegin) {
          bool ok = false;
          expected = content.mid(kWorkspaceBegin.size() + 1).toInt(&ok);
          if (!ok || expected < 0) {
            // A bad count is reported, then the block is read up to the end marker as if no count
            // had been given, which keeps the rest of the version readable.
            error(no, QStringLiteral("malformed workspace line count"));
            expected = -1;
          }
        }
        QStringList body;
        bool ended = false;
        ++i;
        while (i < count) {
          const QString wl = lines[i];
          // With a count, marker lines inside the body are content. For "WORKSPACE_BEGIN 3" three
          // lines are taken whatever they say, and the fourth must be the end marker. Without a
          // count the first marker line ends the body.
          if (expected >= 0 ? body.size() == expected : chopCr(wl) == kIndent + kWorkspaceEnd) {
            if (chopCr(wl) == kIndent + kWorkspaceEnd) {
              ended = true;
              ++i;
            }
            break;
          }
          // Uses the raw line, so a carriage return at the end of a content line stays part of the
          // workspace. A line lacking the indent is kept as it is, or becomes empty if it holds
          // only white space.
          body << (wl.startsWith(kIndent) ? wl.mid(kIndent.size()) : wl.trimmed().isEmpty() ? QString() : wl);
          ++i;
        }
        if (!ended) {
          // At the end of the data there is no line to point to, so the message goes out without a
          // number.
          error(i + 1 > count ? 0 : i + 1,
                QStringLiteral("the workspace of version %1 is not closed by \"%2\"")
                    .arg(version.number)
                    .arg(kWorkspaceEnd));
          // Leaves the version loop with closed still false, so the missing END_VERSION is
          // reported as well and this workspace is not stored.
          if (i >= count)
            break;
        }
        // Every line gets a final line feed, so a body of one empty line becomes "\n" and stays
        // distinct from an empty block, which gives an empty array.
        version.workspace =
            body.isEmpty() ? QByteArray() : (body.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        // Skips the increment below, because i already stands behind the block, or at the line
        // found where the end marker was expected.
        continue;
      } else {
        version.parameterLines << content;
      }
      ++i;
    }
    if (!closed)
      error(versionLineNo, QStringLiteral("version %1 is not closed by \"END_VERSION\"").arg(version.number));
    // The first version with a number is kept; a later one with the same number is reported and
    // dropped.
    const bool duplicate =
        std::any_of(out.versions.cbegin(), out.versions.cend(),
                    [&version](const VxtVersion& v) { return v.number == version.number; });
    if (duplicate)
      error(versionLineNo, QStringLiteral("version %1 appears twice").arg(version.number));
    else
      out.versions << version;
  }
  // Reports the first that applies, since a missing begin marker would imply the other two.
  if (!sawBegin)
    error(0, QStringLiteral("has no \"%1<name>\" line").arg(kBegin));
  else if (state != State::Done)
    error(0, QStringLiteral("ends before \"%1\" (the file is incomplete)").arg(kEnd));
  else if (out.versions.isEmpty())
    error(0, QStringLiteral("holds no version"));
  return errors.size() == errorsBefore;
}

// Out is reset when the file cannot be opened too, so the caller does not see old content after a
// failure.
bool readVxtFile(const QString& path, VxtFile& out, QStringList& errors)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    out = VxtFile();
    errors << QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
    return false;
  }
  return readVxtData(file.readAll(), out, errors, path);
}

// Data is assigned only after every check has passed; on failure it keeps its former value.
bool vxtFileToData(const VxtFile& file, QByteArray& data, QString* errorText)
{
  // Same key form as in the reader's header pattern; a key outside it would produce a line that
  // the reader rejects.
  static const QRegularExpression keyForm(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
  QString out = QLatin1String(kVxtFirstLine) + QLatin1Char('\n');

  QStringList keys;
  for (const QString& key : headerOrder())
    if (file.header.contains(key))
      keys << key;
  QStringList others;
  for (auto it = file.header.cbegin(); it != file.header.cend(); ++it)
    if (!headerOrder().contains(it.key()))
      others << it.key();
  // Sorting makes the output independent of the order in which the header container yields its
  // keys.
  others.sort();
  keys << others;
  for (const QString& key : std::as_const(keys)) {
    if (!keyForm.match(key).hasMatch())
      return fail(errorText, QStringLiteral("The header key \"%1\" is not an upper-case name").arg(key));
    const QString value = file.header.value(key);
    // The password is kept only in its encrypted form.
    if (key == QLatin1String("PASSWORD") && !value.isEmpty() && !value.startsWith(kPasswordPrefix))
      return fail(errorText, QStringLiteral("The password must be stored in its encrypted form"));
    out += QStringLiteral("#! %1=\"%2\"\n").arg(key, ui::core::vexParsableTextEncode(value));
  }

  // The reader trims the name, so one with blanks at its ends would come back changed and is
  // refused.
  if (file.name.trimmed().isEmpty() || !isOneLine(file.name) || file.name != file.name.trimmed())
    return fail(errorText, QStringLiteral("The transformer name \"%1\" cannot be written").arg(file.name));
  out += kBegin + file.name + QLatin1Char('\n');

  // Within a version the output is grouped by kind. The reader accepts the kinds in any order and
  // keeps one list for each, so order survives within a kind but not between kinds.
  for (const VxtVersion& v : file.versions) {
    out += QStringLiteral("VERSION %1 \"%2\"\n").arg(v.number).arg(encodeVersionText(v.text));
    const auto checkLine = [&](const QString& text, const QString& what) {
      if (!isOneLine(text))
        return fail(errorText,
                    QStringLiteral("Version %1: %2 \"%3\" holds a line break").arg(v.number).arg(what, text));
      return true;
    };
    for (const QString& input : v.inputs) {
      if (input.isEmpty() || !checkLine(input, QStringLiteral("the input port")))
        return fail(
            errorText,
            QStringLiteral("Version %1: an input port name is empty or holds a line break").arg(v.number));
      out += kIndent + QStringLiteral("INPUT ") + input + QLatin1Char('\n');
    }
    for (const QString& output : v.outputs) {
      if (output.isEmpty() || !checkLine(output, QStringLiteral("the output port")))
        return fail(
            errorText,
            QStringLiteral("Version %1: an output port name is empty or holds a line break").arg(v.number));
      out += kIndent + QStringLiteral("OUTPUT ") + output + QLatin1Char('\n');
    }
    for (const QString& line : v.parameterLines) {
      if (!checkLine(line, QStringLiteral("the parameter line")))
        return false;
      // A parameter line must not read back as another kind of line.
      if (line.startsWith(QLatin1String("INPUT ")) || line.startsWith(QLatin1String("OUTPUT ")) ||
          line.startsWith(QLatin1String("MACRO ")) || line.startsWith(kWorkspaceBegin) ||
          line == QLatin1String("END_VERSION"))
        return fail(errorText,
                    QStringLiteral("Version %1: \"%2\" is not a parameter line").arg(v.number).arg(line));
      out += kIndent + line + QLatin1Char('\n');
    }
    for (const auto& macro : v.macros) {
      // A blank in the name would move the split when read: the name "A B" with the value C would
      // come back as A with "B C". Blanks in the value do no harm.
      if (macro.first.isEmpty() || macro.first.contains(QLatin1Char(' ')) || !isOneLine(macro.first) ||
          !isOneLine(macro.second))
        return fail(
            errorText,
            QStringLiteral("Version %1: the macro \"%2\" cannot be written").arg(v.number).arg(macro.first));
      out += kIndent + QStringLiteral("MACRO ") + macro.first +
             (macro.second.isEmpty() ? QString() : QLatin1Char(' ') + macro.second) + QLatin1Char('\n');
    }
    if (!v.workspace.isEmpty()) {
      QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString body = decoder.decode(v.workspace);
      if (decoder.hasError())
        return fail(errorText,
                    QStringLiteral("Version %1: the workspace is not valid UTF-8 text").arg(v.number));
      // The empty piece after a final line feed is not a line of its own. A workspace without that
      // line feed is written the same way, so it reads back with one added.
      QStringList bodyLines = body.split(QLatin1Char('\n'));
      if (bodyLines.last().isEmpty())
        bodyLines.removeLast();
      // A content line that reads as the end marker is guarded by a line count.
      const bool guarded = std::any_of(bodyLines.cbegin(), bodyLines.cend(),
                                       [](const QString& l) { return chopCr(l) == kWorkspaceEnd; });
      out += kIndent + kWorkspaceBegin + (guarded ? QStringLiteral(" %1").arg(bodyLines.size()) : QString()) +
             QLatin1Char('\n');
      for (const QString& l : std::as_const(bodyLines))
        out += kIndent + l + QLatin1Char('\n');
      out += kIndent + kWorkspaceEnd + QLatin1Char('\n');
    }
    out += QStringLiteral("END_VERSION\n");
  }
  out += kEnd + QLatin1Char('\n');
  data = out.toUtf8();
  return true;
}

// The conversion runs before the target is opened, so a definition that cannot be written leaves
// an existing file alone. QSaveFile writes to a temporary file and replaces the target only in
// commit, whose result therefore has to be checked.
bool writeVxtFile(const QString& path, const VxtFile& file, QString* errorText)
{
  QByteArray data;
  if (!vxtFileToData(file, data, errorText))
    return false;
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return fail(errorText, QStringLiteral("Cannot write %1: %2").arg(path, out.errorString()));
  if (out.write(data) != data.size()) {
    // The message is built before cancelWriting, so it carries the error of the failed write.
    const QString message = QStringLiteral("Cannot write %1: %2").arg(path, out.errorString());
    out.cancelWriting();
    return fail(errorText, message);
  }
  if (!out.commit())
    return fail(errorText, QStringLiteral("Cannot write %1: %2").arg(path, out.errorString()));
  return true;
}

// A quick test that reads no more than 64 bytes; true says nothing about whether the rest parses.
// A file that cannot be opened counts as not being one.
bool isVxtFile(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray line = file.readLine(64);
  // The bytes are not decoded here, so the byte order mark is removed in its UTF-8 form, to match
  // what readVxtData accepts.
  if (line.startsWith("\xEF\xBB\xBF"))
    line.remove(0, 3);
  while (line.endsWith('\n') || line.endsWith('\r'))
    line.chop(1);
  return line == kVxtFirstLine;
}

} // namespace ui::xform::def
