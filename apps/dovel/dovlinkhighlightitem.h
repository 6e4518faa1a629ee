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
  // The band of that width along the connection's line; with an area,
  // only the parts of the line that reach it.
  QPainterPath strokeForWidth(double width, const QRectF& area = QRectF()) const;
};
