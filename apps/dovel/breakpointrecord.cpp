/*
 * Copies a breakpoint's settings into plain members and writes them to a breakpoint newly added to
 * a connection. The strings are held by value, so a record stays usable after the breakpoint it
 * was read from is deleted.
 */
#include "breakpointrecord.h"

#include "dovlinks.h"

// Reads through the pointer at once, so the breakpoint must not be null.
BreakpointRecord::BreakpointRecord(const Breakpoint* breakpoint)
    : state(breakpoint->isEnabled()), name(breakpoint->parmValue(Breakpoint::kParmBreakpointName)),
      action(breakpoint->parmValue(Breakpoint::kParmBreakpointAction)),
      condition(breakpoint->parmValue(Breakpoint::kParmBreakpointCondition)),
      testClause(breakpoint->parmValue(Breakpoint::kParmBreakpointTestClause)),
      boolOperator(breakpoint->parmValue(Breakpoint::kParmBreakpointBoolOperator)),
      compositeTest(breakpoint->parmValue(Breakpoint::kParmBreakpointCompositeTest)),
      hitCountClause(breakpoint->parmValue(Breakpoint::kParmBreakpointHitCountClause))
{}

Breakpoint* BreakpointRecord::restore(DovFeatLink* link, DovObjectID id) const
{
  // A null connection and a failed addBreakpoint both end in null, before any setting is touched.
  Breakpoint* breakpoint = link ? link->addBreakpoint(id) : nullptr;
  if (!breakpoint)
    return nullptr;
  breakpoint->setEnabled(state);
  // An empty name is not written, so the new breakpoint keeps whatever name it was created with.
  // The other texts are written even when empty.
  if (!name.isEmpty())
    breakpoint->setParmValue(Breakpoint::kParmBreakpointName, name);
  breakpoint->setEnabled(state);
  breakpoint->setParmValue(Breakpoint::kParmBreakpointCondition, condition.toLower());
  breakpoint->setParmValue(Breakpoint::kParmBreakpointTestClause, testClause);
  breakpoint->setParmValue(Breakpoint::kParmBreakpointBoolOperator, boolOperator);
  breakpoint->setParmValue(Breakpoint::kParmBreakpointCompositeTest, compositeTest);
  breakpoint->setParmValue(Breakpoint::kParmBreakpointHitCountClause, hitCountClause);
  breakpoint->setParmValue(Breakpoint::kParmBreakpointAction, action);
  return breakpoint;
}
