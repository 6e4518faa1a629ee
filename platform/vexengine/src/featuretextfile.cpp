/*
 * Formats features as CSV or as a JSON feature collection into out_ and writes that to the file
 * once it reaches 1 MB. The calls run open(), then for each feature startFeature(), the calls for
 * its columns and endFeature(), and finish() at the end. form_ decides which of the two texts a
 * method produces. out_ is flushed between features and not within one, so a position taken inside
 * a feature stays valid. The types line for CSV is built in open(), held in types_ and written to
 * a second file by finish().
 */
#include "featuretextfile.h"

#include "vexengine/utf8text.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ogr_geometry.h>

namespace {

constexpr size_t kBuffer = 1 << 20;

void appendUtf8(std::string* out, QStringView text)
{
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  // Room for the most a unit makes (three bytes; a pair makes four), then
  // written through a pointer and cut to what was written.
  const size_t at = out->size();
  out->resize(at + 3 * size_t(text.size()));
  char* o = out->data() + at;
  while (p < end) {
    char32_t c = *p++;
    if (c < 0x80) {
      *o++ = char(c);
      continue;
    }
    // A high unit followed by a low one makes one character: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD; // half a pair is no character
    // The lead byte tells the length and the others carry six bits each. U+00E9 is below 0x800 and
    // gives C3 here, then A9 from the last line of the loop.
    if (c < 0x800) {
      *o++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *o++ = char(0xE0 | (c >> 12));
      *o++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
      *o++ = char(0xF0 | (c >> 18));
      *o++ = char(0x80 | ((c >> 12) & 0x3F));
      *o++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *o++ = char(0x80 | (c & 0x3F));
  }
  out->resize(size_t(o - out->data()));
}

// A CSV value is quoted when it holds a quote, a separator or a line break
// (the CSV driver's rule), or starts with U+FEFF, which readers drop from
// the start of a line unless it is quoted.
void appendCsvText(std::string* out, QStringView text)
{
  bool quote = !text.isEmpty() && text.front().unicode() == 0xFEFF;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Any of the three separators asks for quotes, whichever one separator_ holds.
    if (u == '"' || u == ',' || u == ';' || u == '\t' || u == '\n' || u == '\r') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    appendUtf8(out, text);
    return;
  }
  out->push_back('"');
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text.at(i) == QLatin1Char('"')) {
      // The piece ends with the quote itself, and the push adds its twin: a"b becomes "a""b".
      appendUtf8(out, text.mid(from, i + 1 - from));
      out->push_back('"');
      from = i + 1;
    }
  appendUtf8(out, text.mid(from));
  out->push_back('"');
}

void appendJsonText(std::string* out, QStringView text)
{
  out->push_back('"');
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    if (u >= 0x20 && u != '"' && u != '\\')
      continue;
    appendUtf8(out, text.mid(from, i - from));
    from = i + 1;
    switch (u) {
    case '"':
      out->append("\\\"");
      break;
    case '\\':
      out->append("\\\\");
      break;
    case '\n':
      out->append("\\n");
      break;
    case '\r':
      out->append("\\r");
      break;
    case '\t':
      out->append("\\t");
      break;
    case '\b':
      out->append("\\b");
      break;
    case '\f':
      out->append("\\f");
      break;
    default: {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", unsigned(u));
      out->append(code);
    }
    }
  }
  appendUtf8(out, text.mid(from));
  out->push_back('"');
}

void appendInteger(std::string* out, qint64 value)
{
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out->append(digits, size_t(end - digits));
}

void appendTwo(std::string* out, int value)
{
  if (value >= 0 && value < 100) {
    out->push_back(char('0' + value / 10));
    out->push_back(char('0' + value % 10));
  } else {
    appendInteger(out, value);
  }
}

void appendDate(std::string* out, const QDate& date, char separator)
{
  char text[32];
  std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", date.year(), separator, date.month(), separator,
                date.day());
  out->append(text);
}

// Expects a flattened type, without Z or M flags. Null means a type these methods do not lay out
// themselves, and appendWkt() then hands the geometry to the library.
const char* wktName(OGRwkbGeometryType type)
{
  switch (type) {
  case wkbPoint:
    return "POINT";
  case wkbLineString:
  case wkbLinearRing:
    return "LINESTRING";
  case wkbPolygon:
    return "POLYGON";
  case wkbMultiPoint:
    return "MULTIPOINT";
  case wkbMultiLineString:
    return "MULTILINESTRING";
  case wkbMultiPolygon:
    return "MULTIPOLYGON";
  case wkbGeometryCollection:
    return "GEOMETRYCOLLECTION";
  default:
    return nullptr;
  }
}

const char* jsonName(OGRwkbGeometryType type)
{
  switch (type) {
  case wkbPoint:
    return "Point";
  case wkbLineString:
  case wkbLinearRing:
    return "LineString";
  case wkbPolygon:
    return "Polygon";
  case wkbMultiPoint:
    return "MultiPoint";
  case wkbMultiLineString:
    return "MultiLineString";
  case wkbMultiPolygon:
    return "MultiPolygon";
  case wkbGeometryCollection:
    return "GeometryCollection";
  default:
    return nullptr;
  }
}

const char* typeWord(FeatureTextFile::ColumnType type)
{
  switch (type) {
  case FeatureTextFile::Boolean:
    return "Integer(Boolean)";
  case FeatureTextFile::Integer:
    return "Integer";
  case FeatureTextFile::Integer64:
    return "Integer64";
  case FeatureTextFile::Real:
    return "Real";
  case FeatureTextFile::Date:
    return "Date";
  case FeatureTextFile::Time:
    return "Time";
  case FeatureTextFile::DateTime:
    return "DateTime";
  default:
    return "String";
  }
}

} // namespace

namespace {

// A value with few decimals ("-48.44562", "226.7") laid out from its
// digits as a whole number, as std::to_chars lays it out; false where
// to_chars must decide. Below 2^50 the nearest whole number of
// value * 10^k is the only k-decimal text that can read back as value, and
// the first k that reads back gives the fewest digits.
bool appendFewDecimals(std::string* out, double value)
{
  // These powers are exact as doubles, so the division below rounds just once and gives the same
  // double as reading the decimal text would.
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr double kLimit = 1125899906842624.0; // 2^50
  for (int k = 0; k < int(sizeof kPowers / sizeof kPowers[0]); ++k) {
    const double scaled = value * kPowers[k];
    // Written as a negated comparison so that NaN fails it as well as infinity and large values.
    if (!(std::fabs(scaled) < kLimit))
      return false;
    // Rounded by a cast, not nearbyint (a call into libm): the nearest is
    // only needed within a quarter of a unit.
    const long long whole = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    // 226.7 fails at k = 0, as 227 is not 226.7, and passes at k = 1, where 2267 / 10 gives it
    // back.
    if (double(whole) / kPowers[k] != value)
      continue;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole).ptr;
    const int count = int(end - digits);
    // Taken from value, because whole loses the sign of -0.0, which is written "-0".
    const bool negative = std::signbit(value);
    // to_chars takes the exponent form where it is shorter ("1e+05", "-8e-04").
    int significant = count;
    while (significant > 1 && digits[significant - 1] == '0')
      --significant;
    // The digits, a point if there is more than one, and four for "e+05". For 100000 that is 5
    // against 6 in the fixed form, so to_chars takes over; 10000 is a tie at 5 and stays fixed.
    // The sign adds the same to both and is left out.
    const int exponentLength = significant + (significant > 1 ? 1 : 0) + 4;
    const int fixedLength = k == 0 ? count : (count > k ? count + 1 : k + 2);
    if (fixedLength > exponentLength)
      return false;
    // Laid out in place and appended once.
    char text[40];
    char* t = text;
    if (negative)
      *t++ = '-';
    if (k == 0) {
      t = std::copy(digits, end, t);
    } else if (count > k) {
      t = std::copy(digits, end - k, t);
      *t++ = '.';
      t = std::copy(end - k, end, t);
    } else {
      *t++ = '0';
      *t++ = '.';
      // Zeros between the point and the digits: 0.05 has k = 2 and the one digit 5, so one zero
      // goes in.
      t = std::fill_n(t, k - count, '0');
      t = std::copy(digits, end, t);
    }
    out->append(text, size_t(t - text));
    return true;
  }
  return false;
}

} // namespace

void FeatureTextFile::appendShortest(std::string* out, double value)
{
  if (appendFewDecimals(out, value))
    return;
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out->append(digits, size_t(end - digits));
}

void FeatureTextFile::appendJsonNumber(std::string* out, double value)
{
  char digits[400];
  // The scientific form gives the exponent, and is itself the output outside the fixed range. One
  // place is kept for the terminator that atoi() needs and to_chars does not write.
  auto end = std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::scientific).ptr;
  *end = '\0';
  const char* e = digits;
  while (e < end && *e != 'e')
    ++e;
  const int exponent = e < end ? std::atoi(e + 1) : 0;
  // Laid out as "%.17g" lays it out, with every digit the value needs and
  // no more: fixed from 1e-4 to below 1e17, a whole number with ".0".
  if (value == 0 || (exponent >= -4 && exponent < 17)) {
    // Overwrites the scientific text. 12 comes out as "12" and gains ".0"; 1e17 does not get here
    // and stays "1e+17".
    end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
    out->append(digits, size_t(end - digits));
    if (std::char_traits<char>::find(digits, size_t(end - digits), '.') == nullptr)
      out->append(".0");
    return;
  }
  out->append(digits, size_t(end - digits));
}

// Starts a new file and clears what an earlier one left in the buffer. For JSON it writes the
// collection's opening and prepares each key once, with its quotes and colon, and does not use
// types or wkt. For CSV it builds the header line and the types line side by side.
bool FeatureTextFile::open(Form form, const QString& path, const QByteArray& name,
                           const QList<QByteArray>& columns, const QList<ColumnType>& types, bool wkt,
                           QString* error)
{
  form_ = form;
  path_ = path;
  file_.setFileName(path);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    *error = file_.errorString();
    return false;
  }
  out_.clear();
  out_.reserve(kBuffer + 64 * 1024);
  features_ = 0;
  keys_.clear();
  if (form == FeatureJson) {
    out_.append("{\n\"type\": \"FeatureCollection\",\n\"name\": ");
    appendJsonText(&out_, utf8Text(name));
    out_.append(",\n\"features\": [\n");
    for (const QByteArray& column : columns) {
      std::string key;
      appendJsonText(&key, utf8Text(column));
      key.append(": ");
      keys_.append(QByteArray(key.data(), qsizetype(key.size())));
    }
    return true;
  }
  // The WKT cell comes first and shifts the columns by one, so column 0 is then the second cell.
  offset_ = wkt ? 1 : 0;
  cells_ = offset_ + int(columns.size());
  types_.clear();
  if (wkt) {
    out_.append("WKT");
    types_.append("WKT");
  }
  // The types file keeps commas whatever the table's separator: readers
  // take it as a list.
  for (int i = 0; i < columns.size(); ++i) {
    if (i + offset_ > 0) {
      out_.push_back(separator_);
      types_.append(',');
    }
    appendCsvText(&out_, utf8Text(columns.at(i)));
    types_.append(typeWord(types.value(i, String)));
  }
  // The driver's mark of a table of one column: a separator after its name.
  if (cells_ == 1)
    out_.push_back(separator_);
  out_.push_back('\n');
  types_.append('\n');
  // out_ holds nothing but the header here, so clearing it drops just that; the types line
  // remains.
  if (!fieldNames_)
    out_.clear();
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  typesPath_ = (dot > slash ? path.left(dot) : path) + QStringLiteral(".csvt");
  return true;
}

// The geometry is kept as a bare pointer and must live until endFeature(), where JSON writes it.
// CSV writes it here, ahead of the columns, and leaves the cell empty when it is null.
void FeatureTextFile::startFeature(const OGRGeometry* geometry)
{
  geometry_ = geometry;
  if (form_ == FeatureJson) {
    // The comma goes before each feature but the first, so that none follows the last.
    if (features_ > 0)
      out_.append(",\n");
    out_.append("{ \"type\": \"Feature\", \"properties\": {");
    firstCell_ = true;
    return;
  }
  lineStart_ = out_.size();
  if (offset_ && geometry) {
    out_.push_back('"');
    appendWkt(geometry, true);
    out_.push_back('"');
  }
}

// Puts down what comes before a value: the key for JSON, the separator for CSV. CSV cells are told
// apart by position alone, so each column needs one call, in ascending order, with absent() or
// null() where it has no value.
void FeatureTextFile::cell(int column)
{
  if (form_ == FeatureJson) {
    out_.append(firstCell_ ? " " : ", ");
    firstCell_ = false;
    const QByteArray& key = keys_.at(column);
    out_.append(key.constData(), size_t(key.size()));
  } else if (column + offset_ > 0) {
    out_.push_back(separator_);
  }
}

void FeatureTextFile::absent(int column)
{
  // JSON can leave the key out, where null() writes it with the value null; in CSV both give an
  // empty cell.
  if (form_ == Csv)
    cell(column);
}

void FeatureTextFile::null(int column)
{
  cell(column);
  if (form_ == FeatureJson)
    out_.append("null");
}

void FeatureTextFile::boolean(int column, bool value)
{
  cell(column);
  if (form_ == FeatureJson)
    out_.append(value ? "true" : "false");
  else
    out_.push_back(value ? '1' : '0');
}

void FeatureTextFile::integer(int column, qint64 value)
{
  cell(column);
  appendInteger(&out_, value);
}

void FeatureTextFile::real(int column, double value)
{
  cell(column);
  if (form_ == FeatureJson)
    appendJsonNumber(&out_, value);
  else
    appendShortest(&out_, value);
}

void FeatureTextFile::text(int column, QStringView value)
{
  cell(column);
  if (form_ == FeatureJson)
    appendJsonText(&out_, value);
  else
    appendCsvText(&out_, value);
}

void FeatureTextFile::realText(int column, QStringView value)
{
  cell(column);
  // Neither quoted nor escaped, so value must be the text of a number that the form being written
  // accepts.
  appendUtf8(&out_, value);
}

void FeatureTextFile::json(int column, const QByteArray& value)
{
  // text() calls cell() itself, so this branch comes before the call below, or the separator would
  // be written twice. In JSON the bytes go in as they are and must be valid JSON.
  if (form_ == Csv) {
    text(column, QString::fromUtf8(value));
    return;
  }
  cell(column);
  out_.append(value.constData(), size_t(value.size()));
}

void FeatureTextFile::appendSeconds(const QTime& time)
{
  appendTwo(&out_, time.hour());
  out_.push_back(':');
  appendTwo(&out_, time.minute());
  out_.push_back(':');
  appendTwo(&out_, time.second());
  if (time.msec() > 0) {
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", time.msec());
    out_.append(ms);
  }
}

void FeatureTextFile::date(int column, const QDate& date)
{
  cell(column);
  const bool json = form_ == FeatureJson;
  if (json)
    out_.push_back('"');
  appendDate(&out_, date, json ? '-' : '/');
  if (json)
    out_.push_back('"');
}

void FeatureTextFile::time(int column, const QTime& time)
{
  cell(column);
  const bool json = form_ == FeatureJson;
  if (json)
    out_.push_back('"');
  appendSeconds(time);
  if (json)
    out_.push_back('"');
}

// tzFlag counts quarter hours from 100, which is UTC; 0 and 1 add no zone. 122 gives 22 * 15 = 330
// minutes, so "+05:30" in JSON and "+0530" in CSV; 104 gives "+01:00" and "+01".
void FeatureTextFile::dateTime(int column, const QDate& date, const QTime& time, int tzFlag)
{
  cell(column);
  const bool json = form_ == FeatureJson;
  if (json)
    out_.push_back('"');
  appendDate(&out_, date, json ? '-' : '/');
  out_.push_back(json ? 'T' : ' ');
  appendSeconds(time);
  if (tzFlag == 100) {
    out_.append(json ? "Z" : "+00");
  } else if (tzFlag > 1) {
    const int offset = (tzFlag - 100) * 15;
    out_.push_back(offset < 0 ? '-' : '+');
    appendTwo(&out_, std::abs(offset) / 60);
    if (json) {
      out_.push_back(':');
      appendTwo(&out_, std::abs(offset) % 60);
    } else if (std::abs(offset) % 60) {
      appendTwo(&out_, std::abs(offset) % 60);
    }
  }
  if (json)
    out_.push_back('"');
}

// Closes the feature and flushes once out_ has reached kBuffer, so out_ can pass 1 MB by as much
// as one feature.
bool FeatureTextFile::endFeature(QString* error)
{
  if (form_ == FeatureJson) {
    out_.append(" }, \"geometry\": ");
    if (geometry_)
      appendJsonGeometry(geometry_);
    else
      out_.append("null");
    out_.append(" }");
  } else {
    // A table of one column writes an empty value as a separator: an
    // empty line would be no record.
    if (cells_ == 1 && out_.size() == lineStart_)
      out_.push_back(separator_);
    out_.push_back('\n');
  }
  ++features_;
  geometry_ = nullptr;
  return out_.size() < kBuffer || flush(error);
}

bool FeatureTextFile::flush(QString* error)
{
  // A write cut short (a disk filling) sets no error; the next one says why.
  for (qint64 at = 0; at < qint64(out_.size());) {
    const qint64 wrote = file_.write(out_.data() + at, qint64(out_.size()) - at);
    if (wrote <= 0) {
      *error = file_.errorString();
      return false;
    }
    at += wrote;
  }
  out_.clear();
  return true;
}

bool FeatureTextFile::finish(QString* error)
{
  if (form_ == FeatureJson)
    out_.append("\n]\n}\n");
  if (!flush(error))
    return false;
  // Closed before the error is looked at, so that a failure in closing counts as well. The types
  // file follows once the table is complete.
  file_.close();
  if (file_.error() != QFileDevice::NoError) {
    *error = file_.errorString();
    return false;
  }
  if (form_ == Csv) {
    QFile types(typesPath_);
    // Unbuffered: a full disk fails the write here, not silently at close.
    if (!types.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        types.write(types_) != types_.size()) {
      *error = types.errorString();
      return false;
    }
  }
  return true;
}

// Writes the bare numbers and brackets of a geometry and calls itself for rings and members. A WKT
// multipoint becomes ((1 2),(3 4)), because each point brings its own parentheses. Collections of
// mixed types do not come here: their members need names, which appendWkt() and
// appendJsonGeometry() write.
void FeatureTextFile::appendCoordinates(const OGRGeometry* geometry)
{
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  const bool json = form_ == FeatureJson;
  const bool z = geometry->Is3D();
  const bool m = geometry->IsMeasured() && !json; // Feature JSON holds no measures
  const auto point = [&](double x, double y, double zv, double mv) {
    if (json) {
      out_.append("[ ");
      appendJsonNumber(&out_, x);
      out_.append(", ");
      appendJsonNumber(&out_, y);
      if (z) {
        out_.append(", ");
        appendJsonNumber(&out_, zv);
      }
      out_.append(" ]");
      return;
    }
    appendShortest(&out_, x);
    out_.push_back(' ');
    appendShortest(&out_, y);
    if (z) {
      out_.push_back(' ');
      appendShortest(&out_, zv);
    }
    if (m) {
      out_.push_back(' ');
      appendShortest(&out_, mv);
    }
  };
  const char* open = json ? "[ " : "(";
  const char* close = json ? " ]" : ")";
  const char* comma = json ? ", " : ",";
  if (type == wkbPoint) {
    const OGRPoint* p = geometry->toPoint();
    if (json) {
      point(p->getX(), p->getY(), p->getZ(), p->getM());
    } else {
      out_.push_back('(');
      point(p->getX(), p->getY(), p->getZ(), p->getM());
      out_.push_back(')');
    }
    return;
  }
  if (type == wkbLineString || type == wkbLinearRing) {
    const OGRSimpleCurve* line = geometry->toSimpleCurve();
    if (line->getNumPoints() == 0) {
      out_.append(json ? "[ ]" : "EMPTY");
      return;
    }
    out_.append(open);
    for (int i = 0; i < line->getNumPoints(); ++i) {
      if (i)
        out_.append(comma);
      point(line->getX(i), line->getY(i), line->getZ(i), line->getM(i));
    }
    out_.append(close);
    return;
  }
  if (geometry->IsEmpty()) {
    out_.append(json ? "[ ]" : "EMPTY");
    return;
  }
  out_.append(open);
  bool first = true;
  const auto part = [&](const OGRGeometry* g) {
    if (!first)
      out_.append(comma);
    first = false;
    appendCoordinates(g);
  };
  // A polygon is no collection in OGR, so its rings are walked through their own type; what is
  // left for the other branch is one of the multi types.
  if (type == wkbPolygon) {
    for (const OGRCurve* ring : *geometry->toPolygon())
      part(ring);
  } else {
    for (const OGRGeometry* member : *geometry->toGeometryCollection())
      part(member);
  }
  out_.append(close);
}

void FeatureTextFile::appendWkt(const OGRGeometry* geometry, bool tagged)
{
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  const char* name = wktName(type);
  if (!name) {
    // What GEOS never makes (curves, surfaces): as the driver writes it.
    char* text = nullptr;
    // The library allocates text, and CPLFree() releases it on either outcome; it accepts null.
    if (geometry->exportToWkt(&text, wkbVariantIso) == OGRERR_NONE && text)
      out_.append(text);
    CPLFree(text);
    return;
  }
  if (tagged) {
    out_.append(name);
    if (geometry->Is3D() && geometry->IsMeasured())
      out_.append(" ZM");
    else if (geometry->Is3D())
      out_.append(" Z");
    else if (geometry->IsMeasured())
      out_.append(" M");
    out_.push_back(' ');
  }
  // appendCoordinates() has an EMPTY for lines, polygons and collections but none for a point, so
  // that case is written here.
  if (type == wkbPoint && geometry->IsEmpty()) {
    out_.append("EMPTY");
    return;
  }
  if (type == wkbGeometryCollection) {
    if (geometry->IsEmpty()) {
      out_.append("EMPTY");
      return;
    }
    out_.push_back('(');
    bool first = true;
    for (const OGRGeometry* member : *geometry->toGeometryCollection()) {
      if (!first)
        out_.push_back(',');
      first = false;
      // Each member carries its own name, so it goes through this method rather than
      // appendCoordinates().
      appendWkt(member, true);
    }
    out_.push_back(')');
    return;
  }
  appendCoordinates(geometry);
}

void FeatureTextFile::appendJsonGeometry(const OGRGeometry* geometry)
{
  const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
  const char* name = jsonName(type);
  if (!name) {
    // Curves as the driver writes them: as lines.
    std::unique_ptr<OGRGeometry> linear(geometry->getLinearGeometry());
    // The name is checked again so that a linear form still without one ends as null instead of
    // calling this method forever.
    if (linear && jsonName(wkbFlatten(linear->getGeometryType())))
      appendJsonGeometry(linear.get());
    else
      out_.append("null");
    return;
  }
  // The driver writes an empty point as no geometry.
  if (type == wkbPoint && geometry->IsEmpty() && geometry_ == geometry) {
    // geometry_ is the feature's own geometry, so this applies to the outermost level. An empty
    // point inside a collection goes on and gets empty coordinates below.
    out_.append("null");
    return;
  }
  out_.append("{ \"type\": \"");
  out_.append(name);
  if (type == wkbGeometryCollection) {
    out_.append("\", \"geometries\": [ ");
    bool first = true;
    for (const OGRGeometry* member : *geometry->toGeometryCollection()) {
      if (!first)
        out_.append(", ");
      first = false;
      appendJsonGeometry(member);
    }
    // With no member the opening already ends in a space, so the closing leaves its own out and
    // the text reads "[ ] }".
    out_.append(first ? "] }" : " ] }");
    return;
  }
  out_.append("\", \"coordinates\": ");
  if (type == wkbPoint && geometry->IsEmpty())
    out_.append("[ ]");
  else
    appendCoordinates(geometry);
  out_.append(" }");
}
