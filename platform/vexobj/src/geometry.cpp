/*
 * Builds a tree of geometry objects from JSON and answers questions about it. geometryFromJson()
 * reads the coordinates, then any parts by calling itself, and picks the class for the kind; one
 * GeometryBuild travels through the whole tree with the vertex total, the next side file number
 * and the error text. On failure the result is null, the error is set and the parts built so far
 * are freed. Parents own their parts and hand out plain pointers. Deleting side files is a
 * separate step, removeMarkedSources(), which has to run before the tree is destroyed.
 */
#include "geometry.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace vex::standin {

using namespace vex::v1_1;

namespace {

// Common storage and the vertex accessors for every kind.
template <class Base>
class GeometryImpl : public Base
{
public:
  explicit GeometryImpl(GeometryData data) : data_(std::move(data)) {}
  GeometryKind kind() const override { return data_.kind; }
  bool is3D() const override { return data_.threeD; }
  uint32_t vertexCount() const override { return uint32_t(data_.vertices.size()); }
  // An index past the end gives a default Coordinate instead of an error.
  Coordinate vertex(uint32_t index) const override
  {
    return index < data_.vertices.size() ? data_.vertices[index] : Coordinate{};
  }
  // Not part of the interfaces: removeMarkedSources() uses it to reach the source path and the
  // mark after casting to the concrete class.
  GeometryData& data() { return data_; }

protected:
  GeometryData data_;
};

// Serves the kinds that need nothing beyond the common data: point, line, area and null, the last
// through the default branch.
class SimpleGeometry : public GeometryImpl<IGeometry>
{
public:
  using GeometryImpl::GeometryImpl;
  int accept(IGeometryVisitor& v) override
  {
    switch (data_.kind) {
    case GeometryKind::Point:
      return v.visitPoint(*this);
    case GeometryKind::Line:
      return v.visitLine(*this);
    case GeometryKind::Area:
      return v.visitArea(*this);
    default:
      return v.visitNull();
    }
  }
};

class TextGeometry : public GeometryImpl<ITextGeometry>
{
public:
  using GeometryImpl::GeometryImpl;
  int accept(IGeometryVisitor& v) override { return v.visitText(*this); }
  void text(IString& out) const override
  {
    out.assignBuffer(data_.text.constData(), uint32_t(data_.text.size()));
  }
};

// Adds the side file to the kinds that can have one. Members of the base are reached through
// this-> because the base depends on the template parameter and plain names would not be found.
template <class Base>
class SourcedImpl : public GeometryImpl<Base>
{
public:
  using GeometryImpl<Base>::GeometryImpl;
  // Only records the wish; the file is removed later by removeMarkedSources(). Returns 0 when
  // there is no side file and 1 when the mark was stored, also when it was stored as false.
  int deleteSourceOnDestroy(bool remove) override
  {
    if (this->data_.sourcePath.isEmpty())
      return 0;
    this->data_.deleteSource = remove;
    return 1;
  }
  void sourcePath(IString& out) const override
  {
    const QByteArray path = this->data_.sourcePath.toUtf8();
    out.assignBuffer(path.constData(), uint32_t(path.size()));
  }
};

class RasterGeometry : public SourcedImpl<IRasterGeometry>
{
public:
  using SourcedImpl::SourcedImpl;
  int accept(IGeometryVisitor& v) override { return v.visitRaster(*this); }
  uint32_t width() const override { return data_.width; }
  uint32_t height() const override { return data_.height; }
};

class PointCloudGeometry : public SourcedImpl<IPointCloudGeometry>
{
public:
  using SourcedImpl::SourcedImpl;
  int accept(IGeometryVisitor& v) override { return v.visitPointCloud(*this); }
};

class MultiPartGeometry : public SourcedImpl<IGeometryParts>
{
public:
  MultiPartGeometry(GeometryData data, std::vector<std::unique_ptr<IGeometry>> parts)
      : SourcedImpl(std::move(data)), parts_(std::move(parts))
  {}
  int accept(IGeometryVisitor& v) override { return v.visitMultiPart(*this); }
  // One 3D part makes the whole 3D; without one, its own coordinates decide. A collection, by
  // contrast, looks at its members only.
  bool is3D() const override
  {
    for (const auto& p : parts_)
      if (p->is3D())
        return true;
    return data_.threeD;
  }
  uint32_t partCount() const override { return uint32_t(parts_.size()); }
  // The part stays owned by this object; the pointer is valid as long as the object lives. An
  // index past the end gives null.
  IGeometry* part(uint32_t index) override { return index < parts_.size() ? parts_[index].get() : nullptr; }

private:
  std::vector<std::unique_ptr<IGeometry>> parts_;
};

class CollectionGeometry : public GeometryImpl<IGeometryCollection>
{
public:
  CollectionGeometry(GeometryData data, std::vector<std::unique_ptr<IGeometry>> members)
      : GeometryImpl(std::move(data)), members_(std::move(members))
  {}
  int accept(IGeometryVisitor& v) override { return v.visitCollection(*this); }
  bool is3D() const override
  {
    for (const auto& m : members_)
      if (m->is3D())
        return true;
    return false;
  }
  // Flag 0 asks whether the collection is empty; any other flag is answered with false.
  bool testFlag(int flag) const override { return flag == 0 && members_.empty(); }
  uint32_t count() const override { return uint32_t(members_.size()); }
  IGeometry* member(uint32_t index) override
  {
    return index < members_.size() ? members_[index].get() : nullptr;
  }

private:
  std::vector<std::unique_ptr<IGeometry>> members_;
};

// Accepts [x, y] or [x, y, z]. out is written only after all the numbers were checked. threeD is
// set but never cleared, so in [[1,2],[3,4,5]] the second coordinate makes the whole geometry 3D
// and the first keeps its default z.
bool readCoordinate(const QJsonValue& value, Coordinate& out, bool& threeD)
{
  if (!value.isArray())
    return false;
  const QJsonArray a = value.toArray();
  if (a.size() < 2 || a.size() > 3)
    return false;
  for (const QJsonValue& n : a)
    if (!n.isDouble())
      return false;
  out.x = a.at(0).toDouble();
  out.y = a.at(1).toDouble();
  if (a.size() == 3) {
    out.z = a.at(2).toDouble();
    threeD = true;
  }
  return true;
}

// Missing "coords" are fine and leave the geometry without vertices.
bool readCoordinates(const QJsonObject& json, GeometryData& data, GeometryBuild& build)
{
  const QJsonValue coords = json.value("coords");
  if (coords.isUndefined())
    return true;
  if (!coords.isArray()) {
    build.error = "\"coords\" is not a list";
    return false;
  }
  const QJsonArray list = coords.toArray();
  // build.vertices counts the whole tree, so many small parts meet the same limit as one long
  // list. The check comes before reserve(), so a list that is too long takes no memory for
  // vertices.
  if (build.vertices + list.size() > kMaxGeometryVertices) {
    build.error = QString("more than %1 coordinates").arg(kMaxGeometryVertices);
    return false;
  }
  build.vertices += list.size();
  data.vertices.reserve(size_t(list.size()));
  for (const QJsonValue& v : list) {
    Coordinate c;
    if (!readCoordinate(v, c, data.threeD)) {
      build.error = "a coordinate is not a list of two or three numbers";
      return false;
    }
    data.vertices.push_back(c);
  }
  return true;
}

// Stops at the first part that fails; the nested call has already put the reason in build.error.
// Missing "parts" are not an error.
bool readParts(const QJsonObject& json, GeometryBuild& build, int depth,
               std::vector<std::unique_ptr<IGeometry>>& out)
{
  const QJsonValue parts = json.value("parts");
  if (parts.isUndefined())
    return true;
  if (!parts.isArray()) {
    build.error = "\"parts\" is not a list";
    return false;
  }
  for (const QJsonValue& p : parts.toArray()) {
    if (!p.isObject()) {
      build.error = "a part is not a geometry";
      return false;
    }
    auto g = geometryFromJson(p.toObject(), build, depth + 1);
    if (!g)
      return false;
    out.push_back(std::move(g));
  }
  return true;
}

// Finds the side file of a geometry marked with "source". A missing file is no error; sourcePath
// just stays empty.
void attachSource(const QJsonObject& json, GeometryData& data, GeometryBuild& build)
{
  data.source = json.value("source").toBool();
  if (!data.source || build.sidecarBase.isEmpty())
    return;
  // The number is used up even when the file does not exist, so the following geometries still
  // find their own files. Parts are built before their parent asks for a number: with base "f" and
  // the counter at 0, a multipart with two raster parts, all marked, gives "f.0.bin" and "f.1.bin"
  // to the parts and "f.2.bin" to the multipart.
  const QString path = build.sidecarBase + "." + QString::number(build.nextSidecar++) + ".bin";
  if (QFileInfo(path).isFile())
    data.sourcePath = path;
}

} // namespace

std::unique_ptr<IGeometry> makeNullGeometry() { return std::make_unique<SimpleGeometry>(GeometryData{}); }

std::unique_ptr<IGeometry> geometryFromJson(const QJsonObject& json, GeometryBuild& build, int depth)
{
  // Bounds the recursion through readParts(), which passes depth + 1 for each level.
  if (depth > kMaxGeometryDepth) {
    build.error = "geometry nested too deeply";
    return nullptr;
  }
  const QJsonValue kindValue = json.value("kind");
  if (!kindValue.isString()) {
    build.error = "geometry without a \"kind\"";
    return nullptr;
  }
  const QString kind = kindValue.toString();
  GeometryData data;
  // Read before the kind is looked at, so bad coordinates fail any kind, "null" and unknown ones
  // included.
  if (!readCoordinates(json, data, build))
    return nullptr;
  std::vector<std::unique_ptr<IGeometry>> parts;
  // "parts" are read for these two kinds only; other kinds ignore the member.
  if ((kind == "collection" || kind == "multipart") && !readParts(json, build, depth, parts))
    return nullptr;

  if (kind == "null")
    return makeNullGeometry();
  if (kind == "point" || kind == "line" || kind == "area") {
    data.kind = kind == "point"  ? GeometryKind::Point
                : kind == "line" ? GeometryKind::Line
                                 : GeometryKind::Area;
    // A point without a coordinate is accepted.
    if (data.kind == GeometryKind::Point && data.vertices.size() > 1) {
      build.error = "a point with more than one coordinate";
      return nullptr;
    }
    return std::make_unique<SimpleGeometry>(std::move(data));
  }
  if (kind == "text") {
    data.kind = GeometryKind::Text;
    const QJsonValue text = json.value("text");
    if (!text.isUndefined() && !text.isString()) {
      build.error = "\"text\" is not a string";
      return nullptr;
    }
    data.text = text.toString().toUtf8();
    return std::make_unique<TextGeometry>(std::move(data));
  }
  if (kind == "collection") {
    data.kind = GeometryKind::Collection;
    return std::make_unique<CollectionGeometry>(std::move(data), std::move(parts));
  }
  if (kind == "multipart") {
    data.kind = GeometryKind::MultiPart;
    attachSource(json, data, build);
    return std::make_unique<MultiPartGeometry>(std::move(data), std::move(parts));
  }
  if (kind == "raster") {
    data.kind = GeometryKind::Raster;
    const double w = json.value("width").toDouble(0);
    const double h = json.value("height").toDouble(0);
    // Checked while still double, because converting a negative or too large double to uint32_t is
    // undefined. 1e6 itself is allowed, a missing size counts as 0, and a fraction is cut off:
    // 10.7 becomes 10.
    if (w < 0 || h < 0 || w > 1e6 || h > 1e6) {
      build.error = "raster size out of range";
      return nullptr;
    }
    data.width = uint32_t(w);
    data.height = uint32_t(h);
    attachSource(json, data, build);
    return std::make_unique<RasterGeometry>(std::move(data));
  }
  if (kind == "pointcloud") {
    data.kind = GeometryKind::PointCloud;
    attachSource(json, data, build);
    return std::make_unique<PointCloudGeometry>(std::move(data));
  }
  build.error = "unknown geometry kind \"" + kind + "\"";
  return nullptr;
}

// Walks the tree and deletes the side files marked by deleteSourceOnDestroy(). The casts rely on
// each kind being built as one particular class here, so it must only get geometries made by
// geometryFromJson() or makeNullGeometry(); a new kind with a side file needs its own case.
void removeMarkedSources(IGeometry* geometry)
{
  if (!geometry)
    return;
  switch (geometry->kind()) {
  case GeometryKind::Collection: {
    auto* c = static_cast<CollectionGeometry*>(geometry);
    for (uint32_t i = 0; i < c->count(); ++i)
      removeMarkedSources(c->member(i));
    return;
  }
  case GeometryKind::MultiPart: {
    auto* m = static_cast<MultiPartGeometry*>(geometry);
    for (uint32_t i = 0; i < m->partCount(); ++i)
      removeMarkedSources(m->part(i));
    // The parts' files were handled above; this is the multipart's own. The mark is set only when
    // there is a path.
    if (m->data().deleteSource)
      QFile::remove(m->data().sourcePath);
    return;
  }
  case GeometryKind::Raster: {
    auto* r = static_cast<RasterGeometry*>(geometry);
    if (r->data().deleteSource)
      QFile::remove(r->data().sourcePath);
    return;
  }
  case GeometryKind::PointCloud: {
    auto* p = static_cast<PointCloudGeometry*>(geometry);
    if (p->data().deleteSource)
      QFile::remove(p->data().sourcePath);
    return;
  }
  default:
    return;
  }
}

} // namespace vex::standin

namespace vex::v1_1 {

// Combines the kind bits of a whole tree. A collection of a 2D point and a 3D line gives the
// collection, point, line and 3D bits. A null pointer or a null geometry gives 0, so null members
// add nothing to their parent.
GeometryTypeMask geometryTypeMask(const IGeometry* geometry)
{
  if (!geometry)
    return 0;
  GeometryTypeMask mask = geometry->is3D() ? GeometryTypeMask(Geom3DBit) : 0u;
  switch (geometry->kind()) {
  case GeometryKind::Null:
    return 0;
  case GeometryKind::Point:
    return mask | GeomPointBit;
  case GeometryKind::Line:
    return mask | GeomLineBit;
  case GeometryKind::Area:
    return mask | GeomAreaBit;
  case GeometryKind::Text:
    return mask | GeomTextBit;
  case GeometryKind::Raster:
    return mask | GeomRasterBit;
  case GeometryKind::PointCloud:
    return mask | GeomPointCloudBit;
  case GeometryKind::Collection: {
    // member() is not const, hence the cast; the collection is only read here.
    auto* c = const_cast<IGeometryCollection*>(static_cast<const IGeometryCollection*>(geometry));
    mask |= GeomCollectionBit;
    for (uint32_t i = 0; i < c->count(); ++i)
      mask |= geometryTypeMask(c->member(i));
    return mask;
  }
  // Unlike a collection, a multipart adds no bit of its own, only those of its parts and the 3D
  // bit.
  case GeometryKind::MultiPart: {
    auto* m = const_cast<IGeometryParts*>(static_cast<const IGeometryParts*>(geometry));
    for (uint32_t i = 0; i < m->partCount(); ++i)
      mask |= geometryTypeMask(m->part(i));
    return mask;
  }
  }
  return mask;
}

// The names are the same as the "kind" strings geometryFromJson() accepts, so both have to change
// together. The returned text is a literal and must not be freed.
const char* geometryKindName(GeometryKind kind)
{
  switch (kind) {
  case GeometryKind::Null:
    return "null";
  case GeometryKind::Point:
    return "point";
  case GeometryKind::Line:
    return "line";
  case GeometryKind::Area:
    return "area";
  case GeometryKind::Text:
    return "text";
  case GeometryKind::Collection:
    return "collection";
  case GeometryKind::MultiPart:
    return "multipart";
  case GeometryKind::Raster:
    return "raster";
  case GeometryKind::PointCloud:
    return "pointcloud";
  }
  // Reached only by a value outside the listed kinds.
  return "null";
}

} // namespace vex::v1_1
