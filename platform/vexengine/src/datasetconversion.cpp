/*
 * Carries features from a DatasetReader to a writer, one feature at a time. convert() joins its
 * sources in a single DatasetWriter, toStore() fills a feature store up to a limit, and schemas()
 * opens the source only to copy what the reader declares. The reader's next() gives false both at
 * the end and on a fault, and only the error text tells them apart, so callers pass error in
 * empty. *written stays 0 until a commit has succeeded.
 */
#include "vexengine/datasetconversion.h"

#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/featurestorewriter.h"

#include <QDir>
#include <QFileInfo>

bool DatasetConversion::convert(const QString& sourceFormat, const QStringList& sources,
                                const QString& destinationFormat, const QString& destination, qint64* written,
                                QString* error)
{
  *written = 0;
  if (sources.isEmpty()) {
    *error = QStringLiteral("No source dataset was given");
    return false;
  }
  // The destination is chosen in an existing folder: a folder that is not
  // there is a mistyped name, not one to make.
  const QFileInfo target(destination);
  if (!destination.isEmpty() && !target.absoluteDir().exists()) {
    *error = QStringLiteral("Cannot write %1: the folder %2 does not exist")
                 .arg(destination, target.absolutePath());
    return false;
  }
  // Formats of one feature type a file hold every source's features as one.
  const bool oneType = destinationFormat == QLatin1String("CSV") ||
                       destinationFormat == QLatin1String("FEATJSON") ||
                       destinationFormat == QLatin1String("LINEFILE");
  // One writer spans all the sources and is committed once, after the last of them: a fault in the
  // third source returns before the commit, whatever the first two gave.
  DatasetWriter writer;
  if (!writer.open(destinationFormat, destination, {}, error))
    return false;
  for (const QString& source : sources) {
    DatasetReader reader;
    if (!reader.open(sourceFormat, source, error) || !reader.select(QString(), error))
      return false;
    EngineFeature feature;
    while (reader.next(&feature, error)) {
      if (oneType)
        feature.featureType = target.completeBaseName();
      if (!writer.write(feature, error))
        return false;
    }
    if (!error->isEmpty())
      return false;
  }
  if (!writer.commit(error))
    return false;
  *written = writer.written();
  return true;
}

bool DatasetConversion::toStore(const QString& format, const QString& source,
                                const QList<QPair<QString, QString>>& settings, const QString& store,
                                qint64 maxFeatures, qint64* written, bool* more, QString* error)
{
  *written = 0;
  *more = false;
  DatasetReader reader;
  // The settings go in before open(), which checks them and already reads the file by them.
  reader.setSettings(DatasetReader::settingsIn(format, QString(), settings));
  if (!reader.open(format, source, error) || !reader.select(QString(), error))
    return false;
  FeatureStoreWriter writer;
  if (!writer.open(store, reader.schemas(), error))
    return false;
  EngineFeature feature;
  while (reader.next(&feature, error)) {
    // The limit is tested after a read, so more is true only when a further feature exists. With
    // maxFeatures 2, a source of two features leaves it false; a third feature is read, not
    // written, and sets it.
    if (writer.written() >= maxFeatures) {
      *more = true;
      break;
    }
    if (!writer.write(feature, error)) {
      writer.discard();
      return false;
    }
  }
  // Stopping at the limit leaves error empty, so the shortened store is committed like a full one.
  if (!error->isEmpty() || !writer.commit(error)) {
    writer.discard();
    return false;
  }
  *written = writer.written();
  return true;
}

bool DatasetConversion::schemas(const QString& format, const QString& source,
                                const QList<QPair<QString, QString>>& settings,
                                QList<FeatureTypeSchema>* schemas, QString* error)
{
  schemas->clear();
  DatasetReader reader;
  reader.setSettings(DatasetReader::settingsIn(format, QString(), settings));
  if (!reader.open(format, source, error))
    return false;
  *schemas = reader.schemas();
  return true;
}
