#pragma once
// The stand-in's geometries, rebuilt from the "geometry" member of a
// serialized feature. Each kind is a small class over shared storage.

#include "vexobj/igeometry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace vex::standin {

// Limits that keep a hostile feature from taking the process down.
constexpr int kMaxGeometryDepth = 32;
constexpr qsizetype kMaxGeometryVertices = 1000000;

struct GeometryData
{
  vex::v1_1::GeometryKind kind = vex::v1_1::GeometryKind::Null;
  std::vector<vex::v1_1::Coordinate> vertices;
  bool threeD = false;
  QByteArray text;
  uint32_t width = 0;
  uint32_t height = 0;
  bool source = false;
  QString sourcePath;
  bool deleteSource = false;
};

// Reads side files and counts vertices while one feature is rebuilt.
struct GeometryBuild
{
  QString sidecarBase; // empty: no side files
  int nextSidecar = 0;
  qsizetype vertices = 0;
  QString error;
};

// A geometry read from JSON; null with build.error set when it is malformed.
std::unique_ptr<vex::v1_1::IGeometry> geometryFromJson(const QJsonObject& json, GeometryBuild& build,
                                                       int depth = 0);
std::unique_ptr<vex::v1_1::IGeometry> makeNullGeometry();
// Deletes the side files of every geometry that was asked to.
void removeMarkedSources(vex::v1_1::IGeometry* geometry);

} // namespace vex::standin
