/*
 * Keeps named failure switches, each with an optional message, in one mutex-guarded hash. The
 * first access loads the switches listed in VEX_STANDIN_FAILURES; set() then adds, replaces or
 * removes single ones.
 */
#include "seams/failures.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace platform::seams {

namespace {
struct State
{
  QMutex mutex;
  bool initialised = false;
  QHash<QString, QString> on; // name -> message
};
State& state()
{
  static State s;
  return s;
}
void initialiseLocked(State& s)
{
  if (s.initialised)
    return;
  s.initialised = true;
  const QString env = qEnvironmentVariable("VEX_STANDIN_FAILURES");
  // "a, b=x=y" turns on a with an empty message and b with "x=y": only the first "=" splits, and
  // only names are trimmed.
  for (const QString& item : env.split(',', Qt::SkipEmptyParts)) {
    const int eq = item.indexOf('=');
    const QString name = (eq < 0 ? item : item.left(eq)).trimmed();
    if (!name.isEmpty())
      s.on.insert(name, eq < 0 ? QString() : item.mid(eq + 1));
  }
}
} // namespace

void Failures::set(const QString& name, bool on, const QString& message)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  initialiseLocked(s);
  if (on)
    s.on.insert(name, message);
  else
    s.on.remove(name);
}

bool Failures::isOn(const QString& name)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  initialiseLocked(s);
  return s.on.contains(name);
}

QString Failures::message(const QString& name)
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  initialiseLocked(s);
  // Empty both for a switch that is off and for one without a message; isOn() tells them apart.
  return s.on.value(name);
}

void Failures::clear()
{
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.on.clear();
  // Loads the environment again, so switches named there are back on afterwards.
  s.initialised = false;
  initialiseLocked(s);
}

} // namespace platform::seams
