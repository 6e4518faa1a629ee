/*
 * Finds the canvas a breakpoint command acts on, reads the selected connections from it and runs
 * the requested change on a list of connection ids. The three functions share no state: a caller
 * passes the canvas from the first to the second, and ids taken from the second's result to the
 * third.
 */
#include "breakpointselection.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "linkbreakpointoperation.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"

#include <QObject>

namespace breakpointselection {

DovCanvas* canvasFor(const QObject* action)
{
  // The walk starts at the action's parent and stops at the nearest canvas above it. A null action
  // goes straight to the main window.
  for (const QObject* o = action ? action->parent() : nullptr; o; o = o->parent())
    if (auto* canvas = qobject_cast<DovCanvas*>(const_cast<QObject*>(o)))
      return canvas;
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->currentCanvas() : nullptr;
}

QList<SelectedConnection> selectedConnections(DovCanvas* canvas)
{
  QList<SelectedConnection> connections;
  if (!canvas)
    return connections;
  for (const DovObjProps* record : canvas->selectedObjects()) {
    // The type is tested as a bit mask, so other selected objects are passed over.
    if (!record || !(record->objectType() & DovObjProps::FeatureLink))
      continue;
    SelectedConnection connection;
    connection.id = record->objectId();
    connection.hasBreakpoint = record->property(DovObjProps::PropHasBreakpoint).toBool();
    // Stays false without a breakpoint, whatever the enabled property holds.
    connection.enabled =
        connection.hasBreakpoint && record->property(DovObjProps::PropBreakpointEnabled).toBool();
    connections << connection;
  }
  return connections;
}

void execute(DovDoc* doc, const QList<DovObjectID>& linkIds, int change, const QString& undoText)
{
  if (!doc || linkIds.isEmpty())
    return;
  // Leaving early above keeps an empty compound out of the history. The change code is handed on
  // to each operation without being interpreted here.
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  for (DovObjectID id : linkIds)
    compound->addOperation(new LinkBreakpointOperation(doc, id, change));
  compound->execute(undoText, false);
}

} // namespace breakpointselection
