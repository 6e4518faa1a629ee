// Logger: writes the features that pass into the translation log.

#include "startertransformers.h"

#include "vexengine/enginegeometry.h"

namespace {

// Each feature is passed on whether or not it was logged, so a reached maximum shortens the log
// and never the stream.
class Logger : public EngineTransformer
{
public:
  bool prepare(QString*) override
  {
    const QString level = parameter(QStringLiteral("LOG_LEVEL"));
    level_ = level == QLatin1String("Warning") ? QStringLiteral("WARN")
             : level == QLatin1String("Error") ? QStringLiteral("ERROR")
                                               : QStringLiteral("INFORM");
    prefix_ = parameter(QStringLiteral("LOG_PREFIX"));
    // An absent or unreadable number gives 0, which input() takes as no limit. With 2, the third
    // feature is still emitted but not logged.
    max_ = parameter(QStringLiteral("MAX_FEATURES")).toLongLong();
    return true;
  }
  void input(int, EngineFeature&& f) override
  {
    if (max_ <= 0 || logged_ < max_) {
      ++logged_;
      QStringList values;
      for (const auto& a : std::as_const(f.attributes))
        values << QStringLiteral("%1 = %2").arg(a.first, a.second.toString());
      const QString geometry = f.geometry ? EngineGeometry::toWkt(f.geometry) : QStringLiteral("none");
      // One arg() call fills all six places at once, so a %1 inside an attribute value stays text.
      // It must run before emitTo() moves the feature away.
      run_->log(QStringLiteral("%1|%2%3Feature Type: `%4'; %5; geometry: %6")
                    .arg(level_, prefix_, prefix_.isEmpty() ? QString() : QStringLiteral(": "), f.featureType,
                         values.join(QStringLiteral("; ")), geometry));
    }
    emitTo(0, std::move(f));
  }

private:
  QString level_;
  QString prefix_;
  qint64 max_ = 0;
  qint64 logged_ = 0;
};

} // namespace

std::unique_ptr<EngineTransformer> makeLogger() { return std::make_unique<Logger>(); }
