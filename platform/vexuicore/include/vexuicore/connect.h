#pragma once
// String-based connections and debounced connections.

#include <QMetaObject>
#include <QObject>

namespace ui::core {

bool connect(const QObject* sender, const char* signal, const QObject* receiver, const char* member,
             Qt::ConnectionType type = Qt::AutoConnection);

// A burst of signals calls the member once, milliseconds after the last one.
QMetaObject::Connection timedConnect(const QObject* sender, const char* signal, const QObject* receiver,
                                     const char* member, int milliseconds);
// Tests: replaces every timedConnect delay (-1 restores the callers' values).
void setTimedConnectDelayOverride(int milliseconds);

} // namespace ui::core
