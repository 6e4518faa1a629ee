// The plugin vexdatasets: the engine's dataset readers, writers and
// conversion over GDAL/OGR, loaded by DatasetEngine on first use.

#include "vexengine/datasetconversion.h"
#include "vexengine/datasetenginefunctions.h"
#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"

extern "C" Q_DECL_EXPORT const DatasetEngineFunctions* vexDatasetEngineFunctions()
{
  static const DatasetEngineFunctions table = [] {
    DatasetEngineFunctions t;
    t.canRead = &DatasetReader::canRead;
    t.canWrite = &DatasetWriter::canWrite;
    t.convert = &DatasetConversion::convert;
    t.toStore = &DatasetConversion::toStore;
    t.schemas = &DatasetConversion::schemas;
    return t;
  }();
  return &table;
}
