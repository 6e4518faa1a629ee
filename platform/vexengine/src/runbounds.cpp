/*
 * Holds the limits of a run, measures features against them and words the messages for a limit
 * passed. read() replaces the defaults with the settings given, so it belongs before the first
 * countOutput(), which adds every feature to one running total. The sizes are estimates, cheap
 * enough to take for each feature.
 */
#include "runbounds.h"

#include "seams/failures.h"

#include <geos_c.h>

#include <algorithm>
#include <limits>

// read() looks a setting up by the same constant that the error messages name.
const QString RunBounds::kOutputSetting = QStringLiteral("MAX_OUTPUT_MB");
const QString RunBounds::kValueSetting = QStringLiteral("MAX_VALUE_MB");
const QString RunBounds::kQuerierOutputSetting = QStringLiteral("MAX_QUERIER_OUTPUT_MB");
const QString RunBounds::kQuerierRowsSetting = QStringLiteral("MAX_QUERIER_ROWS");
const QString RunBounds::kQuerierStepsSetting = QStringLiteral("MAX_QUERIER_STEPS");
const QString RunBounds::kQuerierMemorySetting = QStringLiteral("MAX_QUERIER_MEMORY_MB");

QStringList RunBounds::settingNames()
{
  return {kOutputSetting,      kValueSetting,        kQuerierOutputSetting,
          kQuerierRowsSetting, kQuerierStepsSetting, kQuerierMemorySetting};
}

bool RunBounds::read(const QHash<QString, QString>& settings, QString* error)
{
  const struct
  {
    const QString& name;
    qint64* bound;
    qint64 unit;
  } entries[] = {{kOutputSetting, &outputBytes, kMegabyte},
                 {kValueSetting, &valueBytes, kMegabyte},
                 {kQuerierOutputSetting, &querierOutputBytes, kMegabyte},
                 {kQuerierRowsSetting, &querierRows, 1},
                 {kQuerierStepsSetting, &querierSteps, 1},
                 {kQuerierMemorySetting, &querierMemoryBytes, kMegabyte}};
  for (const auto& entry : entries) {
    const auto it = settings.constFind(entry.name);
    // A blank setting counts as absent and leaves the bound at its default.
    if (it == settings.constEnd() || it.value().trimmed().isEmpty())
      continue;
    bool ok = false;
    // The whole text must be a number: "2.5" and "10 MB" both fail.
    const qint64 n = it.value().trimmed().toLongLong(&ok);
    // Past this a bound in bytes would overflow: it would bound nothing.
    if (!ok || n <= 0 || n > std::numeric_limits<qint64>::max() / kMegabyte) {
      *error = QStringLiteral("The setting %1 is refused: \"%2\" is no whole number above 0")
                   .arg(entry.name, it.value().left(100));
      // Entries earlier in the table have already been stored by then, so after a false the bounds
      // may be partly changed.
      return false;
    }
    *entry.bound = n * entry.unit;
  }
  return true;
}

QString RunBounds::exceeds(qint64 bytes, const QString& what, const QString& setting)
{
  return QStringLiteral("exceeds the bound of %1 MB on %2 (%3)").arg(bytes / kMegabyte).arg(what, setting);
}

qint64 RunBounds::sizeOf(const QVariant& value)
{
  switch (value.typeId()) {
  case QMetaType::QString:
    return static_cast<const QString*>(value.constData())->size();
  case QMetaType::QByteArray:
    return static_cast<const QByteArray*>(value.constData())->size();
  case QMetaType::QStringList: {
    qint64 size = 0;
    // The 1 added counts each entry, so empty strings are not free: "ab" and "c" give 3 + 2 = 5.
    for (const QString& s : *static_cast<const QStringList*>(value.constData()))
      size += s.size() + 1;
    return size;
  }
  case QMetaType::QVariantList: {
    qint64 size = 0;
    // Calls itself for each entry, so nested lists are measured to their full depth.
    for (const QVariant& v : *static_cast<const QVariantList*>(value.constData()))
      size += sizeOf(v) + 1;
    return size;
  }
  default:
    return 8;
  }
}

qint64 RunBounds::sizeOf(const EngineFeature& feature)
{
  qint64 size = 0;
  // Names count again with every feature, not once for the run.
  for (const auto& a : feature.attributes)
    size += a.first.size() + sizeOf(a.second);
  if (feature.geometry) {
    const int coordinates = GEOSGetNumCoordinates_r(EngineGeometry::context(), feature.geometry.get());
    // GEOS gives -1 on failure, which must not lower the size. Five coordinates add 80.
    size += 16 * qint64(std::max(coordinates, 0));
  }
  return size;
}

bool RunBounds::countOutput(const EngineFeature& feature, QString* error)
{
  // The default bound reached without writing it first.
  if (output_ == 0 && platform::seams::Failures::isOn(QStringLiteral("bounds.outputFull")))
    output_ = outputBytes;
  // Added before the test, so a total equal to the bound still passes. Once over it, the total
  // never falls, and every later call fails too.
  output_ += sizeOf(feature);
  if (output_ <= outputBytes)
    return true;
  *error = QStringLiteral("The run's output %1; nothing of it is kept")
               .arg(exceeds(outputBytes, QStringLiteral("the output of a run"), kOutputSetting));
  return false;
}
