#pragma once
// The feature-count label of one port: beside the port's attach point, on
// the outside of the node.

#include "dovfeaturecountitem.h"

class DovPortCanvasItem;

class DovPortFeatureCountItem : public DovFeatureCountItem
{
  Q_OBJECT
public:
  explicit DovPortFeatureCountItem(DovPortCanvasItem* port);
  ~DovPortFeatureCountItem() override;

  QRectF labelRect() const override;

private:
  DovPortCanvasItem* m_port;
};
