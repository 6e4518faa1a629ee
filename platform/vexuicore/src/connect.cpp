/*
 * Wraps string-based Qt connections, with a variant that puts a timer between signal and receiver.
 * There the sender's signal starts a TimedTrigger, whose timer then calls the receiver's member.
 */
#include "vexuicore/connect.h"

#include "timedtrigger.h"

#include <QAtomicInt>

namespace ui::core {

namespace {
// A negative value means no override; 0 or more replaces the delay passed to timedConnect(), read
// once per call.
QAtomicInt delayOverride(-1);
}

bool connect(const QObject* sender, const char* signal, const QObject* receiver, const char* member,
             Qt::ConnectionType type)
{
  return bool(QObject::connect(sender, signal, receiver, member, type));
}

QMetaObject::Connection timedConnect(const QObject* sender, const char* signal, const QObject* receiver,
                                     const char* member, int milliseconds)
{
  if (!sender || !receiver)
    return {};
  const int forced = delayOverride.loadRelaxed();
  // The trigger lives with the receiver, so it goes when the receiver goes.
  auto* trigger = new TimedTrigger(forced >= 0 ? forced : milliseconds, const_cast<QObject*>(receiver));
  // timeout() carries no arguments, so member must be callable without any.
  if (!QObject::connect(trigger->timer(), SIGNAL(timeout()), receiver, member)) {
    delete trigger;
    return {};
  }
  const QMetaObject::Connection c = QObject::connect(sender, signal, trigger, SLOT(trigger()));
  if (!c)
    delete trigger;
  // This handle covers only the link from sender to trigger; the timer's link to the receiver is a
  // separate connection.
  return c;
}

void setTimedConnectDelayOverride(int milliseconds) { delayOverride.storeRelaxed(milliseconds); }

} // namespace ui::core
