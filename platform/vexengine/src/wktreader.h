#pragma once
// Reads the plain WKT most datasets hold (points, lines, areas, their multi
// forms and collections, in two or three dimensions) straight into GEOS
// coordinate sequences. GEOS's own reader sets the C locale and tokenises
// through streams for every geometry, which is most of the time of reading
// many small ones. Numbers are read as strtod reads them (std::from_chars
// rounds correctly), so each coordinate is the value GEOS would read.
// A text this reader does not take (curves, M, EMPTY, a plus sign, anything
// unusual or wrong) is left to GEOS's reader, which answers for it and
// names its faults.

#include <cstddef>
#include <vector>

struct GEOSGeom_t;
typedef struct GEOSGeom_t GEOSGeometry;
struct GEOSContextHandle_HS;
typedef struct GEOSContextHandle_HS* GEOSContextHandle_t;

class WktReader
{
public:
  explicit WktReader(GEOSContextHandle_t context) : context_(context) {}

  // The geometry (the caller owns it), or null where GEOS's reader is to answer.
  GEOSGeometry* read(const char* text, size_t size);

private:
  GEOSGeometry* geometry();
  GEOSGeometry* point();
  GEOSGeometry* line();
  GEOSGeometry* area();
  GEOSGeometry* multi(int collectionType, GEOSGeometry* (WktReader::*part)());
  GEOSGeometry* multiPoint();
  GEOSGeometry* collection();
  GEOSGeometry* collect(int collectionType, std::vector<GEOSGeometry*>& parts);
  // "(x y, x y ...)" as a coordinate sequence, or null.
  bool coordinates();
  bool coordinate();
  bool number(double* value);
  bool take(char c);
  bool word(const char** start, size_t* size);
  void skipSpace();
  void destroy(std::vector<GEOSGeometry*>& parts);

  GEOSContextHandle_t context_;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
  int dimensions_ = 0;  // 2 or 3 once the first coordinate is read
  bool tagged_ = false; // a Z tag was read: every coordinate has three
  int depth_ = 0;
  std::vector<double> buffer_;
  unsigned count_ = 0; // coordinates in buffer_
};
