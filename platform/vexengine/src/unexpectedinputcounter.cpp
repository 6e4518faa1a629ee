/*
 * Counts features by reading each unexpected feature type through a reader of its own and adding
 * the totals to counts_ by type name. Totals of equal names in different datasets add up, 3 and 4
 * to 7.
 */
#include "unexpectedinputcounter.h"

#include "vexengine/datasetreader.h"
#include "vexengine/enginefeature.h"

void UnexpectedInputCounter::count(const QString& format, const QString& path,
                                   const QHash<QString, QString>& settings,
                                   const QList<FeatureTypeSchema>& schemas, const QSet<QString>& expected)
{
  if (schemas.size() < 2 || counted_.contains(path))
    return;
  // Marked before anything is read, so a dataset that fails to open is not tried again.
  counted_.insert(path);
  for (const FeatureTypeSchema& schema : schemas) {
    if (expected.contains(schema.name))
      continue;
    // A reader of its own: the run's reader stays where the run is.
    DatasetReader reader;
    reader.setSettings(settings);
    QString error;
    if (!reader.open(format, path, &error) || !reader.select(schema.name, &error))
      continue;
    EngineFeature feature;
    qint64 features = 0;
    while (reader.next(&feature, &error))
      ++features;
    if (features > 0)
      counts_[schema.name] += features;
  }
}
