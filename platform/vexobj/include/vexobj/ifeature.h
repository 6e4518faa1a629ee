#pragma once
// A feature of the engine interface, rebuilt from its serialized form:
// UTF-8 JSON {"vexfeature":1,"featureType":...,"attributes":{...},"geometry":{...}}.
// Geometry kinds: "point", "line", "area", "text", "collection", "multipart",
// "raster", "null", "pointcloud"; coordinates [x, y] or [x, y, z].

#include "vexobj/igeometry.h"
#include "vexobj/istring.h"

namespace vex::v1_1 {

class IFeature
{
public:
  virtual void reset() = 0;
  // False when the bytes are not a serialized feature (the feature is then
  // empty). The directive pair "vex_feature_deserialize_sidecar_basename",
  // <base> attaches the side files <base>.<n>.bin (n from 0, in document
  // order) to the geometries marked "source": true.
  virtual bool rebuild(const char* bytes, uint32_t length, const IStringArray& directives) = 0;
  virtual void setFeatureTypeName(const char* name) = 0;
  virtual void featureTypeName(IString& out) const = 0;
  virtual void attributeNames(IStringArray& out) const = 0;
  // False when the feature has no such attribute.
  virtual bool attributeValue(const char* name, IString& out) const = 0;
  virtual void setAttribute(const char* name, const char* utf8Value) = 0;
  // Never null: a feature without geometry holds a null geometry.
  virtual IGeometry* geometry() = 0;
  virtual ~IFeature() = default;
};

} // namespace vex::v1_1
