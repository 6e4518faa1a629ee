#pragma once
// The engine's dataset readers, writers and conversion as the authoring
// programs reach them: through the plugin vexdatasets, loaded on first use,
// so that a program that never reads a dataset maps none of GDAL/OGR and
// its libraries. Used by the translator, the translation prompt and the data viewer.

#include "vexengine/featuretypeschema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DatasetEngine
{
public:
  // False when the plugin cannot be loaded, as for a format no reader knows.
  static bool canRead(const QString& format);
  static bool canWrite(const QString& format);
  // DatasetConversion::convert; without the plugin false with a message
  // that says so.
  static bool convert(const QString& sourceFormat, const QStringList& sources,
                      const QString& destinationFormat, const QString& destination, qint64* written,
                      QString* error);
  // DatasetConversion::toStore: one dataset read by the engine's reader,
  // with the reader settings among its parameters, into a feature store
  // file a viewer shows.
  static bool toStore(const QString& format, const QString& source,
                      const QList<QPair<QString, QString>>& settings, const QString& store,
                      qint64 maxFeatures, qint64* written, bool* more, QString* error);
  // DatasetConversion::schemas: the feature types the engine's reader
  // finds in a dataset.
  static bool schemas(const QString& format, const QString& source,
                      const QList<QPair<QString, QString>>& settings, QList<FeatureTypeSchema>* schemas,
                      QString* error);
  // Whether the plugin is loaded (it is once an entry point was used).
  static bool isLoaded();
};
