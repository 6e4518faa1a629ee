#pragma once
// Marks the side files of a rebuilt feature's geometry for deletion when the
// feature is reset or destroyed: rasters, point clouds and the parts of
// multi-part geometries, also inside collections. The feature inspector runs
// it over every stop's feature that came with side files.

#include "vexobj/igeometry.h"

class DeleteSourceVisitor : public vex::v1_1::IGeometryVisitor
{
public:
  int capabilities() override { return 8; }
  int visitCollection(vex::v1_1::IGeometryCollection& collection) override;
  int visitPoint(vex::v1_1::IGeometry&) override { return 0; }
  int visitLine(vex::v1_1::IGeometry&) override { return 0; }
  int visitArea(vex::v1_1::IGeometry&) override { return 0; }
  int visitText(vex::v1_1::ITextGeometry&) override { return 0; }
  int visitMultiPart(vex::v1_1::IGeometryParts& parts) override;
  int visitRaster(vex::v1_1::IRasterGeometry& raster) override { return raster.deleteSourceOnDestroy(true); }
  int visitNull() override { return 1; }
  int visitPointCloud(vex::v1_1::IPointCloudGeometry& cloud) override
  {
    return cloud.deleteSourceOnDestroy(true);
  }
};
