#pragma once
// The selection outline of a whole node: the node's outline path filled,
// grown by the outline buffer while a comparison outline colour is shown.

#include "dovhighlightitem.h"

class DovTopLevelGraphicsItem;

class DovSelectionHighlightItem : public DovHighlightItem
{
public:
  explicit DovSelectionHighlightItem(DovGraphicsItem* parent);

  QPainterPath shape() const override;

  // The bounding rectangle a new outline of the node has (no comparison
  // frame), in the node's coordinates, without making the outline.
  static QRectF initialBounds(DovTopLevelGraphicsItem* node);

private:
  static constexpr double InitialWidth = 10;
};
