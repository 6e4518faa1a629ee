/*
 * Strokes a connection's visible line into a band that serves as hit shape, bounds and painted
 * area. The outline is built anew on each call, so it follows the connection's present route.
 * Under a collapsed connection, or a parent of another kind, it is empty and nothing is painted.
 */
#include "dovlinkhighlightitem.h"

#include "dovlinkcomponentgraphicsitem.h"

#include <QPainter>
#include <QPainterPathStroker>

DovLinkHighlightItem::DovLinkHighlightItem(DovGraphicsItem* parent, double extraWidth)
    : DovHighlightItem(parent)
{
  // An extra width of 3 gives a band of 23, reaching 11.5 to each side of the line.
  setWidth(20 + extraWidth);
  setPos(0, 0);
}

void DovLinkHighlightItem::setExtraWidth(double extraWidth) { setWidth(20 + extraWidth); }

QPainterPath DovLinkHighlightItem::strokeForWidth(double width) const
{
  auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(parentItem());
  if (!link || link->isCollapsed())
    return QPainterPath();
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  return stroker.createStroke(link->visibleLinePath(width));
}

QPainterPath DovLinkHighlightItem::shape() const { return strokeForWidth(width()); }

QRectF DovLinkHighlightItem::boundingRect() const { return shape().boundingRect(); }

void DovLinkHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const QPainterPath band = shape();
  if (band.isEmpty())
    return;
  painter->fillPath(band, QBrush(fillColor(), Qt::SolidPattern));
  if (const std::optional<QColor> outline = outlineColor()) {
    // A thin line of the outline colour along both edges of a slightly
    // wider band.
    painter->setPen(QPen(QBrush(*outline), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A brush left on the painter would otherwise fill the wider outline over the band.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(strokeForWidth(width() + 2));
  }
}
