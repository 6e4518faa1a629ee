#include "vexengine/datasetconversion.h"

#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"

bool DatasetConversion::convert(const QString& sourceFormat, const QStringList& sources,
                                const QString& destinationFormat, const QString& destination, qint64* written,
                                QString* error)
{
  *written = 0;
  if (sources.isEmpty()) {
    *error = QStringLiteral("No source dataset was given");
    return false;
  }
  DatasetWriter writer;
  if (!writer.open(destinationFormat, destination, {}, error))
    return false;
  for (const QString& source : sources) {
    DatasetReader reader;
    if (!reader.open(sourceFormat, source, error) || !reader.select(QString(), error))
      return false;
    EngineFeature feature;
    while (reader.next(&feature, error))
      if (!writer.write(feature, error))
        return false;
    if (!error->isEmpty())
      return false;
  }
  if (!writer.commit(error))
    return false;
  *written = writer.written();
  return true;
}
