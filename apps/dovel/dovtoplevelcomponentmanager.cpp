/*
 * Chooses a shared component manager by testing an object's kind bits against two disjoint masks.
 */
#include "dovtoplevelcomponentmanager.h"

#include "dovtoplevellinkcomponentmanager.h"
#include "dovtoplevelnodecomponentmanager.h"

DovTopLevelComponentManager::~DovTopLevelComponentManager() = default;

DovTopLevelComponentManager* DovTopLevelComponentManager::forObjectType(int kind)
{
  if (kind & NodeKindMask)
    return DovTopLevelNodeComponentManager::instance();
  if (kind & LinkKindMask)
    return DovTopLevelLinkComponentManager::instance();
  // Kinds such as 0 or 0x2 match neither mask, so callers must check for null.
  return nullptr;
}
