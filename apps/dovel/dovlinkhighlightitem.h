#pragma once
// The highlight band along a connection: its visible line stroked 20 units
// wider than the connection's pen.

#include "dovhighlightitem.h"

class DovLinkHighlightItem : public DovHighlightItem
{
public:
  DovLinkHighlightItem(DovGraphicsItem* parent, double extraWidth);

  // The connection's pen width changed.
  void setExtraWidth(double extraWidth);

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QPainterPath strokeForWidth(double width) const;
};
