/*
 * Fills a feature cache with made-up features: write() puts down a header line, then one JSON line
 * for each feature, whose values and point follow from its number. featureCount() counts the lines
 * of such a file without parsing the JSON, so the two must agree on the "#VXS 1 " mark and on one
 * feature per line.
 */
#include "featurecachewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

bool isNumeric(const QString& type)
{
  return type.startsWith(QLatin1String("vex_int")) || type.startsWith(QLatin1String("vex_uint")) ||
         type.startsWith(QLatin1String("vex_real"));
}

} // namespace

bool FeatureCacheWriter::write(const Cache& cache, QString* error)
{
  if (!QDir().mkpath(QFileInfo(cache.path).absolutePath())) {
    *error = QStringLiteral("Cannot create the folder of the feature cache %1").arg(cache.path);
    return false;
  }
  QJsonArray attributes;
  for (const auto& a : cache.attributes)
    attributes.append(QJsonArray{a.first, a.second});
  const QJsonObject header{{QStringLiteral("featureType"), cache.featureType},
                           {QStringLiteral("attributes"), attributes}};

  // Written to a temporary file that replaces cache.path at commit(), so a failed write leaves an
  // earlier cache in place. The results of write() go unchecked because commit() fails after a
  // write error.
  QSaveFile file(cache.path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = QStringLiteral("Cannot write the feature cache %1: %2").arg(cache.path, file.errorString());
    return false;
  }
  file.write("#VXS 1 " + QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n');
  // Numbered from 1. With the type Road, feature 12 gets 12 in a numeric column, "Road 12" in any
  // other, and the point (12, 4), since 12 * 7 = 84 and 84 % 10 = 4.
  for (qint64 i = 1; i <= cache.features; ++i) {
    QJsonObject values;
    for (const auto& a : cache.attributes) {
      if (isNumeric(a.second))
        values.insert(a.first, double(i));
      else
        values.insert(a.first, QStringLiteral("%1 %2").arg(cache.featureType).arg(i));
    }
    const QJsonObject feature{
        {QStringLiteral("vexfeature"), 1},
        {QStringLiteral("featureType"), cache.featureType},
        {QStringLiteral("attributes"), values},
        {QStringLiteral("geometry"),
         QJsonObject{{QStringLiteral("kind"), QStringLiteral("point")},
                     {QStringLiteral("coords"), QJsonArray{QJsonArray{double(i), double((i * 7) % 10)}}}}}};
    file.write(QJsonDocument(feature).toJson(QJsonDocument::Compact) + '\n');
  }
  if (!file.commit()) {
    *error = QStringLiteral("Cannot write the feature cache %1: %2").arg(cache.path, file.errorString());
    return false;
  }
  return true;
}

qint64 FeatureCacheWriter::featureCount(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.readLine().startsWith("#VXS 1 "))
    return -1;
  qint64 count = 0;
  while (!file.atEnd()) {
    // The test above has already consumed the header line; blank lines are not features.
    if (!file.readLine().trimmed().isEmpty())
      ++count;
  }
  return count;
}
