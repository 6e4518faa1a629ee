#pragma once
// The selection outline of a whole node: the node's outline path filled,
// grown by the outline buffer while a comparison outline colour is shown.

#include "dovhighlightitem.h"

class DovSelectionHighlightItem : public DovHighlightItem {
public:
  explicit DovSelectionHighlightItem(DovGraphicsItem* parent);

  QPainterPath shape() const override;
};
