// VariableSetter: sets a run variable from each feature that passes.

#include "startertransformers.h"

#include "vexengine/engineexpression.h"

namespace {

class VariableSetter : public EngineTransformer
{
public:
  bool prepare(QString* error) override
  {
    // The value is parsed once here and evaluated for each feature later. Only a value holding "@"
    // or "$(" counts as an expression; "road" stays literal text and needs no parsing, so prepare
    // succeeds for it at once.
    name_ = parameter(QStringLiteral("VAR_NAME"));
    const QString value = parameter(QStringLiteral("VALUE"));
    literal_ = value;
    computed_ = value.contains(QLatin1Char('@')) || value.contains(QLatin1String("$("));
    expression_.setValueBound(run_->bounds().valueBytes);
    return !computed_ || parseExpression(value, QStringLiteral("value"), *node_, &expression_, error);
  }
  void input(int, EngineFeature&& f) override
  {
    if (!computed_) {
      run_->variables().insert(name_, QVariant(literal_));
      emitTo(0, std::move(f));
      return;
    }
    // A variable that grows from feature to feature stops at the bound.
    bool bounded = false;
    // The expression sees the run's variables, the one being set among them, so its value can
    // build on that of the feature before.
    const QVariant value = expression_.evaluate(f, run_->variables(), nullptr, &bounded);
    if (bounded) {
      run_->fail(QStringLiteral("%1 (%2): the value of the variable %3 %4")
                     .arg(node_->name, node_->type, name_,
                          RunBounds::exceeds(run_->bounds().valueBytes, QStringLiteral("a value"),
                                             RunBounds::kValueSetting)));
      // The variable keeps its former value and the feature is not sent on.
      return;
    }
    run_->variables().insert(name_, value);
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
