/*
 * Applies one change to the breakpoints of a whole document, whatever is selected. The constructor
 * picks the texts from the kind and works out visibility and enabled state from the breakpoints it
 * finds; updateState does nothing, so that state stays as built. Triggering reads the breakpoints
 * afresh, collects the ids of the links that carry them and passes them on in one call.
 */
#include "dovinspectionallaction.h"

#include "breakpointselection.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "linkbreakpointoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"

#include <algorithm>

namespace {

DovDoc* currentDocument(const QObject* action)
{
  DovCanvas* canvas = breakpointselection::canvasFor(action);
  return canvas ? canvas->document() : nullptr;
}

} // namespace

DovInspectionAllAction::DovInspectionAllAction(int kind, QObject* parent)
    : QVEXAbstractTriggeredAction(dovconst::kActInspectionAllInspectionPoints, parent), m_kind(kind)
{
  switch (kind) {
  case RemoveAll:
    setText(tr("Remove All Breakpoints"));
    setToolTip(tr("Remove All Breakpoints"));
    setStatusTip(tr("Remove all breakpoints from workspace"));
    break;
  case EnableAll:
    setText(tr("Enable All Breakpoints"));
    setToolTip(tr("Enable All Breakpoints"));
    setStatusTip(tr("Enable all breakpoints in workspace"));
    break;
  case DisableAll:
    setText(tr("Disable All Breakpoints"));
    setToolTip(tr("Disable All Breakpoints"));
    setStatusTip(tr("Disable all breakpoints in workspace"));
    break;
  default:
    break;
  }
  // Without a document, or with a kind outside the enum, the action stays disabled.
  setEnabled(false);
  DovDoc* doc = currentDocument(this);
  if (!doc)
    return;
  const QSet<Breakpoint*> breakpoints = doc->breakpoints();
  bool anyEnabled = false;
  bool anyDisabled = false;
  // Both flags can end up true: with two breakpoints enabled and one disabled, Enable All and
  // Disable All are both available, while three enabled ones leave Enable All disabled.
  for (Breakpoint* breakpoint : breakpoints)
    (breakpoint->isEnabled() ? anyEnabled : anyDisabled) = true;
  setVisible(!breakpoints.isEmpty());
  if (kind == RemoveAll)
    setEnabled(!breakpoints.isEmpty());
  else if (kind == EnableAll)
    setEnabled(anyDisabled);
  else if (kind == DisableAll)
    setEnabled(anyEnabled);
}

void DovInspectionAllAction::onTriggered()
{
  DovDoc* doc = currentDocument(this);
  if (!doc)
    return;
  int change = -1;
  if (m_kind == RemoveAll)
    change = LinkBreakpointOperation::Remove;
  else if (m_kind == EnableAll)
    change = LinkBreakpointOperation::Enable;
  else if (m_kind == DisableAll)
    change = LinkBreakpointOperation::Disable;
  if (change < 0)
    return;
  // A breakpoint without a parent object has no link id to pass and is left out.
  QList<DovObjectID> ids;
  const QSet<Breakpoint*> breakpoints = doc->breakpoints();
  for (Breakpoint* breakpoint : breakpoints)
    if (DovObject* link = breakpoint->parentObject())
      ids << link->id();
  // Sets iterate in no fixed order; ascending ids keep the history alike.
  std::sort(ids.begin(), ids.end());
  // Links whose breakpoint already is in the wanted state are passed too. The tooltip doubles as
  // the text of the operation, so rewording it changes both.
  breakpointselection::execute(doc, ids, change, toolTip());
}
