#pragma once
// What the dataset plugin (vexdatasets) hands to DatasetEngine: the readers',
// writers' and conversion's entry points over GDAL/OGR, whose libraries only
// a process that reads or writes a dataset loads.

#include "vexengine/featuretypeschema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct DatasetEngineFunctions
{
  // Raised when an entry point changes its meaning; a plugin of another
  // version is not used.
  static constexpr int kVersion = 3;
  int version = kVersion;
  bool (*canRead)(const QString& format) = nullptr;
  bool (*canWrite)(const QString& format) = nullptr;
  bool (*convert)(const QString& sourceFormat, const QStringList& sources, const QString& destinationFormat,
                  const QString& destination, qint64* written, QString* error) = nullptr;
  bool (*toStore)(const QString& format, const QString& source,
                  const QList<QPair<QString, QString>>& settings, const QString& store, qint64 maxFeatures,
                  qint64* written, bool* more, QString* error) = nullptr;
  bool (*schemas)(const QString& format, const QString& source,
                  const QList<QPair<QString, QString>>& settings, QList<FeatureTypeSchema>* schemas,
                  QString* error) = nullptr;
};

// The plugin's one exported function, answering its table.
using DatasetEngineEntry = const DatasetEngineFunctions* (*)();
inline constexpr const char kDatasetEngineEntry[] = "vexDatasetEngineFunctions";
