#pragma once
// Writes a dataset feature by feature: CSV, FEATJSON (GeoJSON) and SQLITE3
// through GDAL/OGR, LINEFILE one text line per feature (`text_line_data`),
// VXS and PACKSTORE feature store files, NULL and VISUALIZER nothing.
// Everything goes to a temporary name beside the destination and takes the
// destination's name only on commit, so a failed run leaves no half-written
// dataset that looks complete.

#include "vexengine/enginefeature.h"
#include "vexengine/featurestorewriter.h"
#include "vexengine/featuretypeschema.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <memory>

class GDALDataset;
class OGRLayer;

class DatasetWriter
{
public:
  DatasetWriter();
  ~DatasetWriter(); // discards what was not committed

  static bool canWrite(const QString& format);

  // declared: the writer's feature types; a feature type that declares
  // attributes writes those, one that declares none writes what arrives.
  bool open(const QString& format, const QString& path, const QList<FeatureTypeSchema>& declared,
            QString* error);
  bool write(const EngineFeature& feature, QString* error);
  bool commit(QString* error);
  void discard();
  qint64 written() const { return written_; }
  QString path() const { return path_; }

private:
  struct Layer
  {
    OGRLayer* layer = nullptr;
    QList<int> fields; // by the layer's field, the feature attribute it takes; resolved per feature
    QStringList names;
  };
  Layer* layerFor(const EngineFeature& feature, QString* error);
  bool writeOgr(const EngineFeature& feature, QString* error);

  QString format_;
  QString path_;
  QString temporary_;
  QList<FeatureTypeSchema> declared_;
  GDALDataset* dataset_ = nullptr;
  QHash<QString, Layer> layers_;
  std::unique_ptr<FeatureStoreWriter> store_;
  std::unique_ptr<QSaveFile> lines_;
  qint64 written_ = 0;
  bool open_ = false;
};
