#include "vex/brelk_rest_api/cache.h"

#include "seams/calls.h"
#include "seams/reset.h"

#include <atomic>

namespace vex::brelk_rest_api {

Cache* Cache::instance_ = nullptr;

namespace {

std::atomic<bool>& enabledFlag() {
  static std::atomic<bool> flag{false};
  static const bool registered = [] {
    platform::seams::onReset([] { flag = false; });
    return true;
  }();
  Q_UNUSED(registered);
  return flag;
}

} // namespace

void Cache::enable() {
  enabledFlag() = true;
  platform::seams::Calls::record(QStringLiteral("vexbrelkrestapi"), QStringLiteral("Cache::enable"));
}

void Cache::disable() {
  enabledFlag() = false;
  platform::seams::Calls::record(QStringLiteral("vexbrelkrestapi"), QStringLiteral("Cache::disable"));
}

bool Cache::isEnabled() { return enabledFlag(); }

} // namespace vex::brelk_rest_api
