#pragma once
// What the breakpoint commands of the Run menu and the canvas share: the
// canvas they act on, the selected connections with their breakpoint state,
// and running a list of breakpoint changes as one history entry.

#include "dovobjprops.h"

#include <QList>
#include <QString>

class DovCanvas;
class DovDoc;
class QObject;

namespace breakpointselection {

struct SelectedConnection
{
  DovObjectID id = 0;
  bool hasBreakpoint = false;
  bool enabled = false;
};

// The canvas an action belongs to (its key came from there), else the main
// window's current canvas; null when there is none.
DovCanvas* canvasFor(const QObject* action);
// The selected connections of the canvas, in the canvas's order.
QList<SelectedConnection> selectedConnections(DovCanvas* canvas);
// One breakpoint change per connection id, executed as one entry with the
// text; nothing happens for an empty list.
void execute(DovDoc* doc, const QList<DovObjectID>& linkIds, int change, const QString& undoText);

} // namespace breakpointselection
