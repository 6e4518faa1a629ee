// Junction and PortRenamer: every feature leaves as it came.

#include "startertransformers.h"

namespace {

class PassThrough : public EngineTransformer
{
public:
  void input(int, EngineFeature&& f) override { emitTo(0, std::move(f)); }
};

} // namespace

std::unique_ptr<EngineTransformer> makePassThrough() { return std::make_unique<PassThrough>(); }
