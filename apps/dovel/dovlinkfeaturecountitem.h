#pragma once
// The feature-count label of one connection, centred on the connection's
// middle; it has a background only while it or its connection is hovered,
// the connection is selected or hidden.

#include "dovfeaturecountitem.h"

class DovLinkComponentGraphicsItem;

class DovLinkFeatureCountItem : public DovFeatureCountItem
{
  Q_OBJECT
public:
  explicit DovLinkFeatureCountItem(DovLinkComponentGraphicsItem* owner);
  ~DovLinkFeatureCountItem() override;

  QRectF labelRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
