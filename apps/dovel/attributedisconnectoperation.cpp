/*
 * Copies the attribute connections of one port into records at construction, then deletes or
 * remakes them from those records alone. An attribute without a port gives an empty list, and both
 * directions then do nothing.
 */
#include "attributedisconnectoperation.h"

#include "dovlinks.h"
#include "dovports.h"

AttributeDisconnectOperation::AttributeDisconnectOperation(DovAttribute* attribute)
    : DovDocOperation<DovDoc>(attribute ? attribute->document() : nullptr)
{
  if (!attribute || !attribute->port())
    return;
  // Only records; deletion waits for doIt, so the list is not changed while it is walked.
  for (DovLink* link : attribute->port()->connections()) {
    if (auto* att = dynamic_cast<DovAttLink*>(link)) {
      AttributeLinkRecord record;
      record.capture(att);
      m_records.append(record);
    }
  }
}

void AttributeDisconnectOperation::doIt(DovDoc* doc)
{
  for (const AttributeLinkRecord& record : std::as_const(m_records))
    record.remove(doc);
}

void AttributeDisconnectOperation::undoIt(DovDoc* doc)
{
  for (const AttributeLinkRecord& record : std::as_const(m_records))
    record.restore(doc);
}
