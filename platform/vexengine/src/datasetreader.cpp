/*
 * Reads features from CSV, Feature JSON, SQLite, line files and feature stores behind one
 * interface. open() checks the settings and the path, then hands over to the format's own opener,
 * which fills schemas_; select() picks a feature type, or all of them for an empty name, and
 * rewinds; next() then gives one feature a call. CSV goes through CsvRecordReader after a full
 * scan that settles the column types, Feature JSON and SQLite through GDAL, the rest line by line
 * from file_. Settings must be in place before open(), and false from next() with an empty error
 * means the end.
 */
#include "vexengine/datasetreader.h"

#include "vexengine/decimaltext.h"
#include "vexengine/utf8text.h"

#include "csvrecordreader.h"
#include "uniquenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cpl_error.h>
#include <cpl_http.h>
#include <cstring>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <unistd.h>

namespace {

// The first folder on the way to path (path itself when it is one) that
// this user may not enter; "" when there is none.
QString unenterableFolder(const QString& path, bool withPath)
{
  const QStringList parts =
      QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString folder;
  // The last part is tested only when path is itself a folder: for /data/in/a.csv the loop tests
  // /data and /data/in. Only EACCES counts, so a folder that does not exist passes here and is
  // reported by open() as a missing file.
  for (int i = 0; i < parts.size() - (withPath ? 0 : 1); ++i) {
    folder += QLatin1Char('/') + parts.at(i);
    if (access(QFile::encodeName(folder).constData(), X_OK) != 0 && errno == EACCES)
      return folder;
  }
  return QString();
}

// Null means that GDAL does not read the format. open() sends CSV to openCsv() before it asks
// here, so for CSV the name only serves canRead().
const char* ogrDriver(const QString& format)
{
  if (format == QLatin1String("CSV"))
    return "CSV";
  if (format == QLatin1String("FEATJSON"))
    return "GeoJSON";
  if (format == QLatin1String("SQLITE3"))
    return "SQLite";
  return nullptr;
}

// Types without a case of their own, such as times and lists, are declared as text. GDAL gives
// width 0 for a field without a limit, which becomes 200 here.
QString typeOf(const OGRFieldDefn* field)
{
  switch (field->GetType()) {
  case OFTInteger:
    return field->GetSubType() == OFSTBoolean ? QStringLiteral("vex_boolean") : QStringLiteral("vex_int32");
  case OFTInteger64:
    return QStringLiteral("vex_int64");
  case OFTReal:
    return QStringLiteral("vex_real64");
  case OFTDate:
    return QStringLiteral("vex_date");
  case OFTBinary:
    return QStringLiteral("vex_buffer");
  default:
    return field->GetWidth() > 0 ? QStringLiteral("vex_varchar(%1)").arg(field->GetWidth())
                                 : QStringLiteral("vex_varchar(200)");
  }
}

// A Feature JSON list as the file holds it, not GDAL's "(1:...)" text.
QJsonArray listOf(const OGRFeature& feature, int i)
{
  QJsonArray list;
  int count = 0;
  switch (feature.GetFieldDefnRef(i)->GetType()) {
  case OFTIntegerList: {
    const int* values = feature.GetFieldAsIntegerList(i, &count);
    // GDAL keeps booleans as integers with a subtype; without this test a JSON list [true,false]
    // would come out as [1,0].
    const bool booleans = feature.GetFieldDefnRef(i)->GetSubType() == OFSTBoolean;
    for (int n = 0; n < count; ++n)
      list.append(booleans ? QJsonValue(values[n] != 0) : QJsonValue(values[n]));
    break;
  }
  case OFTInteger64List: {
    const GIntBig* values = feature.GetFieldAsInteger64List(i, &count);
    for (int n = 0; n < count; ++n)
      list.append(qint64(values[n]));
    break;
  }
  case OFTRealList: {
    const double* values = feature.GetFieldAsDoubleList(i, &count);
    for (int n = 0; n < count; ++n)
      list.append(values[n]);
    break;
  }
  default:
    for (char** text = feature.GetFieldAsStringList(i); text && *text; ++text)
      list.append(utf8Text(*text));
  }
  return list;
}

// GDAL keeps its last message until it is reset, so callers run CPLErrorReset() before the
// operation; otherwise the text of an earlier failure could be reported for this one.
QString lastOgrError(const char* fallback)
{
  const char* message = CPLGetLastErrorMsg();
  return message && *message ? QString::fromUtf8(message) : QString::fromLatin1(fallback);
}

// A text format's file that holds bytes no text holds is not of that format,
// whatever a lenient driver makes of it.
bool looksLikeText(const QString& path, QString* reason)
{
  QFile file(path);
  // A file that cannot be opened passes: the reader that opens it next reports the real cause.
  if (!file.open(QIODevice::ReadOnly))
    return true;
  const QByteArray head = file.read(64 * 1024);
  if (head.contains('\0')) {
    *reason = QStringLiteral("the file holds binary data, not text");
    return false;
  }
  QByteArray probe = head;
  // A multi-byte character cut by the probe's end is not a fault.
  while (!probe.isEmpty() && (uchar(probe.back()) & 0x80))
    probe.chop(1);
  // Decoding puts U+FFFD in place of bytes that are not UTF-8. The same character may also stand
  // in the file itself, as the bytes EF BF BD, so a head that holds those bytes is let through.
  if (QString::fromUtf8(probe).contains(QChar::ReplacementCharacter) && !probe.contains("\xEF\xBF\xBD")) {
    *reason = QStringLiteral("the file is not UTF-8 text");
    return false;
  }
  return true;
}

// What the values of a CSV column are converted to: scanCsv() sets it from the values or from a
// declared type, and nextCsv() converts by it.
enum CsvKind
{
  TextKind,
  Int32Kind,
  Int64Kind,
  RealKind
};

// An empty range is no number, so a lone "-" or an "e" without digits after it fails here.
bool isDigits(const char* p, const char* end)
{
  if (p == end)
    return false;
  for (; p < end; ++p)
    if (*p < '0' || *p > '9')
      return false;
  return true;
}

// An integer as written: no sign but "-", no leading zero, within 64 bits.
bool exactInteger(const QByteArray& v, qlonglong* out)
{
  const char* p = v.constData();
  const char* end = p + v.size();
  if (p < end && *p == '-')
    ++p;
  // "007" and "-0" are refused because a number would not give their text back: they would be
  // written as 7 and 0. "+5" fails as well, since only "-" is skipped above.
  if (!isDigits(p, end) || (*p == '0' && end - p > 1) || v == "-0")
    return false;
  // The largest value of 18 digits is 10^18 - 1, below the limit of about 9.22 x 10^18, so this
  // loop cannot overflow. Longer texts go to from_chars, which reports a value out of range.
  if (end - p <= 18) { // within 64 bits whatever the digits
    qlonglong n = 0;
    for (const char* d = p; d < end; ++d)
      n = n * 10 + (*d - '0');
    *out = *v.constData() == '-' ? -n : n;
    return true;
  }
  const auto read = std::from_chars(v.constData(), end, *out);
  return read.ec == std::errc() && read.ptr == end;
}

// A number in JSON's form (no leading zero, digits on both sides of a
// point) whose double is the very decimal the text writes, in whatever
// form: "40.70" is 40.7, "-0.50" -0.5, "1e3" 1000; 2^53 + 1 and
// "3.14159265358979323846" are not the decimals of their doubles.
bool sameDecimal(const QByteArray& v, double* value)
{
  // exactReal() has checked the text's form before it calls this, so the loops below meet only
  // digits, one point and one exponent. Called with other text, they would take any character for
  // a digit.
  const char* p = v.constData();
  const char* end = p + v.size();
  if (p < end && *p == '-')
    ++p;
  if (p == end || *p < '0' || *p > '9' || (*p == '0' && p + 1 < end && p[1] >= '0' && p[1] <= '9'))
    return false;
  double scratch = 0;
  double* out = value ? value : &scratch;
  // Fails for numbers too large for a double and for those too small to be told from zero, so
  // "1e999" is no real and stays text.
  const auto read = std::from_chars(v.constData(), end, *out);
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(*out))
    return false;
  // Both as 0.D x 10^E, D without zeros at either end.
  constexpr int kDigits = 40;
  char digits[kDigits];
  int count = 0;
  int placed = 0; // D's digits written so far, its zeros after the last other digit included
  long long point = 0;
  bool fraction = false;
  bool significant = false;
  // For "40.70" this gives the digits 407 and point 2, that is 0.407 x 10^2: the 0 between 4 and 7
  // counts once the 7 follows it, the last 0 never does. For "0.05" the zero after the point
  // lowers point to -1, giving 0.5 x 10^-1.
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      fraction = true;
      continue;
    }
    if (!significant && *p == '0') {
      if (fraction)
        --point;
      continue;
    }
    // Counted before the test for a full buffer, so that a whole number with more than 40 digits,
    // zeros at its end, still gets its right size.
    if (!fraction)
      ++point;
    significant = true;
    if (placed >= kDigits) {
      if (*p != '0')
        return false; // more digits than any double's shortest form has
      continue;
    }
    digits[placed++] = *p;
    if (*p != '0')
      count = placed;
  }
  if (!significant)
    return true; // a zero is every zero's decimal
  long long exponent = 0;
  if (p < end) {
    ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-'))
      ++p;
    // The bound keeps the sum far within long long, however many digits the exponent has.
    for (; p < end && exponent < 1000000; ++p)
      exponent = exponent * 10 + (*p - '0');
    if (negative)
      exponent = -exponent;
  }
  char shortest[32];
  const auto made = std::to_chars(shortest, shortest + sizeof shortest, *out, std::chars_format::scientific);
  const char* q = shortest;
  if (*q == '-')
    ++q;
  char own[20];
  int ownCount = 0;
  for (; q < made.ptr && *q != 'e'; ++q)
    if (*q != '.')
      own[ownCount++] = *q;
  while (ownCount > 1 && own[ownCount - 1] == '0')
    --ownCount;
  int shortestExponent = 0;
  // from_chars takes a "-" but no "+", so the plus sign that to_chars writes is stepped over.
  if (q < made.ptr && *q == 'e')
    std::from_chars(q + 1 + (q[1] == '+' ? 1 : 0), made.ptr, shortestExponent);
  // Scientific form has one digit before the point and 0.D has none, hence the 1. For 40.7 the
  // shortest form is 4.07e+01: digits 407, exponent 1 + 1 = 2, the same as "40.70" gave above.
  const long long ownExponent = shortestExponent + 1;
  return ownCount == count && std::memcmp(own, digits, size_t(count)) == 0 && ownExponent == point + exponent;
}

// A real as written: a decimal number whose double is the decimal it
// writes, in its shortest form ("2.02") or another ("40.70"). With value
// null only whether it is one; writersForm: whether v is also the CSV
// writer's text of it (std::to_chars).
bool exactReal(const QByteArray& v, double* value, bool* writersForm = nullptr)
{
  // Walks the text once to check its form and remember where the whole part and the fraction lie.
  // Plain texts are then settled by counting digits alone; only the others pay for the comparison
  // in sameDecimal().
  const char* p = v.constData();
  const char* end = p + v.size();
  if (p < end && *p == '-')
    ++p;
  const char* digits = p;
  while (p < end && *p >= '0' && *p <= '9')
    ++p;
  if (p == digits)
    return false;
  const qsizetype whole = p - digits;
  // fraction equal to fractionEnd means that there is no fraction; otherwise it points just after
  // the point. The digit counts below rely on this.
  const char* fraction = p;
  bool exponent = false;
  if (p < end && *p == '.') {
    fraction = ++p;
    while (p < end && *p >= '0' && *p <= '9')
      ++p;
    if (p == fraction)
      return false;
  }
  const char* fractionEnd = p;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-'))
      ++p;
    if (!isDigits(p, end))
      return false;
    p = end;
    exponent = true;
  }
  if (p != end)
    return false;
  // Up to 15 digits in plain form, no zero before the first digit but a lone
  // one and none after the last decimal: every such text is the shortest of
  // its double (a double holds 15 decimal digits).
  if (!exponent && (whole == 1 || *digits != '0') && (fraction == fractionEnd || fractionEnd[-1] != '0')) {
    const char* first = digits;
    while (first < fractionEnd && (*first == '0' || *first == '.'))
      ++first;
    // The point is taken off the count only when it lies between the digits: "2.02" is four
    // characters and three digits, while in "0.05" counting starts at the 5 and gives one.
    const qsizetype significant =
        (fractionEnd - first) - (first < fraction - 1 && fraction != fractionEnd ? 1 : 0);
    // Far below 1e-300 a double holds fewer digits.
    const bool normal = first < fraction || first - fraction < 290;
    if (significant <= 15 && normal) {
      if (writersForm) {
        // The text is its shortest digits in fixed form; the writer takes
        // the exponent form only where that is shorter ("1e+05").
        const char* last = fractionEnd - 1;
        while (last > first && (*last == '0' || *last == '.'))
          --last;
        const char* wholeEnd = fraction == fractionEnd ? fractionEnd : fraction - 1;
        const qsizetype digitCount =
            first == fractionEnd ? 0 : (last - first + 1) - (first < wholeEnd && last > wholeEnd ? 1 : 0);
        const qsizetype power = first < wholeEnd ? (wholeEnd - first) - 1 : -((first - fraction) + 1);
        // The length of the exponent form: sign, digits, a point when there is more than one
        // digit, "e" with its sign, and two or three exponent digits. For "100000" that is 1 + 2 +
        // 2 = 5 ("1e+05") against 6 characters, so the writer's text differs; "1000" has 4 and is
        // the writer's own. At equal length the plain form wins.
        const qsizetype exponentForm = (v.startsWith('-') ? 1 : 0) + digitCount + (digitCount > 1 ? 1 : 0) +
                                       2 + (power >= 100 || power <= -100 ? 3 : 2);
        *writersForm = digitCount == 0 || v.size() <= exponentForm;
      }
      // Without value the answer is already known, which spares scanCsv() a conversion for each
      // plain number.
      if (value)
        return std::from_chars(v.constData(), end, *value).ec == std::errc();
      return true;
    }
  }
  // Any other text: the very decimal of its double, in another form.
  double scratch = 0;
  double* out = value ? value : &scratch;
  if (!sameDecimal(v, out))
    return false;
  if (writersForm) {
    // No shortcut holds for these texts, so the writer's text is made and compared byte by byte.
    char text[32];
    const auto made = std::to_chars(text, text + sizeof text, *out);
    *writersForm = made.ptr - text == v.size() && std::memcmp(text, v.constData(), size_t(v.size())) == 0;
  }
  return true;
}

int kindOfType(const QString& type)
{
  // The small unsigned types fit in an int32. This test must come before the one by prefix, which
  // would take vex_int32 for a 64-bit type.
  if (type == QLatin1String("vex_int32") || type == QLatin1String("vex_int16") ||
      type == QLatin1String("vex_int8") || type == QLatin1String("vex_uint8") ||
      type == QLatin1String("vex_uint16"))
    return Int32Kind;
  // Includes the unsigned 64-bit type: a value above the signed range, such as
  // 18446744073709551615, fails exactInteger() and is kept as text with a warning.
  if (type.startsWith(QLatin1String("vex_int")) || type.startsWith(QLatin1String("vex_uint")))
    return Int64Kind;
  if (type == QLatin1String("vex_real64") || type == QLatin1String("vex_real32"))
    return RealKind;
  return TextKind;
}

// A GDAL virtual path or an address: a dataset of a workspace is a file.
bool isAddress(const QString& path)
{
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  return path.startsWith(QLatin1String("/vsi"), Qt::CaseInsensitive) || scheme.match(path).hasMatch();
}

// No dataset is read over a network: GDAL's requests (a Feature JSON's
// linked coordinate system, say) end here unanswered.
CPLHTTPResult* refuseRequest(const char* url, CSLConstList, GDALProgressFunc, void*, CPLHTTPFetchWriteFunc,
                             void*, void*)
{
  // GDAL frees the result and its message itself, so both come from GDAL's allocator. The status
  // other than 0 marks the request as failed.
  auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
  result->nStatus = 1;
  result->pszErrBuf = CPLStrdup(CPLSPrintf("datasets are read from files only; %s was not requested", url));
  return result;
}

struct MessageSink
{
  DatasetReader* reader;
  QString featureType;
};

// GDAL calls this from C code, so the reader comes through the handler's user data. Debug messages
// are dropped. Failures are noted as warnings too; the caller still finds them through GDAL's last
// error.
void CPL_STDCALL collectMessage(CPLErr level, CPLErrorNum, const char* message)
{
  auto* sink = static_cast<MessageSink*>(CPLGetErrorHandlerUserData());
  if (sink && level >= CE_Warning && message)
    sink->reader->warn(sink->featureType, QString::fromUtf8(message));
}

// GDAL's messages while it reads go to the reader's warnings, not to
// standard error.
class CollectedMessages
{
public:
  CollectedMessages(DatasetReader* reader, const QString& featureType) : sink_{reader, featureType}
  {
    // GDAL keeps the address of sink_, so this object must stay where it is until its destructor
    // pops the handler. Handlers form a stack: keep these objects in a block around the GDAL call,
    // so that they end in reverse order.
    CPLPushErrorHandlerEx(collectMessage, &sink_);
  }
  ~CollectedMessages() { CPLPopErrorHandler(); }
  // A copy would pop a handler that it never pushed.
  CollectedMessages(const CollectedMessages&) = delete;
  CollectedMessages& operator=(const CollectedMessages&) = delete;

private:
  MessageSink sink_;
};

// The types a ".csvt" file beside the table names, as the system's types
// ("" where it names none, as for the WKT column).
QStringList csvtTypes(const QString& table)
{
  const QFileInfo info(table);
  // For roads.csv this is roads.csvt in the same folder. A table without one gives an empty list,
  // and scanCsv() then goes by the values alone.
  QFile file(info.dir().filePath(info.completeBaseName() + QStringLiteral(".csvt")));
  if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
    return {};
  QStringList types;
  // A line "Integer","String(40)","WKT" gives vex_int32, vex_varchar(40) and "". The empty entry
  // must stay in the list, because scanCsv() matches types to columns by position.
  for (QString type : QString::fromUtf8(file.readLine(64 * 1024)).trimmed().split(QLatin1Char(','))) {
    type = type.trimmed().remove(QLatin1Char('"'));
    const QString base = type.section(QLatin1Char('('), 0, 0).trimmed();
    const int width = type.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    if (base.compare(QLatin1String("Integer"), Qt::CaseInsensitive) == 0)
      types << QStringLiteral("vex_int32");
    else if (base.compare(QLatin1String("Integer64"), Qt::CaseInsensitive) == 0)
      types << QStringLiteral("vex_int64");
    else if (base.compare(QLatin1String("Real"), Qt::CaseInsensitive) == 0)
      types << QStringLiteral("vex_real64");
    else if (base.compare(QLatin1String("String"), Qt::CaseInsensitive) == 0)
      types << QStringLiteral("vex_varchar(%1)").arg(width > 0 ? width : 200);
    else
      types << QString();
  }
  return types;
}

const QStringList& csvSettingNames()
{
  static const QStringList names{QStringLiteral("CSV_SEPARATOR"), QStringLiteral("CSV_FIELD_NAMES"),
                                 QStringLiteral("CSV_SKIP_LINES")};
  return names;
}

char separatorOf(const QString& value)
{
  // Names are compared trimmed and in capitals, the characters themselves against the value as
  // given: trimming would remove a tab. 0 stands for no known separator; checkSettings() refuses
  // it for a value that is set, and CsvRecordReader takes it as the order to find the separator
  // itself.
  const QString v = value.trimmed().toUpper();
  if (v == QLatin1String("COMMA") || value == QLatin1String(","))
    return ',';
  if (v == QLatin1String("SEMICOLON") || value == QLatin1String(";"))
    return ';';
  if (v == QLatin1String("TAB") || value == QLatin1String("\t") || value == QLatin1String("\\t"))
    return '\t';
  return 0;
}

} // namespace

DatasetReader::DatasetReader() = default;

// The pointers in layers_ belong to the dataset and end with it.
DatasetReader::~DatasetReader()
{
  if (dataset_)
    GDALClose(dataset_);
}

// Must agree with the choice in open(), where a format accepted here without a branch of its own
// goes to openStore().
bool DatasetReader::canRead(const QString& format)
{
  return ogrDriver(format) || format == QLatin1String("LINEFILE") || format == QLatin1String("VXS") ||
         format == QLatin1String("PACKSTORE") || format == QLatin1String("NULL");
}

// Brings the spellings of a parameter down to the bare setting name. For format CSV and keyword
// CSV_1, "--SourceCSV_SEPARATOR_CSV_1" loses "--", then "Source", then "_CSV_1", and is stored as
// CSV_SEPARATOR. The parameter named like the keyword itself is no setting. When two spellings
// meet in one name, the later one in the list wins.
QHash<QString, QString> DatasetReader::settingsIn(const QString& format, const QString& keyword,
                                                  const QList<QPair<QString, QString>>& parameters)
{
  QHash<QString, QString> settings;
  const QString prefix = format + QLatin1Char('_');
  const QString source = QStringLiteral("Source") + prefix;
  for (const auto& [key, value] : parameters) {
    QString name = key;
    if (name.startsWith(QLatin1String("--")))
      name.remove(0, 2);
    // Only the six letters of "Source" go, and only where the format's prefix follows; the prefix
    // stays, since the test below needs it.
    if (name.startsWith(source))
      name.remove(0, 6);
    if (!keyword.isEmpty() && name.endsWith(QLatin1Char('_') + keyword) && name.size() > keyword.size() + 1)
      name.chop(keyword.size() + 1);
    if (name.startsWith(prefix) && name.size() > prefix.size() && name != keyword)
      settings.insert(name, value);
  }
  return settings;
}

char DatasetReader::csvSeparatorOf(const QString& value) { return separatorOf(value); }

// An empty list for the other formats makes checkSettings() refuse whatever setting they are given
// a value for.
QStringList DatasetReader::settingNames(const QString& format)
{
  return format == QLatin1String("CSV") ? csvSettingNames() : QStringList();
}

bool DatasetReader::checkSettings(const QString& format, const QHash<QString, QString>& settings,
                                  QString* error)
{
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    const QString& name = it.key();
    const QString value = it.value().trimmed();
    // An empty value sets nothing.
    if (it.value().isEmpty())
      continue;
    QString refusal;
    if (!settingNames(format).contains(name)) {
      refusal = QStringLiteral("the %1 reader has no such setting").arg(format);
    } else if (name == QLatin1String("CSV_SEPARATOR")) {
      // Takes the value untrimmed, because a lone tab is a valid separator and would be trimmed
      // away.
      if (!separatorOf(it.value()))
        refusal = QStringLiteral("the separator is one of COMMA, SEMICOLON and TAB");
    } else if (name == QLatin1String("CSV_FIELD_NAMES")) {
      if (value.compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0 &&
          value.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0)
        refusal = QStringLiteral("it is YES or NO");
    } else if (name == QLatin1String("CSV_SKIP_LINES")) {
      bool ok = false;
      const int lines = value.toInt(&ok);
      if (!ok || lines < 0 || lines > 1000)
        refusal = QStringLiteral("it is a count of lines from 0 to 1000");
    }
    if (!refusal.isEmpty()) {
      *error = QStringLiteral("The %1 reader cannot apply the setting %2 \"%3\": %4")
                   .arg(format, name, it.value(), refusal);
      return false;
    }
  }
  return true;
}

void DatasetReader::warn(const QString& featureType, const QString& message)
{
  // The same message for the same feature type is kept once with a count, so a fault repeated on a
  // million records gives one line.
  ++warnings_[qMakePair(featureType, message.trimmed())];
}

QStringList DatasetReader::warnings() const
{
  QStringList lines;
  for (auto it = warnings_.cbegin(); it != warnings_.cend(); ++it)
    lines << QStringLiteral("%1 (%2 reader, %3): %4 (%5 time(s))")
                 .arg(it.key().first, format_, path_, it.key().second)
                 .arg(it.value());
  return lines;
}

bool DatasetReader::open(const QString& format, const QString& path, QString* error)
{
  format_ = format;
  path_ = path;
  // This format has no file: nothing is opened, select() succeeds and next() ends at once, so the
  // path is not looked at.
  if (format == QLatin1String("NULL"))
    return true;
  if (!canRead(format)) {
    *error = QStringLiteral("The format %1 cannot be read by this engine").arg(format);
    return false;
  }
  if (!checkSettings(format, settings_, error))
    return false;
  if (isAddress(path)) {
    *error =
        QStringLiteral("Cannot read %1: a dataset is a file, opened by its path, not an address").arg(path);
    return false;
  }
  const QFileInfo info(path);
  // Comes before the test for existence: inside a folder that may not be entered, an existing file
  // also looks missing, and the message would blame the wrong thing.
  const QString unenterable = unenterableFolder(path, info.isDir());
  if (!unenterable.isEmpty()) {
    *error = QStringLiteral("Cannot read %1: the folder %2 cannot be entered (permission denied)")
                 .arg(path, unenterable);
    return false;
  }
  if (!info.exists()) {
    *error = QStringLiteral("Cannot read %1: the file does not exist").arg(path);
    return false;
  }
  // A FIFO or a device would block the open or never end; CSV alone reads a
  // folder (its CSV files).
  if (!info.isFile() && !(info.isDir() && format == QLatin1String("CSV"))) {
    *error = info.isDir()
                 ? QStringLiteral("Cannot read %1: it is not a file").arg(path)
                 : QStringLiteral("Cannot read %1: it is neither a regular file nor a folder").arg(path);
    return false;
  }
  if (!info.isReadable()) {
    *error = QStringLiteral("Cannot read %1: permission denied").arg(path);
    return false;
  }
  // By its absolute path: no driver takes a path for an address then.
  path_ = QDir::cleanPath(info.absoluteFilePath());
  // Tested again because cleaning can bring out a prefix that the path as given hid:
  // /data/../vsizip/a.csv becomes /vsizip/a.csv.
  if (isAddress(path_)) {
    *error =
        QStringLiteral("Cannot read %1: a dataset is a file, opened by its path, not an address").arg(path);
    return false;
  }
  bool opened = false;
  if (format == QLatin1String("CSV"))
    opened = openCsv(error);
  else if (const char* driver = ogrDriver(format))
    opened = openOgr(driver, error);
  else if (format == QLatin1String("LINEFILE"))
    opened = openLines(error);
  else
    opened = openStore(error);
  // Messages name the dataset as the workspace does.
  if (!opened && path_ != path)
    error->replace(path_, path);
  // Put back only now, since the openers above work on the absolute path. Messages from later
  // reads then show the path as it was given.
  path_ = path;
  return opened;
}

bool DatasetReader::openCsv(QString* error)
{
  csvSeparator_ = separatorOf(settings_.value(QStringLiteral("CSV_SEPARATOR")));
  // A setting that is missing or empty means that there is a header; only NO turns it off.
  // checkSettings() has already refused other words.
  csvFieldNames_ = settings_.value(QStringLiteral("CSV_FIELD_NAMES"))
                       .trimmed()
                       .compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0;
  csvSkipLines_ = settings_.value(QStringLiteral("CSV_SKIP_LINES")).trimmed().toInt();
  QStringList files;
  if (QFileInfo(path_).isDir()) {
    const QDir folder(path_);
    // System and hidden entries are listed on purpose: a FIFO or a broken link named like a CSV
    // file is then met below and fails the open, where it would otherwise be passed over in
    // silence. Sorting by name fixes the order of the feature types.
    const QFileInfoList entries = folder.entryInfoList(
        {QStringLiteral("*.csv"), QStringLiteral("*.CSV")},
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
      if (!entry.isFile()) {
        *error = QStringLiteral("Cannot read %1: %2 in it is neither a regular file nor a folder")
                     .arg(path_, entry.fileName());
        return false;
      }
      files << entry.absoluteFilePath();
    }
    if (files.isEmpty()) {
      *error = QStringLiteral("Cannot read %1 as CSV: the folder holds no CSV file").arg(path_);
      return false;
    }
  } else {
    files << path_;
  }
  for (const QString& file : std::as_const(files)) {
    QString reason;
    if (!looksLikeText(file, &reason)) {
      *error = QStringLiteral("Cannot read %1 as CSV: %2").arg(file, reason);
      return false;
    }
    CsvTable table;
    table.path = file;
    table.name = QFileInfo(file).completeBaseName();
    if (!scanCsv(&table, error))
      return false;
    FeatureTypeSchema schema;
    schema.name = table.name;
    // The geometry column is no attribute. nextCsv() leaves it out as well, so a feature's
    // attributes follow the schema's order.
    for (int i = 0; i < table.columns.size(); ++i)
      if (i != table.geometryColumn)
        schema.attributes.append({table.columns.at(i).name, table.columns.at(i).type});
    schemas_.append(schema);
    csvTables_.append(table);
  }
  return true;
}

// One pass over the file before any feature moves: the faults it holds
// fail the open, and each column's type is the one all its values hold.
bool DatasetReader::scanCsv(CsvTable* table, QString* error)
{
  CsvRecordReader reader;
  if (!reader.open(table->path, csvSeparator_, csvSkipLines_, error))
    return false;
  QList<QByteArray> fields;
  QList<QString> names;
  bool oneColumnMark = false;
  if (csvFieldNames_) {
    // An empty error means that the file ended before any record, which is a fault only where a
    // header is expected. Without a header an empty file is a table with no columns.
    if (!reader.next(&fields, error)) {
      if (error->isEmpty())
        *error = QStringLiteral("Cannot read %1 as CSV: the file has no header line").arg(table->path);
      return false;
    }
    for (const QByteArray& field : std::as_const(fields))
      names << utf8Text(field);
    // "name," is a table of one column (the separator marks it as CSV), as
    // its writers write it and the CSV driver reads it.
    if (names.size() == 2 && names.at(1).isEmpty()) {
      names.removeLast();
      oneColumnMark = true;
    }
  }
  constexpr int kMaxColumns = 10000;
  const auto tooWide = [&](qsizetype count) {
    *error =
        QStringLiteral("Cannot read %1 as CSV: line %2 holds %3 values, more than the %4 columns this reader "
                       "takes")
            .arg(table->path)
            .arg(reader.line())
            .arg(count)
            .arg(kMaxColumns);
    return false;
  };
  if (names.size() > kMaxColumns)
    return tooWide(names.size());
  // Per column: every value an int32, an int64, a real as written; the
  // longest value's bytes.
  QList<bool> int32s;
  QList<bool> int64s;
  QList<bool> reals;
  QList<qsizetype> widths;
  // New columns start with every type still possible, and values only rule types out. A column
  // that first appears in a late record therefore needs no correction for the records before it,
  // where it is null.
  const auto widen = [&](qsizetype count) {
    while (int32s.size() < count) {
      int32s << true;
      int64s << true;
      reals << true;
      widths << 0;
    }
  };
  widen(names.size());
  qlonglong integer = 0;
  for (;;) {
    if (!reader.next(&fields, error)) {
      if (!error->isEmpty())
        return false;
      break;
    }
    // Separators too many at the end of a line are accepted as long as nothing stands between
    // them: under a header of two names "a,b,," passes and "a,b,,x" fails with its line number.
    if (csvFieldNames_ && fields.size() > names.size()) {
      // Values under the empty name after all: it names a second column.
      if (oneColumnMark && fields.size() == 2 && !fields.at(1).isEmpty()) {
        // With the header "name," a record "a,b" shows that the second column is real. It gets an
        // empty name here and becomes field_2 below.
        oneColumnMark = false;
        names << QString();
        widen(names.size());
      }
      for (qsizetype i = names.size(); i < fields.size(); ++i)
        if (!fields.at(i).isEmpty()) {
          *error = QStringLiteral("Cannot read %1 as CSV: line %2 holds %3 values, more than the %4 columns "
                                  "its header names")
                       .arg(table->path)
                       .arg(reader.line())
                       .arg(fields.size())
                       .arg(names.size());
          return false;
        }
    }
    if (!csvFieldNames_) {
      if (fields.size() > kMaxColumns)
        return tooWide(fields.size());
      widen(fields.size());
    }
    // A record may be shorter than the table, or longer by empty values that were let through
    // above.
    const qsizetype count = std::min(fields.size(), int32s.size());
    for (qsizetype i = 0; i < count; ++i) {
      const QByteArray& v = fields.at(i);
      // A null rules out no type, so integers with gaps between them are still an integer column.
      if (v.isEmpty())
        continue;
      widths[i] = std::max(widths.at(i), v.size());
      // A column leaves int64 and int32 together, so int32s being true means that int64s is too.
      // The range test below therefore never sees a number left over from another value.
      if (int64s.at(i) && !exactInteger(v, &integer)) {
        int64s[i] = false;
        int32s[i] = false;
      } else if (int32s.at(i) && (integer < INT_MIN || integer > INT_MAX)) {
        int32s[i] = false;
      }
      // Tested apart from the integers, because not every int64 is exact as a double:
      // 9007199254740993 alone makes an int64 column, but together with 2.5 the column fits
      // neither type and becomes text. A column of 12 and 2.5 is real.
      if (reals.at(i) && !exactReal(v, nullptr))
        reals[i] = false;
    }
  }
  if (!csvFieldNames_)
    for (int i = 0; i < int32s.size(); ++i)
      names << QStringLiteral("field_%1").arg(i + 1);
  // The types file a CSV writer leaves beside its table declares them too;
  // the workspace's declarations come first.
  const QStringList fileTypes = csvtTypes(table->path);
  QHash<QString, QString> declared;
  for (int i = 0; i < fileTypes.size() && i < names.size(); ++i)
    if (!fileTypes.at(i).isEmpty())
      declared.insert(names.at(i).trimmed(), fileTypes.at(i));
  // Inserted after the types file's entries, so that a declaration of the workspace replaces the
  // file's for the same name.
  for (const auto& [name, type] : std::as_const(declared_))
    declared.insert(name, type);
  UniqueNames taken;
  for (int i = 0; i < names.size(); ++i) {
    CsvColumn column;
    column.name = names.at(i).trimmed();
    if (column.name.isEmpty())
      column.name = QStringLiteral("field_%1").arg(i + 1);
    // A name the header gives twice is the second time a name of its own.
    column.name = taken.take(column.name, names.at(i).trimmed());
    // Only the first column named WKT, in any case of letters, is the geometry. The test precedes
    // the declared types, so a type declared for that column has no effect.
    if (table->geometryColumn < 0 && column.name.compare(QLatin1String("WKT"), Qt::CaseInsensitive) == 0) {
      table->geometryColumn = i;
    } else if (declared.contains(column.name)) {
      column.declared = true;
      column.type = declared.value(column.name);
      column.kind = kindOfType(column.type);
    } else {
      // A column of no value at all is text: nothing says it holds numbers.
      const bool valued = widths.at(i) > 0;
      // Goes from the narrowest type to the widest, since a column of small integers passes all
      // three tests.
      column.kind = !valued        ? TextKind
                    : int32s.at(i) ? Int32Kind
                    : int64s.at(i) ? Int64Kind
                    : reals.at(i)  ? RealKind
                                   : TextKind;
      // The width is at least 200. It is measured in bytes, of which UTF-8 text has at least as
      // many as characters, so the longest value fits.
      column.type = column.kind == Int32Kind   ? QStringLiteral("vex_int32")
                    : column.kind == Int64Kind ? QStringLiteral("vex_int64")
                    : column.kind == RealKind
                        ? QStringLiteral("vex_real64")
                        : QStringLiteral("vex_varchar(%1)").arg(std::max<qsizetype>(200, widths.at(i)));
    }
    table->columns.append(column);
  }
  return true;
}

bool DatasetReader::nextCsv(EngineFeature* out, QString* error)
{
  while (csvTable_ >= 0 && csvTable_ < csvTables_.size()) {
    const CsvTable& table = csvTables_.at(csvTable_);
    // The file is opened again at the first read of a table; the pass in scanCsv() used a reader
    // of its own. The header is stepped over here, as its names already stand in the table's
    // columns.
    if (!csv_) {
      csv_ = std::make_unique<CsvRecordReader>();
      if (!csv_->open(table.path, csvSeparator_, csvSkipLines_, error))
        return false;
      if (csvFieldNames_ && !csv_->next(&csvFields_, error))
        return false;
    }
    if (!csv_->next(&csvFields_, error)) {
      if (!error->isEmpty())
        return false;
      // Dropping the reader makes the next round of the loop open the following table. That
      // happens only when all feature types were selected; otherwise the reading ends with this
      // table.
      csv_.reset();
      if (!allLayers_)
        return false;
      ++csvTable_;
      continue;
    }
    out->featureType = table.name;
    out->attributes.clear();
    out->attributes.reserve(table.columns.size());
    out->geometry.reset();
    qlonglong integer = 0;
    double real = 0;
    QString rejection;
    for (int i = 0; i < table.columns.size(); ++i) {
      const CsvColumn& column = table.columns.at(i);
      // A record shorter than the table gives an empty value here, and so null attributes for the
      // columns it lacks.
      const QByteArray value = csvFields_.value(i);
      if (i == table.geometryColumn) {
        if (value.trimmed().isEmpty())
          continue;
        // The value is a view of the record: the reader takes its bytes alone.
        QString geometryError;
        out->geometry = EngineGeometry::fromWktUtf8(value.constData(), value.size(), &geometryError);
        if (!out->geometry) {
          const QString why = QStringLiteral("Cannot read the geometry on line %1 of %2: %3")
                                  .arg(csv_->line())
                                  .arg(table.path, geometryError);
          // When rejections are asked for, a geometry that cannot be read does not end the
          // reading: the feature goes out without geometry, and the reason is added after its
          // attributes. Otherwise it is a fault that names the line.
          if (!rejecting_) {
            *error = why;
            return false;
          }
          rejected_ = true;
          rejection = why;
        }
        continue;
      }
      if (value.isEmpty()) {
        out->attributes.append({column.name, QVariant()});
        continue;
      }
      // In this switch continue goes on to the next column once the value is stored, while break
      // falls to the code below that keeps the value as text. A new case must end in one of the
      // two, or its value is stored twice or under the wrong type.
      switch (column.kind) {
      case Int32Kind:
      case Int64Kind:
        if (exactInteger(value, &integer)) {
          // A column may be declared narrower than its values: 3000000000 under vex_int32 goes out
          // as a 64-bit number, neither cut nor turned into text.
          if (column.kind == Int32Kind && integer >= INT_MIN && integer <= INT_MAX)
            out->attributes.append({column.name, int(integer)});
          else
            out->attributes.append({column.name, integer});
          continue;
        }
        break;
      case RealKind:
        // A text of its own ("40.70") goes on with the number.
        if (bool writersForm = false; exactReal(value, &real, &writersForm)) {
          // "40.7" is what the writer makes of the number, so a plain double will do. "40.70"
          // would lose its last zero, so the text goes along with the double.
          out->attributes.append(
              {column.name, writersForm ? QVariant(real) : DecimalText::variant(real, utf8Text(value))});
          continue;
        }
        break;
      default:
        break;
      }
      // scanCsv() gives a column a number type of its own accord only if every value fits it, so
      // this speaks of declared types: "n/a" in a column declared vex_int32 arrives here.
      if (column.kind != TextKind)
        warn(table.name, QStringLiteral("values of %1 kept as text: they are not %2 values as written")
                             .arg(column.name, column.type));
      out->attributes.append({column.name, utf8Text(value)});
    }
    if (rejected_)
      out->attributes.append({QStringLiteral("vex_rejection_message"), rejection});
    return true;
  }
  return false;
}

bool DatasetReader::openOgr(const char* driver, QString* error)
{
  // A static initialised by a call runs once in the process, so the drivers are registered and the
  // network callback is set before the first dataset is opened, and not again.
  static const bool registered = [] {
    GDALAllRegister();
    CPLHTTPSetFetchCallback(refuseRequest, nullptr);
    return true;
  }();
  Q_UNUSED(registered);
  QString reason;
  if (format_ != QLatin1String("SQLITE3") && !looksLikeText(path_, &reason)) {
    *error = QStringLiteral("Cannot read %1 as %2: %3").arg(path_, format_, reason);
    return false;
  }
  // GDAL tries only the drivers named here. Without the list another driver could accept the file
  // and the format asked for would not matter.
  const char* const drivers[] = {driver, nullptr};
  // A SQLite file made with geometry tables lists only those unless asked:
  // a table of attributes alone is the user's data too.
  const bool sqlite = format_ == QLatin1String("SQLITE3");
  const char* const sqliteOptions[] = {"LIST_ALL_TABLES=YES", nullptr};
  CPLErrorReset();
  {
    CollectedMessages messages(this, QFileInfo(path_).completeBaseName());
    dataset_ =
        static_cast<GDALDataset*>(GDALOpenEx(path_.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                             drivers, sqlite ? sqliteOptions : nullptr, nullptr));
  }
  if (!dataset_) {
    *error = QStringLiteral("Cannot read %1 as %2 (%3 driver): %4")
                 .arg(path_, format_, QString::fromLatin1(driver),
                      lastOgrError("the driver does not recognise the file"));
    return false;
  }
  for (int i = 0; i < dataset_->GetLayerCount(); ++i) {
    // Skipped layers get no schema either: layers_ and schemas_ keep the same index, which may
    // differ from the dataset's own. select() and nextOgr() use that common index.
    if (dataset_->IsLayerPrivate(i))
      continue; // the driver's own tables (geometry_columns, spatial_ref_sys, ...)
    OGRLayer* layer = dataset_->GetLayer(i);
    layers_.append(layer);
    FeatureTypeSchema schema;
    schema.name = utf8Text(layer->GetName());
    OGRFeatureDefn* defn = layer->GetLayerDefn();
    for (int f = 0; f < defn->GetFieldCount(); ++f)
      schema.attributes.append(
          {utf8Text(defn->GetFieldDefn(f)->GetNameRef()), typeOf(defn->GetFieldDefn(f))});
    schemas_.append(schema);
  }
  nulFeatures_ = {};
  // GDAL's strings end at a NUL, so a file that writes one is parsed a second time, whole, to
  // recover such values in nextOgr(). The quick search comes first and spares other files the time
  // and memory.
  if (format_ == QLatin1String("FEATJSON") && holdsJsonNul(path_)) {
    QFile file(path_);
    const QJsonDocument json = file.open(QIODevice::ReadOnly)
                                   ? QJsonDocument::fromJson(jsonKeepingMarks(file.readAll()))
                                   : QJsonDocument();
    nulFeatures_ = json.object().value(QStringLiteral("features")).toArray();
    // An empty list means that the second parse failed or found no features. The open still
    // succeeds, with a warning that strings are cut.
    if (nulFeatures_.isEmpty())
      warn(schemas_.value(0).name, QStringLiteral("strings holding a NUL character (\\u0000) end there: the "
                                                  "file's JSON is read by GDAL alone"));
  }
  return true;
}

// Whether a Feature JSON file writes a NUL character inside a string.
bool DatasetReader::holdsJsonNul(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // The escape as the file writes it, six characters, not the NUL byte. Five bytes are carried
  // from block to block: enough to complete a mark cut in two, too few to hold a whole one.
  const QByteArray nul("\\u0000");
  QByteArray block;
  while (!file.atEnd()) {
    // Each block starts with the end of the one before: a mark may span both.
    block = block.right(nul.size() - 1) + file.read(1 << 20);
    if (block.contains(nul))
      return true;
  }
  return false;
}

bool DatasetReader::openLines(QString* error)
{
  file_.setFileName(path_);
  if (!file_.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read %1: %2").arg(path_, file_.errorString());
    return false;
  }
  QString reason;
  if (!looksLikeText(path_, &reason)) {
    *error = QStringLiteral("Cannot read %1 as LINEFILE: %2").arg(path_, reason);
    return false;
  }
  // The whole line is one attribute, and the only feature type has the name of the file.
  // nextLine() takes that name from here.
  schemas_.append({QFileInfo(path_).completeBaseName(),
                   {{QStringLiteral("text_line_data"), QStringLiteral("vex_varchar(200)")}}});
  return true;
}

bool DatasetReader::openStore(QString* error)
{
  file_.setFileName(path_);
  if (!file_.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("Cannot read %1: %2").arg(path_, file_.errorString());
    return false;
  }
  // A header longer than this limit is cut, no longer parses as JSON and is refused below.
  // select() steps over the header with the same limit, so the two must change together.
  const QByteArray first = file_.readLine(1024 * 1024);
  const QByteArray prefix("#VXS 1 ");
  QJsonParseError parseError;
  const QJsonObject header =
      first.startsWith(prefix)
          ? QJsonDocument::fromJson(first.mid(prefix.size()).trimmed(), &parseError).object()
          : QJsonObject();
  if (header.isEmpty()) {
    *error = QStringLiteral("Cannot read %1 as %2: the file is not a feature store (no \"#VXS 1\" header)")
                 .arg(path_, format_);
    return false;
  }
  const auto attributesOf = [](const QJsonArray& list) {
    QList<QPair<QString, QString>> out;
    for (const QJsonValue& v : list)
      out.append({v.toArray().at(0).toString(), v.toArray().at(1).toString()});
    return out;
  };
  const QJsonArray types = header.value(QStringLiteral("featureTypes")).toArray();
  for (const QJsonValue& v : types)
    schemas_.append({v.toObject().value(QStringLiteral("name")).toString(),
                     attributesOf(v.toObject().value(QStringLiteral("attributes")).toArray())});
  // The header either lists several types under featureTypes or describes a single one in fields
  // of its own; the second form is read only when the list is empty.
  if (types.isEmpty())
    schemas_.append({header.value(QStringLiteral("featureType")).toString(),
                     attributesOf(header.value(QStringLiteral("attributes")).toArray())});
  line_ = 1;
  return true;
}

bool DatasetReader::select(const QString& featureType, QString* error)
{
  wanted_.clear();
  // An empty name selects everything: reading starts at the first table or layer and next() moves
  // on to the others. With a name it ends after the one chosen.
  allLayers_ = featureType.isEmpty();
  if (!csvTables_.isEmpty()) {
    csvTable_ = -1;
    // A dataset with a single table gives that table whatever name was asked for; a name that fits
    // nothing is a fault only among several. The layers below follow the same rule.
    for (int i = 0; i < csvTables_.size(); ++i)
      if (csvTables_.at(i).name == featureType || csvTables_.size() == 1 || allLayers_) {
        csvTable_ = i;
        break;
      }
    csv_.reset();
    if (csvTable_ < 0) {
      *error = QStringLiteral("%1 holds no feature type \"%2\"").arg(path_, featureType);
      return false;
    }
    return true;
  }
  if (dataset_) {
    layer_ = -1;
    for (int i = 0; i < layers_.size(); ++i)
      if (schemas_.at(i).name == featureType || layers_.size() == 1 || allLayers_) {
        layer_ = i;
        break;
      }
    if (layer_ < 0) {
      *error = QStringLiteral("%1 holds no feature type \"%2\"").arg(path_, featureType);
      return false;
    }
    layers_.at(layer_)->ResetReading();
    // Counts the features given since the rewind. It must start again with the layer, because
    // nextOgr() finds a feature's NUL values by this position.
    ogrRead_ = 0;
    return true;
  }
  if (format_ == QLatin1String("LINEFILE")) {
    file_.seek(0);
    line_ = 0;
  } else if (file_.isOpen()) {
    file_.seek(0);
    file_.readLine(1024 * 1024);
    line_ = 1;
    // Set only when the store holds several types; a store of one type gives its features whatever
    // name was asked for.
    if (schemas_.size() > 1)
      wanted_ = featureType;
  }
  return true;
}

bool DatasetReader::next(EngineFeature* feature, QString* error)
{
  // The mark belongs to one feature and is cleared before each read, so a rejection does not stick
  // to the feature after it. error is not cleared here: callers pass it in empty.
  rejected_ = false;
  if (!csvTables_.isEmpty())
    return nextCsv(feature, error);
  if (dataset_)
    return nextOgr(feature, error);
  if (!file_.isOpen())
    return false;
  return format_ == QLatin1String("LINEFILE") ? nextLine(feature, error) : nextStored(feature, error);
}

bool DatasetReader::nextOgr(EngineFeature* out, QString* error)
{
  while (layer_ >= 0 && layer_ < layers_.size()) {
    OGRLayer* layer = layers_.at(layer_);
    // GetNextFeature() returns null both at the end and on damage. With the error state cleared
    // first, a failure recorded afterwards can only come from this read.
    CPLErrorReset();
    OGRFeatureUniquePtr feature;
    {
      CollectedMessages messages(this, schemas_.at(layer_).name);
      feature.reset(layer->GetNextFeature());
    }
    if (!feature) {
      if (CPLGetLastErrorType() >= CE_Failure) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path_, lastOgrError("the dataset is damaged"));
        return false;
      }
      if (!allLayers_)
        return false;
      ++layer_;
      if (layer_ < layers_.size())
        layers_.at(layer_)->ResetReading();
      continue;
    }
    // Counted from 1, while the list starts at 0: the first feature read takes its values from the
    // list's entry 0. The list is empty unless the file writes a NUL, and the lookup then gives no
    // values.
    ++ogrRead_;
    const QJsonObject nulValues =
        ogrRead_ > nulFeatures_.size()
            ? QJsonObject()
            : nulFeatures_.at(ogrRead_ - 1).toObject().value(QStringLiteral("properties")).toObject();
    // The names were read once with the layer's schema.
    const FeatureTypeSchema& schema = schemas_.at(layer_);
    out->featureType = schema.name;
    out->attributes.clear();
    out->attributes.reserve(feature->GetFieldCount());
    for (int i = 0; i < feature->GetFieldCount(); ++i) {
      const OGRFieldDefn* field = feature->GetFieldDefnRef(i);
      const QString name =
          i < schema.attributes.size() ? schema.attributes.at(i).first : utf8Text(field->GetNameRef());
      // A field that is missing from the feature and one that is null both become a null value, so
      // each feature still carries the attributes of its layer.
      if (!feature->IsFieldSetAndNotNull(i)) {
        out->attributes.append({name, QVariant()});
        continue;
      }
      switch (field->GetType()) {
      case OFTInteger:
        if (field->GetSubType() == OFSTBoolean)
          out->attributes.append({name, feature->GetFieldAsInteger(i) != 0});
        else
          out->attributes.append({name, feature->GetFieldAsInteger(i)});
        break;
      case OFTInteger64:
        out->attributes.append({name, qlonglong(feature->GetFieldAsInteger64(i))});
        break;
      case OFTReal:
        out->attributes.append({name, feature->GetFieldAsDouble(i)});
        break;
      case OFTIntegerList:
      case OFTInteger64List:
      case OFTRealList:
      case OFTStringList:
        out->attributes.append({name, listOf(*feature, i)});
        break;
      default: {
        QString text = utf8Text(feature->GetFieldAsString(i));
        // A list or an object stays one, as the file holds it.
        if (field->GetSubType() == OFSTJSON) {
          const QJsonDocument json = QJsonDocument::fromJson(feature->GetFieldAsString(i));
          // The break leaves the switch, so the text below is not added as a second value of the
          // same name. A JSON field holding neither a list nor an object goes on as text.
          if (json.isArray()) {
            out->attributes.append({name, json.array()});
            break;
          }
          if (json.isObject()) {
            out->attributes.append({name, json.object()});
            break;
          }
        }
        // A NUL ends GDAL's string, not the value.
        const QJsonValue whole = nulValues.value(name);
        // For "ab", NUL, "cd" GDAL gives "ab". The value of the second parse is taken only if it
        // really holds a NUL and begins with GDAL's text, so an entry that belongs to some other
        // value does not replace it.
        if (whole.isString() && whole.toString().contains(QChar(0)) && whole.toString().startsWith(text))
          text = whole.toString();
        out->attributes.append({name, text});
      }
      }
    }
    out->geometry.reset();
    if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
      QByteArray wkb(int(geometry->WkbSize()), Qt::Uninitialized);
      // The geometry passes from GDAL as little-endian WKB in the ISO variant, in a buffer of just
      // the size that GDAL states, so no coordinate is rounded through text.
      geometry->exportToWkb(wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()), wkbVariantIso);
      QString geometryError;
      out->geometry = EngineGeometry::fromWkb(reinterpret_cast<const unsigned char*>(wkb.constData()),
                                              size_t(wkb.size()), &geometryError);
      if (!out->geometry) {
        *error = QStringLiteral("Cannot read the geometry of feature %1 in %2: %3")
                     .arg(feature->GetFID())
                     .arg(path_, geometryError);
        return false;
      }
    }
    return true;
  }
  return false;
}

bool DatasetReader::nextLine(EngineFeature* out, QString* error)
{
  if (file_.atEnd())
    return false;
  QByteArray bytes;
  const bool fits = CsvRecordReader::readCappedLine(&file_, &lineBuffer_, &bytes);
  // Counted before the checks below, so that their messages name the line just read.
  ++line_;
  if (!fits) {
    *error =
        QStringLiteral("Cannot read %1 line %2: Maximum number of characters allowed reached. A line holds "
                       "at most %3 bytes")
            .arg(path_)
            .arg(line_)
            .arg(kMaxLineBytes);
    return false;
  }
  if (bytes.contains('\0') || !CsvRecordReader::isUtf8(bytes)) {
    *error =
        QStringLiteral("Cannot read %1 line %2 as LINEFILE: %3")
            .arg(path_)
            .arg(line_)
            .arg(bytes.contains('\0') ? QStringLiteral("the line holds a NUL byte; the file holds binary "
                                                       "data, not text")
                                      : QStringLiteral("the line is not UTF-8 text"));
    return false;
  }
  // The line feed goes first, so that the carriage return of a CRLF stands at the end for the next
  // test.
  if (bytes.endsWith('\n'))
    bytes.chop(1);
  if (bytes.endsWith('\r'))
    bytes.chop(1);
  QString text = QString::fromUtf8(bytes);
  out->featureType = schemas_.constFirst().name;
  out->attributes.clear();
  out->geometry.reset();
  // A line may end in a tab and its geometry as WKT.
  const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
  if (tab >= 0) {
    QString geometryError;
    // The part after the last tab is taken off only when it reads as WKT: "abc", tab, "POINT (1
    // 2)" gives the text "abc" and a point, while a line of ordinary text with tabs stays whole.
    if (EngineGeometry::Ptr g = EngineGeometry::fromWkt(text.mid(tab + 1).trimmed(), &geometryError)) {
      out->geometry = g;
      text.truncate(tab);
    }
  }
  out->attributes.append({QStringLiteral("text_line_data"), text});
  // Splits the text left after the geometry into words. With three attributes "10 x y z" gives 10,
  // "x" and "y z": the last takes the rest, joined by single spaces. Attributes for which no word
  // is left get empty text.
  if (!lineAttributes_.isEmpty()) {
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < lineAttributes_.size(); ++i) {
      QString value;
      if (i == lineAttributes_.size() - 1)
        value = words.mid(i).join(QLatin1Char(' '));
      else
        value = words.value(i);
      // A number only as written: "0123" keeps its zero.
      qlonglong number = 0;
      const bool isNumber = exactInteger(value.toUtf8(), &number);
      out->attributes.append({lineAttributes_.at(i), isNumber ? QVariant(number) : QVariant(value)});
    }
  }
  return true;
}

bool DatasetReader::nextStored(EngineFeature* out, QString* error)
{
  while (!file_.atEnd()) {
    const QByteArray bytes = file_.readLine().trimmed();
    ++line_;
    // Blank lines are stepped over but counted, so the numbers in messages stay those of the file.
    if (bytes.isEmpty())
      continue;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(jsonKeepingMarks(bytes), &parseError);
    QString featureError;
    if (!document.isObject() || !EngineFeature::fromJson(document.object(), out, &featureError)) {
      *error = QStringLiteral("Cannot read %1 line %2: %3")
                   .arg(path_)
                   .arg(line_)
                   .arg(featureError.isEmpty() ? parseError.errorString() : featureError);
      return false;
    }
    if (!wanted_.isEmpty() && out->featureType != wanted_)
      continue;
    // JSON objects sort their keys: the header's order is the feature type's.
    for (const FeatureTypeSchema& schema : std::as_const(schemas_)) {
      // A store of one type uses its only schema for every feature, even one under another name.
      if (schema.name != out->featureType && schemas_.size() > 1)
        continue;
      // With a header order of b, a and a feature read as a, b, c the result is b, a, c: first the
      // schema's attributes that the feature has, then the others in the order they came. An
      // attribute that the feature lacks is left out, not added as null.
      QList<QPair<QString, QVariant>> ordered;
      for (const auto& a : schema.attributes)
        if (out->has(a.first))
          ordered.append({a.first, out->value(a.first)});
      for (const auto& a : std::as_const(out->attributes))
        if (!schema.attributes.contains(qMakePair(a.first, QString())) &&
            std::none_of(schema.attributes.cbegin(), schema.attributes.cend(),
                         [&](const auto& s) { return s.first == a.first; }))
          ordered.append(a);
      out->attributes = ordered;
      break;
    }
    return true;
  }
  return false;
}
