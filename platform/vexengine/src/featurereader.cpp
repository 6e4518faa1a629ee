// FeatureReader: reads a dataset for each initiating feature.

#include "startertransformers.h"

#include "vexengine/datasetreader.h"
#include "vexuicore/text.h"

namespace {

class FeatureReader : public EngineTransformer
{
public:
  // Builds a new reader for each initiator. A dataset that cannot be opened rejects the initiator;
  // a feature the reader rejects goes out alone, and reading continues with the next. If reject()
  // returns false in either case, the run fails.
  void input(int, EngineFeature&& initiator) override
  {
    DatasetReader reader;
    QString error;
    const QString path = run_->resolvePath(parameter(QStringLiteral("DATASET")));
    // The reader's settings box: its values as (name, value) pairs.
    const QStringList pairs = ui::core::sdfStringToList(parameter(QStringLiteral("FORMAT_PROMPT")));
    QList<QPair<QString, QString>> settings;
    // A name without a value at the end is dropped: five strings give two pairs.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
      settings.append({pairs.at(i), pairs.at(i + 1)});
    reader.setSettings(DatasetReader::settingsIn(parameter(QStringLiteral("FORMAT")), QString(), settings));
    if (!reader.open(parameter(QStringLiteral("FORMAT")), path, &error) ||
        !reader.select(QString(), &error)) {
      if (!reject(std::move(initiator), error))
        run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, error));
      return;
    }
    EngineFeature f;
    reader.setRejectingGeometries(true);
    while (!run_->failed() && reader.next(&f, &error)) {
      if (reader.rejected()) {
        const QString why = f.value(QStringLiteral("vex_rejection_message")).toString();
        if (!reject(std::move(f), why))
          run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, why));
        continue;
      }
      int port = output(f.featureType);
      // No port bears the feature type's name, so the first ordinary one takes the feature: with
      // the ports "<A>", "Summary" and "Roads" that is 2. With none of that kind it is port 0.
      if (port < 0)
        for (int i = 0; i < outputCount() && port < 0; ++i)
          if (!outputName(i).startsWith(QLatin1Char('<')) && outputName(i) != QLatin1String("Summary"))
            port = i;
      // A copy goes out, as f is the object next() fills again.
      emitTo(port < 0 ? 0 : port, EngineFeature(f));
    }
    for (const QString& warning : reader.warnings())
      run_->log(QStringLiteral("WARN|") + warning);
    // The loop ends the same way at the end of the data and on an error; the text tells which.
    if (!error.isEmpty())
      run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, error));
  }
};

} // namespace

std::unique_ptr<EngineTransformer> makeFeatureReader() { return std::make_unique<FeatureReader>(); }
