/*
 * Flattens the ids and keys of an object tree into one hash, then walks a tree again to write them
 * back. Objects whose id is not in the hash keep the key they have.
 */
#include "persistentkeys.h"

#include "dovobject.h"

QHash<DovObjectID, QString> capturePersistentKeys(const DovObject* object)
{
  QHash<DovObjectID, QString> keys;
  if (!object)
    return keys;
  keys.insert(object->id(), object->persistentKey());
  for (const DovObject* child : object->children())
    keys.insert(capturePersistentKeys(child));
  return keys;
}

void restorePersistentKeys(DovObject* object, const QHash<DovObjectID, QString>& keys)
{
  if (!object)
    return;
  if (keys.contains(object->id()))
    object->setPersistentKey(keys.value(object->id()));
  for (DovObject* child : object->children())
    restorePersistentKeys(child, keys);
}
