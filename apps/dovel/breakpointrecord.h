#pragma once
// The breakpoint of one feature connection, kept so that it can be put on
// the connection that replaces it.

#include "dovobject.h"

#include <QString>

class Breakpoint;
class DovFeatLink;

class BreakpointRecord
{
public:
  explicit BreakpointRecord(const Breakpoint* breakpoint);

  // Adds a breakpoint with the recorded settings to the connection, under
  // `id` when it is given; the breakpoint added (null without a connection).
  Breakpoint* restore(DovFeatLink* link, DovObjectID id = DovObject::INVALID_ID) const;

  bool state = false;
  QString name;
  QString action;
  QString condition;
  QString testClause;
  QString boolOperator;
  QString compositeTest;
  QString hitCountClause;
};
