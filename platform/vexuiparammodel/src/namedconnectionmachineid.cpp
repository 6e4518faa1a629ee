#include "ui/param/model/namedconnectionmachineid.h"

#include "seams/reset.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct State
{
  QMutex mutex;
  tmk::ex::UString<> machineId;
};
State& state()
{
  static State* s = [] {
    auto* created = new State;
    platform::seams::onReset([created] {
      QMutexLocker lock(&created->mutex);
      created->machineId = tmk::ex::UString<>();
    });
    return created;
  }();
  return *s;
}
} // namespace

void setNamedConnectionMachineID(const tmk::ex::UString<>& machineId)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.machineId = machineId;
}

tmk::ex::UString<> namedConnectionMachineID()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return s.machineId;
}
