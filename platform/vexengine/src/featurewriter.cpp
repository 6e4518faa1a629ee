// FeatureWriter: writes the features that reach it and reports a summary.

#include "startertransformers.h"

#include "vexengine/datasetwriter.h"
#include "vexuicore/text.h"

#include <algorithm>

namespace {

class FeatureWriter : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    const QString path = run_->resolvePath(parameter(QStringLiteral("DATASET")));
    // The writer's settings box: its values as (name, value) pairs.
    const QStringList pairs = ui::core::sdfStringToList(parameter(QStringLiteral("FORMAT_PROMPT")));
    QList<QPair<QString, QString>> settings;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
      settings.append({pairs.at(i), pairs.at(i + 1)});
    writer_.setSettings(DatasetWriter::settingsIn(parameter(QStringLiteral("FORMAT")), QString(), settings));
    QString reason;
    if (!writer_.open(parameter(QStringLiteral("FORMAT")), path, {}, &reason)) {
      *error = QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, reason);
      return false;
    }
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    QString error;
    if (!writer_.write(f, &error))
      run_->fail(QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, error));
  }
  void finish() override
  {
    if (run_->failed())
      return;
    QString error;
    if (!writer_.commit(&error)) {
      run_->fail(QStringLiteral("%1 (FeatureWriter): %2").arg(node_->name, error));
      return;
    }
    for (const QString& warning : writer_.warnings())
      run_->log(QStringLiteral("WARN|%1 (FeatureWriter): %2").arg(node_->name, warning));
    EngineFeature summary;
    summary.featureType = QStringLiteral("Summary");
    summary.attributes.append({QStringLiteral("_dataset"), writer_.path()});
    summary.attributes.append({QStringLiteral("_total_features_written"), qlonglong(writer_.written())});
    emitTo(std::max(0, output(QStringLiteral("Summary"))), std::move(summary));
  }

private:
  DatasetWriter writer_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeFeatureWriter() { return std::make_unique<FeatureWriter>(); }
