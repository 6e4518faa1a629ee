/*
 * Fills a document from a control file, a text of keywords and values, by going over that text
 * many times. readHeader decodes the file into the stream; each later pass rewinds and looks for
 * its own keywords. Later passes need what earlier ones left: first the dataset keywords, then the
 * feature types and transformers that links and notes name. Element readers return the word they
 * stopped at, from which the calling loop goes on. Passes mark the text they use, so that a full
 * read can name what is left over. Input that cannot be used ends the load by an exception.
 */
#include "controlfile.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovimportfeaturetypesaction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovfeaturetypebatch.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "workspaceloaderexception.h"

#include "qvexext/qvexmessagebox.h"
#include "ui/prompter/encodingwarning.h"
#include "vexobj/datatypes.h"
#include <vexuicore/formatmetafile.h>
#include <vexuicore/text.h>
#include <vexuicore/valuetypes.h>

#include "tmk/encoding.h"
#include "tmk/exceptions.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointF>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The vocabulary of the control file, compared exactly and case-sensitively.
const QString kWorkspaceVersion = QStringLiteral("WORKSPACE_VERSION");
const QString kSourceType = QStringLiteral("SOURCE_TYPE");
const QString kTargetType = QStringLiteral("TARGET_TYPE");
const QString kLookupTable = QStringLiteral("LOOKUP_TABLE");
const QString kSourceGeomType = QStringLiteral("SOURCE_GEOMTYPE");
const QString kTargetGeomType = QStringLiteral("TARGET_GEOMTYPE");
const QString kSourceDataType = QStringLiteral("SOURCE_DATATYPE");
const QString kTargetDataType = QStringLiteral("TARGET_DATATYPE");
const QString kConstant = QStringLiteral("CONSTANT");
const QString kName = QStringLiteral("NAME");
const QString kString = QStringLiteral("STRING");
const QString kPosition = QStringLiteral("POSITION");
const QString kSourceFeature = QStringLiteral("SOURCE_FEATURE");
const QString kTargetFeature = QStringLiteral("TARGET_FEATURE");
const QString kFeatGeomType = QStringLiteral("FEAT_GEOMTYPE");
const QString kAttribute = QStringLiteral("ATTRIBUTE");
const QString kAttributeEx = QStringLiteral("ATTRIBUTE_EX");
const QString kDynamicWord = QStringLiteral("DYNAMIC");
const QString kAliases = QStringLiteral("ALIASES");
const QString kNotEditable = QStringLiteral("NOT_EDITABLE");
const QString kCollapsed = QStringLiteral("COLLAPSED");
const QString kDefParamPrefix = QStringLiteral("DEF_PARAM:");
const QString kTransformer = QStringLiteral("TRANSFORMER");
const QString kIdentifier = QStringLiteral("IDENTIFIER");
const QString kType = QStringLiteral("TYPE");
const QString kUserAttribute = QStringLiteral("USER_ATTRIBUTE");
const QString kParameter = QStringLiteral("PARAMETER");
const QString kBlank = QStringLiteral("<BLANK>");
const QString kLink = QStringLiteral("LINK");
const QString kAttrLink = QStringLiteral("ATTR_LINK");
const QString kAttrLinkEx = QStringLiteral("ATTR_LINK_EX");
const QString kSource = QStringLiteral("SOURCE");
const QString kTarget = QStringLiteral("TARGET");
const QString kGenericFeatLink = QStringLiteral("GENERIC_FEAT_LINK");
const QString kSourceRecnod = QStringLiteral("SOURCE_RECNOD");
const QString kTargetRecnod = QStringLiteral("TARGET_RECNOD");
const QString kSourceTransformer = QStringLiteral("SOURCE_TRANSFORMER");
const QString kTargetTransformer = QStringLiteral("TARGET_TRANSFORMER");
const QString kGenericAttLink = QStringLiteral("GENERIC_ATT_LINK");
const QString kSourceField = QStringLiteral("SOURCE_FIELD");
const QString kSourceConst = QStringLiteral("SOURCE_CONST");
const QString kTargetField = QStringLiteral("TARGET_FIELD");
const QString kComment = QStringLiteral("COMMENT");
const QString kAnchoredSourceFeature = QStringLiteral("ANCHORED_SOURCE_FEATURE");
const QString kAnchoredTargetFeature = QStringLiteral("ANCHORED_TARGET_FEATURE");
const QString kAnchoredXform = QStringLiteral("ANCHORED_XFORM");
const QString kAnchoredConst = QStringLiteral("ANCHORED_CONST");
const QString kSchemaReader = QStringLiteral("SCHEMA_READER");
const QString kSchema = QStringLiteral("SCHEMA");
const QString kDataVirtualization = QStringLiteral("DATAVIRTUALIZATION");
const QString kShapeArc = QStringLiteral("shape_arc");
const QString kShapePolyline = QStringLiteral("shape_polyline");
const QString kNamedGeomPrefix = QStringLiteral("vex_named_geom{");

// The header keywords, in the order of their case numbers.
enum HeaderKeyword
{
  SourceCoordSys,
  TargetCoordSys,
  SourceDefLineParms,
  SourceExposableAttrs,
  TargetDefLineParms,
  TargetExposableAttrs,
  AllowedFeatureTypes,
  AttrCase,
  AttrMaxLength,
  ViewGridHeight,
  ViewGridSnapTo,
  ViewGridVisible,
  ViewGridWidth,
  ImportTargetDefinitions,
  MultiGeomAllowed,
  NoSourceAttrs,
  NoSourceDefs,
  NoTargetAttrs,
  NoTargetDefs,
  SourceAttrIndexTypes,
  SourceDeflineTemplate,
  SourceParameter,
  TargetAttrIndexTypes,
  TargetAttrNamesInvalidChars,
  TargetDeflineTemplate,
  TargetFeatureTypeValidationScript,
  TargetKeyword,
  NoTargetFeatureTypeFanout,
  TargetParameter,
  ViewTlPosition,
  ViewZoomScale,
  SourceKeyword
};

// The place of a name in the list is its enum value, so both lists must hold the same 32 entries
// in the same order: ATTR_CASE stands at place 7, and AttrCase is 7. A swapped pair would still
// compile and send a line to the wrong case of the switch.
const QHash<QString, int>& headerKeywordTable()
{
  static const QHash<QString, int> table = [] {
    const char* names[] = {"SOURCE_COORDSYS",         "TARGET_COORDSYS",
                           "SOURCE_DEF_LINE_PARMS",   "SOURCE_EXPOSABLE_ATTRS",
                           "TARGET_DEF_LINE_PARMS",   "TARGET_EXPOSABLE_ATTRS",
                           "ALLOWED_FEATURE_TYPES",   "ATTR_CASE",
                           "ATTR_MAX_LENGTH",         "VIEW_GRID_HEIGHT",
                           "VIEW_GRID_SNAPTO",        "VIEW_GRID_VISIBLE",
                           "VIEW_GRID_WIDTH",         "IMPORT_TARGET_DEFINITIONS",
                           "MULTI_GEOM_ALLOWED",      "NO_SOURCE_ATTRS",
                           "NO_SOURCE_DEFS",          "NO_TARGET_ATTRS",
                           "NO_TARGET_DEFS",          "SOURCE_ATTR_INDEX_TYPES",
                           "SOURCE_DEFLINE_TEMPLATE", "SOURCE_PARAMETER",
                           "TARGET_ATTR_INDEX_TYPES", "TARGET_ATTR_NAMES_INVALID_CHARS",
                           "TARGET_DEFLINE_TEMPLATE", "TARGET_FEATURE_TYPE_VALIDATION_SCRIPT",
                           "TARGET_KEYWORD",          "NO_TARGET_FEATURE_TYPE_FANOUT",
                           "TARGET_PARAMETER",        "VIEW_TL_POSITION",
                           "VIEW_ZOOM_SCALE",         "SOURCE_KEYWORD"};
    QHash<QString, int> made;
    for (int i = 0; i < int(std::size(names)); ++i)
      made.insert(QString::fromLatin1(names[i]), i);
    return made;
  }();
  return table;
}

QString tr(const char* text) { return QCoreApplication::translate("ControlFile", text); }

int toNumber(QStringView text) { return text.toInt(nullptr, 10); }

// The control character between the parts keeps pairs apart that would otherwise run together:
// keyword "AB" with name "C" and keyword "A" with name "BC" give different keys.
QString recordNodeKey(const QString& keyword, const QString& name) { return keyword + QChar(0x1f) + name; }

// One line split as a line stream reads it: its first word, then what
// follows (a word, or the rest trimmed).
class LineReader
{
public:
  // Only a reference to the line is kept, so the caller must hold the string in a variable for as
  // long as it reads; a temporary would leave the reference dangling.
  explicit LineReader(const QString& line) : m_line(line) {}
  QString word()
  {
    while (m_pos < m_line.size() && m_line.at(m_pos).isSpace())
      ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < m_line.size() && !m_line.at(m_pos).isSpace())
      ++m_pos;
    return m_line.mid(start, m_pos - start);
  }
  // Uses the line up: after it, word() and rest() both give an empty string.
  QString rest()
  {
    const QString all = m_line.mid(m_pos).trimmed();
    m_pos = m_line.size();
    return all;
  }

private:
  const QString& m_line;
  qsizetype m_pos = 0;
};

// The most definition-line parameters one line may give.
constexpr qsizetype kMostDefLinePairs = 100;

QStringList tokenize(const QString& text)
{
  return ui::core::tokenizeLine(text, nullptr, false, true, false);
}

// Plain text as the rich text annotations hold.
QString plainToHtml(const QString& text)
{
  // Escaping comes first; done after the replacement, it would also escape the line break tags
  // just put in.
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
  return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

// (-1000, 1000) is what the feature type and note readers start from, so finding it at the end
// means that no POSITION was read. A POSITION line giving just these numbers counts as missing
// too.
bool isUnpositioned(double x, double y) { return qFuzzyCompare(x, -1000.0) && qFuzzyCompare(y, 1000.0); }

} // namespace

// ControlFileTextStream

void ControlFileTextStream::setText(QString text)
{
  // Starts everything afresh: one taken flag for each character, and the offset at which each line
  // begins. "AB", a line break and "CD" give the starts 0 and 3. A text that ends with its line
  // break has a last, empty line starting at its size.
  m_text = std::move(text);
  m_pos = 0;
  m_wordStart = 0;
  m_taken.assign(size_t(m_text.size()), false);
  m_lineStarts.assign(1, 0);
  for (qsizetype at = m_text.indexOf(QLatin1Char('\n')); at >= 0;
       at = m_text.indexOf(QLatin1Char('\n'), at + 1))
    m_lineStarts.push_back(at + 1);
}

// Marks the characters from `from` up to but not including `to`. Both are clamped to the text, and
// `to` is never below `from`, so a reversed range marks nothing.
void ControlFileTextStream::take(qsizetype from, qsizetype to)
{
  from = std::clamp<qsizetype>(from, 0, m_text.size());
  to = std::clamp<qsizetype>(to, from, m_text.size());
  std::fill(m_taken.begin() + from, m_taken.begin() + to, true);
}

// Lines count from 1, and a number outside the text is ignored. The marked range includes the line
// break; the last line has no next start and runs to the end of the text.
void ControlFileTextStream::takeLine(int number)
{
  if (number < 1 || size_t(number) > m_lineStarts.size())
    return;
  const qsizetype start = m_lineStarts[size_t(number - 1)];
  take(start, size_t(number) < m_lineStarts.size() ? m_lineStarts[size_t(number)] : m_text.size());
}

// Gives at most one entry per line, the first unmarked stretch up to the next space, and whether
// anything came before it on the line. When a reader has taken the first three words of "POSITION
// 1 2 3", the entry is "3", not first on its line.
QList<ControlFileTextStream::Untaken> ControlFileTextStream::untakenLines() const
{
  QList<Untaken> found;
  int line = 1;
  bool seenWord = false;
  bool reported = false;
  const qsizetype size = m_text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = m_text.at(i);
    if (c == QLatin1Char('\n')) {
      ++line;
      seenWord = false;
      reported = false;
      continue;
    }
    if (c.isSpace())
      continue;
    if (!m_taken[size_t(i)] && !reported) {
      qsizetype end = i;
      while (end < size && !m_text.at(end).isSpace())
        ++end;
      found.append({line, m_text.mid(i, end - i), !seenWord});
      reported = true;
    }
    seenWord = true;
  }
  return found;
}

QString ControlFileTextStream::shownLine(int number) const
{
  if (number < 1 || size_t(number) > m_lineStarts.size())
    return QString();
  const qsizetype start = m_lineStarts[size_t(number - 1)];
  const qsizetype end = size_t(number) < m_lineStarts.size() ? m_lineStarts[size_t(number)] : m_text.size();
  const QString trimmed = QStringView(m_text).mid(start, end - start).trimmed().toString();
  return trimmed.size() > 60 ? trimmed.left(57) + QStringLiteral("...") : trimmed;
}

// Line breaks are skipped like any other space, so words are read on across lines.
void ControlFileTextStream::skipSpace()
{
  const qsizetype size = m_text.size();
  const QChar* data = m_text.constData();
  while (m_pos < size && data[m_pos].isSpace())
    ++m_pos;
}

// The view points into the stream's own text and stays good until setText is called again; the
// element readers rely on this when they compare a keyword again after reading its value. At the
// end of the text the view is empty. An empty word matches no keyword, so trailing space ends an
// element with an empty ending.
QStringView ControlFileTextStream::wordView()
{
  skipSpace();
  const qsizetype size = m_text.size();
  const QChar* data = m_text.constData();
  const qsizetype start = m_pos;
  m_wordStart = start;
  while (m_pos < size && !data[m_pos].isSpace())
    ++m_pos;
  return QStringView(m_text).mid(start, m_pos - start);
}

// Since skipSpace crosses line breaks, a keyword with nothing after it gets the next line that
// holds something. A carriage return before the break is dropped, while other trailing space is
// kept. The position ends up after the break, so the next word comes from the following line.
QString ControlFileTextStream::restOfLine()
{
  skipSpace();
  const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
  const qsizetype stop = end < 0 ? m_text.size() : end;
  qsizetype length = stop - m_pos;
  if (length > 0 && m_text.at(stop - 1) == QLatin1Char('\r'))
    --length;
  const QString line = m_text.mid(m_pos, length);
  m_pos = end < 0 ? m_text.size() : end + 1;
  return line;
}

int ControlFileTextStream::lineNumberAt(qsizetype position) const
{
  // The lines that begin at or before the position.
  const qsizetype at = std::clamp<qsizetype>(position, 0, m_text.size());
  return int(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), at) - m_lineStarts.begin());
}

int ControlFileTextStream::lineNumber() const
{
  // The position sits after what was read last: a line break just consumed
  // belongs to the line it ended.
  qsizetype at = std::min(m_pos, m_text.size());
  if (at > 0 && m_text.at(at - 1) == QLatin1Char('\n'))
    --at;
  return lineNumberAt(at);
}

// ControlFile

ControlFile::ControlFile(DovMainDoc* document, const QString& path) : path(path), document(document) {}

ControlFile::~ControlFile() { file.close(); }

// Does not return: both ways throw, which is why callers use a pointer without a further test
// after a failed check would have come here. The line is taken from the stream's position, so the
// stream must already hold the text.
void ControlFile::fail(const QString& message)
{
  m_failureLine = stream.lineNumber();
  // A failure on the last line of a file without its last line break is
  // most likely the cut, whatever it broke.
  const QString& text = stream.text();
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) &&
      m_failureLine == int(text.count(QLatin1Char('\n'))) + 1)
    throw WorkspaceLoaderException(message +
                                       tr("\nThe file ends in the middle of line %1: it may be cut short.")
                                           .arg(text.count(QLatin1Char('\n')) + 1),
                                   false, false);
  throw WorkspaceLoaderException(message, false, false);
}

bool ControlFile::isDataVirtualization() const
{
  return sourceType == kDataVirtualization && targetType == kDataVirtualization;
}

void ControlFile::open(bool fullRead)
{
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly))
    throw WorkspaceLoaderException(tr("File Error!\nCould not open file: %1").arg(path), true, fullRead);
}

// The order of the passes is a chain of needs. readHeader fills the stream, the header keywords
// give the dataset keywords under which feature types are made, links look up feature types and
// transformers by name, and notes may be anchored to either. The target import comes last, as it
// deletes the target feature types made so far. The method returns true or throws, so
// *hasUnpositioned is written only after a complete read.
bool ControlFile::read(bool* hasUnpositioned)
{
  readSource = true;
  readTarget = true;
  open(true);
  readHeader();
  readHeaderKeywords();
  readLookupTables();
  readGeometryTypes();
  readDataTypes();
  readConstants();
  readFeatureTypes();
  readTransformers();
  readLinks();
  readGenericFeatureLinks();
  readGenericAttributeLinks();
  readComments();
  // Has to follow the last pass over the stream: what a later pass reads would be named as left
  // out.
  noteUntakenLines();
  if (DovSuperDoc* super = document ? document->parent() : nullptr)
    if (auto* controller = dynamic_cast<DocumentController*>(super->delegate()))
      emit controller->activeDocChanged(document);
  if (importTargetDefinitions)
    importTargetFeatureTypes();
  if (hasUnpositioned)
    *hasUnpositioned = hasUnpositionedFeatureType;
  return true;
}

// Reads one side only: its types and, if asked, its feature types. Lookup tables, transformers,
// links and notes are not looked at, so untaken lines are not noted either. readerName and
// schemaNamesEncoding are set before the passes, which test them.
bool ControlFile::readDefinitions(bool isSource, const QString& readerName,
                                  const QString& schemaNamesEncoding, bool readFeatureTypes)
{
  readSource = isSource;
  readTarget = !isSource;
  this->readerName = readerName;
  this->schemaNamesEncoding = schemaNamesEncoding;
  open(false);
  readHeader();
  readHeaderKeywords();
  readGeometryTypes();
  readDataTypes();
  if (readFeatureTypes)
    this->readFeatureTypes();
  if (importTargetDefinitions)
    importTargetFeatureTypes();
  return true;
}

// Header

void ControlFile::readHeader()
{
  QString encodingName;
  int version = -1;
  file.reset();
  bool first = true;
  int lineNumber = 0;
  int versionLine = 0;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine());
    ++lineNumber;
    if (first) {
      first = false;
      QString firstLine = line;
      while (firstLine.endsWith(QLatin1Char('\n')) || firstLine.endsWith(QLatin1Char('\r')))
        firstLine.chop(1);
      encodingName = ui::core::workspaceEncodingName(firstLine);
      continue;
    }
    const QStringList tokens = tokenize(line.trimmed());
    if (tokens.size() > 1 && tokens.first() == kWorkspaceVersion) {
      version = toNumber(tokens.at(1));
      versionLine = lineNumber;
      break;
    }
  }
  file.reset();
  const QByteArray bytes = file.readAll();
  file.reset();

  // The text is decoded in the encoding its first line declares when the
  // toolkit knows it, and as UTF-8 otherwise: a Latin-1 file read as UTF-8
  // would lose every accented name.
  QStringConverter::Encoding decoding = QStringConverter::Utf8;
  QByteArray decodingName = "UTF-8";
  // Of the names a file may declare, only one that evaluates to Latin-1 changes the decoding.
  // Another name the toolkit knows is still kept in codecName, but the text is decoded as UTF-8. A
  // name it rejects throws and leaves both as they were.
  if (!encodingName.isNull()) {
    try {
      const tmk::ex::Encoding named(encodingName.toLatin1().constData());
      if (named.evaluate().type() == tmk::ex::EncodingType::Latin1) {
        decoding = QStringConverter::Latin1;
        decodingName = "ISO-8859-1";
      }
      stream.codecName = encodingName.toLatin1();
    } catch (const tmk::ex::InvalidEncodingException&) {
    }
  }
  // Stateless: a sequence cut off at the end of the file is an error too.
  QStringDecoder decoder(decoding, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  // A multi-byte sequence cut off by the end of the file shows as an error
  // once something follows it.
  const bool cutOff = !bytes.endsWith('\n') && [&] {
    QStringDecoder tail(decoding, QStringConverter::Flag::Stateless);
    const QString decoded = tail.decode(bytes.right(8) + '\n');
    return tail.hasError();
  }();
  if (decoder.hasError() || cutOff) {
    // Name the first line that does not decode rather than read names with
    // replacement characters into the workspace.
    int lineNumber = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
      const qsizetype end = bytes.indexOf('\n', start);
      const QByteArray line = end < 0 ? bytes.mid(start) + '\n' : bytes.mid(start, end - start + 1);
      QStringDecoder check(decoding, QStringConverter::Flag::Stateless);
      const QString decoded = check.decode(line);
      if (check.hasError())
        break;
      if (end < 0)
        break;
      start = end + 1;
      ++lineNumber;
    }
    // Set by hand and thrown directly, because fail would ask the stream for the line and the
    // stream has not been given this text yet.
    m_failureLine = lineNumber;
    throw WorkspaceLoaderException(
        tr("File Error!\nThe file is not valid %1 text.").arg(QString::fromLatin1(decodingName)), false,
        false);
  }
  stream.setText(std::move(text));
  // These two lines were used above without the stream, so they are marked here; otherwise
  // noteUntakenLines would name them as left out.
  stream.takeLine(1);
  if (versionLine > 0)
    stream.takeLine(versionLine);

  // Version 1 goes on without a question. With neither a version line nor an encoding name, the
  // user is asked whether this is a workspace at all; in other cases, such as version 3, the
  // question is about the version. "Yes" goes on with the same passes, while "No" sets m_declined
  // and throws.
  if (version == 1)
    return;
  const QString question =
      version == -1 && encodingName.isNull()
          ? tr("This file does not appear to be a workspace. Do you wish to continue to open it?")
          : tr("Warning: This workspace was made with a different version of VEX Dovel. It may be "
               "incompatible with this VEX version.\n\nDo you wish to continue?");
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, DovApp::applicationDisplayName(), question, QString(),
      QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
  if (answer == QMessageBox::No) {
    m_declined = true;
    throw WorkspaceLoaderException(tr("Load operation aborted by user"), true, true);
  }
}

QStringList ControlFile::droppedLines() const
{
  QStringList all;
  for (const QStringList& texts : m_notes)
    all << texts;
  return all;
}

// A text is kept once per line: in "POSITION a b" both words fail in number() and give the same
// sentence, which is then noted only once.
void ControlFile::note(int line, const QString& text)
{
  QStringList& texts = m_notes[line];
  if (!texts.contains(text))
    texts << text;
}

// An element that begins its line and made nothing in the document; one
// that begins in the middle of a line is a word of some other line's value.
void ControlFile::noteIncomplete(qsizetype keywordAt, const QString& text)
{
  const QString& all = stream.text();
  const qsizetype lineStart = all.lastIndexOf(QLatin1Char('\n'), keywordAt - 1) + 1;
  if (!QStringView(all).mid(lineStart, keywordAt - lineStart).trimmed().isEmpty())
    return;
  const int line = stream.lineNumberAt(keywordAt);
  note(line, tr("Line %1 (\"%2\"): %3").arg(QString::number(line), stream.shownLine(line), text));
}

// A word that is no number reads as 0 and leaves a note, so the load goes on. Callers work out
// `line` before they read the value, because wordStart moves on with each word. `count` only
// shapes the sentence: a POSITION line calls this twice, each time with 2.
int ControlFile::number(QStringView text, int line, const QString& keyword, int count)
{
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok)
    note(line, count == 1 ? tr("Line %1 (\"%2\"): %3 takes a whole number; what is not one reads as 0.")
                                .arg(QString::number(line), stream.shownLine(line), keyword)
                          : tr("Line %1 (\"%2\"): %3 takes %4 whole numbers; what is not one reads as 0.")
                                .arg(QString::number(line), stream.shownLine(line), keyword,
                                     QString::number(count)));
  return value;
}

// Whatever no pass took is named, line by line. Lines of the vocabulary
// that no pass reads ("#" lines, words of older writers) hold nothing of
// the workspace and are not.
void ControlFile::noteUntakenLines()
{
  static const QSet<QString> unread = [] {
    QSet<QString> made;
    for (const char* word : {"END_TYPES",
                             "FUNCTION",
                             "ANCHORED_FUNCTION",
                             "GENERATOR",
                             "SOURCE_FUNC",
                             "TARGET_FUNC",
                             "SOURCE_GENERATOR",
                             "TARGET_GENERATOR",
                             "RELATE",
                             "USER",
                             "PASSWORD",
                             "TABLE",
                             "KEY_FIELD",
                             "ADDED_FIELD",
                             "GUI",
                             "MACRO",
                             "DEFAULT_MACRO",
                             "TITLE",
                             "START_HEADER",
                             "END_HEADER"})
      made.insert(QString::fromLatin1(word));
    return made;
  }();
  for (const ControlFileTextStream::Untaken& untaken : stream.untakenLines()) {
    const QString shown = stream.shownLine(untaken.line);
    static const QRegularExpression space(QStringLiteral("\\s"));
    // The first word of the line decides, whichever word was left untaken: a line "GUI x y" gives
    // no note, although none of its words was read.
    const QString firstWord = shown.section(space, 0, 0);
    if (firstWord.startsWith(QLatin1Char('#')) || unread.contains(firstWord))
      continue;
    note(untaken.line,
         untaken.first
             ? tr("Line %1 (\"%2\"): no element of a workspace begins with \"%3\"; the line was left out.")
                   .arg(QString::number(untaken.line), shown, untaken.word)
             : tr("Line %1 (\"%2\"): no element of a workspace takes \"%3\"; it was left out.")
                   .arg(QString::number(untaken.line), shown, untaken.word));
  }
}

// Two passes over the header. The first adds the reader and writer and gets their keywords; the
// second files its values under them, so a header line may stand before the type line it depends
// on. Here a keyword counts only as the first word of its line, while the passes that go word by
// word find theirs anywhere.
void ControlFile::readHeaderKeywords()
{
  bool sourceAdded = false;
  bool targetAdded = false;

  stream.rewind();
  while (!stream.atEnd()) {
    const QString line = stream.nextLine();
    LineReader reader(line);
    const QString keyword = reader.word();
    if (keyword == kSourceType && readSource) {
      stream.takeLine(stream.lineNumber());
      sourceType = reader.rest();
      sourceKeyword = document->addReader(sourceType, readerName);
      sourceAdded = true;
    } else if (keyword == kTargetType && readTarget) {
      stream.takeLine(stream.lineNumber());
      targetType = reader.rest();
      targetKeyword = document->addWriter(targetType);
      targetAdded = true;
    }
  }

  const QHash<QString, int>& table = headerKeywordTable();
  QHash<QString, QList<std::pair<QString, QString>>> metafileParameters;
  stream.rewind();
  while (!stream.atEnd()) {
    const QString line = stream.nextLine();
    LineReader reader(line);
    const auto found = table.constFind(reader.word());
    if (found == table.constEnd())
      continue;
    const int kind = found.value();
    // Sorts each keyword to a side. One that is in neither list is a target keyword: ATTR_CASE is
    // in neither, so it is read only when readTarget is set, and goes to targetKeyword. A new
    // source keyword missing from sourceRow would be filed under the writer.
    const bool sourceRow = kind == SourceCoordSys || kind == SourceDefLineParms ||
                           kind == SourceExposableAttrs || kind == NoSourceAttrs || kind == NoSourceDefs ||
                           kind == SourceAttrIndexTypes || kind == SourceDeflineTemplate ||
                           kind == SourceParameter || kind == SourceKeyword;
    const bool anySide = kind == AttrMaxLength || kind == ViewGridHeight || kind == ViewGridSnapTo ||
                         kind == ViewGridVisible || kind == ViewGridWidth ||
                         kind == ImportTargetDefinitions || kind == ViewTlPosition || kind == ViewZoomScale;
    if (!anySide && (sourceRow ? !readSource : !readTarget))
      continue;
    const int lineNumber = stream.lineNumber();
    stream.takeLine(lineNumber);
    const QString& keyword = sourceRow ? sourceKeyword : targetKeyword;

    auto defLineParms = [&](QHash<QString, QString>& defaults) {
      const QStringList list = tokenize(reader.rest());
      // Each feature type takes every pair: past the limit, the file is
      // refused rather than read for ever.
      if (list.size() / 2 > kMostDefLinePairs)
        fail(tr("Error: a definition line of this file gives %1 parameters, more than the %2 it may give.")
                 .arg(list.size() / 2)
                 .arg(kMostDefLinePairs));
      document->setDeflineParms(keyword, list);
      // Pairs of "<prefix> <type> <name>" and a default; an odd trailing
      // entry or a short name entry gives nothing.
      for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        const QStringList parts = tokenize(list.at(i));
        if (parts.size() >= 3)
          defaults.insert(parts.at(2), list.at(i + 1));
      }
    };
    auto parameter = [&] {
      const QString name = reader.word();
      const QString value = reader.rest();
      metafileParameters[keyword].append({name, value});
    };
    auto spaceList = [&] {
      QList<QString> list;
      ui::core::stringToList(reader.rest(), list, ' ');
      return list;
    };

    switch (kind) {
    case SourceCoordSys:
    case TargetCoordSys:
      if (DatasetMgr* dataset = document->datasetMgr(keyword))
        dataset->setParameterValue(QStringLiteral("COORDSYS"), reader.rest(), true);
      break;
    case SourceDefLineParms:
      defLineParms(sourceDefLineDefaults);
      break;
    case TargetDefLineParms:
      defLineParms(targetDefLineDefaults);
      break;
    case SourceExposableAttrs:
    case TargetExposableAttrs:
      document->recordNodeMgr()->setFormatAttributeList(keyword, tokenize(reader.rest()));
      break;
    case AllowedFeatureTypes:
      document->setAllowedFeatureTypes(keyword, spaceList());
      break;
    case AttrCase:
      document->setAttrCase(keyword, reader.rest());
      break;
    case AttrMaxLength:
      document->setAttrMaxLength(targetKeyword, toNumber(reader.rest()));
      break;
    case ViewGridHeight:
    case ViewGridSnapTo:
    case ViewGridVisible:
    case ViewGridWidth:
      reader.word();
      break;
    case ImportTargetDefinitions:
      importTargetDefinitions = true;
      break;
    case MultiGeomAllowed:
      document->setMultiGeomTypesAllowed(keyword, true);
      break;
    case NoSourceAttrs:
    case NoTargetAttrs:
      document->setDeflineAttrs(keyword, false);
      break;
    case NoSourceDefs:
    case NoTargetDefs:
      document->setFormatNeedsDefs(keyword, false);
      break;
    case SourceAttrIndexTypes:
    case TargetAttrIndexTypes:
      document->setAttributeIndexTypes(keyword, spaceList());
      break;
    case SourceDeflineTemplate:
    case TargetDeflineTemplate:
      document->setDeflineTemplate(keyword, reader.rest());
      break;
    case SourceParameter:
    case TargetParameter:
      parameter();
      break;
    case TargetAttrNamesInvalidChars:
      document->setAttrNameInvalidChars(keyword, reader.rest());
      break;
    case TargetFeatureTypeValidationScript:
      document->setFeatTypeValidationScript(keyword, reader.rest());
      break;
    case TargetKeyword:
    case SourceKeyword: {
      const QString value = reader.rest();
      // Leads from the keyword written in the file to the one the document gave the dataset. The
      // written keyword counts as added only if this read has met the type line of the same side.
      m_keywordMap.insert(value, keyword);
      if (kind == TargetKeyword ? targetAdded : sourceAdded)
        m_addedKeywords.insert(value);
      break;
    }
    case NoTargetFeatureTypeFanout:
      document->setSupportsFeatureTypeFanout(keyword, false);
      break;
    case ViewTlPosition: {
      const int x = number(reader.word(), lineNumber, QStringLiteral("VIEW_TL_POSITION"), 2);
      const int y = number(reader.word(), lineNumber, QStringLiteral("VIEW_TL_POSITION"), 2);
      document->setViewPosition(QPointF(x, y));
      break;
    }
    case ViewZoomScale:
      document->setZoomScale(number(reader.rest(), lineNumber, QStringLiteral("VIEW_ZOOM_SCALE"), 1));
      break;
    default:
      break;
    }
  }
  // Added once per dataset, through one index of its parameters: one line at
  // a time would look each name up in all the parameters read before it.
  for (auto it = metafileParameters.cbegin(); it != metafileParameters.cend(); ++it) {
    DatasetMgr* dataset = document->datasetMgr(it.key());
    if (!dataset)
      continue;
    QHash<QString, int> at;
    // Counting down makes the first of several parameters with one name win, since insert
    // replaces: the names A, B, A leave A at index 0.
    for (int i = int(dataset->parameters.size()) - 1; i >= 0; --i)
      at.insert(dataset->parameters[i].name, i);
    for (const auto& [name, value] : it.value()) {
      // A name already there has its value replaced, so of two lines with the same name the later
      // one counts.
      if (const auto found = at.constFind(name); found != at.constEnd()) {
        dataset->parameters[found.value()].value = value;
        continue;
      }
      // The count before the call is taken as the new entry's index, which holds only as long as
      // addMetafileParameter appends exactly one entry at the end.
      at.insert(name, int(dataset->parameters.size()));
      dataset->addMetafileParameter(name, value);
    }
  }
}

// Schema tables

void ControlFile::readLookupTables()
{
  LookupTableMgr* tables = document->lookupTableMgr();
  stream.rewind();
  while (!stream.atEnd()) {
    if (stream.wordView() != kLookupTable)
      continue;
    const qsizetype keywordAt = stream.wordStart();
    const QString table = stream.word();
    tables->addTable(table);
    // Keys and values alternate between the bars: "a|1|b|2|c" has five parts and gives a with 1, b
    // with 2, and c with an empty string. Empty parts are kept, as dropping one would shift all
    // the pairs after it.
    const QStringList parts = stream.restOfLine().split(QLatin1Char('|'), Qt::KeepEmptyParts);
    stream.take(keywordAt, stream.position());
    for (qsizetype i = 0; i < parts.size(); i += 2)
      tables->addEntry(table, parts.at(i), i + 1 < parts.size() ? parts.at(i + 1) : QString());
  }
}

// The type managers are chosen by sourceType and targetType, so readHeaderKeywords must have run.
// Name and value are one word each, and they are marked as taken even when there is no super
// document to receive them.
void ControlFile::readGeometryTypes()
{
  if (readerName == kSchemaReader)
    return;
  DovSuperDoc* super = document->parent();
  stream.rewind();
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    const bool source = word == kSourceGeomType && readSource;
    const bool target = word == kTargetGeomType && readTarget;
    if (!source && !target)
      continue;
    const qsizetype keywordAt = stream.wordStart();
    QString name = stream.word();
    const QString value = stream.word();
    stream.take(keywordAt, stream.position());
    if (name == kShapeArc)
      name = kShapePolyline;
    if (!super)
      continue;
    if (VEXGeomTypeMgr* types = super->vexGeomTypeMgr(source ? sourceType : targetType, source, false))
      types->addGeomType(name, value);
  }
}

// Here the value runs to the end of the line and may hold spaces, while a geometry type's value is
// a single word. A line for the side not being read is marked but not added.
void ControlFile::readDataTypes()
{
  if (readerName == kSchemaReader)
    return;
  DovSuperDoc* super = document->parent();
  stream.rewind();
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word != kSourceDataType && word != kTargetDataType)
      continue;
    const qsizetype keywordAt = stream.wordStart();
    const QString name = stream.word();
    const QString value = stream.restOfLine();
    stream.take(keywordAt, stream.position());
    const bool source = word == kSourceDataType;
    if ((source ? !readSource : !readTarget) || !super)
      continue;
    if (VEXDataTypeMgr* types = super->vexDataTypeMgr(source ? sourceType : targetType, source))
      types->addDataTypeMapping(name, value, 1);
  }
}

// Constants belong to the engine's older mapping language; the canvas has
// nothing to show for them, but their lines are the file's own.
void ControlFile::readConstants() { readTables(kConstant, &ControlFile::readConstant); }

// Steps over the lines of one constant and returns the first word that does not belong to it, or
// an empty string at the end of the text. Nothing is stored, but the numbers of POSITION still go
// through number(), so a bad one gives a note.
QString ControlFile::readConstant()
{
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kName || word == kString) {
      stream.restOfLine();
    } else if (word == kPosition) {
      const int line = stream.lineNumberAt(stream.wordStart());
      number(stream.wordView(), line, kPosition, 2);
      number(stream.wordView(), line, kPosition, 2);
    } else {
      return word.toString();
    }
  }
  return QString();
}

// Feature types

void ControlFile::readFeatureTypes()
{
  if (!document)
    return;
  // With the schema reader the feature types are switched to dynamic reading and the definitions
  // in the file are passed over. A source of type SCHEMA gets the same switch, but its definitions
  // are read as well.
  if (readerName == kSchemaReader || sourceType == kSchema) {
    document->makeFeatureTypesToReadDynamic(sourceKeyword);
    if (sourceType != kSchema)
      return;
  }
  stream.rewind();
  // Holds the format attributes of both sides, but is passed on for source definitions only.
  // Target definitions get the empty set, so none of their fields is marked as a format attribute.
  QSet<QString> formatAttributes;
  for (const QString& name : document->recordNodeMgr()->getFormatAttributes(sourceKeyword))
    formatAttributes.insert(name);
  for (const QString& name : document->recordNodeMgr()->getFormatAttributes(targetKeyword))
    formatAttributes.insert(name);
  const auto metafile = ui::core::FormatMetafile::instance(targetType, nullptr, {});
  QString value;
  const bool cannedSchema =
      metafile && metafile->formatParameter(QStringLiteral("CANNED_SCHEMA"), value) && !value.isEmpty();
  // The variable may still hold the answer about CANNED_SCHEMA. Definitions count as used unless
  // the format says "no", in upper or lower case; a missing metafile or parameter therefore means
  // yes.
  value.clear();
  const bool usesDefinitions =
      !(metafile && metafile->formatParameter(QStringLiteral("WRITER_USES_DEF"), value)) ||
      value.compare(QStringLiteral("no"), Qt::CaseInsensitive) != 0;
  const QSet<QString> none;

  // The feature types arrive one by one: their names are indexed once and
  // the readers' lists made once, at the end.
  const DovFeatureTypeBatch batch(document);
  QString current;
  qsizetype elementAt = 0;
  // `current` holds a word that was read but not yet dealt with. The loop has to run on past the
  // end of the text while it is not empty, since the last word of the file may be the one that
  // ended a definition. When a source definition stops at TARGET_FEATURE, that word starts the
  // next definition without being read again.
  while (!stream.atEnd() || !current.isEmpty()) {
    if (current.isEmpty()) {
      const QStringView word = stream.wordView();
      if (word != kSourceFeature && word != kTargetFeature)
        continue;
      current = word.toString();
      elementAt = stream.wordStart();
    }
    const bool source = current == kSourceFeature && readSource;
    // Reached by a keyword of the side not being read and by a word that merely ended a
    // definition; both are dropped, and the search goes on behind them.
    if (!source && !(current == kTargetFeature && readTarget)) {
      current.clear();
      continue;
    }
    current = source ? readFeatureTypeDefinition(true, &formatAttributes, usesDefinitions, cannedSchema)
                     : readFeatureTypeDefinition(false, &none, usesDefinitions, cannedSchema);
    // The definition runs to the word that ended it.
    const qsizetype endAt = current.isEmpty() ? stream.position() : stream.wordStart();
    stream.take(elementAt, endAt);
    elementAt = endAt;
  }
}

// Reads until the first word it does not know and returns that word, or an empty string at the end
// of the text. NAME makes the node at once. Fields, named geometries, the definition line and the
// position are gathered in local variables and applied after the loop, so their lines may also
// come before NAME; FEAT_GEOMTYPE acts on the node directly and has no effect before it. Without a
// node nothing gathered is applied.
QString ControlFile::readFeatureTypeDefinition(bool isSource, const QSet<QString>* formatAttributes,
                                               bool writerUsesDefinitions, bool cannedSchema)
{
  struct NamedGeometry
  {
    QString name;
    QStringList types;
  };
  const QString keyword = isSource ? sourceKeyword : targetKeyword;
  const qsizetype keywordAt = stream.wordStart();
  DovRecordNode* node = nullptr;
  bool refused = false;
  QString writtenName;
  bool editable = !isSource;
  bool dynamic = false;
  double x = -1000;
  double y = 1000;
  QList<DovRecordFieldInfo> fields;
  QSet<QString> fieldNames;
  QString defLine;
  // A slot stays empty until a line names its index: growing the list to five slots for index 4
  // does not invent the geometries 0 to 3, which are skipped later.
  std::vector<std::optional<NamedGeometry>> namedGeometries;
  const tmk::ex::Encoding schemaEncoding =
      tmk::ex::Encoding::fromName(schemaNamesEncoding.toLatin1(), std::nothrow);
  const tmk::ex::Encoding documentEncoding =
      tmk::ex::Encoding::fromName(document->vexNamesEncoding().toLatin1(), std::nothrow);
  // Names are checked only when an encoding was given for them, both encodings are known, and the
  // two evaluate to different types.
  const bool mismatch = !schemaNamesEncoding.isEmpty() &&
                        schemaEncoding.type() != tmk::ex::EncodingType::Unknown &&
                        documentEncoding.type() != tmk::ex::EncodingType::Unknown &&
                        schemaEncoding.evaluate().type() != documentEncoding.evaluate().type();
  bool warned = false;
  static const QRegularExpression listIndex(QStringLiteral("\\{[0-9]+\\}"));

  auto addField = [&](const QString& name, const QString& type) {
    DovRecordFieldInfo field;
    field.name = name;
    field.type = type;
    field.userAttribute = true;
    field.isFormatAttribute = formatAttributes->contains(name);
    field.enabled = true;
    if (readSource) {
      // The members of a list attribute collapse into one field.
      field.name.replace(listIndex, QStringLiteral("{}"));
      // Compared after the indexes are taken out: "list{0}.x" and "list{1}.x" both become
      // "list{}.x", and the second is dropped.
      if (fieldNames.contains(field.name))
        return;
    }
    fieldNames.insert(field.name);
    fields << field;
  };
  auto appendDefLine = [&](const QString& name, const QString& type) {
    if (!defLine.isEmpty())
      defLine += QLatin1Char(';');
    defLine += name + QLatin1Char(',') + type;
  };

  QString ending;
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kNotEditable) {
      editable = false;
    } else if (word == kName) {
      writtenName = stream.restOfLine();
      if (mismatch)
        checkSchemaNameEncoding(writtenName, documentEncoding, keyword, warned, true);
      if (readerName == kSchemaReader) {
        if (!node)
          break;
        continue;
      }
      DovRecordNode* made =
          document->addFeatureType(writtenName, isSource, keyword, editable, DovObject::INVALID_ID);
      if (!made) {
        // A definition without its feature type ends here.
        node = nullptr;
        refused = true;
        break;
      }
      node = made;
      const QString madeKey = recordNodeKey(keyword, node->featureTypeName());
      // An index already built is kept up to date here, which spares recordNode a rebuild. As in
      // the rebuild, the first node with a name keeps its entry.
      if (recordNodesIndexed && !recordNodesByName.contains(madeKey))
        recordNodesByName.insert(madeKey, {node, node->id()});
      // The document may give the node another name than the one written. readLink falls back on
      // this table when a TARGET is not found under its written name.
      if (node->featureTypeName() != writtenName)
        modelFeatureTypeNames.insert(keyword + QLatin1Char('_') + writtenName, node->featureTypeName());
    } else if (word == kFeatGeomType) {
      QString geometry = stream.restOfLine();
      if (geometry.compare(kShapeArc, Qt::CaseInsensitive) == 0)
        geometry = kShapePolyline;
      if (node) {
        node->clearGeometry(false);
        node->setGeomString(QString(), geometry);
      }
    } else if (word == kCollapsed) {
    } else if (word == kPosition) {
      const int line = stream.lineNumberAt(stream.wordStart());
      x = number(stream.wordView(), line, kPosition, 2);
      y = number(stream.wordView(), line, kPosition, 2);
    } else if (word == kAttribute) {
      const QString type = stream.word();
      const QString name = stream.restOfLine();
      if (mismatch)
        checkSchemaNameEncoding(name, documentEncoding, keyword, warned, false);
      // A type with the prefix is not a field but a definition-line parameter: the name Size with
      // type "DEF_PARAM:5" adds "Size,5", and Width with "DEF_PARAM:7" after it makes the text
      // "Size,5;Width,7".
      if (type.startsWith(kDefParamPrefix))
        appendDefLine(name, type.mid(kDefParamPrefix.size()));
      else
        addField(name, type);
    } else if (word == kAttributeEx) {
      const QStringList parts = ui::core::sdfStringToList(stream.restOfLine(), QLatin1Char(','));
      if (parts.size() != 2)
        continue;
      const QString& type = parts.at(0);
      const QString& name = parts.at(1);
      if (name.startsWith(kNamedGeomPrefix)) {
        // The name tells which part of a geometry the line gives, and the type column holds the
        // value. "vex_named_geom{0}.types{1}" has its first closing brace at 16, so the index is 0
        // and the tail ".types{1}"; the tail's brace is its last character and "1" is a number, so
        // the value joins the types of geometry 0. The number inside the types braces is only
        // checked: types keep the order of their lines until they are sorted below.
        const qsizetype close = name.indexOf(QLatin1Char('}'), kNamedGeomPrefix.size());
        if (close < 0)
          continue;
        bool ok = false;
        const int index = name.mid(kNamedGeomPrefix.size(), close - kNamedGeomPrefix.size()).toInt(&ok, 10);
        // A huge index would only grow the list; no file names that many.
        if (!ok || index < 0 || index > 100000)
          continue;
        if (namedGeometries.size() <= size_t(index))
          namedGeometries.resize(size_t(index) + 1);
        if (!namedGeometries[size_t(index)])
          namedGeometries[size_t(index)] = NamedGeometry{};
        const QString tail = name.mid(close + 1);
        if (tail == QLatin1String(".name")) {
          namedGeometries[size_t(index)]->name = type;
        } else if (tail.startsWith(QLatin1String(".types{"))) {
          const qsizetype inner = tail.indexOf(QLatin1Char('}'), 7);
          bool valid = false;
          if (inner == tail.size() - 1)
            tail.mid(7, inner - 7).toInt(&valid, 10);
          if (valid)
            namedGeometries[size_t(index)]->types << type;
        }
        continue;
      }
      if (mismatch)
        checkSchemaNameEncoding(name, documentEncoding, keyword, warned, false);
      if (type.startsWith(kDefParamPrefix))
        appendDefLine(name, ui::core::vexParsableTextEncode(type.mid(kDefParamPrefix.size())));
      else
        addField(name, AttributeType::convertEncodingType(type, 0, 1));
    } else if (word == kDynamicWord) {
      if (stream.restOfLine().contains(QLatin1String("yes"), Qt::CaseInsensitive))
        dynamic = true;
    } else if (word == kAliases && isSource) {
      const QString aliases = stream.restOfLine();
      if (DatasetMgr* dataset = document->datasetMgr(keyword))
        dataset->setParameterValue(QStringLiteral("FEATURE_TYPES"), aliases, true);
    } else {
      // This word was the last one read through wordView, so wordStart still points at it, and the
      // caller can end the element's marked text just before it.
      ending = word.toString();
      break;
    }
  }

  if (!node) {
    if (readerName != kSchemaReader)
      noteIncomplete(
          keywordAt,
          refused ? tr("the feature type \"%1\" could not be made, so it was not read.").arg(writtenName)
                  : tr("the feature type definition has no NAME, so it was not read."));
    return ending;
  }
  bool anyNamedGeometry = false;
  for (const auto& entry : namedGeometries)
    anyNamedGeometry = anyNamedGeometry || entry.has_value();
  // Named geometries replace what FEAT_GEOMTYPE set. Each is passed on as its sorted types joined
  // by spaces, so "b" and "a" become "a b"; one with a name but no types sets nothing.
  if (anyNamedGeometry) {
    node->clearGeometry(false);
    for (const auto& entry : namedGeometries) {
      if (!entry)
        continue;
      QStringList types = entry->types;
      for (QString& type : types)
        if (type.compare(kShapeArc, Qt::CaseInsensitive) == 0)
          type = kShapePolyline;
      types.sort(Qt::CaseSensitive);
      if (!types.isEmpty())
        node->setGeomString(entry->name, types.join(QLatin1Char(' ')));
    }
  }
  // A dynamic target written as DYNAMIC that got another name from the document is named back, so
  // links can find it as written. The lookup by name is dropped, since it holds the node under its
  // former name.
  if (!isSource && dynamic && writtenName == kDynamicWord && node->featureTypeName() != kDynamicWord) {
    document->recordNodeMgr()->renameNode(node, kDynamicWord, false, false);
    forgetRecordNodes();
  }
  node->addFieldsBulk(fields);
  node->editable = editable;
  const QHash<QString, QString>& defaults = isSource ? sourceDefLineDefaults : targetDefLineDefaults;
  for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
    QString parameterValue = it.value();
    // Uses the node's name in the document, and so comes after the renaming above: for "Roads", a
    // default "%FEATURETYPE%_t" becomes "Roads_t".
    parameterValue.replace(QStringLiteral("%FEATURETYPE%"), node->featureTypeName());
    node->setDeflineParm(it.key(), parameterValue);
  }
  node->setNonGuiDeflineParm(defLine);
  node->setCollapsed(true);
  // Without a POSITION the node is not moved; the flag carries this out to the caller of read.
  if (isUnpositioned(x, y))
    hasUnpositionedFeatureType = true;
  else
    node->setPosition(QPointF(x, y));
  if (dynamic) {
    node->dynamicSchema = true;
    node->dynamicMode = 2;
    if (isSource) {
      node->setMergeFeatureTypes(true);
      node->setMergeFilter(QStringLiteral("*"));
    } else {
      // The schema of a dynamic target refers to the file's reader, so sourceKeyword must already
      // have been set by readHeaderKeywords.
      node->schemaSources = QStringList{sourceKeyword};
      node->dynamicSchemaSecond = true;
      node->setAttributeDefinition(2);
    }
  } else if (!isSource && !cannedSchema && writerUsesDefinitions) {
    node->setAttributeDefinition(0);
  }
  return ending;
}

// Transformers

// Reads every table that starts with `keyword`, each with `readTable`, which
// returns the word it stopped at: the next table of the same kind, read at
// once, or anything else, after which the search for the keyword goes on.
void ControlFile::readTables(const QString& keyword, QString (ControlFile::*readTable)())
{
  stream.rewind();
  QString current;
  qsizetype elementAt = 0;
  // Runs on past the end of the text for a word still held in `current`. With "LINK a LINK b", the
  // first table returns the second LINK, which is read as the next table at once; searching on
  // instead would miss it, as the stream is already behind it.
  while (!stream.atEnd() || !current.isEmpty()) {
    if (current.isEmpty()) {
      if (stream.wordView() != keyword)
        continue;
      current = keyword;
      elementAt = stream.wordStart();
    }
    if (current != keyword) {
      current.clear();
      continue;
    }
    current = (this->*readTable)();
    // The element runs to the word that ended it.
    const qsizetype endAt = current.isEmpty() ? stream.position() : stream.wordStart();
    // The marked text stops before the ending word, which belongs to whatever follows. If no pass
    // claims that word, it stays unmarked and noteUntakenLines can name it.
    stream.take(elementAt, endAt);
    elementAt = endAt;
  }
}

void ControlFile::readTransformers() { readTables(kTransformer, &ControlFile::readTransformerBlock); }

// Null for a null node as well as for an index below 0 or past the last feature type, so callers
// need only test the result.
DovFeatureType* ControlFile::transformerFeatureType(DovTransformerNode* node, int index) const
{
  const QList<DovFeatureType*> featureTypes = node ? node->allFeatureTypes() : QList<DovFeatureType*>();
  return index >= 0 && index < featureTypes.size() ? featureTypes.at(index) : nullptr;
}

// TYPE makes the transformer at once, and a type that cannot be made ends the load. ATTRIBUTE
// lines and the position are only gathered and are applied when the block ends, so they may stand
// before TYPE.
QString ControlFile::readTransformerBlock()
{
  const qsizetype keywordAt = stream.wordStart();
  QString identifier;
  DovTransformerNode* node = nullptr;
  double x = 0;
  double y = 0;
  std::map<int, QList<ServiceAttrInfo>> attributeGroups;
  // A line that needs the transformer before its TYPE line has nothing to
  // act on: the identifier is kept for the registration, the rest dropped.
  QString ending;
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kIdentifier) {
      identifier = stream.restOfLine();
      if (node)
        node->setName(identifier);
    } else if (word == kType) {
      const QString typeName = stream.restOfLine();
      node = document->addTransformer(typeName, 0, false, false, DovObject::INVALID_ID);
      if (!node)
        fail(tr("Error: Transformer of type \"%1\" is specified in this file,\nbut is not defined on your "
                "system")
                 .arg(typeName));
      node->setParmsEdited(true);
      // IDENTIFIER may come before or after TYPE; whichever line is second sets the name.
      if (!identifier.isEmpty())
        node->setName(identifier);
    } else if (word == kPosition) {
      const int line = stream.lineNumberAt(stream.wordStart());
      x = number(stream.wordView(), line, kPosition, 2);
      y = number(stream.wordView(), line, kPosition, 2);
    } else if (word == kAttribute) {
      ServiceAttrInfo info;
      info.name = stream.word();
      // The number after the name is the index of the feature type that gets the attribute.
      // toNumber leaves no note, so a word that is no number puts the attribute into group 0.
      attributeGroups[toNumber(stream.wordView())] << info;
    } else if (word == kUserAttribute) {
      const QString name = stream.word();
      const int index = toNumber(stream.wordView());
      if (DovFeatureType* featureType = transformerFeatureType(node, index)) {
        vxw::AttributeDef def;
        def.name = name;
        def.type = ui::core::Core::kDefaultAttributeType;
        if (DovAttribute* attribute = featureType->addAttribute(def, false, -1, DovObject::INVALID_ID))
          attribute->setSourceType(1);
      }
    } else if (word == kParameter) {
      const QString name = stream.word();
      QString value = stream.restOfLine();
      // An empty value needs a word of its own: with nothing behind the name, restOfLine would go
      // on to the next line and return that as the value.
      if (value == kBlank)
        value.clear();
      if (node)
        node->setParameterValue(name, value, true);
    } else if (word == kCollapsed) {
      stream.wordView();
    } else {
      ending = word.toString();
      break;
    }
  }
  if (!node) {
    noteIncomplete(keywordAt,
                   identifier.isEmpty()
                       ? tr("the transformer has no TYPE, so it was not read.")
                       : tr("the transformer \"%1\" has no TYPE, so it was not read.").arg(identifier));
    return ending;
  }
  // A group whose index the transformer has no feature type for is left out.
  for (const auto& [index, attributes] : attributeGroups)
    if (DovFeatureType* featureType = transformerFeatureType(node, index))
      featureType->addBulkAttributes(attributes);
  // The last transformer with an identifier takes the entry. An earlier one with the same
  // identifier stays in the document, but links and notes can no longer reach it by name.
  transformersByIdentifier[identifier] = node;
  node->setPosition(QPointF(x, y));
  return ending;
}

// Links and comments

DovRecordNode* ControlFile::recordNode(const QString& keyword, const QString& name)
{
  const QString key = recordNodeKey(keyword, name);
  // The id is looked up before the pointer is used: for a deleted node the lookup does not give
  // that node, and the test stops before reading through the old pointer. Keyword and name are
  // compared too, since a node may have been renamed after it was indexed.
  auto valid = [&](DovRecordNode* node, quint64 id) {
    return document->objectWithID(id) == node && node->keyword() == keyword &&
           node->featureTypeName() == name;
  };
  // The first try uses the index as it is. A valid entry is returned, and a name missing from a
  // complete index is answered with null at once, so unknown names cost no rebuild. An incomplete
  // index or an outdated entry leads to a rebuild from the document's nodes, and the second try
  // searches that.
  for (int pass = 0; pass < 2; ++pass) {
    const auto found = recordNodesByName.constFind(key);
    if (found != recordNodesByName.constEnd() && valid(found->first, found->second))
      return found->first;
    if (recordNodesIndexed && found == recordNodesByName.constEnd())
      return nullptr;
    recordNodesByName.clear();
    for (DovRecordNode* node : document->recordNodes()) {
      const QString nodeKey = recordNodeKey(node->keyword(), node->featureTypeName());
      if (!recordNodesByName.contains(nodeKey))
        recordNodesByName.insert(nodeKey, {node, node->id()});
    }
    recordNodesIndexed = true;
  }
  return nullptr;
}

DovTransformerNode* ControlFile::transformer(const QString& identifier) const
{
  const auto found = transformersByIdentifier.find(identifier);
  return found == transformersByIdentifier.end() ? nullptr : found->second;
}

void ControlFile::makeFeatureLink(DovFeatPort* from, DovFeatPort* to, const QString& fromText,
                                  const QString& toText)
{
  // The model refuses a link that would close a loop or repeat one; a file
  // that asks for one is not a workspace that can run.
  if (!document->addFeatureLink(from, to, DovObject::INVALID_ID, true, -1, true))
    fail(tr("Workspace Generation Error!\nThe connection from %1 to %2 cannot be made: it would close a "
            "loop or repeat a connection.")
             .arg(fromText, toText));
}

// An attribute that either feature type lacks is passed over without a note, while a missing
// feature type ends the load in the callers. The link is made between ports, so an attribute that
// has none is exposed first to get one.
void ControlFile::linkAttributes(DovRecordNode* source, DovRecordNode* target, const QString& sourceName,
                                 const QString& targetName)
{
  DovFeatureType* from = source->featureType();
  DovFeatureType* to = target->featureType();
  DovAttribute* fromAttribute = from ? from->attribute(sourceName) : nullptr;
  DovAttribute* toAttribute = to ? to->attribute(targetName) : nullptr;
  if (!fromAttribute || !toAttribute)
    return;
  if (!fromAttribute->port())
    fromAttribute->setExposed(true);
  if (!toAttribute->port())
    toAttribute->setExposed(true);
  document->addAttributeLink(fromAttribute->port(), toAttribute->port());
}

void ControlFile::readLinks() { readTables(kLink, &ControlFile::readLink); }

// The TARGET line does the work: it looks up both ends and makes the feature link, so SOURCE has
// to come before it, and the attribute lines after it. If either end is missing, needEnds throws,
// so the branches behind it can use both pointers untested. Returns the word that ended the link.
QString ControlFile::readLink()
{
  const qsizetype keywordAt = stream.wordStart();
  bool made = false;
  QString sourceName;
  QString targetName;
  DovRecordNode* source = nullptr;
  DovRecordNode* target = nullptr;
  QString ending;
  auto needEnds = [&] {
    if (!source || !target)
      fail(tr("File Error!\n%1 specified before %2 and %3").arg(kAttrLink, kSource, kTarget));
  };
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kSource) {
      sourceName = stream.restOfLine();
    } else if (word == kTarget) {
      targetName = stream.restOfLine();
      source = recordNode(sourceKeyword, sourceName);
      target = recordNode(targetKeyword, targetName);
      if (!target) {
        // The key has the same form as in readFeatureTypeDefinition. If "Roads" of writer W was
        // named "Roads1" by the document, the entry "W_Roads" leads to "Roads1", and the lookup is
        // repeated with that name.
        const QString key = targetKeyword + QLatin1Char('_') + targetName;
        const auto renamed = modelFeatureTypeNames.constFind(key);
        if (renamed != modelFeatureTypeNames.constEnd())
          target = recordNode(targetKeyword, renamed.value());
      }
      if (!source)
        fail(tr("Workspace Generation Error!\nFeature type name '%1' not found.").arg(sourceName));
      if (!target)
        fail(tr("Workspace Generation Error!\nFeature type name '%1' not found.").arg(targetName));
      const QList<DovFeatPort*> outputs = source->outputs();
      const QList<DovFeatPort*> inputs = target->inputs();
      if (outputs.isEmpty() || inputs.isEmpty())
        fail(tr("Workspace Generation Error!\nFeature type name '%1' not found.")
                 .arg(outputs.isEmpty() ? sourceName : targetName));
      makeFeatureLink(outputs.first(), inputs.first(), sourceName, targetName);
      made = true;
    } else if (word == kAttrLink) {
      needEnds();
      const QString line = stream.restOfLine();
      const QStringList tokens = tokenize(line);
      if (tokens.size() != 2)
        fail(tr("File Error!\n%1 has invalid attributes: %2\n").arg(kAttrLink, line));
      linkAttributes(source, target, tokens.at(0), tokens.at(1));
    } else if (word == kAttrLinkEx) {
      needEnds();
      const QStringList parts = ui::core::sdfStringToList(stream.restOfLine(), QLatin1Char(','));
      // A line that does not split into two names is passed over here, while a wrong count in the
      // older ATTR_LINK form ends the load.
      if (parts.size() == 2)
        linkAttributes(source, target, parts.at(0), parts.at(1));
    } else {
      ending = word.toString();
      break;
    }
  }
  // Only a block without a TARGET line gets this far unmade, as the other failures have thrown.
  if (!made)
    noteIncomplete(keywordAt,
                   sourceName.isEmpty()
                       ? tr("the connection has no TARGET, so it was not read.")
                       : tr("the connection from \"%1\" has no TARGET, so it was not read.").arg(sourceName));
  return ending;
}

void ControlFile::readGenericFeatureLinks()
{
  readTables(kGenericFeatLink, &ControlFile::readGenericFeatureLink);
}

// Collects both ends before linking, so source and target may come in either order, and a repeated
// line for one end replaces the earlier one. fromText and toText serve only the message of a
// refused connection. An end still missing when the block is over ends the load.
QString ControlFile::readGenericFeatureLink()
{
  DovFeatPort* from = nullptr;
  DovFeatPort* to = nullptr;
  QString fromText;
  QString toText;
  QString ending;
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kSourceRecnod || word == kTargetRecnod) {
      const bool source = word == kSourceRecnod;
      const QString name = stream.restOfLine();
      DovRecordNode* node = recordNode(source ? sourceKeyword : targetKeyword, name);
      const QList<DovFeatPort*> ports =
          node ? (source ? node->outputs() : node->inputs()) : QList<DovFeatPort*>();
      // Covers both a name without a node and a node without ports on the wanted side. A record
      // node is connected through its first port.
      if (ports.isEmpty())
        fail(tr("Error: %1, cannot find given node %2").arg(word, name));
      (source ? from : to) = ports.first();
      (source ? fromText : toText) = name;
    } else if (word == kSourceTransformer || word == kTargetTransformer) {
      const bool source = word == kSourceTransformer;
      const int line = stream.lineNumberAt(stream.wordStart());
      // A word that is no number is noted and read as 0, which picks the first port; a number
      // outside the ports ends the load below.
      const int index = number(stream.wordView(), line, word.toString(), 1);
      const QString identifier = stream.restOfLine();
      DovTransformerNode* node = transformer(identifier);
      if (!node)
        fail(tr("Error: %1, cannot find given node %2").arg(word, identifier));
      const QList<DovFeatPort*> ports = source ? node->outputs() : node->inputs();
      if (index < 0 || index >= ports.size())
        fail(tr("Error: %1, invalid port index on transformer %2").arg(word, identifier));
      (source ? from : to) = ports.at(index);
      (source ? fromText : toText) = identifier;
    } else {
      ending = word.toString();
      break;
    }
  }
  if (!from)
    fail(tr("Error: GENERIC_FEAT_LINK, no source port specified"));
  if (!to)
    fail(tr("Error: GENERIC_FEAT_LINK, no target port specified"));
  makeFeatureLink(from, to, fromText, toText);
  return ending;
}

void ControlFile::readGenericAttributeLinks()
{
  readTables(kGenericAttLink, &ControlFile::readGenericAttributeLink);
}

// Gathers two attributes, or a constant and a target attribute, and decides what to do with them
// only after the last line, so their order does not matter.
QString ControlFile::readGenericAttributeLink()
{
  DovAttribute* from = nullptr;
  DovAttribute* to = nullptr;
  QString constant;
  QString ending;
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kSourceField || word == kTargetField) {
      const bool source = word == kSourceField;
      const QString attributeName = stream.word();
      const QString nodeName = stream.restOfLine();
      DovRecordNode* node = recordNode(source ? sourceKeyword : targetKeyword, nodeName);
      if (!node)
        fail(source ? tr("Error: SOURCE_FIELD, cannot find given node %1").arg(nodeName)
                    : tr("Error: Cannot find node with given name %1").arg(nodeName));
      DovAttribute* attribute = node->featureType() ? node->featureType()->attribute(attributeName) : nullptr;
      if (!attribute)
        fail(source ? tr("Error: SOURCE_FIELD, cannot find given field %1").arg(attributeName)
                    : tr("Error: Cannot find field with given name %1").arg(attributeName));
      (source ? from : to) = attribute;
    } else if (word == kSourceConst) {
      constant = stream.restOfLine();
    } else if (word == kSourceTransformer || word == kTargetTransformer) {
      const bool source = word == kSourceTransformer;
      const int portIndex = toNumber(stream.wordView());
      const int attributeIndex = toNumber(stream.wordView());
      const QString identifier = source ? stream.word() : stream.restOfLine();
      DovTransformerNode* node = transformer(identifier);
      if (!node)
        fail(tr("Error: %1, invalid transformer name: %2").arg(word, identifier));
      // The first number picks the feature type and the second an attribute in it: "1 0" is the
      // first attribute of the second feature type. A port index out of range gives an empty list,
      // so the check below refuses it together with a wrong attribute index.
      DovFeatureType* featureType = transformerFeatureType(node, portIndex);
      const QList<DovAttribute*> attributes =
          featureType ? featureType->attributes() : QList<DovAttribute*>();
      if (attributeIndex < 0 || attributeIndex >= attributes.size())
        fail(tr("Error: %1, invalid port index on transformer %2").arg(word, identifier));
      (source ? from : to) = attributes.at(attributeIndex);
    } else {
      ending = word.toString();
      break;
    }
  }
  // Two attributes are linked, and a constant given as well is then ignored. With a source
  // attribute alone, the target is missing. Without one, a constant that is not empty becomes the
  // target's value, and an empty one counts as no source at all. Each remaining combination ends
  // the load.
  if (from && to) {
    if (!from->port())
      from->setExposed(true);
    if (!to->port())
      to->setExposed(true);
    document->addAttributeLink(from->port(), to->port());
  } else if (from) {
    fail(tr("Error: GENERIC_ATT_LINK, no target port given"));
  } else if (constant.isEmpty()) {
    fail(tr("Error: GENERIC_ATT_LINK, no source port given"));
  } else if (to) {
    to->setValue(constant);
  } else {
    fail(tr("Error: GENERIC_ATT_LINK, no target port given"));
  }
  return ending;
}

void ControlFile::readComments() { readTables(kComment, &ControlFile::readComment); }

// Anchors are looked up while the block is read, so feature types and transformers must be
// complete by then. Of several anchor lines, the last one that finds its node counts.
QString ControlFile::readComment()
{
  const qsizetype keywordAt = stream.wordStart();
  QString text;
  DovObjectID anchor = DovObject::INVALID_ID;
  double x = -1000;
  double y = 1000;
  QString ending;
  while (!stream.atEnd()) {
    const QStringView word = stream.wordView();
    if (word == kString) {
      text = stream.restOfLine();
    } else if (word == kPosition) {
      const int line = stream.lineNumberAt(stream.wordStart());
      x = number(stream.wordView(), line, kPosition, 2);
      y = number(stream.wordView(), line, kPosition, 2);
    } else if (word == kAnchoredSourceFeature || word == kAnchoredTargetFeature) {
      const QString name = stream.word();
      if (DovRecordNode* node =
              recordNode(word == kAnchoredSourceFeature ? sourceKeyword : targetKeyword, name))
        anchor = node->id();
    } else if (word == kAnchoredXform) {
      // An identifier no transformer carries leaves the comment free.
      if (DovTransformerNode* node = transformer(stream.restOfLine()))
        anchor = node->id();
    } else if (word == kAnchoredConst) {
      // Only steps over the word behind the keyword, which would otherwise be taken as the end of
      // the note.
      stream.wordView();
    } else {
      ending = word.toString();
      break;
    }
  }
  if (isUnpositioned(x, y)) {
    noteIncomplete(keywordAt, tr("the note \"%1\" has no POSITION, so it was not read.").arg(text));
    return ending;
  }
  DovCommentNode* comment = document->addComment(QString(), DovObject::INVALID_ID, QUuid());
  if (!comment)
    return ending;
  comment->attach(anchor);
  // Bars stand for line breaks, and those at the end are dropped: "a|b|" becomes two lines, a and
  // b, with no empty line after them.
  text.replace(QLatin1Char('|'), QLatin1Char('\n'));
  while (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  comment->setName(plainToHtml(text));
  comment->setPosition(QPointF(x, y));
  comment->setSize(QSizeF(-1, -1), true);
  if (anchor != DovObject::INVALID_ID)
    comment->setWordWrap(false);
  return ending;
}

// Target definitions and the names encoding

void ControlFile::importTargetFeatureTypes()
{
  // Replaces the target feature types by the result of an import that uses the format and dataset
  // text of the first writer. Without a writer it returns before anything is deleted.
  const QStringList writers = document->writers();
  if (writers.isEmpty())
    return;
  const QString keyword = writers.first();
  // The imported definitions replace those of every writer, so the file's
  // own go first, whatever the import then finds.
  const QList<DovRecordNode*> doomed = document->recordNodeMgr()->getList(false);
  for (DovRecordNode* node : doomed)
    delete node;
  // The lookup still holds pointers to the nodes just deleted, so it is dropped before anything
  // can ask it for a name.
  forgetRecordNodes();
  DatasetMgr* dataset = document->datasetMgr(keyword);
  const QString datasetText =
      dataset ? dataset->parameterValue(document->keywordDatasetMacro(keyword), 2) : QString();
  DovImportFeatureTypesAction import(false, true, nullptr);
  // The read fills its own document, not necessarily the open one.
  import.targetDocument = document;
  import.setImportSource(document->keywordFormat(keyword), datasetText, keyword);
  import.onTriggered();
  // Dropped once more, since the import may have added nodes that an index built in the meantime
  // does not hold.
  forgetRecordNodes();
  if (import.imported)
    hasUnpositionedFeatureType = true;
}

// Asks at most once per feature type definition, because `warned` lives there. A name that fits
// the encoding, or a user who chooses to ignore the mismatch, lets the read go on. Otherwise all
// that this dataset has added is taken out of the document, and the load ends as declined by the
// user.
void ControlFile::checkSchemaNameEncoding(const QString& name, const tmk::ex::Encoding& encoding,
                                          const QString& datasetKeyword, bool& warned, bool askFlag)
{
  if (warned)
    return;
  if (ui::core::validateEncoding(name, encoding))
    return;
  warned = true;
  if (ui::prompter::ignoreEncodingMismatchWarning(encoding, name, askFlag, nullptr))
    return;
  m_declined = true;
  // The nodes go first, then the lookup that points to them, and the dataset they belong to last.
  const QList<DovRecordNode*> doomed = document->recordNodeMgr()->getList(datasetKeyword);
  for (DovRecordNode* node : doomed)
    delete node;
  forgetRecordNodes();
  document->removeDatasetWithKeyword(datasetKeyword, false);
  throw WorkspaceLoaderException(
      tr("Load operation aborted by user because of mismatch between schema names encoding."), true, true);
}
