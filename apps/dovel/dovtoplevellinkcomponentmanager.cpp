#include "dovtoplevellinkcomponentmanager.h"

#include "dovbreakpointitem.h"
#include "dovcomponentcontaineritem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovtoplevelgraphicsitem.h"

DovTopLevelLinkComponentManager* DovTopLevelLinkComponentManager::instance()
{
  // Stateless, so one instance serves the whole process and needs no reset.
  static DovTopLevelLinkComponentManager manager;
  return &manager;
}

DovComponentGraphicsItem* DovTopLevelLinkComponentManager::createComponent(DovObjectID id,
                                                                           DovTopLevelGraphicsItem* owner)
{
  if (!owner || !owner->delegate())
    return nullptr;
  // Neither gets initial properties: they fetch them on first use.
  if (owner->delegate()->objectType(id) & DovObjProps::Breakpoint)
    return new DovBreakpointItem(id, owner);
  return new DovLinkComponentGraphicsItem(id, owner);
}

void DovTopLevelLinkComponentManager::arrangeComponents(DovTopLevelGraphicsItem* owner)
{
  if (!owner || !owner->componentContainer())
    return;
  for (DovComponentGraphicsItem* component : owner->componentContainer()->components()) {
    // A component whose object is gone keeps its current visibility.
    if (const DovObjProps* info = component->objectInfo())
      component->setVisible(info->isVisible());
  }
}

QGraphicsItem* DovTopLevelLinkComponentManager::createHighlightItem(DovTopLevelGraphicsItem*)
{
  return nullptr;
}
