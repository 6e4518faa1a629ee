/*
 * Holds one process-wide callback pointer, null until set and again after a reset. Each set is
 * also recorded with the address as a number.
 */
#include "vexuiserver.h"

#include "seams/calls.h"
#include "seams/reset.h"

#include <QVariant>
#include <atomic>

namespace {

std::atomic<QVEXAbstractDovelCallback*>& registered()
{
  static std::atomic<QVEXAbstractDovelCallback*> callback{nullptr};
  // The static makes the reset hook register once, however often this function runs.
  static const bool reset = [] {
    platform::seams::onReset([] { callback = nullptr; });
    return true;
  }();
  Q_UNUSED(reset);
  return callback;
}

} // namespace

void setDovelInfoInstance(QVEXAbstractDovelCallback* callback)
{
  registered() = callback;
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), QStringLiteral("setDovelInfoInstance"),
                                 {QVariant::fromValue(quintptr(callback))});
}

QVEXAbstractDovelCallback* dovelInfoInstance() { return registered(); }
