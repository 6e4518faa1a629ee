#include "doveldebugger.h"

DovelDebugger::DovelDebugger(QObject* parent) : QObject(parent) {}

void DovelDebugger::clearBreakpoints() { m_hitCounts.clear(); }

void DovelDebugger::requestHitCountReport()
{
  // Without a connected engine the counts of the last report stay as they are.
}
