/*
 * Brings the shared test state back to its start: first the dialog, call, failure and launcher
 * state, then whatever the registered resets cover.
 */
#include "seams/reset.h"

#include "seams/calls.h"
#include "seams/dialogscript.h"
#include "seams/failures.h"
#include "seams/launcher.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace platform::seams {

namespace {
struct Registry
{
  QMutex mutex;
  QList<std::function<void()>> resets;
};
Registry& registry()
{
  static Registry r;
  return r;
}
} // namespace

void onReset(std::function<void()> reset)
{
  Registry& r = registry();
  QMutexLocker lock(&r.mutex);
  r.resets.append(std::move(reset));
}

void resetAll()
{
  DialogScript::reset();
  Calls::clear();
  Failures::clear();
  Launcher::reset();
  QList<std::function<void()>> resets;
  {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // The copy is run outside the lock, so a reset may call onReset() without a deadlock; what it
    // adds runs from the next resetAll().
    resets = r.resets;
  }
  for (const auto& reset : resets)
    reset();
}

} // namespace platform::seams
