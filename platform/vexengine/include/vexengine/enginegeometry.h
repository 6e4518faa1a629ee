#pragma once
// Geometry of the engine's features: GEOS geometries (its C API, one
// context for the engine's single thread), converted from and to the
// datasets' WKT and WKB and the engine interface's JSON form. GEOS holds X,
// Y and Z; a geometry read with M values carries them beside it (with its
// Z and M tags), for as long as no transformer replaces the geometry.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <memory>

struct GEOSGeom_t;
typedef struct GEOSGeom_t GEOSGeometry;
struct GEOSContextHandle_HS;
typedef struct GEOSContextHandle_HS* GEOSContextHandle_t;

class EngineGeometry
{
public:
  using Ptr = std::shared_ptr<GEOSGeometry>;

  static GEOSContextHandle_t context();
  // Takes ownership of a geometry the GEOS API returned (null stays null).
  static Ptr adopt(GEOSGeometry* geometry);

  // ISO or extended WKB; M values are carried.
  static Ptr fromWkb(const unsigned char* bytes, size_t size, QString* error);
  // Exactly the text's bytes, M values carried; null with the reason for a
  // text that is not WKT (hexadecimal, text after the geometry, mixed
  // dimensions, nested deeper than kMaxWktDepth parentheses).
  static Ptr fromWkt(const QString& text, QString* error);
  // The same from the text's UTF-8 bytes, as a dataset holds them.
  static Ptr fromWktUtf8(const QByteArray& text, QString* error);
  static Ptr fromWktUtf8(const char* text, qsizetype size, QString* error);
  static constexpr int kMaxWktDepth = 64;
  // What GEOS holds: X, Y and Z.
  static QByteArray toWkb(const GEOSGeometry* geometry);
  static QString toWkt(const GEOSGeometry* geometry);
  // With the M values the geometry carries: ISO WKB of its own dimensions
  // (empty for none).
  static QByteArray toWkb(const Ptr& geometry);
  static QString toWkt(const Ptr& geometry);
  // "M" or "ZM" for a geometry that carries M values, "" otherwise.
  static QString measuredDimension(const Ptr& geometry);

  // {"kind": "point" | "line" | "area" | "collection", "coords": [[x, y], ...], "parts": [...]};
  // a coordinate with a height is [x, y, z].
  static QJsonValue toJson(const GEOSGeometry* geometry);
  // With the M values the geometry carries: "dimensions" ("M", "ZM") and
  // "measures", its M values in coordinate order.
  static QJsonValue toJson(const Ptr& geometry);
  static Ptr fromJson(const QJsonValue& json, QString* error);

  // False with GEOS's reason when the geometry is not valid.
  static bool isValid(const GEOSGeometry* geometry, QString* reason);
  static bool isEmpty(const GEOSGeometry* geometry);
};
