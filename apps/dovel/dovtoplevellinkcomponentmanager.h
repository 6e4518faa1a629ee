#pragma once
// Component manager of feature and attribute connections: a connection line
// or, for a breakpoint, its glyph; arrangement only follows visibility.

#include "dovtoplevelcomponentmanager.h"

class DovTopLevelLinkComponentManager : public DovTopLevelComponentManager
{
public:
  static DovTopLevelLinkComponentManager* instance();

  DovComponentGraphicsItem* createComponent(DovObjectID id, DovTopLevelGraphicsItem* owner) override;
  void arrangeComponents(DovTopLevelGraphicsItem* owner) override;
  QGraphicsItem* createHighlightItem(DovTopLevelGraphicsItem* owner) override;

private:
  DovTopLevelLinkComponentManager() = default;
};
