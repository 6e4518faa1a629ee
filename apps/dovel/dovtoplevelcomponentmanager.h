#pragma once
// Decides which component class draws each object inside a top-level item,
// arranges the components after every relayout and makes the item's
// selection outline. Managers keep no state: there is one instance of each
// implementation for the whole process.

#include "dovobjprops.h"

class DovComponentGraphicsItem;
class DovTopLevelGraphicsItem;
class QGraphicsItem;

class DovTopLevelComponentManager
{
public:
  // Kinds handled by the node manager: bookmarks, annotations, nodes, ports,
  // attributes and feature types.
  static constexpr int NodeKindMask = 0x4FC7D;
  // Kinds handled by the connection manager: feature and attribute links.
  static constexpr int LinkKindMask = 0x300;

  virtual ~DovTopLevelComponentManager();

  // A new component for one existing object; the caller owns it.
  virtual DovComponentGraphicsItem* createComponent(DovObjectID id, DovTopLevelGraphicsItem* owner) = 0;
  // Positions and shows or hides the components of the owner's container.
  virtual void arrangeComponents(DovTopLevelGraphicsItem* owner) = 0;
  // Shows or hides the components as arrangeComponents does, without
  // placing anything: what a node built with its arrangement held needs to
  // size only the components it shows (DovTopLevelGraphicsItem::ArrangementHold).
  virtual void showComponents(DovTopLevelGraphicsItem* owner) { (void)owner; }
  // The owner's selection outline as a new child item of it, or null.
  virtual QGraphicsItem* createHighlightItem(DovTopLevelGraphicsItem* owner) = 0;

  // The process-wide manager for an object kind: the node manager for a kind
  // with a bit of NodeKindMask, else the connection manager for a bit of
  // LinkKindMask, else null.
  static DovTopLevelComponentManager* forObjectType(int kind);
};
