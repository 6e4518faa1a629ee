/*
 * Records, removes and remakes the attribute connections of a feature connection, matching them by
 * name pair. The id table filled by recording, or by the first making, is what later removals and
 * remakes work from, so the caller must keep the same table across undo and redo.
 */
#include "attributelinkids.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovports.h"

#include <algorithm>

AttributeConnectionIds recordAttributeLinks(const DovFeatLink* link)
{
  AttributeConnectionIds ids;
  if (!link)
    return ids;
  for (DovAttLink* attributeLink : link->attributeLinks())
    ids.insert({attributeLink->sourceAttributeName(), attributeLink->destinationAttributeName()},
               {attributeLink->id(), attributeLink->persistentKey()});
  return ids;
}

void removeAttributeLinks(DovDoc* doc, const AttributeConnectionIds& ids)
{
  if (!doc)
    return;
  // Walks the table, not the document's links, so deleting is harmless to the loop. An id that no
  // longer names an attribute connection is skipped.
  for (const AttributeLinkIdentity& identity : ids)
    if (auto* link = dynamic_cast<DovAttLink*>(doc->linkWithID(identity.id)))
      delete link;
}

void addAttributeLinksWithIds(DovFeatLink* link, const QSet<AttributeConnectionPair>& connections,
                              AttributeConnectionIds& ids, QList<DovObjectID>* exposed)
{
  DovDoc* doc = link ? link->document() : nullptr;
  DovFeatureType* source = link && link->fromPort() ? link->fromPort()->featureType() : nullptr;
  DovFeatureType* destination = link && link->toPort() ? link->toPort()->featureType() : nullptr;
  if (!doc || !source || !destination)
    return;
  // Pairs already connected are skipped, so they are not made twice and their table entries stay
  // as they are.
  const QSet<AttributeConnectionPair> existing = link->attributeConnections();
  // Sorted, so that new ids come in a reproducible order.
  QList<AttributeConnectionPair> sorted(connections.begin(), connections.end());
  // Set order is not fixed; sorted, (A, Y) is made before (B, X) on each run.
  std::sort(sorted.begin(), sorted.end());
  for (const AttributeConnectionPair& pair : std::as_const(sorted)) {
    if (existing.contains(pair))
      continue;
    DovAttribute* from = source->attribute(pair.first);
    DovAttribute* to = destination->attribute(pair.second);
    if (!from || !to)
      continue;
    for (DovAttribute* attribute : {from, to})
      if (!attribute->exposed()) {
        // Both ends are exposed before their ports are read for the new connection.
        attribute->setExposed(true);
        if (exposed)
          exposed->append(attribute->id());
      }
    // A pair not in the table yields id 0 and an empty key.
    const AttributeLinkIdentity known = ids.value(pair);
    DovAttLink* made = doc->addAttributeLink(from->port(), to->port(), link, known.id);
    if (!made)
      continue;
    // An empty key means nothing was recorded yet, so the new identity is stored for the next
    // redo. Otherwise the recorded key is put on the new connection.
    if (known.key.isEmpty())
      ids.insert(pair, {made->id(), made->persistentKey()});
    else
      made->setPersistentKey(known.key);
  }
}

void hideAttributes(DovDoc* doc, const QList<DovObjectID>& attributeIds)
{
  if (!doc)
    return;
  for (DovObjectID id : attributeIds)
    if (auto* attribute = dynamic_cast<DovAttribute*>(doc->objectWithID(id)))
      if (attribute->port() && attribute->port()->connections().isEmpty())
        attribute->setExposed(false);
}
