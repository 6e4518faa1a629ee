#include "ui/prompter/aicache.h"

#include "seams/calls.h"
#include "seams/reset.h"

#include <atomic>

namespace ui::prompter {

namespace {

std::atomic<bool>& enabledFlag()
{
  static std::atomic<bool> flag{false};
  static const bool registered = [] {
    platform::seams::onReset([] { flag = false; });
    return true;
  }();
  Q_UNUSED(registered);
  return flag;
}

} // namespace

AICache* AICache::instance()
{
  static AICache cache;
  return &cache;
}

void AICache::enable()
{
  enabledFlag() = true;
  platform::seams::Calls::record(QStringLiteral("vexprompter"), QStringLiteral("AICache::enable"));
}

void AICache::disable()
{
  enabledFlag() = false;
  platform::seams::Calls::record(QStringLiteral("vexprompter"), QStringLiteral("AICache::disable"));
}

bool AICache::isEnabled() { return enabledFlag(); }

} // namespace ui::prompter
