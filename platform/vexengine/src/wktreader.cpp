#include "wktreader.h"

#include "vexengine/enginegeometry.h"

#include <charconv>
#include <cstring>
#include <geos_c.h>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is(const char* start, size_t size, const char* keyword)
{
  if (std::strlen(keyword) != size)
    return false;
  for (size_t i = 0; i < size; ++i)
    if ((start[i] & ~0x20) != keyword[i])
      return false;
  return true;
}

} // namespace

GEOSGeometry* WktReader::read(const char* text, size_t size)
{
  p_ = text;
  end_ = text + size;
  dimensions_ = 0;
  tagged_ = false;
  depth_ = 0;
  GEOSGeometry* g = geometry();
  skipSpace();
  if (g && p_ != end_) {
    GEOSGeom_destroy_r(context_, g);
    return nullptr;
  }
  return g;
}

GEOSGeometry* WktReader::geometry()
{
  const char* name = nullptr;
  size_t size = 0;
  if (!word(&name, &size))
    return nullptr;
  // A tag: Z alone is taken; M, ZM and EMPTY are GEOS's to read.
  skipSpace();
  if (p_ != end_ && isLetter(*p_)) {
    const char* tag = nullptr;
    size_t tagSize = 0;
    if (!word(&tag, &tagSize) || !is(tag, tagSize, "Z") || dimensions_ == 2)
      return nullptr;
    tagged_ = true;
  }
  if (is(name, size, "POINT"))
    return point();
  if (is(name, size, "LINESTRING"))
    return line();
  if (is(name, size, "POLYGON"))
    return area();
  if (is(name, size, "MULTIPOINT"))
    return multiPoint();
  if (is(name, size, "MULTILINESTRING"))
    return multi(GEOS_MULTILINESTRING, &WktReader::line);
  if (is(name, size, "MULTIPOLYGON"))
    return multi(GEOS_MULTIPOLYGON, &WktReader::area);
  if (is(name, size, "GEOMETRYCOLLECTION"))
    return collection();
  return nullptr;
}

GEOSGeometry* WktReader::point()
{
  if (!coordinates() || count_ != 1)
    return nullptr;
  GEOSCoordSequence* seq =
      GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), count_, dimensions_ == 3, 0);
  return seq ? GEOSGeom_createPoint_r(context_, seq) : nullptr;
}

GEOSGeometry* WktReader::line()
{
  if (!coordinates())
    return nullptr;
  GEOSCoordSequence* seq =
      GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), count_, dimensions_ == 3, 0);
  return seq ? GEOSGeom_createLineString_r(context_, seq) : nullptr;
}

GEOSGeometry* WktReader::area()
{
  if (!take('('))
    return nullptr;
  std::vector<GEOSGeometry*> rings;
  do {
    GEOSCoordSequence* seq = nullptr;
    if (coordinates())
      seq = GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), count_, dimensions_ == 3, 0);
    // GEOS refuses a ring that is not closed or has too few points.
    GEOSGeometry* ring = seq ? GEOSGeom_createLinearRing_r(context_, seq) : nullptr;
    if (!ring) {
      destroy(rings);
      return nullptr;
    }
    rings.push_back(ring);
  } while (take(','));
  if (!take(')')) {
    destroy(rings);
    return nullptr;
  }
  // GEOS owns the rings from here, made or not.
  return GEOSGeom_createPolygon_r(context_, rings.front(), rings.data() + 1, unsigned(rings.size() - 1));
}

GEOSGeometry* WktReader::multi(int collectionType, GEOSGeometry* (WktReader::*part)())
{
  if (!take('('))
    return nullptr;
  std::vector<GEOSGeometry*> parts;
  do {
    GEOSGeometry* g = (this->*part)();
    if (!g) {
      destroy(parts);
      return nullptr;
    }
    parts.push_back(g);
  } while (take(','));
  return collect(collectionType, parts);
}

// Points with or without their own parentheses, (1 2, 3 4) or ((1 2), (3 4)),
// as the first point has it: GEOS's reader refuses the two forms mixed.
GEOSGeometry* WktReader::multiPoint()
{
  if (!take('('))
    return nullptr;
  skipSpace();
  const bool bracketed = p_ != end_ && *p_ == '(';
  std::vector<GEOSGeometry*> parts;
  do {
    skipSpace();
    GEOSGeometry* g = nullptr;
    const bool own = p_ != end_ && *p_ == '(';
    if (own != bracketed) {
      // left to GEOS's reader
    } else if (bracketed) {
      g = point();
    } else {
      count_ = 0;
      buffer_.clear();
      if (coordinate()) {
        GEOSCoordSequence* seq =
            GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), 1, dimensions_ == 3, 0);
        g = seq ? GEOSGeom_createPoint_r(context_, seq) : nullptr;
      }
    }
    if (!g) {
      destroy(parts);
      return nullptr;
    }
    parts.push_back(g);
  } while (take(','));
  return collect(GEOS_MULTIPOINT, parts);
}

GEOSGeometry* WktReader::collection()
{
  if (++depth_ > EngineGeometry::kMaxWktDepth || !take('('))
    return nullptr;
  std::vector<GEOSGeometry*> parts;
  do {
    GEOSGeometry* g = geometry();
    if (!g) {
      destroy(parts);
      return nullptr;
    }
    parts.push_back(g);
  } while (take(','));
  --depth_;
  return collect(GEOS_GEOMETRYCOLLECTION, parts);
}

GEOSGeometry* WktReader::collect(int collectionType, std::vector<GEOSGeometry*>& parts)
{
  if (!take(')')) {
    destroy(parts);
    return nullptr;
  }
  // GEOS owns the parts from here, made or not.
  return GEOSGeom_createCollection_r(context_, collectionType, parts.data(), unsigned(parts.size()));
}

bool WktReader::coordinates()
{
  count_ = 0;
  buffer_.clear();
  if (!take('('))
    return false;
  do {
    if (!coordinate())
      return false;
  } while (take(','));
  return take(')');
}

bool WktReader::coordinate()
{
  double x = 0;
  double y = 0;
  double z = 0;
  if (!number(&x) || !number(&y))
    return false;
  skipSpace();
  int dimensions = 2;
  if (p_ != end_ && *p_ != ',' && *p_ != ')') {
    if (!number(&z))
      return false;
    dimensions = 3;
  }
  if ((tagged_ && dimensions != 3) || (dimensions_ != 0 && dimensions != dimensions_))
    return false;
  dimensions_ = dimensions;
  buffer_.push_back(x);
  buffer_.push_back(y);
  if (dimensions == 3)
    buffer_.push_back(z);
  ++count_;
  return true;
}

bool WktReader::number(double* value)
{
  skipSpace();
  const char* s = p_;
  if (s != end_ && *s == '-')
    ++s;
  // Digits or a point: no words (nan, inf), no plus, no hexadecimal.
  if (s == end_ || !((*s >= '0' && *s <= '9') || *s == '.'))
    return false;
  const auto [stop, fault] = std::from_chars(p_, end_, *value);
  if (fault != std::errc() || (stop != end_ && !isSpace(*stop) && *stop != ',' && *stop != ')'))
    return false;
  p_ = stop;
  return true;
}

bool WktReader::take(char c)
{
  skipSpace();
  if (p_ == end_ || *p_ != c)
    return false;
  ++p_;
  return true;
}

bool WktReader::word(const char** start, size_t* size)
{
  skipSpace();
  *start = p_;
  while (p_ != end_ && isLetter(*p_))
    ++p_;
  *size = size_t(p_ - *start);
  return *size > 0;
}

void WktReader::skipSpace()
{
  while (p_ != end_ && isSpace(*p_))
    ++p_;
}

void WktReader::destroy(std::vector<GEOSGeometry*>& parts)
{
  for (GEOSGeometry* g : parts)
    GEOSGeom_destroy_r(context_, g);
  parts.clear();
}
