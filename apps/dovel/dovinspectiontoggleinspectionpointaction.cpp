/*
 * Adds breakpoints to the selected connections or removes them, deciding by the selection at the
 * moment of the trigger. The enabled state is refreshed by updateState, which an action with a
 * canvas as parent also ties to the selection signal of the scene. A locked canvas disables the
 * action and makes a trigger do nothing.
 */
#include "dovinspectiontoggleinspectionpointaction.h"

#include "breakpointselection.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "linkbreakpointoperation.h"

#include <QGraphicsScene>
#include <QKeySequence>

DovInspectionToggleInspectionPointAction::DovInspectionToggleInspectionPointAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Toggle Breakpoints"), dovconst::kActInspectionToggleInspectionPoint,
                                  parent)
{
  setToolTip(tr("Toggle Breakpoints"));
  setStatusTip(tr("Add or remove breakpoints on selected connection"));
  // The key name is translatable, so it is parsed in its native form.
  setShortcut(QKeySequence(tr("F9"), QKeySequence::NativeText));
  // With a window-wide context, several canvases in one window would each claim F9, and Qt would
  // treat the key as ambiguous instead of triggering one of them.
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // On its own canvas the state follows the selection at once, so F9 works
  // right after a click without waiting for the window's idle update.
  if (auto* canvas = qobject_cast<DovCanvas*>(parent))
    connect(canvas->scene(), &QGraphicsScene::selectionChanged, this,
            &DovInspectionToggleInspectionPointAction::updateState);
  updateState();
}

void DovInspectionToggleInspectionPointAction::updateState()
{
  DovCanvas* canvas = breakpointselection::canvasFor(this);
  dovfileactions::setEnabledIfChanged(this, canvas && !canvas->isLocked() &&
                                                !breakpointselection::selectedConnections(canvas).isEmpty());
}

void DovInspectionToggleInspectionPointAction::onTriggered()
{
  DovCanvas* canvas = breakpointselection::canvasFor(this);
  if (!canvas || canvas->isLocked())
    return;
  // Example: of four selected connections one has a breakpoint. The first trigger adds one to the
  // other three; a second finds none without and removes all four.
  QList<DovObjectID> with;
  QList<DovObjectID> without;
  for (const auto& connection : breakpointselection::selectedConnections(canvas))
    (connection.hasBreakpoint ? with : without) << connection.id;
  // A mixed selection only adds; removing takes every selected connection
  // having one.
  if (!without.isEmpty())
    breakpointselection::execute(canvas->document(), without, LinkBreakpointOperation::Add,
                                 tr("Toggle Breakpoint"));
  else
    breakpointselection::execute(canvas->document(), with, LinkBreakpointOperation::Remove,
                                 tr("Toggle Breakpoint"));
}
