// Terminator: the first feature that reaches it stops the translation.

#include "startertransformers.h"

namespace {

class Terminator : public EngineTransformer
{
public:
  void input(int, EngineFeature&&) override
  {
    const QString message = parameter(QStringLiteral("MESSAGE"));
    run_->fail(QStringLiteral("%1 stopped the translation: %2")
                   .arg(node_->name, message.isEmpty() ? QStringLiteral("a feature arrived") : message));
  }
};

} // namespace

std::unique_ptr<EngineTransformer> makeTerminator() { return std::make_unique<Terminator>(); }
