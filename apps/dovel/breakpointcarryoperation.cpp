/*
 * Copies a breakpoint's settings from one link when built and puts them on the link that m_connect
 * has made by the time doIt() runs. madeLink() asks m_connect for the id at every call, so that
 * operation must run first and outlive this one.
 */
#include "breakpointcarryoperation.h"

#include "quickconnectoperation.h"

#include "dovlinks.h"

BreakpointCarryOperation::BreakpointCarryOperation(DovDoc* doc, const QuickConnectOperation* connect,
                                                   const DovFeatLink* from)
    : DovDocOperation<DovDoc>(doc), m_connect(connect)
{
  // The settings are read now because doIt() has no access to `from`, which is not kept.
  if (const Breakpoint* breakpoint = from ? from->breakpoint() : nullptr) {
    m_values = breakpoint->orderedValues();
    m_enabled = breakpoint->isEnabled();
  }
}

DovFeatLink* BreakpointCarryOperation::madeLink(DovDoc* doc) const
{
  const DovObjectID id = m_connect ? m_connect->linkId() : DovObject::INVALID_ID;
  DovObject* object = doc && id != DovObject::INVALID_ID ? doc->objectWithID(id) : nullptr;
  if (!object || object->objectType() != DovObjProps::FeatureLink)
    return nullptr;
  return dynamic_cast<DovFeatLink*>(object);
}

void BreakpointCarryOperation::doIt(DovDoc* doc)
{
  DovFeatLink* link = madeLink(doc);
  if (!link || link->hasBreakpoint())
    return;
  // The first run passes 0; if the breakpoint then gets id 41, a redo passes 41.
  Breakpoint* breakpoint = link->addBreakpoint(m_breakpointId);
  if (!breakpoint)
    return;
  m_breakpointId = breakpoint->id();
  // Emptied first, so that no value the new breakpoint started with remains beside the carried
  // ones.
  breakpoint->setParmValues({});
  for (const auto& value : std::as_const(m_values))
    breakpoint->setParmValue(value.first, value.second);
  link->setBreakpointEnabled(m_enabled);
}

void BreakpointCarryOperation::undoIt(DovDoc* doc)
{
  if (DovFeatLink* link = madeLink(doc))
    link->removeBreakpoint();
}
