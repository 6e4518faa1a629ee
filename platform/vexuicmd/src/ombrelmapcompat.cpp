/*
 * Keeps one process-wide text value behind a mutex and lets a command copy it into its result. The
 * dispatcher's setter and getter share the value, run() picks up whatever is set at that moment,
 * and a platform reset restores the default.
 */
#include "ui/cmd/ombrelmapcompat.h"

#include "seams/reset.h"
#include "ui/cmd/dispatcher.h"

#include <QMutexLocker>

namespace ui::cmd {

namespace {

QString defaultValue()
{
  // An unset variable and an empty one both give OMBRELMAP_AUTO.
  const QString fromEnvironment = qEnvironmentVariable("VEX_STANDIN_OMBRELMAP_COMPAT");
  return fromEnvironment.isEmpty() ? QStringLiteral("OMBRELMAP_AUTO") : fromEnvironment;
}

struct ScriptedValue
{
  QMutex mutex;
  QString value = defaultValue();
};

ScriptedValue& scripted()
{
  static ScriptedValue state;
  static const bool registered = [] {
    platform::seams::onReset([] {
      QMutexLocker lock(&state.mutex);
      state.value = defaultValue();
    });
    return true;
  }();
  Q_UNUSED(registered);
  return state;
}

} // namespace

void Dispatcher::scriptOmbrelmapCompat(const QString& text)
{
  ScriptedValue& state = scripted();
  QMutexLocker lock(&state.mutex);
  state.value = text;
}

QString Dispatcher::ombrelmapCompatValue()
{
  ScriptedValue& state = scripted();
  QMutexLocker lock(&state.mutex);
  return state.value;
}

OmbrelmapCompat::OmbrelmapCompat(const QString& result, QObject* parent) : Command(parent), result_(result) {}

void OmbrelmapCompat::run()
{
  // Fetched before resultMutex_ is taken, so this thread does not hold both mutexes at once.
  const QString value = Dispatcher::ombrelmapCompatValue();
  QMutexLocker lock(&resultMutex_);
  result_ = value;
}

QString OmbrelmapCompat::result() const
{
  QMutexLocker lock(&resultMutex_);
  return result_;
}

} // namespace ui::cmd
