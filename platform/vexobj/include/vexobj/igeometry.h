#pragma once
// Geometry of an engine feature, as the feature inspector, its side-file
// clean-up and the data viewer's geometry view read it.

#include "vexobj/istring.h"

#include <cstdint>

namespace vex::v1_1 {

// Bits of the geometry kinds a dataset holds (the viewer's geometryChanged).
using GeometryTypeMask = uint32_t;
enum GeometryTypeBit : uint32_t
{
  GeomPointBit = 1,
  GeomLineBit = 2,
  GeomAreaBit = 4,
  GeomTextBit = 8,
  GeomRasterBit = 16,
  GeomPointCloudBit = 32,
  GeomCollectionBit = 64,
  Geom3DBit = 128
};

enum class GeometryKind
{
  Null,
  Point,
  Line,
  Area,
  Text,
  Collection,
  MultiPart,
  Raster,
  PointCloud
};

struct Coordinate
{
  double x = 0;
  double y = 0;
  double z = 0;
};

class IGeometryVisitor;

class IGeometry
{
public:
  // Calls the visitor's operation for this kind; answers what it answers.
  virtual int accept(IGeometryVisitor& visitor) = 0;
  virtual GeometryKind kind() const = 0;
  // True when any coordinate carries a z value.
  virtual bool is3D() const = 0;
  // The vertices of a point (1), line, area (outer ring), text (its anchor)
  // or point cloud; none for the other kinds.
  virtual uint32_t vertexCount() const = 0;
  virtual Coordinate vertex(uint32_t index) const = 0;
  virtual ~IGeometry() = default;
};

class ITextGeometry : public IGeometry
{
public:
  virtual void text(IString& out) const = 0;
};

class IGeometryCollection : public IGeometry
{
public:
  // Flag 0: true when the collection is empty.
  virtual bool testFlag(int flag) const = 0;
  virtual uint32_t count() const = 0;
  virtual IGeometry* member(uint32_t index) = 0;
};

// Geometries whose data may live in a side file attached at rebuild time.
// deleteSourceOnDestroy(true) makes the feature delete that file when it is
// reset or destroyed; answers 1 when a side file is attached, else 0.
class ISourcedGeometry : public IGeometry
{
public:
  virtual int deleteSourceOnDestroy(bool remove) = 0;
  // The attached side file, empty when none.
  virtual void sourcePath(IString& out) const = 0;
};

class IGeometryParts : public ISourcedGeometry
{
public:
  virtual uint32_t partCount() const = 0;
  virtual IGeometry* part(uint32_t index) = 0;
};

class IRasterGeometry : public ISourcedGeometry
{
public:
  virtual uint32_t width() const = 0;
  virtual uint32_t height() const = 0;
};

class IPointCloudGeometry : public ISourcedGeometry
{};

// Implemented by the system (the inspector's side-file clean-up); the
// operations in the engine's slot order.
class IGeometryVisitor
{
public:
  virtual ~IGeometryVisitor() = default;
  virtual int capabilities() = 0;
  virtual int visitCollection(IGeometryCollection& collection) = 0;
  virtual int visitPoint(IGeometry& point) = 0;
  virtual int visitLine(IGeometry& line) = 0;
  virtual int visitArea(IGeometry& area) = 0;
  virtual int visitText(ITextGeometry& text) = 0;
  virtual int visitMultiPart(IGeometryParts& parts) = 0;
  virtual int visitRaster(IRasterGeometry& raster) = 0;
  virtual int visitNull() = 0;
  virtual int visitPointCloud(IPointCloudGeometry& cloud) = 0;
};

// The mask bits of a geometry and everything it holds (null gives 0).
GeometryTypeMask geometryTypeMask(const IGeometry* geometry);
// The kind's name as the serialized form spells it ("point", "line", …).
const char* geometryKindName(GeometryKind kind);

} // namespace vex::v1_1

// Makes each geometry it is given accept one visitor (walks of collections).
template <class Geometry>
class VEXGeometryVisitorAction
{
public:
  explicit VEXGeometryVisitorAction(vex::v1_1::IGeometryVisitor& visitor) : visitor_(visitor) {}
  bool operator()(Geometry& geometry) { return geometry.accept(visitor_) != 0; }

private:
  vex::v1_1::IGeometryVisitor& visitor_;
};
