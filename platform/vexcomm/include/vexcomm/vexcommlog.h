#pragma once
// Where the breakpoint channel reports refused connections and damaged
// frames. The library sits below the program's log manager, so the program
// installs a sink; without one the messages go to Qt's message handler.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace vexcomm {

using LogSink = std::function<void(QtMsgType type, const QString& text)>;

// Thread-safe; an empty sink restores Qt's handler.
void setLogSink(LogSink sink);
void logWarning(const QString& text);
void logError(const QString& text);

} // namespace vexcomm
