#include "linkbreakpointoperation.h"

#include "dovlinks.h"

LinkBreakpointOperation::LinkBreakpointOperation(DovDoc* doc, DovObjectID linkId, int change)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId), m_change(change)
{
  if (DovFeatLink* l = link(doc); l && l->hasBreakpoint())
    m_savedParameters = l->breakpoint()->parmValues();
}

DovFeatLink* LinkBreakpointOperation::link(DovDoc* doc) const
{
  DovObject* object = doc ? doc->objectWithID(m_linkId) : nullptr;
  if (!object || object->objectType() != DovObjProps::FeatureLink)
    return nullptr;
  return dynamic_cast<DovFeatLink*>(object);
}

void LinkBreakpointOperation::applyChange(DovDoc* doc, int change)
{
  DovFeatLink* l = link(doc);
  if (!l)
    return;
  switch (change) {
  case Add: {
    if (l->hasBreakpoint())
      break;
    Breakpoint* breakpoint = l->addBreakpoint(m_addedId);
    if (!breakpoint)
      break;
    m_addedId = breakpoint->id();
    if (!m_savedParameters.isEmpty())
      breakpoint->setParmValues(m_savedParameters);
    // A new breakpoint is named after its connection: the form, the
    // navigator and the log name it without the user inventing a name.
    if (breakpoint->name().isEmpty())
      breakpoint->setParmValue(Breakpoint::kParmBreakpointName, l->text());
    break;
  }
  case Remove:
    l->removeBreakpoint();
    break;
  case Enable:
    l->setBreakpointEnabled(true);
    break;
  case Disable:
    l->setBreakpointEnabled(false);
    break;
  default:
    break;
  }
}

void LinkBreakpointOperation::doIt(DovDoc* doc)
{
  m_former = Former();
  if (DovFeatLink* l = link(doc)) {
    m_former.recorded = true;
    if (Breakpoint* breakpoint = l->breakpoint()) {
      m_former.hadBreakpoint = true;
      m_former.enabled = breakpoint->isEnabled();
      m_former.breakpointId = breakpoint->id();
      m_former.values = breakpoint->orderedValues();
    }
  }
  applyChange(doc, m_change);
}

void LinkBreakpointOperation::undoIt(DovDoc* doc)
{
  DovFeatLink* l = link(doc);
  if (!l || !m_former.recorded)
    return;
  if (!m_former.hadBreakpoint) {
    l->removeBreakpoint();
    return;
  }
  Breakpoint* breakpoint = l->breakpoint();
  if (!breakpoint) {
    breakpoint = l->addBreakpoint(m_former.breakpointId);
    if (!breakpoint)
      return;
    // The settings in their former order, so the breakpoint reads as before.
    breakpoint->setParmValues({});
    for (const auto& value : std::as_const(m_former.values))
      breakpoint->setParmValue(value.first, value.second);
  }
  l->setBreakpointEnabled(m_former.enabled);
}
