#pragma once
// The feature-count label of one port, level with the port just right of
// its node; a rejected count is a pill in the rejected colours. A press
// stays with the label so that a double-click reaches it.

#include "dovfeaturecountitem.h"

class DovPortCanvasItem;

class DovPortFeatureCountItem : public DovFeatureCountItem
{
  Q_OBJECT
public:
  explicit DovPortFeatureCountItem(DovPortCanvasItem* owner);
  ~DovPortFeatureCountItem() override;

  QRectF labelRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
