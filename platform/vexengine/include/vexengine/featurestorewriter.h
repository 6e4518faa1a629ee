#pragma once
// Writes a feature store file, the form of the VXS and PACKSTORE formats
// and of the feature caches: line 1 `#VXS 1 {"featureType": <first>,
// "attributes": [[name, type], ...], "featureTypes": [{"name", "attributes"}, ...]}`,
// then one feature per line in the engine interface's JSON form
// (enginefeature.h). Written through QSaveFile: it appears whole or not at all.

#include "vexengine/enginefeature.h"
#include "vexengine/featuretypeschema.h"

#include <QSaveFile>
#include <QString>
#include <memory>

class FeatureStoreWriter
{
public:
  // The folder is created; the header names these feature types.
  bool open(const QString& path, const QList<FeatureTypeSchema>& featureTypes, QString* error);
  bool write(const EngineFeature& feature, QString* error);
  bool commit(QString* error);
  void discard();
  qint64 written() const { return written_; }
  QString path() const { return path_; }

private:
  std::unique_ptr<QSaveFile> file_;
  QString path_;
  qint64 written_ = 0;
};
