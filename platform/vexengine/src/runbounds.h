#pragma once
// What one run may make before it fails naming the bound it reached: the
// bytes all its writers receive together, the size of one value a
// transformer makes, and what one InlineQuerier query may do. Each bound
// is a workspace setting (PROPERTIES) or an engine keyword of the same
// name on the command line, which wins; read by the executor and the
// transformers through their run.

#include "vexengine/enginefeature.h"

#include <QHash>
#include <QString>

class RunBounds
{
public:
  // The settings, each a whole positive number.
  static const QString kOutputSetting;        // "MAX_OUTPUT_MB": all writers together
  static const QString kValueSetting;         // "MAX_VALUE_MB": one value
  static const QString kQuerierOutputSetting; // "MAX_QUERIER_OUTPUT_MB": one query's rows together
  static const QString kQuerierRowsSetting;   // "MAX_QUERIER_ROWS"
  static const QString kQuerierStepsSetting;  // "MAX_QUERIER_STEPS"
  static const QString kQuerierMemorySetting; // "MAX_QUERIER_MEMORY_MB"
  static QStringList settingNames();

  // Defaults no real translation reaches.
  qint64 outputBytes = 100'000LL * kMegabyte;
  qint64 valueBytes = 256LL * kMegabyte;
  qint64 querierOutputBytes = 10'000LL * kMegabyte;
  qint64 querierRows = 50'000'000;
  qint64 querierSteps = 5'000'000'000LL; // a minute or two of a loaded machine
  qint64 querierMemoryBytes = 2'000LL * kMegabyte;

  static constexpr qint64 kMegabyte = 1'000'000;

  // The bounds the settings give, the defaults for those they leave out;
  // false naming the first one that is no whole positive number.
  bool read(const QHash<QString, QString>& settings, QString* error);

  // "exceeds the bound of N MB on <what> (<setting>)", the words every
  // bound's message ends with.
  static QString exceeds(qint64 bytes, const QString& what, const QString& setting);

  // About the bytes a feature takes in a written dataset: its names and
  // texts, 8 for a number, 16 a coordinate.
  static qint64 sizeOf(const EngineFeature& feature);
  // The size of one value as it is kept (a text by its characters).
  static qint64 sizeOf(const QVariant& value);

  // Counts a feature on its way into a writer; false, with the message,
  // once the run's writers together have been given more than the bound.
  bool countOutput(const EngineFeature& feature, QString* error);

private:
  qint64 output_ = 0;
};
