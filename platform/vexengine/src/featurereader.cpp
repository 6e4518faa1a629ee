// FeatureReader: reads a dataset for each initiating feature.

#include "startertransformers.h"

#include "vexengine/datasetreader.h"

namespace {

class FeatureReader : public EngineTransformer
{
public:
  void input(int, EngineFeature&& initiator) override
  {
    DatasetReader reader;
    QString error;
    const QString path = run_->resolvePath(parameter(QStringLiteral("DATASET")));
    if (!reader.open(parameter(QStringLiteral("FORMAT")), path, &error) ||
        !reader.select(QString(), &error)) {
      if (!reject(std::move(initiator), error))
        run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, error));
      return;
    }
    EngineFeature f;
    while (!run_->failed() && reader.next(&f, &error)) {
      int port = output(f.featureType);
      if (port < 0)
        for (int i = 0; i < outputCount() && port < 0; ++i)
          if (!outputName(i).startsWith(QLatin1Char('<')) && outputName(i) != QLatin1String("Summary"))
            port = i;
      emitTo(port < 0 ? 0 : port, EngineFeature(f));
    }
    if (!error.isEmpty())
      run_->fail(QStringLiteral("%1 (FeatureReader): %2").arg(node_->name, error));
  }
};

} // namespace

std::unique_ptr<EngineTransformer> makeFeatureReader() { return std::make_unique<FeatureReader>(); }
