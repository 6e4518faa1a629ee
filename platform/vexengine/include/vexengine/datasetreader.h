#pragma once
// Reads a dataset's features one at a time, so a run holds none of them:
// CSV, FEATJSON (GeoJSON) and SQLITE3 through GDAL/OGR, LINEFILE one
// feature per text line, VXS and PACKSTORE our feature store files (see
// featurestorefile.h), NULL nothing. Used by the engine's readers, the
// FeatureReader transformer and the quick translation.

#include "vexengine/enginefeature.h"
#include "vexengine/featuretypeschema.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

class GDALDataset;
class OGRLayer;

class DatasetReader
{
public:
  DatasetReader();
  ~DatasetReader();

  static bool canRead(const QString& format);

  // False with the file and the driver's reason when the dataset cannot be
  // read as the format says.
  bool open(const QString& format, const QString& path, QString* error);
  QList<FeatureTypeSchema> schemas() const { return schemas_; }

  // Reads the features of one feature type from the start; a dataset of one
  // feature type reads it whatever the name asked for. "" reads them all.
  bool select(const QString& featureType, QString* error);
  // LINEFILE: words of a line fill these attributes in order, the last
  // taking the rest of the line.
  void setLineAttributes(const QStringList& names) { lineAttributes_ = names; }
  // False at the end (error empty) or when the dataset turns out damaged.
  bool next(EngineFeature* feature, QString* error);

private:
  bool openOgr(const char* driver, QString* error);
  bool openLines(QString* error);
  bool openStore(QString* error);
  bool nextOgr(EngineFeature* feature, QString* error);
  bool nextLine(EngineFeature* feature, QString* error);
  bool nextStored(EngineFeature* feature, QString* error);

  QString format_;
  QString path_;
  GDALDataset* dataset_ = nullptr;
  QList<OGRLayer*> layers_;
  int layer_ = -1;
  bool allLayers_ = false;
  QFile file_;
  qint64 line_ = 0;
  QString wanted_; // store files: "" or the feature type to read
  QStringList lineAttributes_;
  QList<FeatureTypeSchema> schemas_;
};
