#pragma once
// The feature-count label of one connection, centred on the middle of the
// connection's point list.

#include "dovfeaturecountitem.h"

class DovLinkComponentGraphicsItem;

class DovLinkFeatureCountItem : public DovFeatureCountItem
{
  Q_OBJECT
public:
  explicit DovLinkFeatureCountItem(DovLinkComponentGraphicsItem* link);
  ~DovLinkFeatureCountItem() override;

  QRectF labelRect() const override;

private:
  DovLinkComponentGraphicsItem* m_link;
};
