/*
 * Takes features one at a time and turns them into a dataset when it is committed. Opening checks
 * the format, settings and destination but creates nothing; the first write, or the commit, picks
 * one of three routes: a feature store, a plain line file, or a spill of features in a staging
 * folder. On the spill route column kinds widen while features arrive, and the commit reads the
 * spill back, writes CSV, Feature JSON or SQLite and moves the results out. A failed commit, a
 * reopening and the destructor share one cleanup that drops unfinished work.
 */
#include "vexengine/datasetwriter.h"

#include "vexengine/datasetreader.h"
#include "vexengine/decimaltext.h"

#include "featurespill.h"
#include "featuretextfile.h"
#include "uniquenames.h"
#include "writerstaging.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTime>

#include <cerrno>
#include <cmath>
#include <cpl_error.h>
#include <cstring>
#include <gdal_priv.h>
#include <limits>
#include <memory>
#include <ogrsf_frmts.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// What a column holds, narrowest first within each family.
enum Kind
{
  // The kind of a column that has met no value yet, and neutral in join. The order from Boolean to
  // Real is relied upon: join takes the larger of two numeric kinds, so a kind inserted among them
  // changes how columns widen.
  None,
  Boolean,
  Int32,
  Int64,
  Real,
  Date,
  Time,
  DateTime,
  Text
};

constexpr double kExactIntegers = 9007199254740992.0; // 2^53: every integer up to it is a double

// For CSV and FEATJSON the result only marks the format as writable, since commitOgr writes both
// without a driver. For SQLITE3 it is the name by which the driver is looked up and reported. A
// null pointer means that OGR has no part in the format.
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

bool writesNothing(const QString& format)
{
  // Features of these formats are counted by write and go nowhere; open asks for no path, and
  // neither prepare nor a staging folder is reached.
  return format == QLatin1String("NULL") || format == QLatin1String("VISUALIZER");
}

int declaredKind(const QString& type)
{
  // The longer prefixes have to be tested first: "vex_int64" also starts with "vex_int" and would
  // end as Int32. A vex_uint32 needs the 64-bit column because its largest value, 4294967295, is
  // above the 2147483647 that a signed 32-bit field holds.
  if (type.startsWith(QLatin1String("vex_int64")) || type.startsWith(QLatin1String("vex_uint64")) ||
      type.startsWith(QLatin1String("vex_uint32")))
    return Int64;
  if (type.startsWith(QLatin1String("vex_int")) || type.startsWith(QLatin1String("vex_uint")))
    return Int32;
  if (type.startsWith(QLatin1String("vex_real")) || type.startsWith(QLatin1String("vex_float")))
    return Real;
  if (type == QLatin1String("vex_boolean"))
    return Boolean;
  // Dates and times that are declared come out here too, so a declared column is never of kind
  // Date, Time or DateTime. A date in such a column is written in the ISO form that exactText
  // gives.
  return Text;
}

// A list or an object (as a Feature JSON reader or a feature store gives
// it) as its compact JSON text; false for any other value.
bool jsonTextOf(const QVariant& value, QByteArray* text)
{
  QJsonDocument document;
  switch (value.typeId()) {
  case QMetaType::QJsonArray:
    document.setArray(*static_cast<const QJsonArray*>(value.constData()));
    break;
  case QMetaType::QJsonObject:
    document.setObject(*static_cast<const QJsonObject*>(value.constData()));
    break;
  case QMetaType::QJsonValue: {
    // A JSON value may hold a plain number or string, which is no list or object. The caller's
    // text is left untouched then and the value goes on to be written as ordinary text.
    const QJsonValue& json = *static_cast<const QJsonValue*>(value.constData());
    if (json.isArray())
      document.setArray(json.toArray());
    else if (json.isObject())
      document.setObject(json.toObject());
    else
      return false;
    break;
  }
  case QMetaType::QVariantList:
  case QMetaType::QStringList:
    // A string list takes the same way as a list of variants: the two strings a and b become
    // ["a","b"].
    document.setArray(QJsonArray::fromVariantList(value.toList()));
    break;
  case QMetaType::QVariantMap:
    document.setObject(QJsonObject::fromVariantMap(value.toMap()));
    break;
  case QMetaType::QVariantHash:
    document.setObject(QJsonObject::fromVariantHash(value.toHash()));
    break;
  default:
    return false;
  }
  *text = document.toJson(QJsonDocument::Compact);
  return true;
}

// Judges one value by its stored type, not by what its text looks like: the string "12" is Text.
// beyondDouble is set for 64-bit integers alone and keeps the caller's value otherwise, so the
// caller starts it as false. It matters later, if the column also meets reals.
int kindOf(const QVariant& value, bool* beyondDouble)
{
  const int type = value.typeId();
  switch (type) {
  case QMetaType::UnknownType:
  case QMetaType::Nullptr:
    return None;
  case QMetaType::Bool:
    return Boolean;
  case QMetaType::Int:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return Int32;
  case QMetaType::UInt:
    // An unsigned value widens the column only when it has to: 5 stays Int32, while 3000000000 is
    // above 2147483647 and makes it Int64.
    return value.toUInt() > uint(std::numeric_limits<int>::max()) ? Int64 : Int32;
  case QMetaType::Long:
  case QMetaType::LongLong:
    *beyondDouble = std::fabs(double(value.toLongLong())) > kExactIntegers;
    return Int64;
  case QMetaType::ULong:
  case QMetaType::ULongLong:
    // The widest integer column is signed 64-bit, so a value above 9223372036854775807 can keep
    // its digits only as text.
    if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
      return Text;
    *beyondDouble = double(value.toULongLong()) > kExactIntegers;
    return Int64;
  case QMetaType::Double:
  case QMetaType::Float:
    return Real;
  case QMetaType::QDate:
    return Date;
  case QMetaType::QTime:
    return Time;
  case QMetaType::QDateTime:
    return DateTime;
  default:
    return type == DecimalText::typeId() ? Real : Text;
  }
}

// Gives the narrowest kind that holds values of both kinds, whichever comes first. writeOgr folds
// it over a column's values: Int32, then Real, then Boolean gives Real, and a string after that
// gives Text. Text is final, as nothing joined to it leads back.
int join(int a, int b)
{
  if (a == None || a == b)
    return b;
  if (b == None)
    return a;
  // Boolean, Int32, Int64 and Real are consecutive, so the larger one can hold the smaller. A true
  // in a column that became Int32 is written as 1 by way of exactInteger.
  if (a <= Real && b <= Real)
    return std::max(a, b);
  // A date can stand in a DateTime column as midnight. A time has no date to add, so a time beside
  // a date or a date-time falls through to Text.
  if ((a == Date && b == DateTime) || (a == DateTime && b == Date))
    return DateTime;
  return Text;
}

// A value as text with every digit it has: a real in its shortest form
// that reads back as the same double.
QByteArray exactText(const QVariant& value)
{
  switch (value.typeId()) {
  case QMetaType::QString:
    return static_cast<const QString*>(value.constData())->toUtf8();
  case QMetaType::Double:
  case QMetaType::Float:
    // A float is widened to a double first, so its text shows the digits of that double: the float
    // nearest to 0.1 gives 0.10000000149011612, while the double 0.1 gives 0.1.
    return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
  case QMetaType::Bool:
    return value.toBool() ? "true" : "false";
  case QMetaType::QDate:
    return value.toDate().toString(Qt::ISODate).toUtf8();
  case QMetaType::QTime:
    return value.toTime().toString(Qt::ISODateWithMs).toUtf8();
  case QMetaType::QDateTime:
    return value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
  default: {
    // A decimal carries its own text, which is used as it stands instead of going through a
    // double.
    if (DecimalText::holds(value))
      return static_cast<const DecimalText*>(value.constData())->text.toUtf8();
    QByteArray json;
    if (jsonTextOf(value, &json))
      return json;
    return value.toString().toUtf8();
  }
  }
}

// The value as an integer in [low, high], when it is exactly one.
bool exactInteger(const QVariant& value, qint64 low, qint64 high, qint64* out)
{
  bool ok = false;
  switch (value.typeId()) {
  case QMetaType::Bool:
    *out = value.toBool() ? 1 : 0;
    return true;
  case QMetaType::ULong:
  case QMetaType::ULongLong: {
    // The comparison is made unsigned. Above 9223372036854775807 the converted number in out wraps
    // to a negative one, but the result is false then and out is not to be used.
    const quint64 u = value.toULongLong();
    *out = qint64(u);
    return u <= quint64(high);
  }
  case QMetaType::Double:
  case QMetaType::Float: {
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < double(low) || d >= -double(low))
      return false;
    *out = qint64(d);
    break;
  }
  case QMetaType::QString: {
    // The number has to print back as the very same text, apart from blanks around it. "12"
    // passes; "0123" reads as 123 and is refused, and "12.0" is no integer text at all.
    const QString text = value.toString().trimmed();
    *out = text.toLongLong(&ok);
    // "0123" or "+5" would lose their form as a number.
    if (!ok || QString::number(*out) != text)
      return false;
    break;
  }
  default:
    if (DecimalText::holds(value))
      return exactInteger(static_cast<const DecimalText*>(value.constData())->value, low, high, out);
    *out = value.toLongLong(&ok);
    if (!ok)
      return false;
  }
  return *out >= low && *out <= high;
}

// Unlike exactInteger this lets a double that is infinite or not a number through with true;
// writeText deals with those by format. A string is held to more: it must read as a finite number,
// so "inf" does not fit.
bool exactReal(const QVariant& value, double* out)
{
  bool ok = false;
  switch (value.typeId()) {
  case QMetaType::Double:
  case QMetaType::Float:
    *out = value.toDouble();
    return true;
  case QMetaType::Bool:
    *out = value.toBool() ? 1 : 0;
    return true;
  case QMetaType::QString: {
    const QString text = value.toString().trimmed();
    *out = text.toDouble(&ok);
    return ok && std::isfinite(*out);
  }
  default: {
    if (DecimalText::holds(value)) {
      *out = static_cast<const DecimalText*>(value.constData())->value;
      return true;
    }
    // Integers arrive here. One whose double is above 2^53 is refused, because neighbouring
    // integers share a double from there on. A type that does not convert to an integer leaves ok
    // false.
    const qint64 n = value.toLongLong(&ok);
    *out = double(n);
    return ok && std::fabs(*out) <= kExactIntegers;
  }
  }
}

// GDAL's time zone flag: 0 unknown, 1 local time, 100 UTC, 100 + n: n quarter hours east.
int tzFlag(const QDateTime& when)
{
  switch (when.timeSpec()) {
  case Qt::UTC:
    return 100;
  case Qt::OffsetFromUTC:
    return 100 + when.offsetFromUtc() / 900;
  case Qt::LocalTime:
    return 1;
  default:
    return 0;
  }
}

// Coordinates a dataset can hold: NaN and infinities are none.
bool finiteCoordinates(const OGRGeometry* geometry)
{
  // Flattening strips the Z and M marks from the type code, so one comparison serves a point with
  // or without them. The subclass tests below then gather families: a multipolygon counts as a
  // collection, a polygon as a curve polygon, and both are walked down to their lines.
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  if (type == wkbPoint) {
    const OGRPoint* p = geometry->toPoint();
    // An empty point has no coordinates to judge and passes. Z and M are looked at only where the
    // point has them.
    return p->IsEmpty() ||
           (std::isfinite(p->getX()) && std::isfinite(p->getY()) &&
            (!p->Is3D() || std::isfinite(p->getZ())) && (!p->IsMeasured() || std::isfinite(p->getM())));
  }
  if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
    for (const OGRGeometry* part : *geometry->toGeometryCollection())
      if (!finiteCoordinates(part))
        return false;
    return true;
  }
  if (OGR_GT_IsSubClassOf(type, wkbCurvePolygon)) {
    for (const OGRCurve* ring : *geometry->toCurvePolygon())
      if (!finiteCoordinates(ring))
        return false;
    return true;
  }
  if (OGR_GT_IsSubClassOf(type, wkbCompoundCurve)) {
    for (const OGRCurve* part : *geometry->toCompoundCurve())
      if (!finiteCoordinates(part))
        return false;
    return true;
  }
  if (type == wkbLineString || type == wkbCircularString || type == wkbLinearRing) {
    const OGRSimpleCurve* line = geometry->toSimpleCurve();
    for (int i = 0; i < line->getNumPoints(); ++i)
      if (!std::isfinite(line->getX(i)) || !std::isfinite(line->getY(i)) ||
          (line->Is3D() && !std::isfinite(line->getZ(i))) ||
          (line->IsMeasured() && !std::isfinite(line->getM(i))))
        return false;
  }
  return true;
}

// A two-dimensional point as the engine's own WKB holds it (native byte
// order, 21 bytes): its coordinates, read without making a GDAL geometry.
// An empty point (both not a number) is left to GDAL.
bool flatPoint(const QByteArray& wkb, double* x, double* y)
{
  constexpr char native = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 0;
  // The layout is one byte for the byte order, four for the type and eight each for x and y: 1 + 4
  // + 8 + 8 = 21. The numbers are copied out because offsets 1, 5 and 13 are not aligned for
  // direct reading.
  quint32 type = 0;
  if (wkb.size() != 21 || wkb.at(0) != native)
    return false;
  std::memcpy(&type, wkb.constData() + 1, sizeof type);
  std::memcpy(x, wkb.constData() + 5, sizeof *x);
  std::memcpy(y, wkb.constData() + 13, sizeof *y);
  // Type 1 is the plain point. A point with a single NaN still counts as flat, so that writeOgr
  // finds it not finite and refuses it; x and y mean nothing when the result is false.
  return type == 1 && !(std::isnan(*x) && std::isnan(*y));
}

// Reads errno, so it has to be called before anything else that may set it.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

DatasetWriter::DatasetWriter() = default;

// Discarding after a successful commit is harmless: commit has let go of the staging, the spill
// and the list of folders by then, so no finished dataset is touched.
DatasetWriter::~DatasetWriter() { discard(); }

bool DatasetWriter::canWrite(const QString& format)
{
  return ogrDriver(format) || writesNothing(format) || format == QLatin1String("LINEFILE") ||
         format == QLatin1String("VXS") || format == QLatin1String("PACKSTORE");
}

// Turns the name of a feature type into a file name without a folder part or suffix. Separators
// and control characters become underscores, so "roads/main" gives "roads_main", and no name can
// lead out of the destination folder. Different types may end with the same name; commitOgr keeps
// their files apart.
QString DatasetWriter::fileNameFor(const QString& featureType)
{
  QString name;
  name.reserve(featureType.size());
  for (const QChar c : featureType)
    name += c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127
                ? QLatin1Char('_')
                : c;
  // ".", ".." and hidden names are no names of a dataset.
  for (int i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
    name[i] = QLatin1Char('_');
  if (name.trimmed().isEmpty())
    name = QStringLiteral("features");
  // The limit counts UTF-8 bytes, not characters, and leaves room for the suffix and a
  // distinguishing part. A character stored as a surrogate pair is dropped whole, since half of
  // one is no valid text.
  while (name.toUtf8().size() > 200)
    name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
  return name;
}

// Lists the paths a run may write, before any feature is seen. It can name more files than are
// written, and two types whose cleaned names are equal appear here under one path, although
// commitOgr gives them separate files.
QStringList DatasetWriter::targets(const QString& format, const QString& path,
                                   const QStringList& featureTypes)
{
  if (writesNothing(format) || path.isEmpty())
    return {};
  QStringList out{path};
  // Which of several feature types takes the destination's own name is
  // known only when features arrive: every one may go beside it.
  if (format == QLatin1String("CSV") && featureTypes.size() > 1)
    for (const QString& name : featureTypes)
      out.append(QFileInfo(path).dir().filePath(fileNameFor(name) + QStringLiteral(".csv")));
  return out;
}

QHash<QString, QString> DatasetWriter::settingsIn(const QString& format, const QString& keyword,
                                                  const QList<QPair<QString, QString>>& parameters)
{
  // A reader's "Source" settings are not a writer's; "Dest" ones are.
  QList<QPair<QString, QString>> own;
  // For CSV the prefix is "DestCSV_". Removing its first four letters leaves a name starting with
  // "CSV_", the form in which the reader's function is then given it.
  const QString dest = QStringLiteral("Dest") + format + QLatin1Char('_');
  for (const auto& [key, value] : parameters) {
    QString name = key;
    // The dashes go first, so that a name given as on a command line meets the same prefix tests
    // as a plain one.
    if (name.startsWith(QLatin1String("--")))
      name.remove(0, 2);
    if (name.startsWith(QLatin1String("Source")))
      continue;
    if (name.startsWith(dest))
      name.remove(0, 4);
    own.append({name, value});
  }
  return DatasetReader::settingsIn(format, keyword, own);
}

// Refuses a setting that would have no effect rather than ignoring it. Formats other than CSV take
// none, so any setting with a value fails there. open calls this before it looks at the
// destination, and the first refusal ends the check.
bool DatasetWriter::checkSettings(const QString& format, const QHash<QString, QString>& settings,
                                  QString* error)
{
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    const QString& name = it.key();
    const QString value = it.value().trimmed();
    // An empty value sets nothing.
    if (it.value().isEmpty())
      continue;
    QString refusal;
    if (format != QLatin1String("CSV")) {
      refusal = QStringLiteral("the %1 writer has no such setting").arg(format);
    } else if (name == QLatin1String("CSV_SEPARATOR")) {
      // A separator that is not recognised comes back as a zero character. openText relies on the
      // same convention to fall back to a comma when the setting is not given.
      if (!DatasetReader::csvSeparatorOf(it.value()))
        refusal = QStringLiteral("the separator is one of COMMA, SEMICOLON and TAB");
    } else if (name == QLatin1String("CSV_FIELD_NAMES")) {
      if (value.compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0 &&
          value.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0)
        refusal = QStringLiteral("it is YES or NO");
    } else if (name == QLatin1String("CSV_SKIP_LINES")) {
      // A reader's setting: a file being written has no lines to skip.
      if (value != QLatin1String("0"))
        refusal = QStringLiteral("a writer skips no lines");
    } else {
      refusal = QStringLiteral("the %1 writer has no such setting").arg(format);
    }
    if (!refusal.isEmpty()) {
      *error = QStringLiteral("The %1 writer cannot apply the setting %2 \"%3\": %4")
                   .arg(format, name, it.value(), refusal);
      return false;
    }
  }
  return true;
}

bool DatasetWriter::open(const QString& format, const QString& path, const QList<FeatureTypeSchema>& declared,
                         QString* error)
{
  // A writer can be opened again: what an earlier run left is dropped first, while path_ and the
  // lists still describe that run. settings_ is not reset here, so settings have to be in place
  // before this call.
  discard();
  format_ = format;
  path_ = path;
  declared_ = declared;
  types_.clear();
  typeIndex_.clear();
  lastType_ = -1;
  warnings_.clear();
  foldersToMake_.clear();
  foldersMade_.clear();
  written_ = spilled_ = 0;
  prepared_ = false;
  if (writesNothing(format)) {
    open_ = true;
    return true;
  }
  if (!canWrite(format)) {
    *error = QStringLiteral("The format %1 cannot be written by this engine").arg(format);
    return false;
  }
  if (!checkSettings(format, settings_, error))
    return false;
  if (path.trimmed().isEmpty()) {
    *error = QStringLiteral("The %1 writer names no destination dataset").arg(format);
    return false;
  }
  // A folder is never replaced: it may hold anything of the user's.
  const QFileInfo info(path);
  if (path.endsWith(QLatin1Char('/')) || info.isDir()) {
    *error = QStringLiteral("Cannot write %1: it is a folder; the %2 writer writes a file, so name one in it")
                 .arg(path, format);
    return false;
  }
  // Nothing is created yet: only whether it can be.
  QString folder = info.absolutePath();
  // Climbs from the destination's folder to the nearest thing that exists and notes each missing
  // folder on the way, outermost first. For /a/b/c/out.csv with only /a present the list is /a/b,
  // /a/b/c, the order in which makeFolders can create them. A dangling link also ends the climb,
  // as no folder can be made under its name.
  while (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
    foldersToMake_.prepend(folder);
    const QString up = QFileInfo(folder).absolutePath();
    // The root is its own parent; without this test the climb would not end there.
    if (up == folder)
      break;
    folder = up;
  }
  if (!QFileInfo(folder).isDir()) {
    *error = QStringLiteral("Cannot write %1: %2 is not a folder").arg(path, folder);
    return false;
  }
  // Making an entry in a folder takes both the write and the search permission. When folders are
  // missing, this is asked of the nearest existing one, in which the first of them would be made.
  if (access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0) {
    *error = foldersToMake_.isEmpty()
                 ? QStringLiteral("Cannot write %1: the folder %2 cannot be written (%3)")
                       .arg(path, folder, systemError())
                 : QStringLiteral("Cannot write %1: the folder %2 cannot be created")
                       .arg(path, foldersToMake_.constLast());
    return false;
  }
  open_ = true;
  return true;
}

// A folder that has appeared since open is used but not recorded. foldersMade_ lists only what
// this writer made itself, which is what removeCreatedFolders may take away again, also after a
// failure halfway through.
bool DatasetWriter::makeFolders(QString* error)
{
  for (const QString& folder : std::as_const(foldersToMake_)) {
    if (QFileInfo(folder).isDir())
      continue;
    if (!QDir().mkdir(folder)) {
      *error = QStringLiteral("Cannot write %1: the folder %2 cannot be created").arg(path_, folder);
      return false;
    }
    foldersMade_.append(folder);
  }
  return true;
}

// Adds up the features per file, because the feature types of a SQLite dataset share one target.
// The counts come from commitOgr, so they are complete after a successful commit; the store and
// line file routes fill no types_ and give an empty list.
QList<QPair<QString, qint64>> DatasetWriter::writtenFiles() const
{
  QList<QPair<QString, qint64>> files;
  for (const Type& type : types_) {
    auto same =
        std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == type.target; });
    if (same == files.end())
      files.append({type.target, type.written});
    else
      same->second += type.written;
  }
  return files;
}

void DatasetWriter::removeCreatedFolders()
{
  // Only what this writer made, and only while it is empty.
  QStringList kept;
  // Goes backwards so that an inner folder is removed before the one around it. rmdir fails on a
  // folder that is not empty, which protects files put there meanwhile; such a folder stays on the
  // list for a later attempt.
  for (auto it = foldersMade_.crbegin(); it != foldersMade_.crend(); ++it)
    if (!QDir().rmdir(*it) && QFileInfo(*it).isDir())
      kept.prepend(*it);
  foldersMade_ = kept;
}

// Creates the folders and whatever the route needs, once per open. Both write and commit call it,
// so a run without features still gets its output. Exactly one of store_, lines_ and spill_ is set
// afterwards, and write and commit choose their route by which one it is.
bool DatasetWriter::prepare(QString* error)
{
  if (prepared_)
    return true;
  if (!makeFolders(error))
    return false;
  if (format_ == QLatin1String("VXS") || format_ == QLatin1String("PACKSTORE")) {
    store_ = std::make_unique<FeatureStoreWriter>();
    if (!store_->open(path_, declared_, error)) {
      store_.reset();
      return false;
    }
  } else if (format_ == QLatin1String("LINEFILE")) {
    lines_ = std::make_unique<QSaveFile>(path_);
    if (!lines_->open(QIODevice::WriteOnly)) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, lines_->errorString());
      lines_.reset();
      return false;
    }
  } else {
    // The staging folder is made in the destination's own folder, so that the finished files only
    // have to be moved within it. The spill is opened through the staging folder's descriptor and
    // depends on it.
    const QFileInfo info(path_);
    WriterStaging::removeLeftovers(info.absolutePath());
    staging_ = std::make_unique<WriterStaging>();
    QString reason;
    if (!staging_->create(info.absolutePath(), info.fileName(), &reason)) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, reason);
      staging_.reset();
      return false;
    }
    spill_ = std::make_unique<FeatureSpill>();
    if (!spill_->open(staging_->descriptor(), QStringLiteral("spill"), info.absolutePath(), &reason)) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, reason);
      return false;
    }
  }
  prepared_ = true;
  return true;
}

int DatasetWriter::typeFor(const QString& name)
{
  // Features of a stream mostly are of the feature type before.
  if (lastType_ >= 0 && types_.at(lastType_).name == name)
    return lastType_;
  lastType_ = lookUpType(name);
  return lastType_;
}

// Finds or adds a feature type and returns its index. Indexes are handed out, not pointers,
// because appending to types_ may move its elements; the spill stores the index too, so the order
// of types_ must not change before the commit ends.
int DatasetWriter::lookUpType(const QString& name)
{
  const auto found = typeIndex_.constFind(name);
  if (found != typeIndex_.constEnd())
    return found.value();
  Type type;
  type.name = name;
  for (const FeatureTypeSchema& d : std::as_const(declared_))
    if (d.name == name && !d.attributes.isEmpty()) {
      type.declared = true;
      for (const auto& a : d.attributes) {
        // A name declared twice keeps its first column and the type given there.
        if (type.columnIndex.contains(a.first))
          continue;
        Column column;
        column.name = a.first;
        column.declaredType = a.second;
        column.kind = declaredKind(a.second);
        type.columnIndex.insert(a.first, int(type.columns.size()));
        type.columns.append(column);
      }
      break;
    }
  types_.append(type);
  typeIndex_.insert(name, int(types_.size() - 1));
  return int(types_.size() - 1);
}

// Keeps one feature in the spill and learns from it what the output needs. A text file names its
// columns and their kinds at its start, and a later feature may still add or widen one, so nothing
// can be written to the dataset before the last feature is here.
bool DatasetWriter::writeOgr(const EngineFeature& feature, QString* error)
{
  const int t = typeFor(feature.featureType);
  Type& type = types_[t];
  // One entry for every feature: its lists keep their room.
  FeatureSpill::Entry& entry = spill_->scratch();
  entry.type = t;
  entry.values.resize(0);
  entry.wkb.resize(0);
  // Features of a stream mostly carry the attributes of the one before in
  // the same order: their columns are known without a look-up.
  if (type.lastColumns.size() < feature.attributes.size())
    type.lastColumns.resize(feature.attributes.size(), -1);
  for (qsizetype i = 0; i < feature.attributes.size(); ++i) {
    const auto& a = feature.attributes.at(i);
    // lastColumns maps a position in the attribute list to the column found there last time, with
    // -1 for none. The guess is checked by name before use, so a feature with another order costs
    // a look-up but still lands in the right columns.
    int c = type.lastColumns.at(i);
    // Names mostly share their text with the column's: no comparison then.
    const auto known = [&](int column) {
      const QString& name = type.columns.at(column).name;
      return (name.constData() == a.first.constData() && name.size() == a.first.size()) || name == a.first;
    };
    if (c < 0 || !known(c))
      c = type.lastColumns[i] = type.columnIndex.value(a.first, -1);
    if (c < 0) {
      if (type.declared)
        continue; // a declared feature type writes its own attributes alone
      c = int(type.columns.size());
      Column column;
      column.name = a.first;
      type.columns.append(column);
      type.columnIndex.insert(a.first, c);
      type.lastColumns[i] = c;
    }
    Column& column = type.columns[c];
    if (!type.declared) {
      bool beyond = false;
      // Gaps take part as None and change nothing, yet their column exists. A column that meets
      // only gaps stays None, which createLayer and openText turn into a text column.
      column.kind = join(column.kind, kindOf(a.second, &beyond));
      column.beyondDouble = column.beyondDouble || beyond;
    }
    // No reader of these formats takes a NUL character inside a value
    // whole: refused by name, never cut.
    if (a.second.typeId() == QMetaType::QString &&
        static_cast<const QString*>(a.second.constData())->contains(QChar(0))) {
      *error =
          QStringLiteral("Cannot write feature %1 of %2 to %3: the value of its attribute %4 holds a NUL "
                         "character, which readers of %5 end the value at")
              .arg(written_ + 1)
              .arg(feature.featureType, path_, a.first, format_);
      return false;
    }
    // A gap is no value (a null pointer is none either).
    if (a.second.isValid() && a.second.typeId() != QMetaType::Nullptr)
      entry.values.append({qint32(c), a.second});
  }
  if (feature.geometry) {
    // A geometry the dataset cannot hold fails the run; it is never written empty.
    entry.wkb = EngineGeometry::toWkb(feature.geometry);
    double x = 0;
    double y = 0;
    bool finite = false;
    // Plain points are checked from their bytes alone, which spares making a geometry for each.
    // Everything else, empty points included, is parsed by GDAL.
    if (flatPoint(entry.wkb, &x, &y)) {
      finite = std::isfinite(x) && std::isfinite(y);
    } else {
      OGRGeometry* geometry = nullptr;
      CPLErrorReset();
      if (entry.wkb.isEmpty() || OGRGeometryFactory::createFromWkb(entry.wkb.constData(), nullptr, &geometry,
                                                                   entry.wkb.size()) != OGRERR_NONE) {
        *error = QStringLiteral("Cannot write feature %1 of %2 to %3: its geometry cannot be written (%4)")
                     .arg(written_ + 1)
                     .arg(feature.featureType, path_, ogrError("GDAL/OGR cannot read it"));
        return false;
      }
      finite = finiteCoordinates(geometry);
      // Counted here and reported by commitOgr as one warning for the type. A flat point never
      // comes this way, as it has no M value.
      if (geometry->IsMeasured() && format_ == QLatin1String("FEATJSON"))
        ++type.measuresDropped;
      // The geometry served only for the checks; the spill holds the WKB. It is freed before the
      // test below can leave the function.
      OGRGeometryFactory::destroyGeometry(geometry);
    }
    if (!finite) {
      *error = QStringLiteral("Cannot write feature %1 of %2 to %3: its geometry has a coordinate that is "
                              "not a number or infinite")
                   .arg(written_ + 1)
                   .arg(feature.featureType, path_);
      return false;
    }
    type.geometry = true;
  }
  QString reason;
  if (!spill_->append(entry, &reason)) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path_, reason);
    return false;
  }
  // Counts what the spill really took. commitOgr compares this number with what it reads back.
  ++spilled_;
  return true;
}

// Sends a feature down the route that prepare chose. written_ grows only after success, so the
// error messages in writeOgr can name the feature at hand as written_ + 1, counted from one.
bool DatasetWriter::write(const EngineFeature& feature, QString* error)
{
  if (!open_)
    return false;
  if (writesNothing(format_)) {
    ++written_;
    return true;
  }
  if (!prepare(error))
    return false;
  bool ok = true;
  if (spill_) {
    ok = writeOgr(feature, error);
  } else if (store_) {
    // A feature type that declares its attributes stores those alone.
    const FeatureTypeSchema* schema = nullptr;
    for (const FeatureTypeSchema& d : std::as_const(declared_))
      if (d.name == feature.featureType && !d.attributes.isEmpty())
        schema = &d;
    if (schema) {
      EngineFeature kept;
      kept.featureType = feature.featureType;
      kept.geometry = feature.geometry;
      // The attributes are stored in their declared order, whatever order the feature has them in,
      // and undeclared ones are left behind.
      for (const auto& a : schema->attributes)
        kept.attributes.append({a.first, feature.value(a.first)});
      ok = store_->write(kept, error);
    } else {
      ok = store_->write(feature, error);
    }
  } else if (lines_) {
    QString text = feature.value(QStringLiteral("text_line_data")).toString();
    // The attribute's presence decides, not its content: a feature that has it with an empty text
    // gives an empty line, while one without it gives its attribute values joined by blanks.
    if (!feature.has(QStringLiteral("text_line_data"))) {
      QStringList values;
      for (const auto& a : feature.attributes)
        values << a.second.toString();
      text = values.join(QLatin1Char(' '));
    }
    const QByteArray line = text.toUtf8() + '\n';
    // A short write counts as a failure as well, so the number of bytes is compared and not only a
    // sign of error.
    ok = lines_->write(line) == line.size();
    if (!ok)
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, lines_->errorString());
  }
  if (ok)
    ++written_;
  return ok;
}

// GDAL keeps its last message until it is reset. The callers therefore reset it before the call
// they report on, or an older failure could be given as the reason; the fallback serves when GDAL
// left no message.
QString DatasetWriter::ogrError(const char* fallback) const
{
  const char* message = CPLGetLastErrorMsg();
  QString text = message && *message ? QString::fromUtf8(message) : QString::fromLatin1(fallback);
  // A driver says "disk I/O error" of a full disk: the system's reason too.
  if (staging_ && staging_->diskFull()) {
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (!text.contains(reason))
      text += QStringLiteral(" (%1)").arg(reason);
  }
  // The staging folder is no name the user knows; the message is one line.
  if (staging_) {
    // Full file paths are replaced before the folder path below. The other way round the folder
    // would already be gone from the text, and a staged name such as "data.sqlite" would remain in
    // the message.
    for (const Type& type : types_)
      if (!type.staged.isEmpty())
        text.replace(staging_->filePath(type.staged), type.target.isEmpty() ? path_ : type.target);
    text.replace(staging_->filePath(QString()).chopped(1), QFileInfo(path_).absolutePath());
  }
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.simplified();
}

// Only SQLITE3 comes this way, as CSV and Feature JSON are written without a dataset. The layer
// belongs to dataset_, so type.layer is valid only until that is closed. The geometry type is left
// open because one feature type may mix points, lines and polygons.
bool DatasetWriter::createLayer(Type& type, QString* error)
{
  char** options = nullptr;
  if (format_ == QLatin1String("SQLITE3")) {
    // The driver would lower-case names and change their signs: a name stays as it is.
    options = CSLSetNameValue(options, "LAUNDER", "NO");
  }
  const QByteArray name = type.name.toUtf8();
  CPLErrorReset();
  type.layer =
      dataset_->CreateLayer(name.isEmpty() ? "features" : name.constData(), nullptr, wkbUnknown, options);
  CSLDestroy(options);
  if (!type.layer) {
    *error = QStringLiteral("Cannot write the feature type %1 to %2 (%3 driver): %4")
                 .arg(type.name, path_, QString::fromLatin1(ogrDriver(format_)),
                      ogrError("the layer cannot be created"));
    return false;
  }
  for (Column& column : type.columns) {
    OGRFieldDefn field(column.name.toUtf8().constData(), OFTString);
    switch (column.kind) {
    case Boolean:
      field.SetType(OFTInteger);
      field.SetSubType(OFSTBoolean);
      break;
    case Int32:
      field.SetType(OFTInteger);
      break;
    case Int64:
      field.SetType(OFTInteger64);
      break;
    case Real:
      field.SetType(OFTReal);
      break;
    case Date:
      field.SetType(OFTDate);
      break;
    case Time:
      field.SetType(OFTTime);
      break;
    case DateTime:
      field.SetType(OFTDateTime);
      break;
    default:
      break;
    }
    CPLErrorReset();
    if (type.layer->CreateField(&field) != OGRERR_NONE) {
      *error = QStringLiteral("Cannot write the attribute %1 of %2 to %3: %4")
                   .arg(column.name, type.name, path_, ogrError("the field cannot be created"));
      return false;
    }
    // The new field is the last one of the layer. Its index is taken from there and not looked up
    // by name, so it holds even if the driver has changed the name.
    column.field = type.layer->GetLayerDefn()->GetFieldCount() - 1;
  }
  return true;
}

// An integer past 2^53 beside reals, in a column that declares no type:
// text keeps every digit.
void DatasetWriter::settleKinds(Type& type)
{
  // An example: the integer 2^53 + 2 and then 0.5 join to Real with beyondDouble set, and the
  // column turns to Text. Integers alone stay Int64, which holds them. This has to run before the
  // columns are created, as openText and createLayer take the kind as final.
  for (Column& column : type.columns)
    if (column.kind == Real && column.beyondDouble && column.declaredType.isEmpty())
      column.kind = Text;
}

// Opens the staged text file with its full list of columns, in the order of type.columns;
// writeText addresses them by that same index. type.geometry tells whether any feature of the type
// had a geometry, which is known only after the last one.
bool DatasetWriter::openText(Type& type, QString* error)
{
  QList<QByteArray> names;
  QList<FeatureTextFile::ColumnType> kinds;
  for (const Column& column : std::as_const(type.columns)) {
    names.append(column.name.toUtf8());
    switch (column.kind) {
    case Boolean:
      kinds.append(FeatureTextFile::Boolean);
      break;
    case Int32:
      kinds.append(FeatureTextFile::Integer);
      break;
    case Int64:
      kinds.append(FeatureTextFile::Integer64);
      break;
    case Real:
      kinds.append(FeatureTextFile::Real);
      break;
    case Date:
      kinds.append(FeatureTextFile::Date);
      break;
    case Time:
      kinds.append(FeatureTextFile::Time);
      break;
    case DateTime:
      kinds.append(FeatureTextFile::DateTime);
      break;
    default:
      kinds.append(FeatureTextFile::String);
    }
  }
  const bool csv = format_ == QLatin1String("CSV");
  const QByteArray name = type.name.toUtf8();
  type.file = std::make_shared<FeatureTextFile>();
  if (csv) {
    const char separator = DatasetReader::csvSeparatorOf(settings_.value(QStringLiteral("CSV_SEPARATOR")));
    type.file->setCsvLayout(separator ? separator : ',',
                            settings_.value(QStringLiteral("CSV_FIELD_NAMES"))
                                    .trimmed()
                                    .compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0);
  }
  QString reason;
  if (!type.file->open(csv ? FeatureTextFile::Csv : FeatureTextFile::FeatureJson,
                       staging_->filePath(type.staged), name.isEmpty() ? QByteArray("features") : name, names,
                       kinds, type.geometry, &reason)) {
    *error = QStringLiteral("Cannot write %1: %2").arg(type.target, reason);
    return false;
  }
  // One slot per column, empty between features. commitOgr fills the slots from a feature's values
  // and empties them again while writing.
  type.pending.fill(nullptr, type.columns.size());
  return true;
}

// Counts the values a column could not take and keeps the text of the first, so that the commit
// gives one warning per column instead of one per value.
void DatasetWriter::unfit(Column& column, const QVariant& value)
{
  if (column.unfit++ == 0)
    column.firstUnfit = QString::fromUtf8(exactText(value));
}

// Writes exactly one thing for its column in each call: the fitted value, or a null when it does
// not fit. No column is skipped, and a value that does not fit is reported later but does not fail
// the run.
void DatasetWriter::writeText(FeatureTextFile& file, int c, Column& column, const QVariant& value)
{
  qint64 n = 0;
  double d = 0;
  bool fits = true;
  switch (column.kind) {
  case Boolean:
    fits = exactInteger(value, 0, 1, &n);
    if (fits)
      file.boolean(c, n != 0);
    break;
  case Int32:
    fits = exactInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &n);
    if (fits)
      file.integer(c, n);
    break;
  case Int64:
    fits = exactInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), &n);
    if (fits)
      file.integer(c, n);
    break;
  case Real:
    fits = exactReal(value, &d);
    // Handled apart from unfit values, since the number suits the column and it is the format that
    // has no way to write it. In CSV the same value goes on to be written as a real.
    if (fits && !std::isfinite(d) && format_ != QLatin1String("CSV")) {
      // Feature JSON has no number that is not finite.
      file.null(c);
      if (column.nonFinite++ == 0)
        column.firstNonFinite = QString::fromUtf8(exactText(value));
      return;
    }
    // A decimal keeps the digits of its own text. The cheap type comparison comes first because
    // doubles are the usual case.
    if (fits && value.typeId() != QMetaType::Double && DecimalText::holds(value))
      file.realText(c, static_cast<const DecimalText*>(value.constData())->text);
    else if (fits)
      file.real(c, d);
    break;
  case Date:
  case DateTime:
  case Time:
    if (value.typeId() == QMetaType::QTime && value.toTime().isValid()) {
      file.time(c, value.toTime());
    } else if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
      // A column becomes DateTime when dates and date-times are mixed. The date alone is then
      // written as midnight with zone flag 0, unknown, as it says nothing of a zone.
      if (column.kind == DateTime)
        file.dateTime(c, value.toDate(), QTime(0, 0), 0);
      else
        file.date(c, value.toDate());
    } else if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) {
      const QDateTime when = value.toDateTime();
      file.dateTime(c, when.date(), when.time(), tzFlag(when));
    } else {
      fits = false;
    }
    break;
  default: {
    QByteArray json;
    if (value.typeId() == QMetaType::QString) {
      file.text(c, *static_cast<const QString*>(value.constData()));
    } else if (jsonTextOf(value, &json)) {
      // Feature JSON keeps a list a list; CSV writes its JSON text, and says so.
      file.json(c, json);
      if (format_ == QLatin1String("CSV"))
        ++column.jsonTexts;
    } else {
      file.text(c, QString::fromUtf8(exactText(value)));
    }
  }
  }
  if (!fits) {
    file.null(c);
    unfit(column, value);
  }
}

// The counterpart of writeText for a GDAL feature, with the same rules for what fits. Fields are
// addressed by column.field, the layer's own index, and a value that does not fit leaves its field
// null.
bool DatasetWriter::setValue(OGRFeature& out, Column& column, const QVariant& value)
{
  const int field = column.field;
  qint64 n = 0;
  double d = 0;
  bool fits = true;
  switch (column.kind) {
  case Boolean:
    fits = exactInteger(value, 0, 1, &n);
    if (fits)
      out.SetField(field, int(n));
    break;
  case Int32:
    fits = exactInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &n);
    if (fits)
      out.SetField(field, int(n));
    break;
  case Int64:
    fits = exactInteger(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), &n);
    if (fits)
      out.SetField(field, GIntBig(n));
    break;
  case Real:
    fits = exactReal(value, &d);
    if (fits)
      out.SetField(field, d);
    break;
  case Date:
  case DateTime:
  case Time:
    if (value.typeId() == QMetaType::QTime && value.toTime().isValid()) {
      const QTime t = value.toTime();
      // The field takes its seconds as one float with the fraction in it, so 7 seconds and 250
      // milliseconds are given as 7.25. A time has no date, and its date parts are zero.
      out.SetField(field, 0, 0, 0, t.hour(), t.minute(), float(t.second() + t.msec() / 1000.0), 0);
    } else if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
      const QDate date = value.toDate();
      out.SetField(field, date.year(), date.month(), date.day(), 0, 0, 0, 0);
    } else if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) {
      const QDateTime when = value.toDateTime();
      const QDate date = when.date();
      const QTime t = when.time();
      out.SetField(field, date.year(), date.month(), date.day(), t.hour(), t.minute(),
                   float(t.second() + t.msec() / 1000.0), tzFlag(when));
    } else {
      fits = false;
    }
    break;
  default: {
    QByteArray json;
    if (jsonTextOf(value, &json)) {
      ++column.jsonTexts;
      out.SetField(field, json.constData());
    } else {
      out.SetField(field, exactText(value).constData());
    }
  }
  }
  if (!fits) {
    out.SetFieldNull(field);
    unfit(column, value);
  }
  return fits;
}

// Works in stages whose order matters: settle kinds and file names, write everything into the
// staging folder, finish and close the files, check every destination, and only then move. Any
// failure returns at once and leaves the cleaning up to commit.
bool DatasetWriter::commitOgr(QString* error)
{
  // A writer that received nothing still writes its declared feature
  // types, empty: a run that passed no feature leaves no stale output.
  if (types_.isEmpty()) {
    for (const FeatureTypeSchema& schema : std::as_const(declared_))
      typeFor(schema.name);
    // With nothing declared either, one feature type without columns is made up from the file's
    // name, so that the destination is still written.
    if (types_.isEmpty())
      typeFor(QFileInfo(path_).completeBaseName());
  }
  const bool csv = format_ == QLatin1String("CSV");
  // CSV and Feature JSON are written here, to keep every digit of every
  // number; the drivers round reals and coordinates to 15 digits.
  const bool text = csv || format_ == QLatin1String("FEATJSON");
  GDALDriver* driver = nullptr;
  if (!text) {
    GDALAllRegister();
    driver = GetGDALDriverManager()->GetDriverByName(ogrDriver(format_));
    if (!driver) {
      *error = QStringLiteral("Cannot write %1: GDAL has no %2 driver")
                   .arg(path_, QString::fromLatin1(ogrDriver(format_)));
      return false;
    }
  }
  // Where each feature type goes: a CSV writer's first one takes the
  // destination, each further one a file named after it beside it.
  const QDir folder = QFileInfo(path_).dir();
  UniqueNames taken;
  // The destination's name is reserved before the others are chosen, so a further feature type
  // with the same file name gets another one instead of replacing the first type's file.
  taken.insert(path_);
  for (int i = 0; i < types_.size(); ++i) {
    Type& type = types_[i];
    settleKinds(type);
    if (!csv) {
      type.staged =
          QStringLiteral("data") +
          (QFileInfo(path_).suffix().isEmpty() ? QString() : QLatin1Char('.') + QFileInfo(path_).suffix());
      type.target = path_;
      continue;
    }
    // Staged CSV files are named by index, 0.csv, 1.csv and so on, which cannot clash however
    // alike the feature type names are.
    type.staged = QString::number(i) + QStringLiteral(".csv");
    if (i == 0) {
      type.target = path_;
      continue;
    }
    const QString base = fileNameFor(type.name);
    type.target = taken.take(folder.filePath(base + QStringLiteral(".csv")), folder.filePath(base),
                             QStringLiteral(".csv"));
  }
  // Every feature is kept by now.
  QString reason;
  if (!spill_->rewind(&reason)) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path_, reason);
    return false;
  }
  staging_->waitForCoUser();
  if (text) {
    if (!csv && types_.size() > 1) {
      *error = QStringLiteral("Cannot write the feature type %1 to %2: a Feature JSON file holds one feature "
                              "type, and %3 goes there")
                   .arg(types_.at(1).name, path_, types_.constFirst().name);
      return false;
    }
    for (Type& type : types_)
      if (!openText(type, error))
        return false;
  } else {
    CPLErrorReset();
    // SQLite's own file layer resolves /proc/self/fd to the folder's name
    // again; GDAL's keeps the path that reaches the held folder, for the
    // journal too.
    const std::string ownVfs = CPLGetThreadLocalConfigOption("SQLITE_USE_OGR_VFS", "");
    CPLSetThreadLocalConfigOption("SQLITE_USE_OGR_VFS", "YES");
    dataset_ = driver->Create(staging_->filePath(types_.constFirst().staged).toUtf8().constData(), 0, 0, 0,
                              GDT_Unknown, nullptr);
    CPLSetThreadLocalConfigOption("SQLITE_USE_OGR_VFS", ownVfs.empty() ? nullptr : ownVfs.c_str());
    if (!dataset_) {
      *error =
          QStringLiteral("Cannot write %1 (%2 driver): %3")
              .arg(path_, QString::fromLatin1(ogrDriver(format_)), ogrError("the dataset cannot be created"));
      return false;
    }
    for (Type& type : types_)
      if (!createLayer(type, error))
        return false;
    // One transaction spans all the features; SQLite would otherwise commit each insert by itself,
    // which is far slower.
    if (format_ == QLatin1String("SQLITE3"))
      dataset_->StartTransaction();
  }

  FeatureSpill::Entry entry;
  qint64 read = 0;
  OGRPoint point; // a text file's points are written from it, made once
  // The count is tested first, so nothing is read past the last feature kept. Features come back
  // in the order of arrival, mixed across types, and each goes to the file or layer of its own
  // type.
  while (read < spilled_ && spill_->next(&entry)) {
    ++read;
    Type& type = types_[entry.type];
    ++type.written;
    std::unique_ptr<OGRGeometry> geometry;
    const OGRGeometry* shape = nullptr;
    double x = 0;
    double y = 0;
    // The shared point is enough for a text file, which only reads the shape. A GDAL feature takes
    // its geometry over, so that route makes a new one for each feature.
    if (text && flatPoint(entry.wkb, &x, &y)) {
      point.setX(x);
      point.setY(y);
      shape = &point;
    } else if (!entry.wkb.isEmpty()) {
      OGRGeometry* made = nullptr;
      if (OGRGeometryFactory::createFromWkb(entry.wkb.constData(), nullptr, &made, entry.wkb.size()) ==
          OGRERR_NONE)
        geometry.reset(made);
      shape = geometry.get();
    }
    if (text) {
      FeatureTextFile& file = *type.file;
      // The slots point into entry.values, so they are good only until the next entry is read.
      // Where a column occurs twice, the later value takes the slot.
      for (const auto& v : std::as_const(entry.values))
        type.pending[v.first] = &v.second;
      file.startFeature(shape);
      // The columns are walked in file order, not in the feature's order. Taking a value out also
      // clears its slot, or a feature without this attribute would show the value of an earlier
      // one. Absent is told apart from null, which stands for a value that could not be written.
      for (int c = 0; c < type.columns.size(); ++c) {
        const QVariant* value = std::exchange(type.pending[c], nullptr);
        if (value)
          writeText(file, c, type.columns[c], *value);
        else
          file.absent(c);
      }
      if (!file.endFeature(&reason)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(type.target, reason);
        return false;
      }
      continue;
    }
    OGRFeature out(type.layer->GetLayerDefn());
    for (const auto& v : std::as_const(entry.values))
      setValue(out, type.columns[v.first], v.second);
    // The feature becomes the owner of the geometry, so the smart pointer has to let go of it or
    // it would be freed twice.
    if (geometry)
      out.SetGeometryDirectly(geometry.release());
    CPLErrorReset();
    if (type.layer->CreateFeature(&out) != OGRERR_NONE) {
      *error = QStringLiteral("Cannot write feature %1 of %2 to %3 (%4 driver): %5")
                   .arg(read)
                   .arg(type.name, type.target, QString::fromLatin1(ogrDriver(format_)),
                        ogrError("the feature was refused"));
      return false;
    }
  }
  // A spill that ends early must not pass for a complete dataset: 99 features read of 100 kept
  // fails the commit before anything reaches a destination.
  if (read != spilled_) {
    *error = QStringLiteral("Cannot write %1: the features kept for it cannot be read back (%2 of %3)")
                 .arg(path_)
                 .arg(read)
                 .arg(spilled_);
    return false;
  }
  spill_->close();
  for (Type& type : types_)
    if (type.file) {
      // Finishing may still write, and fail, so its result is taken before the file object goes.
      // The files have to be complete before they are moved out below.
      const bool finished = type.file->finish(&reason);
      type.file.reset();
      if (!finished) {
        *error = QStringLiteral("Cannot write %1: %2").arg(type.target, reason);
        return false;
      }
    }
  if (dataset_) {
    // Closing a dataset can write its last data and report trouble only through GDAL's error
    // state. The state is cleared here so that an error found after the close belongs to the
    // commit or the close itself.
    CPLErrorReset();
    if (format_ == QLatin1String("SQLITE3") && dataset_->CommitTransaction() != OGRERR_NONE) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, ogrError("the features cannot be committed"));
      return false;
    }
    GDALClose(dataset_);
    dataset_ = nullptr;
    if (CPLGetLastErrorType() >= CE_Failure) {
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, ogrError("the dataset cannot be closed"));
      return false;
    }
  }

  for (Type& type : types_) {
    // The warnings are put together once the features are written, when the counts are final. An
    // undeclared column seldom has unfit values, as its kind was widened to suit what arrived.
    if (type.measuresDropped > 0)
      warnings_.append(QStringLiteral("%1 geometries of %2 hold M values, which Feature JSON cannot hold: "
                                      "they were written to %3 without them")
                           .arg(type.measuresDropped)
                           .arg(type.name, type.target));
    for (Column& column : type.columns) {
      if (column.unfit > 0)
        warnings_.append(
            QStringLiteral("%1 value(s) of the attribute %2 of %3 do not fit its declared type %4 "
                           "and were written empty to %5 (the first: \"%6\")")
                .arg(column.unfit)
                .arg(column.name, type.name, column.declaredType, type.target, column.firstUnfit));
      if (column.jsonTexts > 0)
        warnings_.append(
            QStringLiteral("%1 value(s) of the attribute %2 of %3 are lists or objects, which %4 "
                           "holds as text, and were written to %5 as their JSON text")
                .arg(column.jsonTexts)
                .arg(column.name, type.name, format_, type.target));
      if (column.nonFinite > 0)
        warnings_.append(QStringLiteral("%1 value(s) of the attribute %2 of %3 are not finite numbers, which "
                                        "Feature JSON cannot hold, and were written as null to %4 (the "
                                        "first: \"%5\")")
                             .arg(column.nonFinite)
                             .arg(column.name, type.name, type.target, column.firstNonFinite));
    }
  }

  // Onto the destinations, each with the files the driver writes beside it;
  // every name is checked first, so that none is written unless all can be.
  const auto besides = [](const Type& type, const char* suffix) {
    // Gives the staged name and the destination of a companion file. For a staged 1.csv that goes
    // to roads.csv, the suffix prj gives 1.prj and roads.prj.
    const QFileInfo target(type.target);
    return std::make_pair(
        QFileInfo(type.staged).completeBaseName() + QLatin1Char('.') + QLatin1String(suffix),
        target.dir().filePath(target.completeBaseName() + QLatin1Char('.') + QLatin1String(suffix)));
  };
  for (const Type& type : types_) {
    if (!csv && &type != &types_.constFirst())
      continue;
    bool free = staging_->canReplace(type.target, &reason);
    for (const char* suffix : {"csvt", "prj"}) {
      const auto [sibling, target] = besides(type, suffix);
      // A destination may itself end in such a suffix: for out.prj the staged dataset is data.prj,
      // which must be handled as the dataset and not as its own companion.
      if (free && sibling != type.staged && staging_->exists(sibling))
        free = staging_->canReplace(target, &reason);
    }
    if (!free) {
      *error = QStringLiteral("Cannot write %1: %2").arg(type.target, reason);
      return false;
    }
  }
  for (const Type& type : types_) {
    if (!csv && &type != &types_.constFirst())
      continue; // one dataset holds every feature type
    if (!staging_->exists(type.staged)) {
      // The driver writes no file for a dataset without a feature.
      QFile empty(staging_->filePath(type.staged));
      if (!empty.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(type.target, empty.errorString());
        return false;
      }
    }
    const QFileInfo staged(type.staged);
    const QFileInfo target(type.target);
    for (const char* suffix : {"csvt", "prj"}) {
      const QString sibling = staged.completeBaseName() + QLatin1Char('.') + QLatin1String(suffix);
      // Companions are moved before their dataset, so the dataset's own name appears last, when
      // what belongs to it is in place.
      if (sibling != type.staged && staging_->exists(sibling) &&
          !staging_->moveOut(
              sibling,
              target.dir().filePath(target.completeBaseName() + QLatin1Char('.') + QLatin1String(suffix)),
              &reason)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(type.target, reason);
        return false;
      }
    }
    if (!staging_->moveOut(type.staged, type.target, &reason)) {
      *error = QStringLiteral("Cannot write %1: %2").arg(type.target, reason);
      return false;
    }
  }
  // The warnings are fetched after the removal and before the object is destroyed, so they can
  // include what the removal itself had to say.
  staging_->remove();
  warnings_.append(staging_->warnings());
  staging_.reset();
  return true;
}

// Ends the run; open_ is false afterwards whether it succeeded or not, and a second call returns
// false. types_ and warnings_ outlive it, so the files written and the warnings can be asked for
// afterwards.
bool DatasetWriter::commit(QString* error)
{
  if (!open_)
    return false;
  if (writesNothing(format_)) {
    open_ = false;
    return true;
  }
  // A run that wrote no feature has not been prepared yet, so the folders and the store, line file
  // or staging are made now and the output is written empty.
  if (!prepare(error)) {
    discard();
    return false;
  }
  bool ok = true;
  if (store_) {
    ok = store_->commit(error);
    store_.reset();
  } else if (lines_) {
    // The line file is a QSaveFile: its content stays in a temporary file and replaces the
    // destination only here, so an earlier failure leaves the old file as it was.
    ok = lines_->commit();
    if (!ok)
      *error = QStringLiteral("Cannot write %1: %2").arg(path_, lines_->errorString());
    lines_.reset();
  } else {
    ok = commitOgr(error);
  }
  if (!ok) {
    discard();
    return false;
  }
  open_ = false;
  spill_.reset();
  // Clearing the list keeps the later discard, from the destructor or a new open, from trying to
  // remove these folders.
  foldersMade_.clear(); // they hold the dataset now
  return true;
}

// Can be called in any state and repeatedly, since each part is tested and then dropped. The order
// counts: text files, dataset and spill are closed before the staging folder that holds them is
// removed, and the created folders come last because they can be removed only when empty.
void DatasetWriter::discard()
{
  open_ = false;
  if (store_)
    store_->discard();
  store_.reset();
  if (lines_)
    lines_->cancelWriting();
  lines_.reset();
  for (Type& type : types_)
    type.file.reset();
  if (dataset_) {
    GDALClose(dataset_);
    dataset_ = nullptr;
  }
  if (spill_)
    spill_->close();
  spill_.reset();
  if (staging_)
    staging_->remove();
  staging_.reset();
  removeCreatedFolders();
}
