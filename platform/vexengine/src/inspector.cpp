// Inspector: the executor keeps what reaches it; the transformer itself does nothing.

#include "startertransformers.h"

namespace {

class Inspector : public EngineTransformer
{
public:
  // The executor keeps what reaches it in the run's inspector store.
  void input(int, EngineFeature&&) override {}
};

} // namespace

std::unique_ptr<EngineTransformer> makeInspector() { return std::make_unique<Inspector>(); }
