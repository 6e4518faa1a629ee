#pragma once
// The session's feature: a feature type and attributes rebuilt from the
// serialized JSON form.

#include "geometry.h"
#include "vexobj/ifeature.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

namespace vex::standin {

class Feature : public vex::v1_1::IFeature
{
public:
  Feature();
  ~Feature() override;
  void reset() override;
  bool rebuild(const char* bytes, uint32_t length, const vex::v1_1::IStringArray& directives) override;
  void setFeatureTypeName(const char* name) override;
  void featureTypeName(vex::v1_1::IString& out) const override;
  void attributeNames(vex::v1_1::IStringArray& out) const override;
  bool attributeValue(const char* name, vex::v1_1::IString& out) const override;
  void setAttribute(const char* name, const char* utf8Value) override;
  vex::v1_1::IGeometry* geometry() override { return geometry_.get(); }
  // Why the last rebuild failed; empty after a success.
  QString lastError() const { return lastError_; }

private:
  std::unique_ptr<vex::v1_1::IGeometry> geometry_;
  QString lastError_;
  QByteArray featureType_;
  QList<QPair<QByteArray, QByteArray>> attributes_; // UTF-8, in order
};

} // namespace vex::standin
