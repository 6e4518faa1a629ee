#pragma once
// Puts a breakpoint that a replaced connection carried onto the connection
// made in its place (the one into the inserted transformer), with its
// settings in their order and its enabled state. Runs as an extra step after
// the connection is made; undo takes it off again, and the replaced
// connection comes back with its own breakpoint through the deletion's undo.

#include "dovdocoperation.h"

#include <QList>
#include <QString>
#include <utility>

class DovFeatLink;
class QuickConnectOperation;

class BreakpointCarryOperation : public DovDocOperation<DovDoc>
{
public:
  // `connect` is an extra step of the same parent, run before this one.
  BreakpointCarryOperation(DovDoc* doc, const QuickConnectOperation* connect, const DovFeatLink* from);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovFeatLink* madeLink(DovDoc* doc) const;

  const QuickConnectOperation* m_connect;
  QList<std::pair<QString, QString>> m_values;
  bool m_enabled = true;
  // The id the first redo gave the breakpoint, kept for every later redo.
  DovObjectID m_breakpointId = 0;
};
