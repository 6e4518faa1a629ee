/*
 * Reorders the connections at one port by id. The constructor records the order the port has at
 * that moment, and apply, shared by do and undo, looks up the port and each connection again
 * before giving them their indices.
 */
#include "setlinkorderoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovobjprops.h"
#include "dovports.h"

namespace {

DovFeatPort* featurePort(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  return object && object->objectType() == DovObjProps::FeaturePort ? dynamic_cast<DovFeatPort*>(object)
                                                                    : nullptr;
}

} // namespace

SetLinkOrderOperation::SetLinkOrderOperation(DovDoc* doc, DovObjectID portId,
                                             const QList<DovObjectID>& newOrder)
    : DovDocOperation<DovDoc>(doc), m_portId(portId), m_newOrder(newOrder)
{
  if (DovFeatPort* port = featurePort(doc, portId))
    for (DovFeatLink* link : port->connectedFeatureLinks())
      m_oldOrder.append(link->id());
}

void SetLinkOrderOperation::apply(DovDoc* doc, const QList<DovObjectID>& order) const
{
  DovFeatPort* port = featurePort(doc, m_portId);
  if (!port)
    return;
  // An id that no longer names a connection is skipped but still uses up its position: with 7, 8,
  // 9 and 8 gone, 9 still gets index 2.
  for (int i = 0; i < order.size(); ++i)
    if (auto* link = dynamic_cast<DovFeatLink*>(doc->linkWithID(order.at(i))))
      port->setLinkIndex(link, i);
}
