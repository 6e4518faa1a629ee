#pragma once
// Writes feature caches in the ".vxs" form: line 1
// `#VXS 1 {"featureType": ..., "attributes": [[name, type], ...]}`, then
// one serialized feature (the engine interface's JSON form) per line.

#include <QList>
#include <QPair>
#include <QString>

class FeatureCacheWriter
{
public:
  struct Cache
  {
    QString path;
    QString featureType;
    QList<QPair<QString, QString>> attributes; // (name, type)
    qint64 features = 0;
  };

  // Writes the cache (its folder is created); false with error on failure.
  static bool write(const Cache& cache, QString* error);
  // The number of features in a cache file; -1 when it is missing or not a cache.
  static qint64 featureCount(const QString& path);
};
