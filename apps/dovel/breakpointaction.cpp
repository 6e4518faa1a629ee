/*
 * Offers one change to a link's breakpoint as a menu entry and carries it out as a
 * LinkBreakpointOperation. The record constructor reads the breakpoint's state once to find the
 * link and decide whether the entry shows; the id constructor sets just the text. That text is
 * also the name passed to execute() when the entry is triggered.
 */
#include "breakpointaction.h"

#include "dovcanvas.h"
#include "linkbreakpointoperation.h"

BreakpointAction::BreakpointAction(DovCanvas* canvas, const DovObjProps* record, int change, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("Breakpoint"), parent), m_canvas(canvas), m_change(change)
{
  bool hasBreakpoint = false;
  bool enabled = false;
  bool switchable = false;
  if (record) {
    m_linkId = record->objectId();
    if (record->objectType() & DovObjProps::Breakpoint) {
      hasBreakpoint = true;
      // On a breakpoint's own record PropEnabled is the state of the breakpoint, and the link to
      // change is the record's owner, not the record itself.
      enabled = record->property(DovObjProps::PropEnabled).toBool();
      switchable = record->property(DovObjProps::PropSwitchable).toBool();
      m_linkId = record->ownerId();
    } else if (record->property(DovObjProps::PropHasBreakpoint).toBool()) {
      // A link's record keeps the breakpoint's state in PropBreakpointEnabled. PropEnabled there
      // decides whether the breakpoint can be switched, so the two must not be swapped.
      hasBreakpoint = true;
      enabled = record->property(DovObjProps::PropBreakpointEnabled).toBool();
      switchable = record->property(DovObjProps::PropEnabled).toBool();
    }
  }
  setChangeText();
  // For a link with an enabled breakpoint, Remove and Disable show while Add and Enable hide.
  switch (change) {
  case LinkBreakpointOperation::Add:
    setVisible(!hasBreakpoint);
    break;
  case LinkBreakpointOperation::Remove:
    setVisible(hasBreakpoint);
    break;
  case LinkBreakpointOperation::Enable:
    // A disabled breakpoint that is not switchable still shows this entry, but greyed out.
    setVisible(hasBreakpoint && !enabled);
    setEnabled(hasBreakpoint && switchable);
    break;
  case LinkBreakpointOperation::Disable:
    // `enabled` is set only together with hasBreakpoint, so it is enough by itself here.
    setVisible(enabled);
    setEnabled(hasBreakpoint && switchable);
    break;
  default:
    break;
  }
}

BreakpointAction::BreakpointAction(DovCanvas* canvas, DovObjectID linkId, int change, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("Breakpoint"), parent), m_canvas(canvas), m_linkId(linkId),
      m_change(change)
{
  setChangeText();
}

void BreakpointAction::setChangeText()
{
  switch (m_change) {
  case LinkBreakpointOperation::Add:
    setText(tr("Add Breakpoint"));
    break;
  case LinkBreakpointOperation::Remove:
    setText(tr("Remove Breakpoint"));
    break;
  case LinkBreakpointOperation::Enable:
    setText(tr("Enable Breakpoint"));
    break;
  case LinkBreakpointOperation::Disable:
    setText(tr("Disable Breakpoint"));
    break;
  default:
    break;
  }
}

void BreakpointAction::onTriggered()
{
  // m_canvas is a QPointer and reads as null once the canvas is deleted, so a late click does
  // nothing.
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc)
    return;
  (new LinkBreakpointOperation(doc, m_linkId, m_change))->execute(text(), false);
}
