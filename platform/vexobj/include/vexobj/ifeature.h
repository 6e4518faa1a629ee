#pragma once
// A feature of the engine interface, rebuilt from its serialized form:
// UTF-8 JSON {"vexfeature":1,"featureType":...,"attributes":{...},"geometry":{...}}.

#include "vexobj/istring.h"

namespace vex::v1_1 {

class IFeature
{
public:
  virtual void reset() = 0;
  // False when the bytes are not a serialized feature (the feature is then empty).
  virtual bool rebuild(const char* bytes, uint32_t length, const IStringArray& directives) = 0;
  virtual void setFeatureTypeName(const char* name) = 0;
  virtual void featureTypeName(IString& out) const = 0;
  virtual void attributeNames(IStringArray& out) const = 0;
  // False when the feature has no such attribute.
  virtual bool attributeValue(const char* name, IString& out) const = 0;
  virtual void setAttribute(const char* name, const char* utf8Value) = 0;
  virtual ~IFeature() = default;
};

} // namespace vex::v1_1
