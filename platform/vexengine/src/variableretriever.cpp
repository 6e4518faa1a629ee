// VariableRetriever: copies a run variable into each feature that passes.

#include "startertransformers.h"

namespace {

class VariableRetriever : public EngineTransformer
{
public:
  void input(int, EngineFeature&& f) override
  {
    const QString name = parameter(QStringLiteral("VAR_NAME"));
    QString attribute = parameter(QStringLiteral("ATTR"));
    f.setValue(attribute.isEmpty() ? name : attribute, run_->variables().value(name));
    emitTo(0, std::move(f));
  }
};

} // namespace

std::unique_ptr<EngineTransformer> makeVariableRetriever() { return std::make_unique<VariableRetriever>(); }
