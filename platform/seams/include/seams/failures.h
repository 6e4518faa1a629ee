#pragma once
// Named failure switches that the stand-ins consult ("session.create",
// "session.dialog", "tempFileName", "exchange.fetch", "schema.read", ...).
// Process tests turn switches on through VEX_STANDIN_FAILURES, a comma
// separated list of names, each optionally followed by "=" and a message.

#include <QString>

namespace platform::seams {

class Failures
{
public:
  static void set(const QString& name, bool on = true, const QString& message = {});
  static bool isOn(const QString& name);
  // The message given with the switch ("" when none).
  static QString message(const QString& name);
  // Turns every switch off; those named in the environment come back on.
  static void clear();
};

} // namespace platform::seams
