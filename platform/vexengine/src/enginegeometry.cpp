/*
 * Converts geometries between GEOS objects and WKB, WKT and JSON, and keeps the M values and
 * dimension tags that GEOS would lose. The readers let GEOS or the plain WKT reader build the
 * geometry and then attach the extra ordinates to the shared pointer's deleter. The Ptr overloads
 * of the writers look there: with ordinates they write the ISO forms themselves, without them they
 * use the raw overloads. The M values are one flat list, so reading and writing must visit
 * coordinates in the same order. The GEOS context, the readers and writers and the last message
 * are shared statics, so calls must not overlap between threads.
 */
#include "vexengine/enginegeometry.h"

#include "wktreader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSysInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <geos_c.h>
#include <vector>

namespace {

// What a geometry read from a dataset holds beyond GEOS's X, Y and Z: its
// tags and its M values in the order of its coordinates.
struct Ordinates
{
  bool z = false;
  bool m = false;
  // One flat list for the whole geometry, parts and rings included. An empty point read from WKB
  // adds no entry.
  std::vector<double> measures;
};

// The geometry's deleter, which also carries its Ordinates: a geometry a
// transformer makes is adopted without them.
struct Owner
{
  // Null when the geometry has nothing beyond what GEOS holds.
  std::shared_ptr<const Ordinates> ordinates;
  void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(EngineGeometry::context(), g); }
};

// Gives null for an empty pointer, for a pointer with another kind of deleter and for an Owner
// without ordinates. The result belongs to the deleter, so it is valid only while the geometry is
// alive.
const Ordinates* carried(const EngineGeometry::Ptr& geometry)
{
  const Owner* owner = std::get_deleter<Owner>(geometry);
  return owner ? owner->ordinates.get() : nullptr;
}

// The geometry with what GEOS cannot hold of it: M values, or a tag on an
// empty geometry, which has no coordinates to carry Z.
EngineGeometry::Ptr adoptCarrying(GEOSGeometry* g, bool z, bool m, std::vector<double> measures)
{
  if (!g)
    return nullptr;
  // GEOS holds Z itself once the geometry has three dimensions, so only M, or a Z tag on a
  // geometry GEOS reports as two-dimensional, needs the extra object.
  if (!m && (!z || GEOSGeom_getCoordinateDimension_r(EngineGeometry::context(), g) >= 3))
    return EngineGeometry::adopt(g);
  auto ordinates = std::make_shared<Ordinates>();
  ordinates->z = z;
  ordinates->m = m;
  ordinates->measures = std::move(measures);
  // From here the pointer owns both the GEOS geometry and its ordinates, and they are released
  // together.
  return EngineGeometry::Ptr(g, Owner{std::move(ordinates)});
}

// The Z and M flags of a WKB and its M values in coordinate order (an
// empty point has none, as in GEOS).
class WkbMeasures
{
public:
  // The bytes are borrowed, not copied, so they must outlive this object. Reading starts at the
  // first byte and never goes back, so each pass over a WKB needs a new object.
  WkbMeasures(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // Of the first geometry's header alone: whether it has M or Z.
  bool header(bool* z, bool* m)
  {
    quint32 type = 0;
    bool little = false;
    // The order matters: flags may have to read the SRID, which stands directly after the type
    // that start has just read.
    return start(&type, &little) && flags(&type, z, m);
  }
  // Walks the WKB recursively and appends M values as it meets them. On failure the list may
  // already be partly filled, so the caller must discard it.
  bool read(std::vector<double>* measures, int depth = 0)
  {
    quint32 type = 0;
    bool little = false;
    bool z = false;
    bool m = false;
    // The depth limit bounds the recursion, since nested collections can be written in very few
    // bytes each.
    if (depth > EngineGeometry::kMaxWktDepth || !start(&type, &little) || !flags(&type, &z, &m))
      return false;
    little_ = little;
    const int dims = 2 + int(z) + int(m);
    // Checks that all the coordinates fit before reading one, because real() has no bounds check
    // of its own. Dividing the bytes left avoids an overflow that multiplying the count could
    // cause. With XYM a coordinate takes 24 bytes, so 50 bytes left allow a count of 2 but not 3.
    const auto coords = [&](quint32 count) {
      if (size_t(count) > (size_ - at_) / (8u * size_t(dims)))
        return false;
      for (quint32 i = 0; i < count; ++i) {
        double v[4] = {0, 0, 0, 0};
        for (int d = 0; d < dims; ++d)
          v[d] = real();
        // M is the last ordinate: v[2] for XYM, v[3] for XYZM. An empty point is stored with NaN
        // for x and y and must add nothing, or the M values after it would move to the wrong
        // coordinates.
        if (m && !(std::isnan(v[0]) && std::isnan(v[1])))
          measures->push_back(v[dims - 1]);
      }
      return true;
    };
    quint32 count = 0;
    switch (type) {
    // A point has no count in WKB; its single coordinate follows the header.
    case 1:
      return coords(1);
    case 2:
      return integer(&count) && coords(count);
    case 3:
      if (!integer(&count))
        return false;
      // Each ring has its own point count in front of its coordinates.
      for (quint32 r = 0; r < count; ++r) {
        quint32 points = 0;
        if (!integer(&points) || !coords(points))
          return false;
      }
      return true;
    case 4:
    case 5:
    case 6:
    case 7:
      if (!integer(&count))
        return false;
      // Each part is a complete WKB geometry with its own byte order and flags, so the read starts
      // again from a header.
      for (quint32 p = 0; p < count; ++p)
        if (!read(measures, depth + 1))
          return false;
      return true;
    // An unknown type cannot be stepped over, as its length is not known. The read fails, and
    // fromWkb then reports an error instead of returning a geometry without its M values.
    default:
      return false;
    }
  }

private:
  // Needs five bytes: one for the byte order and four for the type. The byte order must be set
  // before the type is read, since integer() depends on it. A first byte other than 1 is taken as
  // big-endian.
  bool start(quint32* type, bool* little)
  {
    if (size_ - at_ < 5)
      return false;
    *little = bytes_[at_] == 1;
    ++at_;
    little_ = *little;
    return integer(type);
  }
  // ISO (1000s) or extended (high bits) flags; the SRID an extended WKB may hold is skipped.
  bool flags(quint32* type, bool* z, bool* m)
  {
    *z = (*type & 0x80000000u) != 0;
    *m = (*type & 0x40000000u) != 0;
    // The SRID takes four bytes before the body; left unread, it would be taken for a count or a
    // coordinate.
    if (*type & 0x20000000u) {
      quint32 srid = 0;
      if (!integer(&srid))
        return false;
    }
    // The mask takes off the high flag bits before the ISO thousands are split. For example 2003
    // gives 2 and 3, a polygon with M, while 0x40000001 has the M bit set and leaves 1, a point.
    quint32 base = *type & 0x0fffffffu;
    const quint32 iso = base / 1000;
    base %= 1000;
    *z = *z || iso == 1 || iso == 3;
    *m = *m || iso == 2 || iso == 3;
    *type = base;
    return true;
  }
  // Puts the value together from single bytes, so the result does not depend on the machine. The
  // bytes 01 00 00 00 give 1 when little-endian and 16777216 when big-endian.
  bool integer(quint32* out)
  {
    if (size_ - at_ < 4)
      return false;
    unsigned char b[4];
    std::memcpy(b, bytes_ + at_, 4);
    at_ += 4;
    *out = little_ ? quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24
                   : quint32(b[3]) | quint32(b[2]) << 8 | quint32(b[1]) << 16 | quint32(b[0]) << 24;
    return true;
  }
  // The caller must have made sure that eight bytes are left. The bytes are copied out because a
  // double in a WKB need not be aligned, and reversed when the WKB's order is not the machine's.
  double real()
  {
    unsigned char b[8];
    std::memcpy(b, bytes_ + at_, 8);
    at_ += 8;
    if (little_ != (QSysInfo::ByteOrder == QSysInfo::LittleEndian))
      std::reverse(b, b + 8);
    double v = 0;
    std::memcpy(&v, b, 8);
    return v;
  }

  const unsigned char* bytes_;
  size_t size_;
  // Never passes size_, because every advance is checked beforehand; the unsigned differences
  // size_ - at_ rely on that.
  size_t at_ = 0;
  // The byte order of the header read last. A part may change it without harm to its parent, which
  // has read its own count before its parts.
  bool little_ = true;
};

// A coordinate's ordinates in the geometry's own dimensions: Z from GEOS, M
// from what the geometry carries, in order.
struct OrdinateCursor
{
  GEOSContextHandle_t c;
  // Only a reference: the geometry that carries the ordinates must outlive the cursor.
  const Ordinates& o;
  // Position of the next M value. Writers pass the cursor by reference through their recursion so
  // that each part goes on where the one before it ended.
  size_t next = 0;

  int dimensions() const { return 2 + int(o.z) + int(o.m); }
  // Fills v with the coordinate's dimensions() ordinates.
  void at(const GEOSCoordSequence* seq, unsigned int i, unsigned int seqDims, double* v)
  {
    double x = 0;
    double y = 0;
    // Stays NaN when the sequence has no third dimension although the geometry is tagged with Z.
    double z = std::nan("");
    if (seqDims > 2)
      GEOSCoordSeq_getXYZ_r(c, seq, i, &x, &y, &z);
    else
      GEOSCoordSeq_getXY_r(c, seq, i, &x, &y);
    int d = 0;
    v[d++] = x;
    v[d++] = y;
    if (o.z)
      v[d++] = z;
    // This step uses up an M value, so at() must be called once for each coordinate, in order.
    // When the list is shorter than the geometry, the remaining coordinates get NaN.
    if (o.m)
      v[d++] = next < o.measures.size() ? o.measures[next++] : std::nan("");
  }
};

// Maps GEOS's type ids to WKB type codes, which are numbered differently. A linear ring has no
// code of its own and is written as a line; what is not listed becomes a collection.
quint32 isoCode(int geosType)
{
  switch (geosType) {
  case GEOS_POINT:
    return 1;
  case GEOS_LINESTRING:
  case GEOS_LINEARRING:
    return 2;
  case GEOS_POLYGON:
    return 3;
  case GEOS_MULTIPOINT:
    return 4;
  case GEOS_MULTILINESTRING:
    return 5;
  case GEOS_MULTIPOLYGON:
    return 6;
  default:
    return 7;
  }
}

// Copies the value in the machine's byte order, so the byte order mark written in front of it has
// to say the same.
template <typename T>
void appendRaw(QByteArray* out, T value)
{
  out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// ISO WKB of the geometry in its own dimensions (the machine's byte order).
void appendIsoWkb(const GEOSGeometry* g, OrdinateCursor& cursor, QByteArray* out)
{
  GEOSContextHandle_t c = cursor.c;
  const int type = GEOSGeomTypeId_r(c, g);
  out->append(char(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 0));
  // ISO adds 1000 for Z and 2000 for M, so a polygon with both is 3003. Parts get the same
  // offsets, since they share the cursor.
  appendRaw(out, quint32(isoCode(type) + (cursor.o.z ? 1000 : 0) + (cursor.o.m ? 2000 : 0)));
  const int dims = cursor.dimensions();
  const auto sequence = [&](const GEOSGeometry* line, bool counted) {
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(c, line);
    unsigned int size = 0;
    unsigned int seqDims = 2;
    if (seq) {
      GEOSCoordSeq_getSize_r(c, seq, &size);
      GEOSCoordSeq_getDimensions_r(c, seq, &seqDims);
    }
    if (counted)
      appendRaw(out, quint32(size));
    for (unsigned int i = 0; i < size; ++i) {
      // Room for x, y, z and m, the most that dimensions() can give.
      double v[4];
      cursor.at(seq, i, seqDims, v);
      for (int d = 0; d < dims; ++d)
        appendRaw(out, v[d]);
    }
  };
  const bool empty = GEOSisEmpty_r(c, g) == 1;
  switch (type) {
  case GEOS_POINT:
    // A point has no count that could be zero, so an empty one is written as NaN ordinates. The
    // cursor is left alone, matching WkbMeasures, which records no M value for such a point.
    if (empty)
      for (int d = 0; d < dims; ++d)
        appendRaw(out, std::nan(""));
    else
      sequence(g, false);
    return;
  case GEOS_LINESTRING:
  case GEOS_LINEARRING:
    sequence(g, true);
    return;
  case GEOS_POLYGON: {
    if (empty) {
      appendRaw(out, quint32(0));
      return;
    }
    // GEOS answers -1 on failure, which must not reach the unsigned count.
    const int holes = std::max(0, GEOSGetNumInteriorRings_r(c, g));
    appendRaw(out, quint32(holes + 1));
    sequence(GEOSGetExteriorRing_r(c, g), true);
    for (int i = 0; i < holes; ++i)
      sequence(GEOSGetInteriorRingN_r(c, g, i), true);
    return;
  }
  default: {
    const int parts = std::max(0, GEOSGetNumGeometries_r(c, g));
    appendRaw(out, quint32(parts));
    for (int i = 0; i < parts; ++i)
      appendIsoWkb(GEOSGetGeometryN_r(c, g, i), cursor, out);
  }
  }
}

// Writes the shortest text that reads back as the same double, so 0.1 stays 0.1. NaN is handled
// first because to_chars would spell it in lower case.
void appendNumber(QString* out, double v)
{
  if (std::isnan(v)) {
    out->append(QLatin1String("NaN"));
    return;
  }
  char text[32];
  const auto made = std::to_chars(text, text + sizeof text, v);
  // to_chars adds no terminator, so the length comes from the end it returns.
  out->append(QLatin1String(text, int(made.ptr - text)));
}

// WKT of the geometry in its own dimensions, its numbers in their shortest exact form.
void appendIsoWkt(const GEOSGeometry* g, OrdinateCursor& cursor, QString* out)
{
  GEOSContextHandle_t c = cursor.c;
  const int type = GEOSGeomTypeId_r(c, g);
  // The order follows GEOS's type ids, which index the table directly.
  static const char* const kNames[] = {"POINT",      "LINESTRING",      "LINEARRING",   "POLYGON",
                                       "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON", "GEOMETRYCOLLECTION"};
  out->append(QLatin1String(type >= 0 && type < 8 ? kNames[type] : "GEOMETRYCOLLECTION"));
  // Ordinates are only attached when there is Z or M, so a geometry without Z must have M here.
  out->append(QLatin1String(cursor.o.z && cursor.o.m ? " ZM " : cursor.o.z ? " Z " : " M "));
  // An empty geometry has no coordinates to write and takes no M values from the cursor.
  if (GEOSisEmpty_r(c, g) == 1) {
    out->append(QLatin1String("EMPTY"));
    return;
  }
  const int dims = cursor.dimensions();
  const auto sequence = [&](const GEOSGeometry* line) {
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(c, line);
    unsigned int size = 0;
    unsigned int seqDims = 2;
    if (seq) {
      GEOSCoordSeq_getSize_r(c, seq, &size);
      GEOSCoordSeq_getDimensions_r(c, seq, &seqDims);
    }
    out->append(QLatin1Char('('));
    for (unsigned int i = 0; i < size; ++i) {
      double v[4];
      cursor.at(seq, i, seqDims, v);
      for (int d = 0; d < dims; ++d) {
        if (d > 0)
          out->append(QLatin1Char(' '));
        appendNumber(out, v[d]);
      }
      if (i + 1 < size)
        out->append(QLatin1String(", "));
    }
    out->append(QLatin1Char(')'));
  };
  switch (type) {
  case GEOS_POINT:
  case GEOS_LINESTRING:
  case GEOS_LINEARRING:
    sequence(g);
    return;
  case GEOS_POLYGON: {
    out->append(QLatin1Char('('));
    sequence(GEOSGetExteriorRing_r(c, g));
    const int holes = GEOSGetNumInteriorRings_r(c, g);
    for (int i = 0; i < holes; ++i) {
      out->append(QLatin1String(", "));
      sequence(GEOSGetInteriorRingN_r(c, g, i));
    }
    out->append(QLatin1Char(')'));
    return;
  }
  default: {
    out->append(QLatin1Char('('));
    const int parts = GEOSGetNumGeometries_r(c, g);
    for (int i = 0; i < parts; ++i) {
      const GEOSGeometry* part = GEOSGetGeometryN_r(c, g, i);
      if (i > 0)
        out->append(QLatin1String(", "));
      // The parts of a collection may differ in type, so each keeps its keyword and tag.
      if (type == GEOS_GEOMETRYCOLLECTION) {
        appendIsoWkt(part, cursor, out);
        continue;
      }
      // A multi form's parts go without their type's keyword.
      QString one;
      appendIsoWkt(part, cursor, &one);
      // Cuts after the second space, which ends the tag: "POINT M (1 2 3)" becomes "(1 2 3)" and
      // "POINT M EMPTY" becomes "EMPTY".
      out->append(one.mid(one.indexOf(QLatin1Char(' '), one.indexOf(QLatin1Char(' ')) + 1) + 1));
    }
    out->append(QLatin1Char(')'));
  }
  }
}

// The text GEOS reported last. The handler has no return path to the failing call, so the message
// waits here until takeMessage fetches it.
QString& lastMessage()
{
  static QString message;
  return message;
}

// Handles both errors and notices. Each message replaces the one before, and text beyond the
// buffer is cut off.
void onMessage(const char* format, ...)
{
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  lastMessage() = QString::fromUtf8(buffer);
}

// Clears the message as it hands it out, so that a later failure without a message of its own does
// not repeat an old one.
QString takeMessage(const char* fallback)
{
  QString message = lastMessage();
  lastMessage().clear();
  return message.isEmpty() ? QString::fromLatin1(fallback) : message;
}

// [x, y], or [x, y, z] where the coordinate has a height.
QJsonArray coordinates(GEOSContextHandle_t c, const GEOSGeometry* g)
{
  QJsonArray out;
  const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(c, g);
  unsigned int size = 0;
  unsigned int dimensions = 2;
  // A sequence that cannot be read gives an empty array, not an error.
  if (!seq || !GEOSCoordSeq_getSize_r(c, seq, &size) || !GEOSCoordSeq_getDimensions_r(c, seq, &dimensions))
    return out;
  for (unsigned int i = 0; i < size; ++i) {
    double x = 0;
    double y = 0;
    double z = std::nan("");
    if (dimensions > 2)
      GEOSCoordSeq_getXYZ_r(c, seq, i, &x, &y, &z);
    else
      GEOSCoordSeq_getXY_r(c, seq, i, &x, &y);
    // JSON has no NaN, so a coordinate without a height is written as a pair even when its
    // neighbours have three numbers.
    out.append(std::isnan(z) ? QJsonArray{x, y} : QJsonArray{x, y, z});
  }
  return out;
}

// A sequence has heights when a coordinate has one; the others have none (NaN, as in GEOS).
GEOSCoordSequence* sequenceFrom(GEOSContextHandle_t c, const QJsonArray& coords, QString* error)
{
  // One height is enough to make the whole sequence three-dimensional: [[1, 2], [3, 4, 5]] becomes
  // (1, 2, NaN) and (3, 4, 5). Reading index 2 of a pair gives an undefined value, which is not a
  // number.
  bool heights = false;
  for (const QJsonValue& xyz : coords)
    heights = heights || xyz.toArray().at(2).isDouble();
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(c, unsigned(coords.size()), heights ? 3 : 2);
  for (int i = 0; i < coords.size(); ++i) {
    const QJsonArray xy = coords.at(i).toArray();
    if (xy.size() < 2 || !xy.at(0).isDouble() || !xy.at(1).isDouble()) {
      // The sequence still belongs to this function, so it is freed before the error return.
      GEOSCoordSeq_destroy_r(c, seq);
      *error = QStringLiteral("a coordinate is not a pair of numbers");
      return nullptr;
    }
    if (heights)
      GEOSCoordSeq_setXYZ_r(c, seq, unsigned(i), xy.at(0).toDouble(), xy.at(1).toDouble(),
                            xy.at(2).isDouble() ? xy.at(2).toDouble() : std::nan(""));
    else
      GEOSCoordSeq_setXY_r(c, seq, unsigned(i), xy.at(0).toDouble(), xy.at(1).toDouble());
  }
  return seq;
}

// Builds a GEOS geometry the caller owns. A null result has two meanings: with an error text the
// read failed, without one there is simply no geometry. The error string must therefore be empty
// on entry.
GEOSGeometry* build(GEOSContextHandle_t c, const QJsonObject& o, QString* error, int depth)
{
  const QString kind = o.value(QStringLiteral("kind")).toString();
  const QJsonArray coords = o.value(QStringLiteral("coords")).toArray();
  if (depth > 32) {
    *error = QStringLiteral("geometry nested too deeply");
    return nullptr;
  }
  if (kind == QLatin1String("point") || kind == QLatin1String("line")) {
    GEOSCoordSequence* seq = sequenceFrom(c, coords, error);
    if (!seq)
      return nullptr;
    // GEOS takes over the sequence, so it is not freed here.
    GEOSGeometry* g =
        kind == QLatin1String("point") ? GEOSGeom_createPoint_r(c, seq) : GEOSGeom_createLineString_r(c, seq);
    if (!g)
      *error = takeMessage("the coordinates make no geometry");
    return g;
  }
  if (kind == QLatin1String("area")) {
    // The outer ring comes first and the holes follow; the polygon call below depends on that
    // order.
    QList<QJsonArray> rings{coords};
    for (const QJsonValue& hole : o.value(QStringLiteral("holes")).toArray())
      rings.append(hole.toArray());
    std::vector<GEOSGeometry*> made;
    for (const QJsonArray& ring : rings) {
      GEOSCoordSequence* seq = sequenceFrom(c, ring, error);
      GEOSGeometry* r = seq ? GEOSGeom_createLinearRing_r(c, seq) : nullptr;
      if (!r) {
        // A message from sequenceFrom says more and is kept; only otherwise is GEOS asked for the
        // reason.
        if (error->isEmpty())
          *error = takeMessage("an area's ring is not closed");
        // The finished rings have no owner yet and are freed by hand.
        for (GEOSGeometry* m : made)
          GEOSGeom_destroy_r(c, m);
        return nullptr;
      }
      made.push_back(r);
    }
    // The new polygon takes over the rings, while the array that lists them stays with the vector.
    return GEOSGeom_createPolygon_r(c, made.front(), made.data() + 1, unsigned(made.size() - 1));
  }
  if (kind == QLatin1String("collection") || kind == QLatin1String("multipart")) {
    std::vector<GEOSGeometry*> parts;
    // -1 means no part yet and -2 means mixed types; any other value is the type all parts share
    // so far.
    int type = -1;
    for (const QJsonValue& p : o.value(QStringLiteral("parts")).toArray()) {
      GEOSGeometry* part = build(c, p.toObject(), error, depth + 1);
      if (!part) {
        if (!error->isEmpty()) {
          for (GEOSGeometry* m : parts)
            GEOSGeom_destroy_r(c, m);
          return nullptr;
        }
        // A part of kind "null" is left out. It has no coordinates, so the measures of the other
        // parts keep their places.
        continue;
      }
      const int partType = GEOSGeomTypeId_r(c, part);
      // Once mixed, the value stays -2, as no part has that type. Point, line, line gives 0, then
      // -2, then -2.
      type = type == -1 || type == partType ? partType : -2;
      parts.push_back(part);
    }
    // The JSON does not name the multi type, so it is worked out from the parts: two points make a
    // MULTIPOINT, even if they came from a general collection. Mixed parts, nested multi parts or
    // no parts at all give a GEOMETRYCOLLECTION.
    const int collection = type == GEOS_POINT        ? GEOS_MULTIPOINT
                           : type == GEOS_LINESTRING ? GEOS_MULTILINESTRING
                           : type == GEOS_POLYGON    ? GEOS_MULTIPOLYGON
                                                     : GEOS_GEOMETRYCOLLECTION;
    return GEOSGeom_createCollection_r(c, collection, parts.data(), unsigned(parts.size()));
  }
  // No error is set, so callers can tell a missing geometry from a broken one.
  if (kind.isEmpty() || kind == QLatin1String("null"))
    return nullptr;
  *error = QStringLiteral("the geometry kind \"%1\" is not read by this engine").arg(kind);
  return nullptr;
}

// A flat geometry's WKB as GEOS's writer makes it (the machine's byte
// order), without the stream GEOS's writer goes through for each geometry.
// False for what it leaves to GEOS's writer: an empty part.
bool appendFlatWkb(GEOSContextHandle_t c, const GEOSGeometry* g, QByteArray* out)
{
  const int type = GEOSGeomTypeId_r(c, g);
  // The comparison with 0 also turns away a geometry whose emptiness GEOS could not determine.
  if (type < 0 || GEOSisEmpty_r(c, g) != 0)
    return false;
  const auto header = [out](quint32 wkbType) {
    out->append(char(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? 1 : 0));
    appendRaw(out, wkbType);
  };
  const auto sequence = [c, out](const GEOSGeometry* line, bool counted) {
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(c, line);
    unsigned int size = 0;
    if (!seq || !GEOSCoordSeq_getSize_r(c, seq, &size))
      return false;
    if (counted)
      appendRaw(out, quint32(size));
    // Grows the output first and lets GEOS copy the x and y pairs straight into it, 16 bytes for
    // each coordinate. The pointer is taken after the resize, which may move the data.
    const qsizetype at = out->size();
    out->resize(at + qsizetype(size) * 2 * qsizetype(sizeof(double)));
    return GEOSCoordSeq_copyToBuffer_r(c, seq, reinterpret_cast<double*>(out->data() + at), 0, 0) != 0;
  };
  switch (type) {
  case GEOS_POINT:
    header(1);
    return sequence(g, false);
  case GEOS_LINESTRING:
  case GEOS_LINEARRING:
    header(2);
    return sequence(g, true);
  case GEOS_POLYGON: {
    const int holes = GEOSGetNumInteriorRings_r(c, g);
    if (holes < 0)
      return false;
    header(3);
    appendRaw(out, quint32(holes + 1));
    if (!sequence(GEOSGetExteriorRing_r(c, g), true))
      return false;
    for (int i = 0; i < holes; ++i)
      if (!sequence(GEOSGetInteriorRingN_r(c, g, i), true))
        return false;
    return true;
  }
  default: {
    const int parts = GEOSGetNumGeometries_r(c, g);
    if (parts < 0)
      return false;
    header(quint32(type == GEOS_MULTIPOINT        ? 4
                   : type == GEOS_MULTILINESTRING ? 5
                   : type == GEOS_MULTIPOLYGON    ? 6
                                                  : 7));
    appendRaw(out, quint32(parts));
    // One empty part, however deep, makes the whole call fail. What was already appended is of no
    // use then, and toWkb replaces it with the output of GEOS's writer.
    for (int i = 0; i < parts; ++i)
      if (!appendFlatWkb(c, GEOSGetGeometryN_r(c, g, i), out))
        return false;
    return true;
  }
  }
}

// GEOS's trimmed WKT writer puts each number into 28 bytes on the stack,
// sixteen decimals after the whole digits: a coordinate of ten whole digits
// or more (after rounding) overruns them. Such geometries are written untrimmed.
bool fitsTrimmed(GEOSContextHandle_t c, const GEOSGeometry* g)
{
  const auto fits = [c](const GEOSGeometry* line) {
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(c, line);
    unsigned int size = 0;
    unsigned int dimensions = 2;
    // A sequence that cannot be read has no number to measure, so it does not prevent trimming.
    if (!seq || !GEOSCoordSeq_getSize_r(c, seq, &size) || !GEOSCoordSeq_getDimensions_r(c, seq, &dimensions))
      return true;
    for (unsigned int i = 0; i < size; ++i)
      for (unsigned int d = 0; d < std::min(dimensions, 3u); ++d) {
        // The limit here is 1e8, so 100000000 already counts as too long while 99999999.5 still
        // passes. Infinite and NaN values have no whole digits and are passed over.
        double v = 0;
        if (GEOSCoordSeq_getOrdinate_r(c, seq, i, d, &v) && std::isfinite(v) && std::fabs(v) >= 1e8)
          return false;
      }
    return true;
  };
  switch (GEOSGeomTypeId_r(c, g)) {
  case GEOS_POINT:
  case GEOS_LINESTRING:
  case GEOS_LINEARRING:
    return fits(g);
  case GEOS_POLYGON: {
    if (GEOSisEmpty_r(c, g) != 0)
      return true;
    if (!fits(GEOSGetExteriorRing_r(c, g)))
      return false;
    const int holes = GEOSGetNumInteriorRings_r(c, g);
    for (int i = 0; i < holes; ++i)
      if (!fits(GEOSGetInteriorRingN_r(c, g, i)))
        return false;
    return true;
  }
  default: {
    // A single large coordinate in one part sends the whole geometry to the untrimmed writer.
    const int parts = GEOSGetNumGeometries_r(c, g);
    for (int i = 0; i < parts; ++i)
      if (!fitsTrimmed(c, GEOSGetGeometryN_r(c, g, i)))
        return false;
    return true;
  }
  }
}

} // namespace

// Created on first use and kept until the process ends, so geometries destroyed late still have a
// context. Errors and notices go to the same handler, and the later one wins.
GEOSContextHandle_t EngineGeometry::context()
{
  static GEOSContextHandle_t handle = [] {
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSContext_setErrorHandler_r(h, onMessage);
    GEOSContext_setNoticeHandler_r(h, onMessage);
    return h;
  }();
  return handle;
}

// Takes ownership of the raw geometry, so the caller must neither destroy it nor adopt it twice.
// The Owner is used even without ordinates, and carried() then answers null.
EngineGeometry::Ptr EngineGeometry::adopt(GEOSGeometry* geometry)
{
  if (!geometry)
    return nullptr;
  return Ptr(geometry, Owner{});
}

EngineGeometry::Ptr EngineGeometry::fromWkb(const unsigned char* bytes, size_t size, QString* error)
{
  GEOSContextHandle_t c = context();
  static GEOSWKBReader* reader = GEOSWKBReader_create_r(c);
  GEOSGeometry* g = GEOSWKBReader_read_r(c, reader, bytes, size);
  if (!g) {
    *error = takeMessage("unreadable geometry");
    return nullptr;
  }
  // GEOS reads M values and drops them: they are read here to be carried.
  bool z = false;
  bool m = false;
  // Without Z or M, or with a header this code cannot read, the geometry is taken as GEOS made it.
  // The header of the outermost geometry decides for all of it.
  if (!WkbMeasures(bytes, size).header(&z, &m) || (!z && !m))
    return adopt(g);
  std::vector<double> measures;
  // The full walk is needed only for M, since GEOS keeps Z itself. It uses a new object because
  // the first has already moved past the header.
  if (m && !WkbMeasures(bytes, size).read(&measures)) {
    // No pointer owns the geometry yet, so it must be destroyed before the error return.
    GEOSGeom_destroy_r(c, g);
    *error = QStringLiteral("the geometry's M values cannot be read");
    return nullptr;
  }
  return adoptCarrying(g, z, m, std::move(measures));
}

EngineGeometry::Ptr EngineGeometry::fromWkt(const QString& text, QString* error)
{
  return fromWktUtf8(text.toUtf8(), error);
}

EngineGeometry::Ptr EngineGeometry::fromWktUtf8(const QByteArray& text, QString* error)
{
  return fromWktUtf8(text.constData(), text.size(), error);
}

// Tries the plain reader first, which has three outcomes: a geometry, a failure with a reason, or
// null without a reason, which hands the text to GEOS's reader. The text need not end in a null
// character, as its size is passed along.
EngineGeometry::Ptr EngineGeometry::fromWktUtf8(const char* text, qsizetype size, QString* error)
{
  GEOSContextHandle_t c = context();
  static WktReader plain(c);
  std::string why;
  // Drops any message left by earlier calls, since whatever is found here after a failure is added
  // to the error.
  lastMessage().clear();
  if (GEOSGeometry* g = plain.read(text, size_t(size), &why))
    return adoptCarrying(g, plain.hasZ(), plain.hasM(), plain.measures());
  if (!why.empty()) {
    *error = QString::fromStdString(why);
    if (!lastMessage().isEmpty())
      *error += QStringLiteral(": ") + takeMessage("");
    return nullptr;
  }
  // A geometry type the plain reader does not know is GEOS's to read: from
  // a copy of exactly the text, terminated, as its reader needs.
  const QByteArray terminated(text, size);
  // GEOS's reader recurses once a parenthesis: a deep text ends the stack.
  int depth = 0;
  for (const char ch : terminated) {
    // The depth grows only on an opening parenthesis and falls on a closing one, so "((1 2), (3
    // 4))" reaches 2 however many parts follow.
    if (ch == '(' && ++depth > kMaxWktDepth) {
      *error = QStringLiteral("the geometry is nested more than %1 levels deep").arg(kMaxWktDepth);
      return nullptr;
    }
    if (ch == ')')
      --depth;
  }
  // What the plain reader left, GEOS's reader answers, with its own message.
  lastMessage().clear();
  static GEOSWKTReader* reader = GEOSWKTReader_create_r(c);
  GEOSGeometry* g = GEOSWKTReader_read_r(c, reader, terminated.constData());
  if (!g)
    *error = takeMessage("unreadable geometry");
  return adopt(g);
}

// The geometry must not be null; the Ptr overload checks that. Flat geometries take the direct
// path, and those with Z or an empty part go through GEOS's writer.
QByteArray EngineGeometry::toWkb(const GEOSGeometry* geometry)
{
  GEOSContextHandle_t c = context();
  QByteArray out;
  if (GEOSGeom_getCoordinateDimension_r(c, geometry) == 2 && appendFlatWkb(c, geometry, &out))
    return out;
  // Z is written where the geometry has it (GEOS writes two dimensions unless told).
  static GEOSWKBWriter* writer = [c] {
    GEOSWKBWriter* w = GEOSWKBWriter_create_r(c);
    GEOSWKBWriter_setOutputDimension_r(c, w, 3);
    return w;
  }();
  size_t size = 0;
  unsigned char* bytes = GEOSWKBWriter_write_r(c, writer, geometry, &size);
  out = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
  // GEOS allocated the buffer, so GEOS frees it once the bytes have been copied.
  GEOSFree_r(c, bytes);
  return out;
}

QString EngineGeometry::toWkt(const GEOSGeometry* geometry)
{
  GEOSContextHandle_t c = context();
  const auto make = [c](bool trim) {
    GEOSWKTWriter* w = GEOSWKTWriter_create_r(c);
    GEOSWKTWriter_setTrim_r(c, w, trim ? 1 : 0);
    GEOSWKTWriter_setOutputDimension_r(c, w, 3);
    return w;
  };
  // Both writers are kept, as the choice between them depends on the size of each geometry's
  // coordinates.
  static GEOSWKTWriter* trimmed = make(true);
  static GEOSWKTWriter* fixed = make(false);
  char* text = GEOSWKTWriter_write_r(c, fitsTrimmed(c, geometry) ? trimmed : fixed, geometry);
  const QString out = QString::fromUtf8(text ? text : "");
  GEOSFree_r(c, text);
  return out;
}

QByteArray EngineGeometry::toWkb(const Ptr& geometry)
{
  if (!geometry)
    return QByteArray();
  const Ordinates* ordinates = carried(geometry);
  if (!ordinates)
    return toWkb(geometry.get());
  // A new cursor for each call, so that writing the same geometry again starts at its first M
  // value.
  OrdinateCursor cursor{context(), *ordinates};
  QByteArray out;
  appendIsoWkb(geometry.get(), cursor, &out);
  return out;
}

QString EngineGeometry::toWkt(const Ptr& geometry)
{
  if (!geometry)
    return QString();
  // Carried ordinates lead to the ISO writer, which prints M and the tags of empty geometries;
  // everything else goes to GEOS's own writer.
  const Ordinates* ordinates = carried(geometry);
  if (!ordinates)
    return toWkt(geometry.get());
  OrdinateCursor cursor{context(), *ordinates};
  QString out;
  appendIsoWkt(geometry.get(), cursor, &out);
  return out;
}

// Answers only for geometries with M. One that has just Z gives an empty string, even if its Z tag
// is carried.
QString EngineGeometry::measuredDimension(const Ptr& geometry)
{
  const Ordinates* ordinates = carried(geometry);
  if (!ordinates || !ordinates->m)
    return QString();
  return ordinates->z ? QStringLiteral("ZM") : QStringLiteral("M");
}

QJsonValue EngineGeometry::toJson(const GEOSGeometry* g)
{
  GEOSContextHandle_t c = context();
  // Any empty geometry becomes kind "null", so its type and its Z or M tags are not kept in JSON.
  if (!g || GEOSisEmpty_r(c, g) == 1)
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("null")}};
  switch (GEOSGeomTypeId_r(c, g)) {
  case GEOS_POINT:
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("point")},
                       {QStringLiteral("coords"), coordinates(c, g)}};
  case GEOS_LINESTRING:
  case GEOS_LINEARRING:
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("line")},
                       {QStringLiteral("coords"), coordinates(c, g)}};
  case GEOS_POLYGON: {
    QJsonObject o{{QStringLiteral("kind"), QStringLiteral("area")},
                  {QStringLiteral("coords"), coordinates(c, GEOSGetExteriorRing_r(c, g))}};
    const int holes = GEOSGetNumInteriorRings_r(c, g);
    // The holes member is left out when there are none; build() reads a missing one as an empty
    // list.
    if (holes > 0) {
      QJsonArray list;
      for (int i = 0; i < holes; ++i)
        list.append(coordinates(c, GEOSGetInteriorRingN_r(c, g, i)));
      o.insert(QStringLiteral("holes"), list);
    }
    return o;
  }
  // Multi types and collections share one kind, and build() works the type out again from the
  // parts.
  default: {
    QJsonArray parts;
    const int n = GEOSGetNumGeometries_r(c, g);
    for (int i = 0; i < n; ++i)
      parts.append(toJson(GEOSGetGeometryN_r(c, g, i)));
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("collection")},
                       {QStringLiteral("parts"), parts}};
  }
  }
}

QJsonValue EngineGeometry::toJson(const Ptr& geometry)
{
  QJsonValue json = toJson(geometry.get());
  const Ordinates* ordinates = carried(geometry);
  // An empty geometry has become kind "null" and gets no dimensions or measures.
  if (!ordinates || !json.isObject() || json[QStringLiteral("kind")] == QLatin1String("null"))
    return json;
  QJsonObject o = json.toObject();
  QJsonArray measures;
  for (double m : ordinates->measures)
    measures.append(m);
  o.insert(QStringLiteral("dimensions"), QLatin1String(ordinates->z && ordinates->m ? "ZM"
                                                       : ordinates->m               ? "M"
                                                                                    : "Z"));
  // Written for Z alone too, as an empty list. Otherwise the order is that of the coordinates,
  // across all parts.
  o.insert(QStringLiteral("measures"), measures);
  return o;
}

EngineGeometry::Ptr EngineGeometry::fromJson(const QJsonValue& json, QString* error)
{
  if (!json.isObject())
    return nullptr;
  const QJsonObject o = json.toObject();
  GEOSGeometry* g = build(context(), o, error, 0);
  const QString dimensions = o.value(QStringLiteral("dimensions")).toString();
  // Without a dimensions member nothing is carried, and a null geometry simply passes through as
  // null.
  if (!g || dimensions.isEmpty())
    return adopt(g);
  std::vector<double> measures;
  // An entry that is not a number becomes NaN instead of being skipped, so the measures after it
  // stay with their coordinates.
  for (const QJsonValue& m : o.value(QStringLiteral("measures")).toArray())
    measures.push_back(m.isDouble() ? m.toDouble() : std::nan(""));
  // The tag is "Z", "M" or "ZM", so its first and last letters answer both questions: "ZM" starts
  // with Z and ends with M.
  return adoptCarrying(g, dimensions.startsWith(QLatin1Char('Z')), dimensions.endsWith(QLatin1Char('M')),
                       std::move(measures));
}

bool EngineGeometry::isValid(const GEOSGeometry* geometry, QString* reason)
{
  GEOSContextHandle_t c = context();
  // No geometry counts as valid. If GEOS itself fails on the check, the answer is not 1 and the
  // geometry is reported as invalid.
  if (!geometry || GEOSisValid_r(c, geometry) == 1)
    return true;
  char* text = GEOSisValidReason_r(c, geometry);
  *reason = QString::fromUtf8(text ? text : "invalid geometry");
  GEOSFree_r(c, text);
  return false;
}

bool EngineGeometry::isEmpty(const GEOSGeometry* geometry)
{
  // No geometry counts as empty, while a failed check in GEOS does not.
  return !geometry || GEOSisEmpty_r(context(), geometry) == 1;
}
