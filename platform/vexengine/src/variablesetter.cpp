// VariableSetter: sets a run variable from each feature that passes.

#include "startertransformers.h"

#include "vexengine/engineexpression.h"

namespace {

class VariableSetter : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    name_ = parameter(QStringLiteral("VAR_NAME"));
    const QString value = parameter(QStringLiteral("VALUE"));
    literal_ = value;
    computed_ = value.contains(QLatin1Char('@')) || value.contains(QLatin1String("$("));
    return !computed_ || parseExpression(value, QStringLiteral("value"), *node_, &expression_, error);
  }
  void input(int, EngineFeature&& f) override
  {
    run_->variables().insert(name_,
                             computed_ ? expression_.evaluate(f, run_->variables()) : QVariant(literal_));
    emitTo(0, std::move(f));
  }

private:
  QString name_;
  QString literal_;
  bool computed_ = false;
  EngineExpression expression_;
};

} // namespace

std::unique_ptr<EngineTransformer> makeVariableSetter() { return std::make_unique<VariableSetter>(); }
