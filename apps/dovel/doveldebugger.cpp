#include "doveldebugger.h"

DovelDebugger::DovelDebugger(QObject* parent) : QObject(parent) {}

void DovelDebugger::clearBreakpoints() { m_hitCounts.clear(); }
