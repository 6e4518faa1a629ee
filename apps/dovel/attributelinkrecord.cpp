/*
 * Turns a connection into plain ids and back, holding no pointers, so a record outlives the
 * objects it describes. Both restore methods end in connect, which looks the ports up afresh.
 */
#include "attributelinkrecord.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovobject.h"
#include "dovports.h"

void AttributeLinkRecord::capture(const DovAttLink* link)
{
  linkId = link->id();
  fromPortId = link->fromPort() ? link->fromPort()->id() : 0;
  toPortId = link->toPort() ? link->toPort()->id() : 0;
  persistentKey = link->persistentKey();
}

void AttributeLinkRecord::remove(DovDoc* doc) const
{
  DovObject* object = doc ? doc->objectWithID(linkId) : nullptr;
  if (!object)
    return;
  const int kind = object->objectType();
  // Accepts a kind made up of the bits 0x100 and 0x200 only: 0x200 passes, while 0x201 and 0 do
  // not.
  if (kind != 0 && (kind & ~0x300) == 0)
    delete object;
}

DovAttLink* AttributeLinkRecord::connect(DovDoc* doc, DovObjectID from, DovObjectID to) const
{
  if (!doc)
    return nullptr;
  DovObject* f = doc->objectWithID(from);
  DovObject* t = doc->objectWithID(to);
  // Either port missing, or being another kind of object, means no connection is made.
  if (!f || !t || f->objectType() != DovObjProps::AttributePort ||
      t->objectType() != DovObjProps::AttributePort)
    return nullptr;
  auto* fromPort = dynamic_cast<DovAttPort*>(f);
  auto* toPort = dynamic_cast<DovAttPort*>(t);
  if (!fromPort || !toPort)
    return nullptr;
  // Under the recorded id: a later redo that removes it again must find it.
  DovAttLink* link = doc->addAttributeLink(fromPort, toPort, linkId);
  if (!link)
    link = doc->addAttributeLink(fromPort, toPort, DovObject::INVALID_ID);
  // A connection that had to take a fresh id keeps its own key as well.
  if (link && !persistentKey.isEmpty() && link->id() == linkId)
    link->setPersistentKey(persistentKey);
  return link;
}

DovAttLink* AttributeLinkRecord::restore(DovDoc* doc) const { return connect(doc, fromPortId, toPortId); }

DovAttLink* AttributeLinkRecord::restoreMapped(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& fromMap,
                                               const QHash<DovObjectID, DovObjectID>& toMap) const
{
  // A port missing from its map stands for itself: with 7 mapped to 12, port 7 becomes 12 and port
  // 9 stays 9.
  return connect(doc, fromMap.value(fromPortId, fromPortId), toMap.value(toPortId, toPortId));
}
