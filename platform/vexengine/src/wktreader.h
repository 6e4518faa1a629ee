#pragma once
// Reads the WKT datasets hold (points, lines, rings, areas, their multi
// forms and collections, empty or not, in XY, Z, M and ZM) straight into
// GEOS coordinate sequences. GEOS's own reader sets the C locale and
// tokenises through streams for every geometry, which is most of the time
// of reading many small ones; before 3.12 it also reads an M value as a
// height, drops a fourth ordinate, takes hexadecimal numbers and ignores
// text after the geometry. Numbers are read as strtod reads decimal ones
// (std::from_chars rounds correctly). GEOS keeps X, Y and Z; the M values
// read are kept here, in coordinate order, for the caller to carry.
// A geometry type this reader does not know (curves, surfaces) is left to
// GEOS's reader.

#include <cstddef>
#include <string>
#include <vector>

struct GEOSGeom_t;
typedef struct GEOSGeom_t GEOSGeometry;
struct GEOSContextHandle_HS;
typedef struct GEOSContextHandle_HS* GEOSContextHandle_t;

class WktReader
{
public:
  explicit WktReader(GEOSContextHandle_t context) : context_(context) {}

  // The geometry (the caller owns it), or null: with error saying why when
  // the text is not WKT, with error empty when its geometry type is GEOS's
  // to read. Reads exactly size bytes; the text need not be terminated.
  GEOSGeometry* read(const char* text, size_t size, std::string* error);

  // Of the geometry last read: whether its coordinates have Z and M (by tag
  // or by count), and its M values in coordinate order.
  bool hasZ() const { return z_; }
  bool hasM() const { return m_; }
  const std::vector<double>& measures() const { return measures_; }

private:
  GEOSGeometry* geometry();
  GEOSGeometry* empty(int type);
  GEOSGeometry* point();
  GEOSGeometry* line(bool ring);
  GEOSGeometry* area();
  GEOSGeometry* multi(int collectionType, int partType);
  GEOSGeometry* multiPoint();
  GEOSGeometry* collection();
  GEOSGeometry* collect(int collectionType, std::vector<GEOSGeometry*>& parts);
  bool tag();
  bool takeEmpty();
  // "(x y, x y ...)" into buffer_.
  bool coordinates();
  bool coordinate();
  bool number(double* value);
  bool take(char c);
  bool word(const char** start, size_t* size);
  void skipSpace();
  bool fail(const std::string& why);
  std::string here() const;
  void destroy(std::vector<GEOSGeometry*>& parts);

  GEOSContextHandle_t context_;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
  std::string* error_ = nullptr;
  int ordinates_ = 0; // per coordinate, once a tag or the first coordinate says: 2, 3 or 4
  bool z_ = false;
  bool m_ = false;
  bool tagged_ = false;
  int depth_ = 0;
  std::vector<double> buffer_; // X, Y and Z where there is one
  std::vector<double> measures_;
  unsigned count_ = 0; // coordinates in buffer_
};
