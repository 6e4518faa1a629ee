/*
 * Parses one WKT geometry by recursive descent over a byte range and builds it with GEOS. read()
 * resets the state, then geometry() takes the type word, an optional tag, and EMPTY or a body;
 * collection() calls geometry() again for its parts. The builders share the cursor p_ and the
 * buffer that coordinates() refills, so a sequence is copied out before the next list is read. The
 * dimension is fixed by the first tag or coordinate and holds for the whole text. A failure
 * returns null up the calls, and each level destroys the parts it holds.
 */
#include "wktreader.h"

#include "vexengine/enginegeometry.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <geos_c.h>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Clearing bit 0x20 turns a lower-case ASCII letter into its capital, 'z' (0x7A) into 'Z' (0x5A),
// so case does not matter in the text but the keyword must be given in capitals.
bool is(const char* start, size_t size, const char* keyword)
{
  if (std::strlen(keyword) != size)
    return false;
  for (size_t i = 0; i < size; ++i)
    if ((start[i] & ~0x20) != keyword[i])
      return false;
  return true;
}

// GEOS's type ids of the keywords read here; -1 for another.
int typeOf(const char* name, size_t size)
{
  static const struct
  {
    const char* keyword;
    int type;
  } kTypes[] = {{"POINT", GEOS_POINT},
                {"LINESTRING", GEOS_LINESTRING},
                {"LINEARRING", GEOS_LINEARRING},
                {"POLYGON", GEOS_POLYGON},
                {"MULTIPOINT", GEOS_MULTIPOINT},
                {"MULTILINESTRING", GEOS_MULTILINESTRING},
                {"MULTIPOLYGON", GEOS_MULTIPOLYGON},
                {"GEOMETRYCOLLECTION", GEOS_GEOMETRYCOLLECTION}};
  for (const auto& t : kTypes)
    if (is(name, size, t.keyword))
      return t.type;
  return -1;
}

const char* tagName(bool z, bool m) { return z && m ? "ZM" : z ? "Z" : m ? "M" : "XY"; }

} // namespace

GEOSGeometry* WktReader::read(const char* text, size_t size, std::string* error)
{
  p_ = text;
  end_ = text + size;
  error_ = error;
  error->clear();
  ordinates_ = 0;
  z_ = false;
  m_ = false;
  tagged_ = false;
  // A reading that failed inside a collection leaves depth_ raised, as only a finished collection
  // lowers it; without this reset the next text would start too deep.
  depth_ = 0;
  measures_.clear();
  GEOSGeometry* g = geometry();
  if (!g)
    return nullptr;
  skipSpace();
  if (p_ != end_) {
    // The geometry is whole but not yet handed to the caller, so it is destroyed here. "POINT (1
    // 2) x" ends this way.
    GEOSGeom_destroy_r(context_, g);
    fail("the text goes on after the geometry" + here());
    return nullptr;
  }
  return g;
}

GEOSGeometry* WktReader::geometry()
{
  const char* name = nullptr;
  size_t size = 0;
  if (!word(&name, &size)) {
    fail("a geometry type is expected" + here());
    return nullptr;
  }
  // The word runs over all adjoining letters, so "POINTZ" without a space is no keyword of the
  // table and gives -1, while "POINT Z" is read here.
  const int type = typeOf(name, size);
  if (type < 0)
    return nullptr; // error empty: GEOS's reader is to answer
  if (!tag())
    return nullptr;
  if (takeEmpty())
    return empty(type);
  switch (type) {
  case GEOS_POINT:
    return point();
  case GEOS_LINESTRING:
    return line(false);
  case GEOS_LINEARRING:
    return line(true);
  case GEOS_POLYGON:
    return area();
  case GEOS_MULTIPOINT:
    return multiPoint();
  case GEOS_MULTILINESTRING:
    return multi(GEOS_MULTILINESTRING, GEOS_LINESTRING);
  case GEOS_MULTIPOLYGON:
    return multi(GEOS_MULTIPOLYGON, GEOS_POLYGON);
  default:
    return collection();
  }
}

// Z, M or ZM after a type's keyword. A part of a collection may repeat the
// collection's, never name another.
bool WktReader::tag()
{
  skipSpace();
  const char* start = p_;
  const char* name = nullptr;
  size_t size = 0;
  if (!word(&name, &size))
    return true;
  bool z = false;
  bool m = false;
  if (is(name, size, "Z")) {
    z = true;
  } else if (is(name, size, "M")) {
    m = true;
  } else if (is(name, size, "ZM")) {
    z = m = true;
  } else {
    p_ = start; // EMPTY, or a fault named where it is
    return true;
  }
  const int ordinates = 2 + int(z) + int(m);
  // The count alone does not tell Z from M: after POINT (1 2 3) in a collection, a part tagged M
  // also has three ordinates but is refused because z and m differ.
  if (ordinates_ != 0 && (ordinates != ordinates_ || z != z_ || m != m_))
    return fail(std::string("a part tagged ") + tagName(z, m) + " in a geometry of " + tagName(z_, m_) +
                " coordinates");
  // Set before any coordinate is read, so even the first one is checked against the tag: "POINT Z
  // (1 2)" fails with two numbers for three.
  ordinates_ = ordinates;
  z_ = z;
  m_ = m;
  tagged_ = true;
  return true;
}

bool WktReader::takeEmpty()
{
  skipSpace();
  const char* start = p_;
  const char* name = nullptr;
  size_t size = 0;
  if (word(&name, &size) && is(name, size, "EMPTY"))
    return true;
  // Another word, or none, is left for the caller to read. The space before it stays skipped,
  // which multiPoint() relies on.
  p_ = start;
  return false;
}

GEOSGeometry* WktReader::empty(int type)
{
  switch (type) {
  case GEOS_POINT:
    return GEOSGeom_createEmptyPoint_r(context_);
  case GEOS_LINESTRING:
  case GEOS_LINEARRING: {
    // GEOS's own empty line has three dimensions: this one has the text's.
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(context_, 0, z_ ? 3 : 2);
    return seq ? GEOSGeom_createLineString_r(context_, seq) : nullptr;
  }
  case GEOS_POLYGON:
    return GEOSGeom_createEmptyPolygon_r(context_);
  default:
    return GEOSGeom_createEmptyCollection_r(context_, type);
  }
}

GEOSGeometry* WktReader::point()
{
  if (!coordinates())
    return nullptr;
  // The list is parsed like a line's, so "POINT (1 2, 3 4)" gets this far with a count of 2.
  if (count_ != 1) {
    fail("a point holds one coordinate, not " + std::to_string(count_));
    return nullptr;
  }
  // z_ gives the stride of buffer_, three doubles with Z and two without. The last argument says
  // there is no M: for "1 2 3 4" the buffer holds 1 2 3 and the 4 is in measures_.
  GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), count_, z_, 0);
  return seq ? GEOSGeom_createPoint_r(context_, seq) : nullptr;
}

GEOSGeometry* WktReader::line(bool ring)
{
  if (!coordinates())
    return nullptr;
  GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), count_, z_, 0);
  GEOSGeometry* g = nullptr;
  if (seq)
    g = ring ? GEOSGeom_createLinearRing_r(context_, seq) : GEOSGeom_createLineString_r(context_, seq);
  if (!g)
    fail(ring ? "the ring cannot be made" : "the line cannot be made");
  return g;
}

GEOSGeometry* WktReader::area()
{
  if (!take('(')) {
    fail("\"(\" is expected" + here());
    return nullptr;
  }
  std::vector<GEOSGeometry*> rings;
  // The body runs at least once, so rings.front() below exists. The first ring is the shell and
  // the others are holes: three rings make a shell and two holes.
  do {
    GEOSCoordSequence* seq = nullptr;
    if (!coordinates()) {
      destroy(rings);
      return nullptr;
    }
    seq = GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), count_, z_, 0);
    // GEOS refuses a ring that is not closed or has too few points.
    GEOSGeometry* ring = seq ? GEOSGeom_createLinearRing_r(context_, seq) : nullptr;
    if (!ring) {
      destroy(rings);
      fail("a ring of the area cannot be made");
      return nullptr;
    }
    rings.push_back(ring);
  } while (take(','));
  if (!take(')')) {
    destroy(rings);
    fail("\")\" is expected" + here());
    return nullptr;
  }
  // GEOS owns the rings from here, made or not.
  return GEOSGeom_createPolygon_r(context_, rings.front(), rings.data() + 1, unsigned(rings.size() - 1));
}

GEOSGeometry* WktReader::multi(int collectionType, int partType)
{
  if (!take('(')) {
    fail("\"(\" is expected" + here());
    return nullptr;
  }
  std::vector<GEOSGeometry*> parts;
  do {
    // Parts have no type word of their own, only EMPTY or a parenthesised body, so EMPTY has to be
    // tried before line() or area() asks for "(".
    GEOSGeometry* g = takeEmpty() ? empty(partType) : partType == GEOS_LINESTRING ? line(false) : area();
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
  if (!take('(')) {
    fail("\"(\" is expected" + here());
    return nullptr;
  }
  std::vector<GEOSGeometry*> parts;
  int bracketed = -1; // not known before the first point that is not EMPTY
  do {
    GEOSGeometry* g = nullptr;
    const bool none = takeEmpty();
    // takeEmpty() has already skipped the space, so p_ stands on the first character of the point.
    const bool own = p_ != end_ && *p_ == '(';
    if (!none && bracketed == -1)
      bracketed = int(own);
    if (none) {
      g = empty(GEOS_POINT);
    } else if (own != bool(bracketed)) {
      fail("the points of a multipoint are written in two forms, with and without parentheses" + here());
    } else if (own) {
      g = point();
    } else {
      // coordinate() only appends, and coordinates(), which clears the buffer, is not called for
      // this form. Without the reset each point would be copied from the front of the buffer and
      // repeat the first.
      count_ = 0;
      buffer_.clear();
      if (coordinate()) {
        GEOSCoordSequence* seq = GEOSCoordSeq_copyFromBuffer_r(context_, buffer_.data(), 1, z_, 0);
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
  // Bounds the recursion through geometry(). Only open collections count: depth_ falls again when
  // one ends, so siblings do not add up, and an EMPTY collection never gets here.
  if (++depth_ > EngineGeometry::kMaxWktDepth) {
    fail("the geometry is nested more than " + std::to_string(EngineGeometry::kMaxWktDepth) + " levels deep");
    return nullptr;
  }
  if (!take('(')) {
    fail("\"(\" is expected" + here());
    return nullptr;
  }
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
  // The caller has taken the "(" and at least one part; the closing one is taken here for all the
  // multi forms and collections.
  if (!take(')')) {
    destroy(parts);
    fail("\")\" is expected" + here());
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
    return fail("\"(\" is expected" + here());
  do {
    if (!coordinate())
      return false;
  } while (take(','));
  return take(')') || fail("\")\" is expected" + here());
}

// Two numbers are X Y, three X Y Z (X Y M under an M tag), four X Y Z M;
// every coordinate of a geometry holds as many.
bool WktReader::coordinate()
{
  double v[4] = {0, 0, 0, 0};
  int n = 0;
  for (;;) {
    if (!number(&v[n]))
      return false;
    ++n;
    skipSpace();
    if (p_ == end_ || *p_ == ',' || *p_ == ')')
      break;
    // Tested after the separators, so a fourth number followed by "," or ")" passes, and a fifth
    // is refused before it could be written past v[3].
    if (n == 4)
      return fail("a coordinate holds more than four numbers" + here());
  }
  if (n < 2)
    return fail("a coordinate holds one number" + here());
  // Without a tag the first coordinate decides for all that follow: in "LINESTRING (0 0 5, 1 1)"
  // it sets three, and the second fails with two.
  if (ordinates_ == 0) {
    ordinates_ = n;
    z_ = n >= 3;
    m_ = n == 4;
  } else if (n != ordinates_) {
    return fail("a coordinate holds " + std::to_string(n) + " numbers where " +
                (tagged_ ? std::string("the tag ") + tagName(z_, m_) + " asks for "
                         : std::string("the first holds ")) +
                std::to_string(ordinates_) + here());
  }
  buffer_.push_back(v[0]);
  buffer_.push_back(v[1]);
  if (z_)
    buffer_.push_back(v[2]);
  // M is the last number read: v[3] after X Y Z, v[2] under an M tag. "POINT M (1 2 9)" puts 1 2
  // in the buffer and 9 here.
  if (m_)
    measures_.push_back(v[z_ ? 3 : 2]);
  ++count_;
  return true;
}

// A decimal number; NaN as GEOS's reader takes it. No hexadecimal, no
// infinity, nothing glued to the number.
bool WktReader::number(double* value)
{
  skipSpace();
  const char* s = p_;
  if (s != end_ && (*s == '-' || *s == '+'))
    ++s;
  const char* stop = nullptr;
  if (s != end_ && (isDigit(*s) || *s == '.')) {
    // from_chars takes a minus, never a plus.
    const auto read = std::from_chars(*p_ == '+' ? s : p_, end_, *value);
    if (read.ec == std::errc::result_out_of_range)
      return fail("\"" + std::string(p_, read.ptr) + "\" is beyond the range of a number");
    if (read.ec == std::errc())
      stop = read.ptr;
  } else if (end_ - s >= 3 && is(s, 3, "NAN")) {
    *value = std::nan("");
    stop = s + 3;
  }
  // from_chars stops at the first character it cannot use and still succeeds: "0x10" gives 0 and
  // stops at "x", "1.2.3" stops at the second point. Only a separator or the end of the text after
  // the number makes it valid.
  if (!stop || (stop != end_ && !isSpace(*stop) && *stop != ',' && *stop != ')')) {
    const char* wordEnd = p_;
    // At most 32 bytes are quoted, so a long run of text does not fill the message.
    while (wordEnd != end_ && !isSpace(*wordEnd) && *wordEnd != ',' && *wordEnd != ')' && wordEnd - p_ < 32)
      ++wordEnd;
    if (wordEnd == p_)
      return fail("a number is expected" + here());
    return fail("\"" + std::string(p_, wordEnd) + "\" is not a number");
  }
  // The cursor moves only once the number is accepted; until then p_ marks its start for the
  // messages above.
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

// The letters are consumed whatever they spell; tag() and takeEmpty() put p_ back themselves when
// the word is not theirs.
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

// The first reason stays, being the closest to the fault. The result is false so that a parsing
// step can return the call directly.
bool WktReader::fail(const std::string& why)
{
  if (error_->empty())
    *error_ = why;
  return false;
}

// Where the reading stopped, for a message: a few bytes of the text from there.
std::string WktReader::here() const
{
  if (p_ == end_)
    return " at its end";
  const size_t left = size_t(end_ - p_);
  // The length is capped by what is left, since the text need not end in a null. Control
  // characters become spaces, which keeps the message on one line.
  std::string shown(p_, std::min<size_t>(left, 24));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return " at \"" + shown + (left > 24 ? "...\"" : "\"");
}

void WktReader::destroy(std::vector<GEOSGeometry*>& parts)
{
  for (GEOSGeometry* g : parts)
    GEOSGeom_destroy_r(context_, g);
  // Leaves no pointers to destroyed geometries in the caller's vector.
  parts.clear();
}
