#pragma once
// The exchange's formats; never null (answers unknown while no exchange is
// installed).

#include "vex/brelk_rest_api/cache.h"

namespace vex::brelk_rest_api {

class RemoteFormatManager
{
public:
  static RemoteFormatManager* instance();

  // The document of `name` (any case); trust 0 and an empty name when unknown.
  Cache::Document format(const QString& name) const;

private:
  RemoteFormatManager() = default;
};

} // namespace vex::brelk_rest_api
